// The main window's answers to what the record and folder actions ask of the windows that show
// records and folders.
#pragma once

namespace korva {

class RecordViewsLink;

// The link installed at start-up.
RecordViewsLink& recordViewsWindows();

} // namespace korva
