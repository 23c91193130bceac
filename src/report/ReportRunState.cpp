#include "report/ReportRunState.h"

namespace korva {

std::vector<int32_t> gRepSetIds;
std::vector<int32_t> gRepSetForms;
int32_t gRepSetCount = 0;
std::vector<int32_t> gRepRecIds;
int32_t gRepRecCount = 0;

ReportStyle gRepStyle;
std::array<ReportArea, reportStyleSlots> gRepAreas;
std::array<IntMap, reportStyleSlots> gRepColorRuleMaps;

std::array<std::vector<QStringList>, reportStyleSlots> gRepValues;
std::vector<int32_t> gRepGroupMarks;
QString gRepChartIndex;

int32_t gRepGroupFirst = 0;
int32_t gRepGroupLast = -1;

std::array<int32_t, 3> gRepBandHeights{};
int32_t gRepAvailHeight = 0;
std::vector<int32_t> gRepRecHeights;
std::vector<int32_t> gRepRecTops;
std::vector<int32_t> gRepColFirst;
std::vector<int32_t> gRepColRecCount;
int32_t gRepColumnCount = 0;
int32_t gRepPageCount = 0;
int32_t gRepSummaryTop = 0;
bool gRepEqualHeights = false;
QString gRepRichTextPos;

int32_t gRepCurPage = 0;
int32_t gRepCurRecordNo = 0;
int32_t gRepCurColumn = 0;
int32_t gRepBodyTop = 0;
int32_t gRepBodyBottom = 0;
int32_t gRepBodyHeight = 0;
int32_t gRepSliceIndex = 0;
bool gRepRecordSplit = false;
bool gRepDrawingRecords = false;
bool gRepDrawingPageTop = false;
bool gRepPageStarted = false;

ReportArea gRenderArea;
ReportArea gRenderAreaDesign;
double gRepTwipsPerPixelX = 15;
double gRepTwipsPerPixelY = 15;
double gRepMeasureTwipsPerPixelX = 15;
double gRepMeasureTwipsPerPixelY = 15;

bool gRepShowGroups = false;

bool repClipToPageBody(int32_t& y, int32_t& height, int32_t elementY, int32_t elementHeight, bool firstCall)
{
    if (firstCall) {
        y = elementY;
        height = elementHeight;
        return true;
    }
    if (!gRepDrawingRecords)
        return true;
    const int32_t top = gRepBodyTop;
    const int32_t bottom = gRepBodyBottom;
    if (y < top) {
        height = y + elementHeight - top;
        y = top;
    }
    if (y + height > bottom)
        height = bottom - y;
    if (height < 0)
        height = 0;
    if (elementHeight != 0 && height == 0)
        return false;
    return !(gRepSliceIndex > 0 && y + height < top + reportSliceOverlap);
}

int32_t repClampLineY(int32_t y)
{
    if (!gRepDrawingRecords || !gRepRecordSplit)
        return y;
    const int32_t top = gRepBodyTop;
    const int32_t firstVisible = gRepSliceIndex == 0 ? top : top + reportSliceOverlap;
    if (y <= firstVisible)
        return firstVisible;
    if (y > top + gRepBodyHeight)
        return top + gRepBodyHeight;
    return y;
}

void repResetRunState()
{
    gRepSetIds.clear();
    gRepSetForms.clear();
    gRepSetCount = 0;
    gRepRecIds.clear();
    gRepRecCount = 0;
    gRepStyle = ReportStyle{};
    gRepAreas = {};
    gRepColorRuleMaps = {};
    gRepValues = {};
    gRepGroupMarks.clear();
    gRepChartIndex.clear();
    gRepGroupFirst = 0;
    gRepGroupLast = -1;
    gRepBandHeights = {};
    gRepAvailHeight = 0;
    gRepRecHeights.clear();
    gRepRecTops.clear();
    gRepColFirst.clear();
    gRepColRecCount.clear();
    gRepColumnCount = 0;
    gRepPageCount = 0;
    gRepSummaryTop = 0;
    gRepEqualHeights = false;
    gRepRichTextPos.clear();
    gRepCurPage = 0;
    gRepCurRecordNo = 0;
    gRepCurColumn = 0;
    gRepBodyTop = gRepBodyBottom = gRepBodyHeight = 0;
    gRepSliceIndex = 0;
    gRepRecordSplit = gRepDrawingRecords = gRepDrawingPageTop = gRepPageStarted = false;
    gRenderArea = ReportArea{};
    gRenderAreaDesign = ReportArea{};
}

} // namespace korva
