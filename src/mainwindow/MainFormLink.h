// The main window's side of the link through which the store reaches it.
#pragma once

namespace korva {

class MainWindowLink;

// The link over the loaded main window; MainForm::load installs it.
MainWindowLink& mainFormLink();

} // namespace korva
