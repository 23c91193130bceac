// Choosing a user and ticking user groups: what the lists offer, the answers, cancelling and a
// database without groups.
#include "base/LanguageTexts.h"
#include "dialogs/UserPickers.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"
#include "tableview/CheckList.h"
#include "tableview/IconList.h"

#include <gtest/gtest.h>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;

// Must be called before the picker opens, as the picker blocks until it is closed. The action is
// copied because it runs later, inside that call.
void answerPicker(std::function<void(SelectFieldForm&)> act)
{
    driver::answerNextModal([act](QWidget* window) {
        auto* picker = qobject_cast<SelectFieldForm*>(window);
        ASSERT_NE(picker, nullptr) << "the selection window";
        act(*picker);
    });
}

// The key may be the row's own or stand as text in the key column of a check list, so one search
// serves both kinds of list. Rows count from 1, which leaves 0 free to mean not found.
int rowOfKey(const grid::Grid& grid, const QString& key)
{
    for (int row = 1; grid.rowExists(row); ++row)
        if (grid.rowKey(row) == key || grid.cellText(row, checkListKeyColumn) == key)
            return row;
    return 0;
}

// The captions of a check list with their ticks ("+" ticked, "-" not), in the order shown.
QStringList checkRows(const grid::Grid& grid)
{
    QStringList rows;
    // A state other than 0 counts as ticked.
    for (int row = 1; grid.rowExists(row); ++row)
        rows << (grid.cellValue(row, checkListStateColumn).toInt() != 0 ? QStringLiteral("+") : QStringLiteral("-"))
                + grid.cellText(row, checkListTextColumn);
    return rows;
}

void setCheck(grid::Grid& grid, const QString& key, bool checked)
{
    const int row = rowOfKey(grid, key);
    // Stops before row 0 is written to. It leaves this helper alone; the calling action goes on,
    // but the test is marked as failed.
    ASSERT_GT(row, 0) << key.toStdString();
    grid.setCellValue(row, checkListStateColumn, checked ? 1 : 0);
}

// Logs in an administrator over three groups and two further users, and checks after each test
// that the driver noted no problems.
class UserPickers : public testing::DatabaseFixture {
protected:
    UserPickers()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The table order (7 before 3) differs from the order of the ids.
        gDatabase.users.clear();
        // The administrator and the group Admins with id 1 are added to what is given here, as the
        // lists below show. The groups therefore stand in the order 1, 7, 5, 3, which is neither
        // by id nor by name.
        testing::loginAdministrator({{7, QStringLiteral("Sales"), 2, {}, {}}, {5, QStringLiteral("Stock"), 2, {}, {}},
                                        {3, QStringLiteral("Guests"), 0, {}, {}}},
            {{12, "Berta", 7}, {14, "Carl", 3}});
        // Messages from the login would otherwise be counted in the tests.
        takeMessages();
    }
    void TearDown() override
    {
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        testing::DatabaseFixture::TearDown();
    }
};

TEST_F(UserPickers, TheUserListOpensOnTheCurrentUserAndAnswersTheChosenOne)
{
    QStringList names;
    QString selected;
    QString caption;
    answerPicker([&](SelectFieldForm& picker) {
        caption = picker.Caption();
        // Read before the row is changed, so this is the user the list opened on.
        selected = iconListCurrentKey(*picker.lv2);
        for (int row = 1; picker.lv2->rowExists(row); ++row)
            names << picker.lv2->cellText(row, iconListTextColumn);
        driver::screenshot(&picker, QStringLiteral(KORVA_SCREENSHOT_DIR "/user-picker.png"));
        // The row is looked up by key, "ffff" and the user's id, so the test doesn't depend on
        // where Carl stands in the list.
        picker.lv2->setCurrentRow(rowOfKey(*picker.lv2, QStringLiteral("ffff14")));
        driver::click(picker.OkButt);
    });
    EXPECT_EQ(suPickUser(12), 14);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Admin"), QStringLiteral("Berta"), QStringLiteral("Carl")}));
    EXPECT_EQ(selected, QStringLiteral("ffff12"));
    EXPECT_EQ(caption, txGetText(2515, 0));

    answerPicker([](SelectFieldForm& picker) {
        // Row 1 is Admin, not the current user, so an answer taken from the cursor would not be
        // 12.
        picker.lv2->setCurrentRow(1);
        driver::click(picker.CancelButt);
    });
    EXPECT_EQ(suPickUser(12), 12) << "cancelled: the current user";
}

