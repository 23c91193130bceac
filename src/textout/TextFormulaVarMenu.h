// The variable menu of the text-formula editor: the names of the edited script's variables,
// one of which is inserted as a reference.
#pragma once

#include <QString>

class QWidget;

namespace korva {

// Pops the menu up under the point (twips of the window) and answers the chosen variable's
// reference ("[$" + name + "]"); "" when the menu was dismissed.
QString tfPopupVars(QWidget& window, double x, double y);

} // namespace korva
