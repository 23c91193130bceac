/*
 * Drives a Grid with key, mouse and drag events and checks both what it ends up holding and which
 * signals it sent on the way. The editing tests start from editGrid(), whose current cell is row
 * 2, column 1, and attach an EventLog afterwards, so that the setup is not recorded. An edit runs
 * from beforeEdit through validate to afterEdit, and a handler can stop it at either of the first
 * two. The column and drag tests build plain grids and send raw mouse and drop events at pixel
 * positions, which rely on the fixture's column widths and row heights.
 */
#include "platform/grid/Grid.h"

#include "platform/ui/testing/Driver.h"

#include "GridFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace korva::grid;
using namespace korva::ui::testing;
using korva::grid::testing::makeGrid;

namespace {

// The grid's events as "name:arguments", in the order they arrive. Handlers can be told to cancel.
struct EventLog {
    QStringList events;
    // Copied into every beforeEdit answer, so it stays in force until a test sets it back.
    bool cancelBeforeEdit = false;
    // Counts down by one for each refusal: 1 refuses the next validate and lets the one after it
    // pass.
    int refuseValidations = 0;
    // Runs after the event is written down, so the log shows the value as the editor gave it, not
    // as changed here.
    std::function<void(QVariant&)> adjust;

    // The handlers hold this, so the log must stay at its address while the grid can still send
    // signals.
    explicit EventLog(Grid& grid)
    {
        QObject::connect(&grid, &Grid::keyDown, &grid, [this](int key, Qt::KeyboardModifiers, bool&) {
            events << QStringLiteral("keyDown:%1").arg(key);
        });
        QObject::connect(&grid, &Grid::keyPress, &grid, [this](QChar c, bool&) { events << u"keyPress:" + QString(c); });
        QObject::connect(&grid, &Grid::beforeEdit, &grid, [this](int row, int column, int start, bool& cancel) {
            events << QStringLiteral("beforeEdit:%1,%2,%3").arg(row).arg(column).arg(start);
            cancel = cancelBeforeEdit;
        });
        QObject::connect(&grid, &Grid::validate, &grid, [this](int row, int column, QVariant& value, bool& cancel) {
            events << QStringLiteral("validate:%1,%2,%3").arg(row).arg(column).arg(value.toString());
            if (adjust)
                adjust(value);
            if (refuseValidations > 0) {
                --refuseValidations;
                cancel = true;
            }
        });
        QObject::connect(&grid, &Grid::afterEdit, &grid, [this](int row, int column) {
            events << QStringLiteral("afterEdit:%1,%2").arg(row).arg(column);
        });
        QObject::connect(&grid, &Grid::cellAction, &grid, [this](int row, int column) {
            events << QStringLiteral("cellAction:%1,%2").arg(row).arg(column);
        });
    }
    // Hands over the events and leaves the list empty, so each check sees only what came since the
    // last take.
    QStringList take() { return std::exchange(events, {}); }
};

// Columns: 1 text, 2 check box, 3 drop-down list, 4 action mark.
std::unique_ptr<Grid> editGrid()
{
    auto grid = makeGrid(5, 4, QSize(480, 300));
    grid->setEditingAllowed(true);
    grid->setColumnCellKind(2, CellKind::CheckBox);
    grid->setColumnDataType(2, DataType::Integer);
    grid->setColumnEditor(3, EditorSpec{EditorKind::DropDownList, {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")}});
    grid->setColumnEditor(4, EditorSpec{EditorKind::ActionMark});
    for (int r = 1; r <= 5; ++r) {
        grid->setCellValue(r, 1, QStringLiteral("old%1").arg(r));
        grid->setCellValue(r, 2, 0);
        grid->setCellValue(r, 3, QStringLiteral("green"));
    }
    // The window must be active and the grid focused for focus to move in and out of its editor as
    // it does for a user.
    grid->activateWindow();
    grid->setFocus();
    grid->setCurrentCell(2, 1);
    return grid;
}

// Rows and columns count from 1. Columns are 100 pixels wide, the header is 22 high and each row
// 20, so cell 3,2 has its centre at 150,72. This holds only while the grid is not scrolled and its
// columns keep their width and order.
QPoint cellCenter(int row, int column)
{
    return QPoint(100 * (column - 1) + 50, 22 + 20 * (row - 1) + 10);
}

// Finds the editor by its object name; the result is null if there is none.
QLineEdit* lineEditor(Grid& grid)
{
    return grid.viewport()->findChild<QLineEdit*>(QStringLiteral("GridTextEditor"));
}

} // namespace

TEST(GridEditing, TypingOpensTheEditorAndEventsArriveInOrder)
{
    auto grid = editGrid();
    EventLog log(*grid);
    press(grid.get(), Qt::Key_X);
    // The start value is the code of the typed character, 120 for x.
    EXPECT_EQ(log.take(), (QStringList{QStringLiteral("keyDown:%1").arg(Qt::Key_X), QStringLiteral("keyPress:x"),
                              QStringLiteral("beforeEdit:2,1,120")}));
    ASSERT_TRUE(grid->editMode());
    QLineEdit* editor = lineEditor(*grid);
    ASSERT_NE(editor, nullptr);
    // The typed character replaces "old2" instead of being added to it.
    EXPECT_EQ(editor->text(), QStringLiteral("x"));
    type(editor, QStringLiteral("yz"));
    press(editor, Qt::Key_Return);
    // Keys pressed in the editor do not show up as the grid's own keyDown or keyPress.
    EXPECT_EQ(log.take(), (QStringList{QStringLiteral("validate:2,1,xyz"), QStringLiteral("afterEdit:2,1")}));
    EXPECT_FALSE(grid->editMode());
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("xyz"));

    // F2 opens the editor on the cell's own text with start value 0.
    press(grid.get(), Qt::Key_F2);
    EXPECT_EQ(log.take().last(), QStringLiteral("beforeEdit:2,1,0"));
    // The pointer from the first edit is used again: the grid keeps one line editor and fills it
    // anew.
    EXPECT_EQ(editor->text(), QStringLiteral("xyz"));
    // Escape leaves the value as it was, with no validate or after-edit.
    press(editor, Qt::Key_Escape);
    EXPECT_FALSE(grid->editMode());
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("xyz"));
}

TEST(GridEditing, ASecretEditEchoesMasksAndKeepsItsTextOutOfTheCells)
{
    auto grid = editGrid();
    // The start text is set from within beforeEdit, at each opening; true asks for the masked
    // echo.
    QObject::connect(grid.get(), &Grid::beforeEdit, grid.get(), [&grid](int, int, int, bool&) {
        grid->setEditStartText(QStringLiteral("s3cret"), true);
    });
    grid->setCellValue(2, 1, QStringLiteral("******"));
    press(grid.get(), Qt::Key_F2);
    QLineEdit* editor = lineEditor(*grid);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    EXPECT_EQ(editor->text(), QStringLiteral("s3cret"));
    press(editor, Qt::Key_Escape);
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("******"));
    // The editor outlives the edit, so the secret has to be cleared from it, after Escape as well
    // as after Return.
    EXPECT_TRUE(editor->text().isEmpty());
    EXPECT_FALSE(grid->takeSecretEditText().has_value());

