// The table view's state for the whole run, held by one object. Each group of members belongs to
// the module whose header is named above it.
#pragma once

#include "tableview/CellEdit.h"
#include "tableview/DragReorder.h"
#include "tableview/GridRows.h"
#include "tableview/SelectedRecords.h"
#include "tableview/TableStyleApply.h"

namespace korva {

struct TableViewState {
    // tableview/CellEdit.h
    // The record whose row is being edited in a grid's cells, and that grid; no edit is pending
    // while the record's Id is 0 or below. The record is a handle on the open-record pool. The grid
    // may close while its edit is pending (a record window's relation grid): it then reads null.
    RecordData gridEditRecord{};
    QPointer<grid::Grid> editGrid;
    // The record whose row the next row change of a record grid selects again (a save check put
    // the focus on one of its fields); 0 for none. The main window's short timer clears it.
    int32_t pendingRowSelect = 0;
    // Set when an in-cell edit stored a changed value; the main window's short timer clears it.
    bool cellValueChanged = false;

    // tableview/DragReorder.h
    // The row position under the pointer when the drag started.
    int32_t dragSourceRow = 0; // the dragged row's place in the folder's list, -1 none
    // Where the last drag over a record grid would insert: a place in the current folder's record
    // list (0 = in front of the first record).
    int32_t dropPosition = 0;
    // The handle of the grid that accepted the last drag over it; 0 when that drag was refused.
    qint64 dropGridNumber = 0;

    // tableview/GridRows.h
    // The position of the row tsFindRecordRow found last, -1 after a miss; shared by every grid.
    int32_t lastFoundRowPos = 0;

    // tableview/SelectedRecords.h
    // The record grid of the main window that last had the focus (MainGrid, ReportList or
    // MReportList); none before a grid was shown. Relation grids never become it.
    QPointer<grid::Grid> activeGrid;

    // tableview/TableStyleApply.h
    // Grid handle -> the "ts_form_id" of the style last applied to that grid.
    IntMap gridFormIds{};
    // Grid handle -> 1 when no column of its style has colour rules, else 0.
    IntMap gridNoColorRules{};
    // The background of styles without their own: the first styled grid's background.
    int32_t defaultGridBackColor = 0;
};

extern TableViewState gTableViewState;

} // namespace korva
