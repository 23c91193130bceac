#include "report/ElementRender.h"

namespace korva {

// Stand-in: draws nothing and answers the element's box until element rendering is built.
RepExtent repRenderElement(ui::DrawTarget&, ReportArea&, int32_t, int32_t, int32_t, int32_t width, int32_t height,
    const QString&, bool, bool)
{
    return {width, height};
}

} // namespace korva
