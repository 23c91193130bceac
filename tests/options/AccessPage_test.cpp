// The access rights page: the owner, own levels or the parent's, a row per group with its read
// and write ticks written into the access string at once, the hidden-for groups, and the
// launcher's "!o" mark, OK and Cancel. The store then reads the levels the page wrote.
#include "OptionsDialogFixture.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/AccessRightsEdit.h"
#include "options/AccessPage.h"
#include "options/OptionsForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderInfo.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using korva::testing::params;
namespace driver = korva::ui::testing;

namespace {

// Row heights are given in units of which 15 make a pixel, so a row of 300 is 20 pixels high;
// clickCell divides the header's height in the same way.
constexpr int rowPixels = 300 / 15;

// Logs in an administrator beside Ann, user 2 of the group Staff, and lets each test work in the
// real modal dialog. A test passes an access string to edit(), clicks inside the callback, and
// afterwards checks what came back in the string.
struct AccessPageTest : korva::testing::OptionsDialogFixture {
    void SetUp() override
    {
        OptionsDialogFixture::SetUp();
        // Users left over from elsewhere would shift the indexes, and the tests count on Ann
        // standing at index 1.
        gDatabase.users.clear();
        // Admins (1) have full rights; Staff (5) and Guests (7) are standard groups.
        korva::testing::loginAdministrator({ { 5, QStringLiteral("Staff"), 2, {}, {} },
                                               { 7, QStringLiteral("Guests"), 2, {}, {} } },
            { { 2, "Ann", 5 } });
    }
    void TearDown() override
    {
        // Index -1 names no user. It is set before the list is emptied, so that the current user
        // never points into a cleared list.
        korva::testing::loginAs(-1);
        gDatabase.users.clear();
        gUserCount = 0;
        OptionsDialogFixture::TearDown();
    }

    // Edits the access string; `work` runs inside the shown dialog and closes it.
    static bool edit(QString& access, const QString& additions, std::function<void(OptionsForm&, AccessPage&)> work,
        const AccessRightsApply& apply = {})
    {
        // The callback has to be registered first, because the call below returns only when the
        // dialog has closed.
        driver::answerNextModal([work](QWidget* w) {
            auto* form = qobject_cast<OptionsForm*>(w);
            ASSERT_NE(form, nullptr);
            work(*form, *form->accessRights);
        });
        // The parent's string and the caption "Stock" are fixed here and checked in the first
        // test. The result is true after OK and false after Cancel or the close box; `access` is
        // changed in place.
        return suEditAccessRights(access, params({ { "!c", "0" } }), QStringLiteral("Stock"), additions, apply);
    }

    // The grid row of the group (rows follow gGroups).
    static int rowOf(int32_t groupId)
    {
        // Grid rows count from 1, so the group at index 0 is on row 1, and 0 is left to mean that
        // the database has no such group.
        for (size_t i = 0; i < gDatabase.groups.size(); ++i)
            if (gDatabase.groups[i].Id == groupId)
                return int(i) + 1;
        return 0;
    }
    // Joins the read and the write cell: "11" is read and write, "10" read only, "00" no access.
    static QString ticks(const AccessPage& page, int32_t groupId)
    {
        const int row = rowOf(groupId);
        return page.aGrid->cellText(row, 1) + page.aGrid->cellText(row, 2);
    }
    // Clicks the cell of the group's row in the column (1 read, 2 write, 3 name) as a user would.
    static void clickCell(AccessPage& page, int32_t groupId, int column)
    {
        int shownAbove = 0; // hidden rows take no place
        for (int row = 1; row < rowOf(groupId); ++row)
            shownAbove += page.aGrid->rowHidden(row) ? 0 : 1;
        // The middle of the row: with one shown row above, this is the header's height plus 20
        // plus 10 pixels.
        const int y = page.aGrid->headerHeight() / 15 + shownAbove * rowPixels + rowPixels / 2;
        // Column 1 is clicked at x 12, column 2 at 52 and column 3 at 92, which relies on the two
        // tick columns being 40 pixels wide.
        driver::click(page.aGrid->viewport(), QPoint((column - 1) * 40 + 12, y));
    }
};

} // namespace

