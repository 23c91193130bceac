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

extern std::vector<int32_t> gRepRecIds;   // the report's records in print order
extern int32_t gRepRecCount;

// Style copy.
extern ReportStyle gRepStyle;                        // its options are the run's settings

// Groups, as the report formulas see them while values are built (0-based record indexes).
extern int32_t gRepGroupFirst;
extern int32_t gRepGroupLast;

// Cuts an element's box to the record band of the page. Called twice per element: first with
// firstCall set, which only copies elementY and elementHeight into y and height, then with it
// clear, which cuts them. False when the element is not to be drawn.
bool repClipToPageBody(int32_t& y, int32_t& height, int32_t elementY, int32_t elementHeight, bool firstCall);
// A line's y moved into the visible band of a split record.
int32_t repClampLineY(int32_t y);

// Empties the whole run (a new database, the program's reset).
void repResetRunState();

} // namespace korva
