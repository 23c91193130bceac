// The rights page: a group's rights by category, every key and click saved into the group.

#include "UsersWindowFixture.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "dbprops/FeaturesList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/UserRights.h"

#include <QFile>

using namespace korva;
using namespace korva::testing;

namespace {

using RightsPageTest = UsersWindowFixture;

// Exercises the rights page together with the users page. Choosing a category in AbilitiesList
// fills FeaturesList with its rights, and a key or click there writes the whole category back into
// the group's Params as "ability" settings. The chosen group is shared between both pages, and the
// tests follow it in each direction. A stored right reaches the running user only after
// neLoadAbilities. The last test fills the lists directly from a small language file.
constexpr int recordsCategory = 0;
constexpr int foldersCategory = 1;
// A position in the category list, counted from 0; with six categories this is the last one.
constexpr int administrationCategory = 5;

TEST_F(RightsPageTest, ANewGroupGrantsEveryRightAndTheReservedOnesStayHidden)
{
    // Set before the page is shown, so that right 17 joins 40 and 41 among the hidden rows.
    gProgram.rightEnabled[17] = 0; // a right not in force for the program
    // The popup's answer is queued first, because the click on the next line opens it.
    driver::answerNextPopup(txGetText(2450, 2));
    driver::click(users->uButt(0));
    showPage(*rights);
    ASSERT_EQ(rights->AbilitiesList->ListCount(), 6);
    EXPECT_EQ(rights->AbilitiesList->List(recordsCategory), QStringLiteral("Records")) << "the code is not shown";
    // Groups 0 and 1 exist already, so the new one is at index 2, and the rights page has taken
    // over the selection made on the users page.
    EXPECT_EQ(rights->GroupCombo->ListIndex(), 2);

    int listed = 0;
    for (int category = 0; category < 6; ++category) {
        driver::choose(rights->AbilitiesList, category);
        grid::Grid& list = *rights->FeaturesList;
        for (int position = 0; position < list.rowCount(); ++position) {
            // A position in the list is not necessarily the row number, and cellValue, rowHidden
            // and cellText all take the row.
            const int row = list.rowAtPosition(position);
            const int right = list.cellValue(row, checkListKeyColumn).toInt();
            EXPECT_EQ(list.cellValue(row, checkListStateColumn).toInt(), 1) << right;
            EXPECT_EQ(list.rowHidden(row), right == 17 || right == 40 || right == 41) << right;
            // The category text starts with a four-character code that ties rights to their
            // category. It must be cut from each right's own text as well.
            EXPECT_FALSE(list.cellText(row, checkListTextColumn).startsWith(txGetText(2768, int16_t(category)).left(4)));
            ++listed;
        }
    }
    // Keeps the loops above from passing on empty lists.
    EXPECT_GT(listed, 40);
    EXPECT_EQ(rightRow(49), 0);
}

TEST_F(RightsPageTest, EveryKeyAndClickSavesTheCategory)
{
    // "Users": a damaged value for right 2 and none for right 8.
    ParSet(gDatabase.groups[1].Params, QStringLiteral("ability2"), QStringLiteral("yes"));
    // Both values are changed before the node is clicked, so the page loads them as they stand
    // here.
    ParSet(gDatabase.groups[1].Params, QStringLiteral("ability8"), QString());
    // Node numbers start at 1 while groups is indexed from 0, so "grou2" is groups[1].
    clickNode(QStringLiteral("grou2"));
    showPage(*rights);
    driver::choose(rights->AbilitiesList, recordsCategory);
    // Only a readable value grants a right: "yes" shows as unticked.
    EXPECT_EQ(rights->FeaturesList->cellValue(rightRow(2), checkListStateColumn).toInt(), 0);

    // Another key changes no box but writes the category back: what was missing or damaged is
    // stored refused.
    pressOnRight(3, Qt::Key_A);
    EXPECT_EQ(rightOf(1, 2), QStringLiteral("0"));
    EXPECT_EQ(rightOf(1, 8), QStringLiteral("0"));
    EXPECT_EQ(rightOf(1, 3), QStringLiteral("1"));

    // Space and Return both toggle the current row: right 3 goes from 1 to 0 and back to 1.
    pressOnRight(3, Qt::Key_Space);
    EXPECT_EQ(rightOf(1, 3), QStringLiteral("0"));
    pressOnRight(3, Qt::Key_Return);
    EXPECT_EQ(rightOf(1, 3), QStringLiteral("1"));

    // A click on a box ticks it; a click on the text only saves.
    grid::Grid& list = *rights->FeaturesList;
    // Half of this height aims the clicks below at the middle of the first row; x = 8 hits its box
    // and half the viewport's width hits its text.
    const int rowHeight = list.defaultRowHeight() / 15;
    const int firstRight = list.cellValue(list.rowAtPosition(0), checkListKeyColumn).toInt();
    driver::click(list.viewport(), QPoint(8, rowHeight / 2));
    EXPECT_EQ(rightOf(1, firstRight), QStringLiteral("1"));
    driver::click(list.viewport(), QPoint(list.viewport()->width() / 2, rowHeight / 2));
    // Had the click on the text toggled the box as well, the value would now be "0".
    EXPECT_EQ(rightOf(1, firstRight), QStringLiteral("1"));
}

TEST_F(RightsPageTest, HiddenRightsAreWrittenBackUnchanged)
{
    ParSet(gDatabase.groups[1].Params, QStringLiteral("ability40"), QStringLiteral("1"));
    ParSet(gDatabase.groups[1].Params, QStringLiteral("ability41"), QString());
    clickNode(QStringLiteral("grou2"));
    showPage(*rights);
    driver::choose(rights->AbilitiesList, administrationCategory);
    // Changing right 17 saves the whole administration category, including the hidden rows 40 and
    // 41. The granted 40 keeps its "1", and 41, which had no value, is stored as "0".
    pressOnRight(17, Qt::Key_Space);
    EXPECT_EQ(rightOf(1, 17), QStringLiteral("0"));
    EXPECT_EQ(rightOf(1, 40), QStringLiteral("1"));
    EXPECT_EQ(rightOf(1, 41), QStringLiteral("0"));
}

TEST_F(RightsPageTest, ChoosingAGroupShowsItOnTheUsersPage)
{
    showPage(*rights);
    driver::choose(rights->GroupCombo, 1);
    EXPECT_EQ(users->gINow, 1);
    EXPECT_FALSE(users->gPic->isHidden());
    EXPECT_EQ(users->gNameText->Text(), QStringLiteral("Users"));

    // The users page choosing a group there never switches its own panel.
    showPage(*users);
    clickNode(QStringLiteral("user1"));
    // Selecting a user moves the group box on the rights page to index 0, and that change must not
    // come back and replace the user panel with the group panel.
    EXPECT_EQ(rights->GroupCombo->ListIndex(), 0);
    EXPECT_FALSE(users->uPic->isHidden());
}

TEST_F(RightsPageTest, ACheckedRightReachesTheUserAtTheNextLoad)
{
    showPage(*rights);
    driver::choose(rights->AbilitiesList, foldersCategory);
    pressOnRight(23, Qt::Key_Space);
    EXPECT_EQ(rightOf(0, 23), QStringLiteral("0"));
    // suHasRight answers from the abilities loaded earlier, so the "0" just stored has no effect
    // until neLoadAbilities reads the groups again.
    EXPECT_TRUE(suHasRight(23));
    neLoadAbilities();
    EXPECT_FALSE(suHasRight(23));
}

TEST_F(RightsPageTest, TheRightTextsEndAtTheStopMark)
{
    const QString file = tempPath(QStringLiteral("main_tst.txt"));
    QFile texts(file);
    ASSERT_TRUE(texts.open(QIODevice::WriteOnly));
    // Text 2768 holds the categories, each with its code, and 2770 the rights, each prefixed with
    // the code of its category.
    texts.write("[lang Test]\n"
                "02768  ABCD  First things  \n"
                "       WXYZ Second\n"
                "02770  ABCD: One\n"
                "       WXYZ: Two\n"
                "       abcd: Three\n"
                "       ABCD: Four\n"
                "       ABCD: ***\n"
                "       ABCD: Six\n");
    texts.close();
    ASSERT_TRUE(txLoadTextFile(file, false));

    // Called directly, so that the lists are rebuilt from the texts just loaded.
    elsInitFeaturesList(*rights->AbilitiesList, *rights->FeaturesList);
    // The code and the blanks around the name are removed.
    EXPECT_EQ(rights->AbilitiesList->List(0), QStringLiteral("First things"));
    QStringList shown;
    for (int position = 0; position < rights->FeaturesList->rowCount(); ++position)
        shown << rights->FeaturesList->cellText(rights->FeaturesList->rowAtPosition(position), checkListTextColumn);
    // With ABCD chosen, "Two" belongs to another category and "Three" has its code in lower case,
    // so neither is listed. The *** entry ends the list before "Six".
    EXPECT_EQ(shown, (QStringList{QStringLiteral("One"), QStringLiteral("Four")}));
}

} // namespace