TEST_F(AccessPageTest, TicksFollowTheLevelsAndEachClickWritesTheRowsLevel)
{
    // A key made of a group's id and "!g" holds its level: 2 is read and write, 1 is read only,
    // and no key is no access. "!o" is the owner's user id, and "!c" set to 1 makes these levels
    // count instead of the parent's.
    QString access = params({ { "!o", "2" }, { "!c", "1" }, { "5!g", "2" }, { "1!g", "1" } });
    const bool confirmed = edit(access, QString(), [](OptionsForm& form, AccessPage& page) {
        EXPECT_EQ(form.OptTypeNow, optionsAccessMode);
        EXPECT_EQ(form.Caption(), QStringLiteral("Stock"));
        ASSERT_EQ(form.MainTab->TabCount(), 1) << "no additions: only the access tab";
        EXPECT_EQ(form.MainTab->TabKey(1), QStringLiteral("access"));
        EXPECT_TRUE(form.AccessFrame->isVisible());
        EXPECT_FALSE(form.ApplyButt->isEnabled());
        EXPECT_FALSE(form.HelpButt->isVisible());
        EXPECT_EQ(form.AccessPParSS, params({ { "!c", "0" } }));
        EXPECT_EQ(page.aInfoLab(0)->Caption(), QStringLiteral("Ann"));
        EXPECT_TRUE(page.aButt(0)->isEnabled()) << "an administrator may change the owner";
        EXPECT_EQ(page.NoParentAccessCheck->Value(), 1);
        EXPECT_TRUE(page.aGrid->isVisible());
        EXPECT_TRUE(page.aGrid->rowHidden(rowOf(1))) << "the full-rights group has no row to tick";
        EXPECT_EQ(page.aGrid->cellText(rowOf(5), 3), QStringLiteral("Staff"));
        EXPECT_EQ(ticks(page, 5), QStringLiteral("11"));
        EXPECT_EQ(ticks(page, 7), QStringLiteral("00"));
        driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/options-access.png"));

        // Write without read does not exist as a level, so taking read away from a group at level
        // 2 goes straight to none and removes its key.
        clickCell(page, 5, 1);
        EXPECT_EQ(ticks(page, 5), QStringLiteral("00")) << "clearing read clears write";
        EXPECT_EQ(ParGet(form.AccessParSS, QStringLiteral("5!g")), QString());
        clickCell(page, 7, 2);
        EXPECT_EQ(ticks(page, 7), QStringLiteral("11")) << "ticking write ticks read";
        EXPECT_EQ(ParGet(form.AccessParSS, QStringLiteral("7!g")), QStringLiteral("2"));
        // The other direction is not symmetric: taking write away keeps read, so the level falls
        // from 2 to 1.
        clickCell(page, 7, 2);
        EXPECT_EQ(ticks(page, 7), QStringLiteral("10"));
        EXPECT_EQ(ParGet(form.AccessParSS, QStringLiteral("7!g")), QStringLiteral("1"));
        clickCell(page, 7, 3);
        EXPECT_EQ(ticks(page, 7), QStringLiteral("10")) << "a click on the name does nothing";
        driver::click(form.OkButt);
    });
    EXPECT_TRUE(confirmed);
    // The clicks changed the form's own AccessParSS; the opener's string gets the result through
    // OK.
    EXPECT_EQ(ParGet(access, QStringLiteral("5!g")), QString());
    EXPECT_EQ(ParGet(access, QStringLiteral("7!g")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(access, QStringLiteral("1!g")), QStringLiteral("1")) << "the full-rights group's key is never written";
    EXPECT_EQ(ParGet(access, QStringLiteral("!o")), QStringLiteral("2"));
}

TEST_F(AccessPageTest, CancelKeepsTheStringButTheOwnerMarkIsSetAnyway)
{
    // There is no "!o" here on purpose: the page then fills in user 1 as the owner.
    QString access = params({ { "!c", "1" }, { "5!g", "1" } });
    const bool confirmed = edit(access, QString(), [](OptionsForm& form, AccessPage& page) {
        EXPECT_EQ(page.aInfoLab(0)->Caption(), QStringLiteral("Admin")) << "the owner mark names user 1";
        clickCell(page, 5, 2);
        // The level is already 2 in the form's working string, so the unchanged 1 below proves
        // that Cancel dropped it.
        EXPECT_EQ(ParGet(form.AccessParSS, QStringLiteral("5!g")), QStringLiteral("2"));
        driver::click(form.CancelButt);
    });
    EXPECT_FALSE(confirmed);
    // The whole string is compared: the level is back at 1, and the owner mark has been added
    // after the existing keys.
    EXPECT_EQ(access, params({ { "!c", "1" }, { "5!g", "1" }, { "!o", "1" } }));

    QString closed = params({ { "!o", "2" } });
    EXPECT_FALSE(edit(closed, QString(), [](OptionsForm& form, AccessPage&) { form.close(); }));
    EXPECT_EQ(closed, params({ { "!o", "2" } })) << "an owner is kept; the close box cancels";
}

// An opener that can take the access at once (a folder's) gets Apply after each change; the
// window stays open, and a later Cancel leaves what Apply took.
TEST_F(AccessPageTest, ApplyHandsEachChangeToTheOpenerAndWaitsForTheNext)
{
    QString access = params({ { "!o", "2" }, { "!c", "1" } });
    QStringList applied;
    const bool confirmed = edit(
        access, QStringLiteral("additional"),
        [&applied](OptionsForm& form, AccessPage& page) {
            EXPECT_FALSE(form.ApplyButt->isEnabled()) << "nothing to apply yet";
            clickCell(page, 7, 2);
            // An assertion rather than an expectation, since without an enabled button the steps
            // that follow mean nothing.
            ASSERT_TRUE(form.ApplyButt->isEnabled());
            driver::click(form.ApplyButt);
            // Guards the access to applied[0] in the next line.
            ASSERT_EQ(applied.size(), 1);
            EXPECT_EQ(ParGet(applied[0], QStringLiteral("7!g")), QStringLiteral("2"));
            EXPECT_FALSE(form.ApplyButt->isEnabled());
            EXPECT_TRUE(form.isVisible());
            // Leaves a second change waiting, so that Cancel has something it could wrongly hand
            // over; the count of 1 after the dialog shows that it did not.
            driver::click(page.NoParentAccessCheck);
            EXPECT_TRUE(form.ApplyButt->isEnabled()) << "the own-levels box is a change too";
            driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/options-access-apply.png"));
            driver::click(form.CancelButt);
        },
        [&applied](const QString& edited) { applied << edited; });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(applied.size(), 1) << "Cancel applies nothing more";

    // An opener without one (records' access) keeps Apply off: OK is the only way to take it.
    edit(access, QString(), [](OptionsForm& form, AccessPage& page) {
        // The grid can be clicked because the cancelled edit left "!c" at 1 in the string.
        clickCell(page, 7, 1);
        EXPECT_FALSE(form.ApplyButt->isEnabled());
        driver::click(form.OkButt);
    });
}

TEST_F(AccessPageTest, OwnLevelsOffHidesTheGridAndKeepsTheGroupKeys)
{
    QString access = params({ { "!o", "1" }, { "!c", "1" }, { "5!g", "2" }, { "7!g", "1" } });
    const bool confirmed = edit(access, QString(), [](OptionsForm& form, AccessPage& page) {
        // Switching own levels off changes "!c" alone. The group keys stay in the string, which is
        // why the ticks can come back when the box is ticked again.
        driver::click(page.NoParentAccessCheck);
        EXPECT_EQ(ParGet(form.AccessParSS, QStringLiteral("!c")), QStringLiteral("0"));
        EXPECT_FALSE(page.aGrid->isVisible()) << "the parent's levels count: nothing to tick";
        EXPECT_EQ(ParGet(form.AccessParSS, QStringLiteral("5!g")), QStringLiteral("2"));
        driver::click(page.NoParentAccessCheck);
        EXPECT_TRUE(page.aGrid->isVisible());
        EXPECT_EQ(ticks(page, 5), QStringLiteral("11"));
        EXPECT_EQ(ticks(page, 7), QStringLiteral("10"));
        // The third click leaves the box off, so OK saves "!c" as 0 together with the group levels
        // that are not in force.
        driver::click(page.NoParentAccessCheck);
        driver::click(form.OkButt);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(ParGet(access, QStringLiteral("!c")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(access, QStringLiteral("5!g")), QStringLiteral("2"));
    EXPECT_EQ(ParGet(access, QStringLiteral("7!g")), QStringLiteral("1"));
}

TEST_F(AccessPageTest, AFoldersAdditionsShowTheGroupsItIsHiddenFromAndMissingGroupsAreLeftAlone)
{
    // Group 9 was deleted since: it has no row, its key stays, and it is not named.
    QString access = params({ { "!o", "44" }, { "!c", "1" }, { "9!g", "2" }, { "!hide", "9 7 5" } });
    const bool confirmed = edit(access, QStringLiteral("additional"), [](OptionsForm& form, AccessPage& page) {
        ASSERT_EQ(form.MainTab->TabCount(), 2);
        EXPECT_EQ(form.MainTab->TabKey(2), QStringLiteral("accessadd"));
        // The hidden row of the full-rights group is counted as well: groups 1, 5 and 7 have rows,
        // the deleted group 9 has none.
        EXPECT_EQ(page.aGrid->recordRowCount(), 3) << "one row per group of the database";
        // No user has the id 44, so the page shows a text with the number in place of a name.
        EXPECT_EQ(page.aInfoLab(0)->Caption(), glFillPlaceholder(txGetText(2512, 1), QStringLiteral("44")));
        // Tab rectangles count from 0 but TabKey from 1, so rectangle 1 belongs to the tab whose
        // key was read as number 2.
        driver::click(form.MainTab, form.MainTab->tabRect(1).center());
        EXPECT_TRUE(form.AccessAddFrame->isVisible());
        EXPECT_FALSE(form.AccessFrame->isVisible());
        EXPECT_EQ(page.aInfoLab(2)->Caption(), QStringLiteral("Guests, Staff"));
        EXPECT_EQ(page.aInfoLab(1)->Caption(), txGetText(2555, 0));
        driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/options-access-hidden.png"));
        // Registered before the button is clicked, because the click opens the picker as a modal
        // window.
        driver::answerNextModal([](QWidget* picker) {
            auto* list = qobject_cast<SelectFieldForm*>(picker);
            ASSERT_NE(list, nullptr) << "the group picker";
            driver::click(list->CancelButt);
        });
        driver::click(page.aButt(1));
        EXPECT_EQ(page.aInfoLab(2)->Caption(), QStringLiteral("Guests, Staff")) << "the picker was cancelled";
        driver::click(form.OkButt);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(ParGet(access, QStringLiteral("9!g")), QStringLiteral("2"));
    // Group 9 is still in the list: confirming the page does not clear out ids that it cannot
    // name.
    EXPECT_EQ(ParGet(access, QStringLiteral("!hide")), QStringLiteral("9 7 5"));
}

TEST_F(AccessPageTest, OnlyAFullRightsUserMayChangeTheOwner)
{
    // The argument is an index into the users, not an id: Ann has index 1 and id 2.
    korva::testing::loginAs(1); // Ann, of the standard group Staff
    // Ann is the owner herself, and even that does not let her pass the ownership on.
    QString access = params({ { "!o", "2" } });
    edit(access, QString(), [](OptionsForm& form, AccessPage& page) {
        EXPECT_FALSE(page.aButt(0)->isEnabled());
        EXPECT_TRUE(page.aButt(1)->isEnabled()) << "the hidden-for list is for whoever got the page open";
        driver::click(form.CancelButt);
    });
}

TEST_F(AccessPageTest, TheStoreGivesTheLevelsThePageWrote)
{
    // The folder lives only in memory. Its string goes through the page and then straight to the
    // store's access check, so both sides must agree on the meaning of the keys.
    FolderInfo folder;
    folder.Id = 50;
    folder.ParentId = 0;
    folder.Params = params({ { "!o", "1" } });
    const int32_t ann = 1; // Ann's index
    ASSERT_TRUE(edit(folder.Params, QStringLiteral("additional"), [](OptionsForm& form, AccessPage& page) {
        // The string has no "!c" yet, so this click turns own levels on and brings up the grid
        // that the next click needs.
        driver::click(page.NoParentAccessCheck);
        clickCell(page, 5, 2);
        driver::click(form.OkButt);
    }));
    // The user is given by index here as well; the result uses the same numbers as the group keys.
    EXPECT_EQ(qeRootAccess(folder, ann, 0), 2) << "read and write for Staff";
    ASSERT_TRUE(edit(folder.Params, QString(), [](OptionsForm& form, AccessPage& page) {
        // The same click as before now starts from level 2, so it takes write away and leaves 1.
        clickCell(page, 5, 2);
        driver::click(form.OkButt);
    }));
    EXPECT_EQ(qeRootAccess(folder, ann, 0), 1) << "read only";
}
