/*
 * Holds the run's record list, style copy and group bounds, and cuts boxes and lines to the record
 * band using the drawing state in gReportState. A record may continue over several slices, each
 * later one repeating the end of the slice before, and both cutting functions allow for that
 * overlap.
 */
#include "report/ReportRunState.h"

#include "report/ReportState.h"

namespace korva {

std::vector<int32_t> gRepRecIds;
int32_t gRepRecCount = 0;

ReportStyle gRepStyle;

int32_t gRepGroupFirst = 0;
// Below gRepGroupFirst, so the bounds describe an empty range before any run.
int32_t gRepGroupLast = -1;

bool repClipToPageBody(int32_t& y, int32_t& height, int32_t elementY, int32_t elementHeight, bool firstCall)
{
    if (firstCall) {
        y = elementY;
        height = elementHeight;
        return true;
    }
    if (!gReportState.repDrawingRecords)
        return true;
    const int32_t top = gReportState.repBodyTop;
    const int32_t bottom = gReportState.repBodyBottom;
    if (y < top) {
        // Takes off the part above the band: with top 1000, a box at 800 of height 500 becomes 300
        // high at 1000.
        height = y + elementHeight - top;
        y = top;
    }
    if (y + height > bottom)
        height = bottom - y;
    if (height < 0)
        height = 0;
    // Boxes cut to nothing are skipped, but an element designed with height 0 passes this test.
    if (elementHeight != 0 && height == 0)
        return false;
    // In a continued slice, a box ending inside the repeated strip is not drawn again: with top
    // 1000, one ending at 1200 is skipped, one ending at 1300 is drawn.
    return !(gReportState.repSliceIndex > 0 && y + height < top + reportSliceOverlap);
}

int32_t repClampLineY(int32_t y)
{
    if (!gReportState.repDrawingRecords || !gReportState.repRecordSplit)
        return y;
    const int32_t top = gReportState.repBodyTop;
    const int32_t firstVisible = gReportState.repSliceIndex == 0 ? top : top + reportSliceOverlap;
    if (y <= firstVisible)
        return firstVisible;
    // With top 1000, body height 4000 and a continued slice, 1100 moves to 1300, 5200 to 5000, and
    // 3000 stays.
    if (y > top + gReportState.repBodyHeight)
        return top + gReportState.repBodyHeight;
    return y;
}

// The twips-per-pixel scales and the groups-only switch are kept.
void repResetRunState()
{
    gReportState.repSetIds.clear();
    gReportState.repSetForms.clear();
    gReportState.repSetCount = 0;
    gRepRecIds.clear();
    gRepRecCount = 0;
    gRepStyle = ReportStyle{};
    gReportState.repAreas = {};
    gReportState.repColorRuleMaps = {};
    gReportState.repValues = {};
    gReportState.repGroupMarks.clear();
    gReportState.repChartIndex.clear();
    gRepGroupFirst = 0;
    gRepGroupLast = -1;
    gReportState.repBandHeights = {};
    gReportState.repAvailHeight = 0;
    gReportState.repRecHeights.clear();
    gReportState.repRecTops.clear();
    gReportState.repColFirst.clear();
    gReportState.repColRecCount.clear();
    gReportState.repColumnCount = 0;
    gReportState.repPageCount = 0;
    gReportState.repSummaryTop = 0;
    gReportState.repEqualHeights = false;
    gReportState.repRichTextPos.clear();
    gReportState.repCurPage = 0;
    gReportState.repCurRecordNo = 0;
    gReportState.repCurColumn = 0;
    gReportState.repBodyTop = gReportState.repBodyBottom = gReportState.repBodyHeight = 0;
    gReportState.repSliceIndex = 0;
    gReportState.repRecordSplit = gReportState.repDrawingRecords = gReportState.repDrawingPageTop
        = gReportState.repPageStarted = false;
    gReportState.renderArea = ReportArea {};
    gReportState.renderAreaDesign = ReportArea {};
}

} // namespace korva
