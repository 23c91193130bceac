#include "report/DesignMarks.h"

namespace korva {

// Stand-in: draws no marks until design marks are built.
void repDrawDesignMarks(ui::DrawTarget&, ReportArea&, int32_t, int32_t, int32_t, int32_t, int32_t) { }

} // namespace korva
