// The one print run of the report engine: its record set, records, style copy, values, group
// marks, the results of pagination, the drawing state of the page being drawn and the render
// state of the area being drawn. A run overwrites the one before; all of it lives on the window
// thread, and one preparation, pagination or rendering runs at a time.
#pragma once

#include "common/IntMap.h"
#include "store/ReportModel.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace korva {

inline constexpr int32_t reportRecordSetLimit = 200000;
// The top of a continued slot that repeats the end of the slice before it.
inline constexpr int32_t reportSliceOverlap = 300;

// The width and height (twips) that drawing or measuring an area or an element took.
struct RepExtent {
    int32_t width = 0;
    int32_t height = 0;
};

// Area slots of a report style.
namespace RepSlot {
inline constexpr int Record = 0;
inline constexpr int PageTop = 1;
inline constexpr int PageBottom = 2;
inline constexpr int Title = 3;
inline constexpr int Summary = 4;
inline constexpr int SecondTop = 5;
} // namespace RepSlot

// Group marks of a record: 0 the style does not group; else 1 inside a group, + 2 first of its
// group, + 4 last of its group.
namespace RepGroupMark {
inline constexpr int32_t Inside = 1;
inline constexpr int32_t First = 2;
inline constexpr int32_t Last = 4;
} // namespace RepGroupMark

// Record set and records.
extern std::vector<int32_t> gRepSetIds;   // the resolved record set, in resolution order
extern std::vector<int32_t> gRepSetForms; // record type of each entry of gRepSetIds
extern int32_t gRepSetCount;
extern std::vector<int32_t> gRepRecIds;   // the report's records in print order
extern int32_t gRepRecCount;

// Style copy.
extern ReportStyle gRepStyle;                        // its options are the run's settings
extern std::array<ReportArea, reportStyleSlots> gRepAreas; // by area slot
extern std::array<IntMap, reportStyleSlots> gRepColorRuleMaps; // element id -> -1 without colour rules

// Value texts: slot 0 holds one list per record (gRepRecIds order); slots 1 to 5 hold one list
// at index 0, worked out against the first record. Entry n-1 of a list belongs to the n-th value
// element of the area. A text may end in the colour tag Chr(7) "col" Chr(7) back " " fore.
extern std::array<std::vector<QStringList>, reportStyleSlots> gRepValues;
extern std::vector<int32_t> gRepGroupMarks; // per record
extern QString gRepChartIndex;              // chart data of the page-level areas

// Groups, as the report formulas see them while values are built (0-based record indexes).
extern int32_t gRepGroupFirst;
extern int32_t gRepGroupLast;

// Results of pagination (twips; indexes 0-based).
extern std::array<int32_t, 3> gRepBandHeights; // top of page, bottom of page, second top
extern int32_t gRepAvailHeight;
extern std::vector<int32_t> gRepRecHeights;  // per record
extern std::vector<int32_t> gRepRecTops;     // per record, from the top of the record band
extern std::vector<int32_t> gRepColFirst;    // per slot
extern std::vector<int32_t> gRepColRecCount; // per slot
extern int32_t gRepColumnCount;
extern int32_t gRepPageCount;
extern int32_t gRepSummaryTop;
extern bool gRepEqualHeights;
extern QString gRepRichTextPos; // continuation positions of rich-text fields

// Drawing state of the page being drawn.
extern int32_t gRepCurPage;
extern int32_t gRepCurRecordNo; // 1-based
extern int32_t gRepCurColumn;
extern int32_t gRepBodyTop;
extern int32_t gRepBodyBottom;
extern int32_t gRepBodyHeight;
extern int32_t gRepSliceIndex;
extern bool gRepRecordSplit;
extern bool gRepDrawingRecords;
extern bool gRepDrawingPageTop;
extern bool gRepPageStarted;

// Render state of the area being drawn.
extern ReportArea gRenderArea;       // working copy: content sizes and settled anchors
extern ReportArea gRenderAreaDesign; // the area as designed, never changed while drawn
extern double gRepTwipsPerPixelX;
extern double gRepTwipsPerPixelY;
extern double gRepMeasureTwipsPerPixelX;
extern double gRepMeasureTwipsPerPixelY;

// The print dialog's groups-only switch, kept for the program run.
extern bool gRepShowGroups;

// Cuts an element's box to the record band of the page. Called twice per element: first with
// firstCall set, which only copies elementY and elementHeight into y and height, then with it
// clear, which cuts them. False when the element is not to be drawn.
bool repClipToPageBody(int32_t& y, int32_t& height, int32_t elementY, int32_t elementHeight, bool firstCall);
// A line's y moved into the visible band of a split record.
int32_t repClampLineY(int32_t y);

// Empties the whole run (a new database, the program's reset).
void repResetRunState();

} // namespace korva
