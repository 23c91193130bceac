// The main window's record list played by the user: clicks with and without Shift and Ctrl, a
// press inside a multi-selection, the navigation keys, Insert, the pop-up menus of the right
// button, and the check that lets a drag of the selected rows start.
#include "mainwindow/OpenWindowFixture.h"
#include "support/RecordGridRows.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/RecordEditor.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "folderview/FolderViewState.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RecordGrids.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/Driver.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/SavedQueryRun.h"
#include "records/RecordForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/ValueType.h"
#include "tableview/CellEdit.h"
#include "tableview/GridSelection.h"
#include "tableview/SelectedRecords.h"
#include "tableview/TableViewState.h"

#include <QEvent>
#include <QMenu>

#include <gtest/gtest.h>

namespace korva::testing {
namespace {

namespace driver = ui::testing;
using Ids = std::vector<int32_t>;

// Counts the times a menu shows as a pop-up.
class ShowCounter final : public QObject {
public:
    explicit ShowCounter(ui::Menu* menu)
        : m_menu(menu->menu())
    {
        m_menu->installEventFilter(this);
    }
    ~ShowCounter() override { m_menu->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        shown += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }

private:
    QMenu* m_menu;
};

// A folder of six records shown in the main window's list, the window shown; the timers are
// stopped so that nothing but the test moves the window.
class RecordGridWindow : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        folder = addFolder(mainFolderId, QStringLiteral("Tools"));
        const int32_t title = formAt(frFormIndex(1)).MainFieldId;
        const char* names[] = { "Hammer", "Pliers", "Saw", "Drill", "Chisel", "Level" };
        for (const char* name : names)
            ids.push_back(addListedRecordOfForm(folder, 1, { { title, QString::fromLatin1(name) } }));
        form->animTimer->setEnabled(false);
        form->pvTimer->setEnabled(false);
        form->show();
        lstUpdateList();
        frSetRoot(folder, -1, false);
        driver::runEvents();
        takeMessages();
        grid = form->MainGrid;
        ASSERT_TRUE(grid->isVisible());
        ASSERT_EQ(grid->recordRowCount(), 6);
    }
    void TearDown() override
    {
        form->animTimer->setEnabled(true);
        form->pvTimer->setEnabled(true);
        OpenWindowFixture::TearDown();
    }

    // A point inside the row at the position (1 the first record row), in the grid's pixels.
    QPoint rowPoint(int position) const
    {
        const int row = grid->rowAtPosition(position);
        for (int y = 0; y < grid->viewport()->height(); ++y)
            if (grid->hitTest(QPoint(20, y)).row == row)
                return grid->viewport()->mapTo(grid, QPoint(20, y + 3));
        ADD_FAILURE() << "row " << position << " is not in view";
        return {};
    }
    QPoint viewportPoint(int position) const { return grid->viewport()->mapFrom(grid, rowPoint(position)); }
    Ids selected() const
    {
        Ids selection;
        int32_t count = 0;
        tsGetSelectedRecordIds(*grid, selection, count, false);
        return selection;
    }
    Ids idsAt(std::initializer_list<int> positions) const
    {
        Ids out;
        for (int position : positions)
            out.push_back(tsGetRowRecordId(*grid, position));
        return out;
    }

    int32_t folder = 0;
    Ids ids;
    grid::Grid* grid = nullptr;
};