    press(grid.get(), Qt::Key_F2);
    editor->setText(QStringLiteral("n3w"));
    press(editor, Qt::Key_Return);
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("******"));
    EXPECT_TRUE(editor->text().isEmpty());
    // A committed secret leaves the cell's mask alone and is fetched separately, once: the second
    // call finds nothing.
    EXPECT_EQ(grid->takeSecretEditText().value_or(QString()), QStringLiteral("n3w"));
    EXPECT_FALSE(grid->takeSecretEditText().has_value());
}

TEST(GridEditing, CancelIsHonoured)
{
    auto grid = editGrid();
    EventLog log(*grid);
    log.cancelBeforeEdit = true;
    press(grid.get(), Qt::Key_Q);
    EXPECT_FALSE(grid->editMode());
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("old2"));

    // Validate refuses once: the editor stays open and the cell keeps its value.
    log.cancelBeforeEdit = false;
    log.refuseValidations = 1;
    // Drops the events of the cancelled key press, so the list checked at the end starts with the
    // next beforeEdit.
    log.take();
    grid->setEditMode(true);
    QLineEdit* editor = lineEditor(*grid);
    editor->setText(QStringLiteral("bad"));
    press(editor, Qt::Key_Return);
    EXPECT_TRUE(grid->editMode());
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("old2"));
    // Moving away is refused while the value is refused.
    log.refuseValidations = 1;
    // The move tries to commit the open edit first. The earlier refusal used up its count, so it
    // was set to 1 again.
    grid->setCurrentRow(4);
    EXPECT_EQ(grid->currentRow(), 2);
    // A handler may change the value it accepts.
    log.adjust = [](QVariant& v) { v = v.toString().toUpper(); };
    press(editor, Qt::Key_Return);
    EXPECT_FALSE(grid->editMode());
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("BAD"));
    // Three validations for one edit: the refused Return, the refused move and the Return that
    // went through. All show "bad" because the log is written before adjust makes it "BAD".
    EXPECT_EQ(log.take(), (QStringList{QStringLiteral("beforeEdit:2,1,0"), QStringLiteral("validate:2,1,bad"),
                              QStringLiteral("validate:2,1,bad"), QStringLiteral("validate:2,1,bad"),
                              QStringLiteral("afterEdit:2,1")}));
}