TEST_F(UserPickers, WithoutUsersTheEmptyListMessageLeavesTheCurrentId)
{
    // The users are counted in a global of their own, which has to be cleared along with the list.
    gDatabase.users.clear();
    gUserCount = 0;
    // No answer is prepared because no picker should open. The id comes back although it names no
    // user.
    EXPECT_EQ(suPickUser(9), 9);
    EXPECT_EQ(takeMessages().size(), 1);
}

TEST_F(UserPickers, TheCheckedGroupsComeBackInTableOrder)
{
    QStringList shown;
    QString caption;
    answerPicker([&](SelectFieldForm& picker) {
        caption = picker.Caption();
        // The ticks are noted before they are changed: "3 7" has to show Sales and Guests ticked,
        // in table order and not in the order of the string.
        shown = checkRows(*picker.ListGrid);
        driver::screenshot(&picker, QStringLiteral(KORVA_SCREENSHOT_DIR "/group-check-list.png"));
        setCheck(*picker.ListGrid, QStringLiteral("ffff3"), false);
        setCheck(*picker.ListGrid, QStringLiteral("ffff5"), true);
        driver::click(picker.OkButt);
    });
    // The user unticks 3 and ticks 5; 7 stands before 5 in the table.
    EXPECT_EQ(suPickUserGroups(QStringLiteral("3 7")), QStringLiteral("7 5"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("-Admins"), QStringLiteral("+Sales"), QStringLiteral("-Stock"),
                         QStringLiteral("+Guests")}));
    EXPECT_EQ(caption, txGetText(2515, 1));

    answerPicker([](SelectFieldForm& picker) {
        // Sorting comes before the ticks, so they are set on rows that have already moved; looking
        // them up by key still finds the right ones.
        driver::click(picker.SortCheck); // sorted by name: Admins, Guests, Sales, Stock
        setCheck(*picker.ListGrid, QStringLiteral("ffff1"), true);
        setCheck(*picker.ListGrid, QStringLiteral("ffff5"), true);
        driver::click(picker.OkButt);
    });
    // Guests was ticked from the start and 1 and 5 are added. Taken in the order 1, 7, 5, 3
    // without 7, this gives "1 5 3", while the sorted list would give "1 3 5".
    EXPECT_EQ(suPickUserGroups(QStringLiteral("3")), QStringLiteral("1 5 3")) << "the table's order, not the list's";

    // Accepting with no tick is a real answer and gives an empty string, unlike cancelling, which
    // gives back what was passed in.
    answerPicker([](SelectFieldForm& picker) { driver::click(picker.OkButt); });
    EXPECT_EQ(suPickUserGroups(QString()), QString()) << "nothing ticked";
}

TEST_F(UserPickers, CancellingOrAnEmptyGroupTableReturnsTheSelectionAsGiven)
{
    answerPicker([](SelectFieldForm& picker) {
        // This tick must be lost when the window is cancelled.
        setCheck(*picker.ListGrid, QStringLiteral("ffff1"), true);
        driver::click(picker.CancelButt);
    });
    // A string put together from the table could not hold 99, so getting it back shows that the
    // given text itself is returned.
    EXPECT_EQ(suPickUserGroups(QStringLiteral("7 99")), QStringLiteral("7 99")) << "99 names no group";

    // The list and its count are cleared together. With no group to offer there is just the
    // message, so no answer for a picker is prepared.
    gDatabase.groups.clear();
    gDatabase.groupCount = 0;
    EXPECT_EQ(suPickUserGroups(QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(takeMessages().size(), 1) << "the empty-list message";
}

} // namespace
} // namespace korva
