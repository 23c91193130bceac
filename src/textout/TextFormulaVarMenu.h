// The text-formula editor's variable menu for windows that place the chosen reference
// themselves.
#pragma once

#include <QString>

class QWidget;

namespace korva {

// Pops the variable menu up under the point (twips of the window), with the variable names of
// the editor the user works in, and answers the chosen variable's reference ("[$name]", or
// "[$_name]" for a system variable); "" when the menu was dismissed. Without systemVars the
// system submenu is left out.
QString tfPopupVars(QWidget& window, double x, double y, bool systemVars = true);

} // namespace korva
