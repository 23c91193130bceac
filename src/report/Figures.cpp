#include "report/Figures.h"

namespace korva {

// Stand-in: draws nothing until figures are built.
void repDrawFigure(ui::DrawTarget&, int32_t, int32_t, int32_t, int32_t, const QString&) { }

// Stand-in: draws nothing until arrow heads are built.
void repDrawArrowHead(ui::DrawTarget&, double, double, double, double, int32_t) { }

// Stand-in: draws nothing until report pictures are built.
void repDrawPictureFit(ui::DrawTarget&, int32_t, int32_t, int32_t, int32_t, const QString&) { }

} // namespace korva
