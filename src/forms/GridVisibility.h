// The relation grids that visibility rules keep out of sight. A hidden grid is moved above its
// canvas rather than hidden, so that it keeps its rows; the register remembers which grids are
// out and the top each would have, per window.
#pragma once

#include <QString>

class QWidget;

namespace korva {

// Keyed by the window's handle and the grid's handle (decimal texts each followed by "_", so that
// no two pairs give one key; handles are never reused)
// followed by "v" (-1 while hidden, 1 while shown) or "t" (the top it had before hiding).
extern QString gGridVisibilityParSS;

// The key prefix of the grid on the window.
QString gridVisibilityKey(QWidget* window, QWidget* grid);

} // namespace korva
