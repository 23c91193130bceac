// What other windows need to know of the main window's record grids: whether each exists and
// is visible, and its row and selection counts.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

struct RecordGridFacts {
    bool Exists = false;
    bool Visible = false;
    int32_t Rows = 0;
    int32_t SelectedRows = 0;
    QString Name; // "MainGrid", "ReportList" or "MReportList"
};

extern RecordGridFacts gActiveGridFacts;  // the record grid that last had the focus
extern RecordGridFacts gReportListFacts;  // the main window's report list (ReportList)
extern RecordGridFacts gMReportListFacts; // the query-result window's list (MReportList)

// What the grid shows now: its rows, selected rows, visibility and name.
RecordGridFacts recordGridFacts(const grid::Grid& grid);

// The list that shows the current query result: 0 none, 1 ReportList, 2 MReportList.
extern int16_t gQueryResultGrid;

} // namespace korva
