#include "report/AreaRender.h"

namespace korva {

// Stand-in: draws nothing and answers the area's designed height until area rendering is built.
RepExtent repRenderArea(ui::DrawTarget&, ReportArea& area, int32_t, int32_t, const QStringList&, bool, bool, int32_t)
{
    return {0, area.Height};
}

} // namespace korva