TEST(GridEditing, CellsThatMayNotBeEditedRefuse)
{
    const struct {
        const char* name;
        std::function<void(Grid&)> arrange;
    } cases[] = {
        {"editing not allowed", [](Grid& g) { g.setEditingAllowed(false); }},
        {"locked column", [](Grid& g) { g.setColumnLocked(1, true); }},
        {"read-only cell", [](Grid& g) { g.setCellReadOnly(2, 1, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = editGrid();
        c.arrange(*grid);
        EventLog log(*grid);
        // Both ways in are tried, F2 and typing. The key events may still be logged, so only
        // beforeEdit is looked for.
        press(grid.get(), Qt::Key_F2);
        press(grid.get(), Qt::Key_A);
        EXPECT_FALSE(grid->editMode());
        EXPECT_FALSE(log.events.join(u' ').contains(QStringLiteral("beforeEdit")));
        // The cell reports itself read-only for all three reasons, not just for its own flag.
        EXPECT_TRUE(grid->currentCell().readOnly);
    }
}

TEST(GridEditing, CheckBoxesDropDownsAndActionMarks)
{
    auto grid = editGrid();
    EventLog log(*grid);
    // One click is a whole edit: it turns 0 into 1 and sends all three events.
    click(grid->viewport(), cellCenter(3, 2));
    EXPECT_EQ(grid->cellValue(3, 2).toInt(), 1);
    EXPECT_EQ(log.take(), (QStringList{QStringLiteral("beforeEdit:3,2,0"), QStringLiteral("validate:3,2,1"),
                              QStringLiteral("afterEdit:3,2")}));
    log.cancelBeforeEdit = true;
    click(grid->viewport(), cellCenter(3, 2));
    EXPECT_EQ(grid->cellValue(3, 2).toInt(), 1);
    log.cancelBeforeEdit = false;

    // The drop-down list offers its items only; typing does not reach the cell.
    grid->setCurrentCell(3, 3);
    // Also drops the beforeEdit of the cancelled click above.
    log.take();
    press(grid.get(), Qt::Key_F2);
    auto* combo = grid->viewport()->findChild<QComboBox*>(QStringLiteral("GridComboEditor"));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), QStringLiteral("green"));
    combo->setCurrentIndex(2);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it itself.
    Q_EMIT combo->activated(2);
    EXPECT_FALSE(grid->editMode());
    EXPECT_EQ(grid->cellText(3, 3), QStringLiteral("blue"));
    EXPECT_EQ(log.take(), (QStringList{QStringLiteral("keyDown:%1").arg(Qt::Key_F2), QStringLiteral("beforeEdit:3,3,0"),
                              QStringLiteral("validate:3,3,blue"),
                              QStringLiteral("afterEdit:3,3")}));

    // An action mark takes no typing: keys and clicks on the mark become cell actions.
    grid->setCurrentCell(4, 4);
    log.take();
    press(grid.get(), Qt::Key_K);
    EXPECT_FALSE(grid->editMode());
    // Column 4 spans 300 to 400, so this is 6 pixels inside its right edge, in row 4 at height 92.
    // The second click, at 320, is in the same cell but away from that edge.
    const QPoint mark(400 - 6, 22 + 20 * 3 + 10);
    click(grid->viewport(), mark);
    click(grid->viewport(), cellCenter(4, 4) - QPoint(30, 0));
    EXPECT_EQ(log.take(), (QStringList{QStringLiteral("keyDown:%1").arg(Qt::Key_K), QStringLiteral("keyPress:k"),
                              QStringLiteral("cellAction:4,4"), QStringLiteral("cellAction:4,4")}));
}

TEST(GridEditing, GroupRowsAreNotEdited)
{
    auto grid = editGrid();
    GroupDef g;
    g.columnKey = QStringLiteral("c3");
    grid->addGroup(g);
    // A position on screen is not a row number once there are groups, hence the conversion. All
    // rows hold "green", so there is one group and its header comes first.
    grid->setCurrentRow(grid->rowAtPosition(1));
    EXPECT_EQ(grid->rowKind(grid->currentRow()), RowKind::GroupHeader);
    EventLog log(*grid);
    press(grid.get(), Qt::Key_F2);
    press(grid.get(), Qt::Key_B);
    EXPECT_FALSE(grid->editMode());
    EXPECT_FALSE(log.events.join(u' ').contains(QStringLiteral("beforeEdit")));
}

TEST(GridEditing, LeavingTheEditorCommits)
{
    auto grid = editGrid();
    // Without a parent this is a window of its own, so focus leaves the grid's window entirely.
    QLineEdit other;
    other.show();
    EventLog log(*grid);
    int lost = 0;
    QObject::connect(grid.get(), &Grid::lostFocus, grid.get(), [&] { ++lost; });
    grid->setEditMode(true);
    lineEditor(*grid)->setText(QStringLiteral("moved"));
    other.activateWindow();
    other.setFocus();
    // Lets pending activation and focus events arrive before the result is checked.
    QApplication::processEvents();
    EXPECT_FALSE(grid->editMode());
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("moved"));
    EXPECT_TRUE(log.events.contains(QStringLiteral("afterEdit:2,1")));
    // The handler was connected before the edit began, so opening the editor must not count as
    // losing focus.
    EXPECT_EQ(lost, 1);
}

