/*
 * Turns the mouse and scroll events of the record grids into actions of the main window. A pointer
 * position becomes a row number and a column key in hitAt, and the button, the row's state and the
 * grid's object name then decide what happens. A left press shows a record, a left release
 * completes a selection change that was held back, and a right release opens a menu. Scrolling
 * goes straight on to the row filling.
 */
#include "tableview/GridEvents.h"

#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/EditorLaunch.h"
#include "folderview/FolderMenu.h"
#include "forms/ElementMenu.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RecordGrids.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Scale.h"
#include "query/SavedQueryRecords.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/SavedQueryRun.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordData.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"

namespace korva {

namespace {

bool gridNamed(const grid::Grid& grid, const char* name) { return grid.objectName() == QLatin1String(name); }

// What lies under the pointer: the row number (-1 none, 0 the header row) and the column's key.
struct PointerHit {
    int row = -1;
    bool header = false;
    QString columnKey;
};

PointerHit hitAt(const grid::Grid& grid, double x, double y)
{
    // The events measure in twips, the grid's hit test in pixels.
    const grid::HitResult hit = grid.hitTest(QPoint(ui::pixelsFromTwips(x), ui::pixelsFromTwips(y)));
    PointerHit at;
    at.columnKey = hit.columnKey;
    if (hit.area == grid::HitArea::ColumnHeader) {
        at.row = 0;
        at.header = true;
    } else if (hit.row > 0) {
        at.row = hit.row;
    }
    return at;
}

// The table-view submenu over the list, without the Folder menu's items that act on the tree.
void popUpTableViewMenu(MainForm& main)
{
    for (const int16_t item : { 1, 2, 5, 7 })
        if (ui::Menu* menu = main.mnuRootAct(item))
            menu->setVisible(false);
    for (const int16_t item : { 0, 1 })
        if (ui::Menu* menu = main.mnuSubRoot(item))
            menu->setVisible(false);
    // The items were hidden before this call, and the folder menu is brought up to date after it
    // returns.
    main.PopupMenu(main.mnuListView1);
    frUpdateFolderMenu();
}

// Refresh, Edit Query... and Edit Appearance... of the saved query a result list shows.
void popUpQueryMenu(MainForm& main, bool largeArea)
{
    const int32_t queryId = gQueryWindowsState.resultQueryId[largeArea ? 1 : 0];
    // The index is needed again below to reach the query's parameters; a query that is no longer
    // found gets no menu.
    const int32_t index = qeFindSavedQuery(queryId, true);
    if (index < 0)
        return;
    ui::Menu* menu = main.mnuQueryPopupMenu;
    // The tag brings the choice back. It starts as "-1", so a menu closed without a choice falls
    // through to the last return instead of repeating an earlier choice.
    menu->setTag(QStringLiteral("-1"));
    for (int16_t item = 0; item <= 2; ++item)
        main.mnuQueryPopupMenu2(item)->setCaption(txGetText(4650, item));
    main.mnuQueryPopupMenu2(1)->setVisible(true);
    main.mnuQueryPopupMenu2(2)->setVisible(true);
    main.PopupMenu(menu);
    const QString choice = menu->Tag();
    if (choice == QLatin1String("1")) {
        suOpenQueryEditor(queryId, false, QString(), -1);
        return;
    }
    if (choice == QLatin1String("2")) {
        // The editor knows the order as the style's sort; the query keeps it as its own.
        QString& params = gDatabase.head.SavedQueries[size_t(index)].Params;
        ParSet(params, QStringLiteral("ts_sort"), ParGet(params, QStringLiteral("sort")));
        // params refers to the stored query itself, so the edited settings are in place before the
        // query runs below.
        params = suEditTableViewSettings(params, true, true, false, false, -1);
        ParSet(params, QStringLiteral("sort"), ParGet(params, QStringLiteral("ts_sort")));
    } else if (choice != QLatin1String("0")) {
        return;
    }
    // Choice "0" comes here directly, choice "2" after its settings were written; both run the
    // query to renew the list.
    VarStore vars;
    qeRunSavedQuery(queryId, gDatabase.curRecord, vars, false);
}

} // namespace

void tsGridMouseDown(grid::Grid& grid, int16_t button, int16_t shift, double x, double y)
{
    const PointerHit hit = hitAt(grid, x, y);
    // A row with any state flag, such as selected, is left alone, so a press inside a
    // multi-selection does not replace the shown record.
    if (button != ui::button::Left || hit.row <= 0 || grid.rowState(hit.row) != 0)
        return;
    const int32_t recordId = tsGetRowRecordId(grid, grid.positionOfRow(hit.row));
    if (recordId <= 0)
        return;
    frSetRecord(recordId, shift != 0, false, gridNamed(grid, "MReportList"));
}

void tsGridMouseUp(grid::Grid& grid, int16_t button, int16_t, double x, double y)
{
    // The pointer is reset ahead of all the returns below, whatever the button or the place.
    grid.setPointer(QCursor());
    const PointerHit hit = hitAt(grid, x, y);
    const bool onSelectedRow = hit.row > 0 && (grid.rowState(hit.row) & grid::rowStateSelected);
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    const bool mainGrid = gridNamed(grid, "MainGrid");
    if (button == ui::button::Left) {
        // The flag works once: it is cleared even when the release falls outside the rows, and
        // just a release on a row moves the current row.
        if (mainGrid && main->MainGridCancelSelChangeWas) {
            main->MainGridCancelSelChangeWas = false;
            if (hit.row >= 1)
                grid.setCurrentRow(hit.row);
        }
        return;
    }
    if (button != ui::button::Right)
        return;
    if (onSelectedRow) {
        gActiveGridFacts = recordGridFacts(grid);
        main->PopUpRecordMenu(false, false);
    } else if (mainGrid) {
        // A selected row was dealt with above, so a right click on an unselected row of the main
        // grid also ends in the table-view menu. For the header, the column key read as a number
        // names the element.
        if (hit.header)
            elsShowElementMenu(int32_t(mathSafeVal(hit.columnKey, true)), main, gDatabase.curRecord,
                QStringLiteral("sort"), false, QString());
        else
            popUpTableViewMenu(*main);
    } else if (gridNamed(grid, "ReportList") || gridNamed(grid, "MReportList")) {
        popUpQueryMenu(*main, gridNamed(grid, "MReportList"));
    }
}

// Rows in view are gone through without a final refresh; those loaded or marked unavailable before
// are skipped by their load flag, so scrolling back reads no record twice.
void tsGridScrolled(grid::Grid& grid) { tsFillVisibleRows(grid, false); }

} // namespace korva