TEST_F(RecordGridWindow, ClicksShowTheRecordAndShiftAndCtrlShapeTheSelection)
{
    driver::click(grid->viewport(), viewportPoint(2));
    EXPECT_EQ(gDatabase.curRecord.Id, tsGetRowRecordId(*grid, 2));
    EXPECT_EQ(selected(), idsAt({ 2 }));
    EXPECT_EQ(gTableViewState.activeGrid, grid);

    driver::click(grid->viewport(), viewportPoint(4), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(gDatabase.curRecord.Id, tsGetRowRecordId(*grid, 4));
    EXPECT_EQ(selected(), idsAt({ 2, 3, 4 }));

    driver::click(grid->viewport(), viewportPoint(6), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(gDatabase.curRecord.Id, tsGetRowRecordId(*grid, 6));
    EXPECT_EQ(selected(), idsAt({ 2, 3, 4, 6 }));
    EXPECT_EQ(tsCountSelectedRows(*grid), 4);
    driver::screenshot(form, QStringLiteral(KORVA_SCREENSHOT_DIR "/main-window-multi-selection.png"));

    // A plain press inside the selection keeps it (so that it can be dragged); the release
    // without a move leaves the row under the pointer the only one.
    driver::mouseDown(grid->viewport(), viewportPoint(3));
    EXPECT_EQ(selected(), idsAt({ 2, 3, 4, 6 }));
    EXPECT_TRUE(form->MainGridCancelSelChangeWas);
    driver::mouseUp(grid->viewport(), viewportPoint(3));
    EXPECT_FALSE(form->MainGridCancelSelChangeWas);
    EXPECT_EQ(selected(), idsAt({ 3 }));

    // A plain click elsewhere makes that row the only selected one and shows its record.
    driver::click(grid->viewport(), viewportPoint(5));
    EXPECT_EQ(selected(), idsAt({ 5 }));
    EXPECT_EQ(gDatabase.curRecord.Id, tsGetRowRecordId(*grid, 5));
    EXPECT_TRUE(takeMessages().isEmpty());

    // So does a plain click on the current row of a selection, and the record commands then
    // take that one record.
    driver::click(grid->viewport(), viewportPoint(2));
    driver::click(grid->viewport(), viewportPoint(4), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(selected(), idsAt({ 2, 3, 4 }));
    driver::click(grid->viewport(), viewportPoint(4));
    EXPECT_EQ(selected(), idsAt({ 4 }));
    EXPECT_EQ(gActiveGridFacts.SelectedRows, 1);
}

TEST_F(RecordGridWindow, NavigationKeysShowTheRecordTheyMoveTo)
{
    driver::click(grid->viewport(), viewportPoint(1));
    const struct {
        Qt::Key key;
        int position;
    } steps[] = { { Qt::Key_Down, 2 }, { Qt::Key_Down, 3 }, { Qt::Key_Up, 2 }, { Qt::Key_End, 6 },
        { Qt::Key_Home, 1 }, { Qt::Key_PageDown, 6 }, { Qt::Key_PageUp, 1 } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        driver::press(grid, step.key);
        EXPECT_EQ(gDatabase.curRecord.Id, tsGetRowRecordId(*grid, step.position));
        EXPECT_EQ(selected(), idsAt({ step.position }));
    }
}

// A key typed into a cell that acts (an image, a value button) runs its action once: the grid does
// not raise its own cell action after it.
TEST_F(RecordGridWindow, AKeyOnAnActingCellRunsItsActionOnce)
{
    driver::click(grid->viewport(), viewportPoint(2));
    const int column = grid->currentColumn();
    ASSERT_GT(column, 0);
    grid->setColumnEditor(column, grid::EditorSpec { grid::EditorKind::ActionMark });
    int gridActions = 0;
    const auto counter = QObject::connect(grid, &grid::Grid::cellAction, grid, [&gridActions] { ++gridActions; });
    driver::type(grid, QStringLiteral("a"));
    QObject::disconnect(counter);
    EXPECT_EQ(gridActions, 0);
    EXPECT_FALSE(grid->editMode());
}

// A refused in-cell edit leaves its record's row to be selected again: the next row change goes
// there instead of where the key pointed, and the one after it works as usual.
TEST_F(RecordGridWindow, APendingRowSelectionIsServedByTheNextRowChangeOnly)
{
    driver::click(grid->viewport(), viewportPoint(1));
    gTableViewState.pendingRowSelect = tsGetRowRecordId(*grid, 4);
    driver::press(grid, Qt::Key_Down);
    EXPECT_EQ(gTableViewState.pendingRowSelect, 0);
    EXPECT_EQ(selected(), idsAt({ 4 }));
    EXPECT_EQ(gDatabase.curRecord.Id, tsGetRowRecordId(*grid, 4));
    driver::press(grid, Qt::Key_Down);
    EXPECT_EQ(selected(), idsAt({ 5 }));
    EXPECT_EQ(gDatabase.curRecord.Id, tsGetRowRecordId(*grid, 5));

    // Unserved, it lasts until the next tick of the 10 ms timer, as a changed cell value does.
    gTableViewState.pendingRowSelect = tsGetRowRecordId(*grid, 1);
    gTableViewState.cellValueChanged = true;
    Q_EMIT form->pvTimer->Tick();
    EXPECT_EQ(gTableViewState.pendingRowSelect, 0);
    EXPECT_FALSE(gTableViewState.cellValueChanged);
}

// The record window opens on a double click only where the window shows no form of its own,
// and only on a cell that cannot be edited in place.
TEST_F(RecordGridWindow, ADoubleClickOpensTheRecordWindowInAListOnlyLayout)
{
    std::vector<Ids> opened;
    setRecordEditorWindow(
        [&](const Ids& shown, int32_t count, int32_t) { opened.push_back(Ids(shown.begin(), shown.begin() + count)); });
    driver::click(grid->viewport(), viewportPoint(2));
    ASSERT_FALSE(gFolderViewState.noMainFormArea);
    driver::doubleClick(grid->viewport(), viewportPoint(2));
    EXPECT_TRUE(opened.empty()) << "the form is shown beside the list";

    gFolderViewState.noMainFormArea = true;
    driver::doubleClick(grid->viewport(), viewportPoint(2));
    EXPECT_EQ(opened, std::vector<Ids> { idsAt({ 2 }) });
    grid->setEditingAllowed(true);
    driver::doubleClick(grid->viewport(), viewportPoint(2));
    EXPECT_EQ(opened.size(), 1u) << "an editable cell is edited instead";
    grid->setEditingAllowed(false);
    gFolderViewState.noMainFormArea = false;
    takeMessages();
}

// With no stand-in installed the double click reaches the record window itself, on that row's
// record; closing it leaves the record stored and free.
TEST_F(RecordGridWindow, ADoubleClickInAListOnlyLayoutShowsTheRowsRecordInTheRecordWindow)
{
    gFolderViewState.noMainFormArea = true;
    driver::click(grid->viewport(), viewportPoint(3));
    int32_t shown = 0;
    driver::answerNextModal([&](QWidget* window) {
        auto* record = qobject_cast<RecordForm*>(window);
        ASSERT_NE(record, nullptr);
        shown = record->CurRec.Id;
        driver::click(record->OkButt);
    });
    driver::doubleClick(grid->viewport(), viewportPoint(3));
    EXPECT_EQ(shown, idsAt({ 3 }).front());
    EXPECT_EQ(findOpenRecordSlot(shown), -1);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
    gFolderViewState.noMainFormArea = false;
    takeMessages();
}

TEST_F(RecordGridWindow, InsertAddsARecordOfTheShownRecordsForm)
{
    driver::click(grid->viewport(), viewportPoint(1));
    driver::press(grid, Qt::Key_Insert);
    driver::runEvents();
    EXPECT_EQ(gDatabase.curFolder.RecordCount, 7);
    EXPECT_EQ(gDatabase.curRecord.FormId, 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), gDatabase.curRecord.Id), 0) << "the new record is shown";

    // Adding is blocked by the folder: nothing happens.
    ParSet(gDatabase.curFolder.Params, QStringLiteral("root_block_add"), QStringLiteral("1"));
    driver::press(grid, Qt::Key_Insert);
    EXPECT_EQ(gDatabase.curFolder.RecordCount, 7);
    gProgram.rightEnabled[8] = 0;
    ParSet(gDatabase.curFolder.Params, QStringLiteral("root_block_add"), QStringLiteral("0"));
    driver::press(grid, Qt::Key_Insert);
    EXPECT_EQ(gDatabase.curFolder.RecordCount, 7);
}

TEST_F(RecordGridWindow, TheRightButtonOpensTheMenuOfWhatLiesUnderThePointer)
{
    driver::click(grid->viewport(), viewportPoint(2));
    driver::click(grid->viewport(), viewportPoint(3), Qt::LeftButton, Qt::ShiftModifier);
    ShowCounter record(form->mnuRecord), tableView(form->mnuListView1), column(form->mnuElPopup);

    driver::answerNextPopup(QString());
    driver::click(grid->viewport(), viewportPoint(3), Qt::RightButton);
    EXPECT_EQ(record.shown, 1) << "on a selected row";
    EXPECT_EQ(selected(), idsAt({ 2, 3 })) << "the right button leaves the selection alone";

    driver::answerNextPopup(QString());
    driver::click(grid->viewport(), viewportPoint(5), Qt::RightButton);
    EXPECT_EQ(tableView.shown, 1) << "on a row that is not selected";
    EXPECT_EQ(selected(), idsAt({ 2, 3 }));

    driver::answerNextPopup(QString());
    driver::click(grid->viewport(), QPoint(30, 5), Qt::RightButton);
    EXPECT_EQ(column.shown, 1) << "on the header";
    EXPECT_EQ(record.shown + tableView.shown, 2);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

// The right button on a column's header offers its sort: the folder's records follow the column.
// A left click on the header opens nothing.
TEST_F(RecordGridWindow, TheHeadersRightButtonMenuSortsTheFolderByItsColumn)
{
    const int titleColumn = grid->columnNumber(QStringLiteral("-2"));
    ASSERT_GT(titleColumn, 0);
    const auto titles = [&] {
        QStringList shown;
        for (int position = 1; position <= 6; ++position)
            shown << grid->cellText(grid->rowAtPosition(position), titleColumn);
        return shown;
    };
    QPoint header;
    for (int x = 0; x < grid->viewport()->width() && header.isNull(); x += 5)
        if (grid->hitTest(QPoint(x, 5)).column == titleColumn)
            header = QPoint(x + 10, 5);
    ASSERT_FALSE(header.isNull());
    ShowCounter column(form->mnuElPopup);
    driver::click(grid->viewport(), header);
    EXPECT_EQ(column.shown, 0) << "the left button opens no menu";
    EXPECT_TRUE(driver::takeProblems().isEmpty());

    driver::answerNextPopup(QStringLiteral("Z to A"));
    driver::click(grid->viewport(), header, Qt::RightButton);
    EXPECT_EQ(titles(), QStringList({ "Saw", "Pliers", "Level", "Hammer", "Drill", "Chisel" }));
    driver::answerNextPopup(QStringLiteral("A to Z"));
    driver::click(grid->viewport(), header, Qt::RightButton);
    EXPECT_EQ(titles(), QStringList({ "Chisel", "Drill", "Hammer", "Level", "Pliers", "Saw" }));
    EXPECT_EQ(column.shown, 2);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(RecordGridWindow, ADragStartsOnlyFromASelectedRowWhereTheFolderAndRightsAllowIt)
{
    driver::click(grid->viewport(), viewportPoint(2));
    driver::click(grid->viewport(), viewportPoint(4), Qt::LeftButton, Qt::ShiftModifier);
    const auto at = [&](int position) {
        const QPoint p = viewportPoint(position);
        return std::pair { ui::twipsFromPixels(p.x()), ui::twipsFromPixels(p.y()) };
    };
    const auto allowed = [&](int position) {
        const auto [x, y] = at(position);
        return form->MainGridDragAllowed(x, y);
    };
    EXPECT_TRUE(allowed(3));
    EXPECT_FALSE(allowed(5)) << "a row that is not selected";
    ParSet(gDatabase.curFolder.Params, QStringLiteral("root_block_drag"), QStringLiteral("1"));
    EXPECT_FALSE(allowed(3)) << "the folder refuses drags";
    ParSet(gDatabase.curFolder.Params, QStringLiteral("root_block_drag"), QStringLiteral("0"));
    gProgram.rightEnabled[36] = 0;
    EXPECT_FALSE(allowed(3)) << "without right 36";
    gProgram.rightEnabled[36] = 1;
    const int32_t shown = gDatabase.curRecord.Id;
    gDatabase.curRecord.Id = -1;
    EXPECT_FALSE(allowed(3)) << "no record shown";
    gDatabase.curRecord.Id = shown;
    EXPECT_TRUE(allowed(3));
}

// A click in the result pane shows the record in its own folder; in the large result area, whose
// rows may come from any folder, the shown folder stays.
TEST_F(RecordGridWindow, AResultListShowsTheClickedRecordWhereItsListSays)
{
    const int32_t other = addFolder(mainFolderId, QStringLiteral("Other"));
    lstUpdateList();
    const struct {
        grid::Grid* list;
        int32_t folderAfter;
    } cases[] = { { resultPanes().ReportList, folder }, { resultPanes().MReportList, other } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list->objectName().toStdString());
        frSetRoot(other, -1, false);
        showRecordRows(*c.list, { ids[3], ids[4] });
        c.list->setGeometry(0, 400, 160, 200);
        c.list->show();
        c.list->raise();
        driver::runEvents();
        driver::click(c.list, c.list->viewport()->mapTo(c.list, QPoint(20, 22 + 20 + 10)));
        EXPECT_EQ(gDatabase.curRecord.Id, ids[4]);
        EXPECT_EQ(gDatabase.curFolder.Id, c.folderAfter);
        EXPECT_EQ(gTableViewState.activeGrid, c.list);
        c.list->hide();
    }
    takeMessages();
}

// The query menu of the result pane: Edit Appearance... edits the query's order as the style's
// sort and keeps what the editor returns as the query's own; closing the menu changes nothing.
TEST_F(RecordGridWindow, EditAppearanceOfAResultListExchangesTheQuerysSort)
{
    gDatabase.head.SavedQueryCount = 1;
    gDatabase.head.SavedQueries[0] = SavedQuery {};
    gDatabase.head.SavedQueries[0].Id = 5;
    gDatabase.head.SavedQueries[0].Name = QStringLiteral("Low stock");
    ParSet(gDatabase.head.SavedQueries[0].Params, QStringLiteral("sort"), QStringLiteral("12;5z"));
    gQueryWindowsState.resultQueryId[0] = 5;
    grid::Grid* list = resultPanes().ReportList;
    showRecordRows(*list, { ids[0], ids[1] });
    list->setGeometry(0, 400, 160, 200);
    list->show();
    list->raise();
    driver::runEvents();
    QString seen;
    setTableStyleWindow([&](TableStyleRequest& request) {
        seen = ParGet(request.params, QStringLiteral("ts_sort"));
        ParSet(request.params, QStringLiteral("ts_sort"), QStringLiteral("12;7"));
        return true;
    });
    const QPoint onRow = list->viewport()->mapTo(list, QPoint(20, 30));

    driver::answerNextPopup(QString());
    driver::click(list, onRow, Qt::RightButton);
    EXPECT_EQ(ParGet(gDatabase.head.SavedQueries[0].Params, QStringLiteral("sort")), QStringLiteral("12;5z"));
    EXPECT_TRUE(seen.isEmpty()) << "closed without a choice";

    driver::answerNextPopup(QStringLiteral("Edit Appearance..."));
    driver::click(list, onRow, Qt::RightButton);
    EXPECT_EQ(seen, QStringLiteral("12;5z"));
    EXPECT_EQ(ParGet(gDatabase.head.SavedQueries[0].Params, QStringLiteral("sort")), QStringLiteral("12;7"));
    takeMessages();
    const QStringList problems = driver::takeProblems();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
    list->hide();
}

} // namespace
} // namespace korva::testing
