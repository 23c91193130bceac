// The relation grids that visibility rules keep out of sight. A hidden grid is moved above its
// canvas rather than hidden, so that it keeps its rows; the register remembers which grids are
// out and the top each would have, per window.
#pragma once

#include <QString>

class QWidget;

namespace korva {

// The key prefix of the grid on the window.
QString gridVisibilityKey(QWidget* window, QWidget* grid);

} // namespace korva
