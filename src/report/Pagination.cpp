#include "report/Pagination.h"

#include "report/ReportRunState.h"

namespace korva {

// Stand-in: one empty page until pagination is built.
void repPaginate(ui::DrawTarget&, int32_t)
{
    gRepPageCount = 1;
}

// Stand-in: draws nothing until page rendering is built.
int32_t repRenderPage(ui::DrawTarget&, int32_t, bool, int32_t)
{
    return 0;
}

} // namespace korva