namespace {

// button is the one that changed, none for a move; buttons are those still held, so a release
// passes none.
void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Moves twice, by way of the midpoint, so that a drag is seen under way before it reaches its end.
void dragMouse(QWidget* w, QPoint from, QPoint to)
{
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

} // namespace

TEST(GridColumns, HeaderClickResizeAndMoveWithCancel)
{
    auto grid = makeGrid(3, 3);
    QStringList events;
    bool refuseMove = true;
    QObject::connect(grid.get(), &Grid::headerClicked, grid.get(), [&](int c) { events << QStringLiteral("click:%1").arg(c); });
    QObject::connect(grid.get(), &Grid::columnResized, grid.get(), [&](int c) { events << QStringLiteral("resized:%1").arg(c); });
    QObject::connect(grid.get(), &Grid::columnMoving, grid.get(), [&](int c, int p, bool& cancel) {
        events << QStringLiteral("moving:%1>%2").arg(c).arg(p);
        cancel = refuseMove;
    });
    QObject::connect(grid.get(), &Grid::columnMoved, grid.get(), [&](int c, int p) { events << QStringLiteral("moved:%1>%2").arg(c).arg(p); });

    click(grid->viewport(), QPoint(150, 10));
    dragMouse(grid->viewport(), QPoint(100, 10), QPoint(140, 10)); // the grip between columns 1 and 2
    // Widths are kept in twips: the edge went from 100 to 140 pixels.
    EXPECT_EQ(grid->columnWidth(1), 140 * twipsPerPixel);
    // With column 1 now 140 wide, column 3 spans 240 to 340, so 300 falls inside it. Display
    // positions count from 0, which makes the target 2.
    dragMouse(grid->viewport(), QPoint(20, 10), QPoint(300, 10)); // column 1 onto column 3: refused
    EXPECT_EQ(grid->columnDisplayPosition(1), 0);
    refuseMove = false;
    dragMouse(grid->viewport(), QPoint(20, 10), QPoint(300, 10));
    EXPECT_EQ(grid->columnDisplayPosition(1), 2);
    grid->setColumnMovable(2, false);
    dragMouse(grid->viewport(), QPoint(20, 10), QPoint(300, 10)); // column 2 is now first, and fixed
    EXPECT_EQ(grid->columnDisplayPosition(2), 0);
    // The refused and the accepted move each send columnMoving, but only the second sends
    // columnMoved. The fixed column sends neither, and no drag counts as a header click.
    EXPECT_EQ(events, (QStringList{QStringLiteral("click:2"), QStringLiteral("resized:1"),
                          QStringLiteral("moving:1>2"), QStringLiteral("moving:1>2"), QStringLiteral("moved:1>2")}));
}

TEST(GridDrag, DragStartOverAndDrop)
{
    auto grid = makeGrid(10, 2);
    grid->setDragEnabled(true);
    grid->setDropEnabled(true);
    int starts = 0;
    // Cancelling ends the drag at its start; the drop side is then tested with events made by
    // hand.
    QObject::connect(grid.get(), &Grid::dragStarting, grid.get(), [&](QMimeData& data, bool& cancel) {
        ++starts;
        data.setText(QStringLiteral("rows"));
        cancel = true;
    });
    dragMouse(grid->viewport(), cellCenter(3, 1), cellCenter(6, 1));
    // Two mouse moves still make one drag start, and the current row is the one pressed, not the
    // one reached.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(grid->currentRow(), 3);

    HitResult over;
    int droppedOn = 0;
    // The handler accepts by setting an action. For other data it leaves the action alone, and the
    // grid then refuses the drag.
    QObject::connect(grid.get(), &Grid::dragOver, grid.get(),
        [&](const QMimeData* data, const HitResult& target, Qt::DropAction& action) {
            over = target;
            if (data->text() == u"rows")
                action = Qt::MoveAction;
        });
    QObject::connect(grid.get(), &Grid::dropped, grid.get(),
        [&](const QMimeData*, const HitResult& target, Qt::DropAction) { droppedOn = target.row; });
    QMimeData foreign;
    foreign.setText(QStringLiteral("other"));
    QDragEnterEvent refused(cellCenter(5, 2), Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    QMimeData ours;
    ours.setText(QStringLiteral("rows"));
    QDragEnterEvent enter(cellCenter(4, 1), Qt::CopyAction | Qt::MoveAction, &ours, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Entering reports a target just as moving does.
    EXPECT_EQ(over.row, 4);
    QDragMoveEvent move(cellCenter(5, 2), Qt::CopyAction | Qt::MoveAction, &ours, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::MoveAction);
    EXPECT_EQ(over.row, 5);
    EXPECT_EQ(over.columnKey, QStringLiteral("c2"));
    // Row 7 differs from the last move's row 5, so the target must come from the drop's own
    // position.
    QDropEvent drop(cellCenter(7, 1), Qt::MoveAction, &ours, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &drop);
    EXPECT_EQ(droppedOn, 7);
}
