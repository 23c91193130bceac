// What the grid tells its window about the user: the row a selection change goes to, the focus
// leaving (and refused), the right button over a row, and key releases.
#include "platform/grid/Grid.h"

#include "platform/ui/testing/Driver.h"

#include "GridFixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace korva::grid;
using namespace korva::ui::testing;
using korva::grid::testing::makeGrid;

namespace {

// The middle of the row at the position, in the viewport's pixels (header 22 px, rows 20 px).
QPoint rowPoint(int position) { return QPoint(50, 22 + (position - 1) * 20 + 10); }

// The handler leaves its bool alone, so the move goes ahead after the question. Both rows are
// noted inside the handler because targetRow() differs from currentRow() only while the question
// is open.
TEST(GridUserSignals, SelectionChangingKnowsTheRowItMovesTo)
{
    auto grid = makeGrid(5, 2);
    grid->setCurrentRow(grid->rowAtPosition(1));
    int seenTarget = 0, seenCurrent = 0;
    QObject::connect(grid.get(), &Grid::selectionChanging, grid.get(), [&](bool&) {
        seenTarget = grid->targetRow();
        seenCurrent = grid->currentRow();
    });
    click(grid->viewport(), rowPoint(4));
    EXPECT_EQ(seenTarget, grid->rowAtPosition(4));
    EXPECT_EQ(seenCurrent, grid->rowAtPosition(1)) << "asked before the move";
    EXPECT_EQ(grid->targetRow(), grid->currentRow()) << "outside the question, the current row";
}

// A right click by default selects the row and makes it current. With the setting off, the click
// on row 5 must leave both the selection and the current row on row 3.
TEST(GridUserSignals, TheRightButtonSelectsOnlyWhereTheWindowLetsIt)
{
    auto grid = makeGrid(5, 2);
    grid->setSelectionMode(SelectionMode::Multiple);
    grid->setCurrentRow(grid->rowAtPosition(1));
    click(grid->viewport(), rowPoint(3), Qt::RightButton);
    EXPECT_TRUE(grid->rowSelected(grid->rowAtPosition(3))) << "by default";
    grid->setRightButtonSelects(false);
    click(grid->viewport(), rowPoint(5), Qt::RightButton);
    EXPECT_FALSE(grid->rowSelected(grid->rowAtPosition(5)));
    EXPECT_TRUE(grid->rowSelected(grid->rowAtPosition(3)));
    EXPECT_EQ(grid->currentRow(), grid->rowAtPosition(3));
}

TEST(GridUserSignals, ARefusedLeaveBringsTheFocusBackWithoutALoss)
{
    QWidget window;
    // Both widgets belong to the window, which deletes them. A second widget is needed to take the
    // focus.
    auto* grid = new Grid(&window);
    auto* other = new QLineEdit(&window);
    grid->setGeometry(0, 0, 200, 100);
    other->setGeometry(0, 120, 200, 20);
    window.show();
    // Qt gives keyboard focus only within the active window, so the window is activated before the
    // grid asks for it.
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    runEvents();
    int left = 0, lost = 0;
    bool refuse = true;
    QObject::connect(grid, &Grid::leaving, grid, [&](bool& cancel) {
        ++left;
        // The flag is captured by reference, so the test can switch from refusing to allowing
        // without connecting again.
        cancel = refuse;
    });
    QObject::connect(grid, &Grid::lostFocus, grid, [&] { ++lost; });

    other->setFocus();
    runEvents();
    EXPECT_EQ(left, 1);
    // A refused leave counts as a question only; lostFocus is held back until a leave is accepted.
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(grid->hasFocus());

    refuse = false;
    other->setFocus();
    runEvents();
    EXPECT_EQ(left, 2);
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(other->hasFocus());
}

TEST(GridUserSignals, AKeyReleaseIsToldOnce)
{
    auto grid = makeGrid(5, 2);
    QList<int> released;
    QObject::connect(grid.get(), &Grid::keyUp, grid.get(), [&](int key, Qt::KeyboardModifiers) { released << key; });
    press(grid.get(), Qt::Key_Down);
    // Comparing the whole list also catches a release that is reported twice.
    EXPECT_EQ(released, QList<int> { Qt::Key_Down });
}

} // namespace
