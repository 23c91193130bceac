// The access and file-set pages with the real choosers: the owner chosen in the user list, the
// groups a folder is hidden from ticked in the group list, and the file-set lines described
// from the database's own records and queries, a saved query chosen in the query editor.
#include "actions/FileSetDescription.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/AccessRightsEdit.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/FileSetEdit.h"
#include "options/AccessPage.h"
#include "options/FileSetPage.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/PickerFixture.h"
#include "support/QStringPrinting.h"
#include "support/TestSupport.h"
#include "tableview/CheckList.h"

#include <gtest/gtest.h>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::answerList;
using testing::ShownList;

// Runs two settings pages together with the choosers their buttons open. Each test queues an
// answer for the settings dialog, and inside that answer queues another for the chooser before it
// clicks the button, since both windows block. Results are checked twice: on the page's labels or
// list while the dialog is open, and in the returned string after OK. The users, the login, the
// saved queries and the query editor hook are global, so SetUp fills them on top of the base
// fixture and TearDown undoes them before the base fixture's own clean-up.
class PagePickers : public testing::PickerFixture {
protected:
    void SetUp() override
    {
        testing::PickerFixture::SetUp();
        installOptionsDialogWindow();
        setUserDataHome(testing::tempDir());
        // Users left from elsewhere would appear in the owner list, which has to be exactly Admin
        // and Ann.
        gDatabase.users.clear();
        // Admins (1) have full rights; Staff (5) and Guests (7) are standard groups.
        testing::loginAdministrator({ { 5, QStringLiteral("Staff"), 2, {}, {} }, { 7, QStringLiteral("Guests"), 2, {}, {} } },
            { { 2, "Ann", 5 } });
    }
    void TearDown() override
    {
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        // The hook installed by the file-set test holds references to that test's locals, so it
        // must be gone before anything else could call it.
        setQueryEditorWindow({});
        gDatabase.head.SavedQueries[0] = SavedQuery {};
        // With the count back at 0, the next addQuery starts again at slot 0.
        gDatabase.head.SavedQueryCount = 0;
        testing::loginAs(-1);
        gDatabase.users.clear();
        gUserCount = 0;
        testing::PickerFixture::TearDown();
    }

    // Edits the access string with the folder's additions; `work` runs in the shown dialog.
    static bool editAccess(QString& access, std::function<void(OptionsForm&, AccessPage&)> work)
    {
        driver::answerNextModal([work](QWidget* window) {
            auto* form = qobject_cast<OptionsForm*>(window);
            ASSERT_NE(form, nullptr);
            work(*form, *form->accessRights);
        });
        // The launcher edits `access` in place and returns whether the dialog was confirmed, so
        // tests have to look at both.
        return suEditAccessRights(access, QString(), QStringLiteral("Stock"), QStringLiteral("additional"));
    }

    // Edits the file set; `work` runs in the shown dialog.
    static QString editFileSet(const QString& text, std::function<void(OptionsForm&, FileSetPage&)> work)
    {
        driver::answerNextModal([work](QWidget* window) {
            auto* form = qobject_cast<OptionsForm*>(window);
            ASSERT_NE(form, nullptr);
            work(*form, *form->fileSet);
        });
        return suEditFileSet(text);
    }

    static QStringList descriptions(const FileSetPage& page)
    {
        // A list row holds all the fields of a line, and section 0 is the description. These rows
        // count from 0, unlike the grid rows in setGroupCheck.
        QStringList shown;
        for (int i = 0; i < page.FilesList->ListCount(); ++i)
            shown << page.FilesList->List(i).section(fileSetFieldSeparator(), 0, 0);
        return shown;
    }

    static QString line(const QString& kind, const QString& value, const QString& mask)
    {
        // The fields are description, kind, value and mask. With | for the separator, a query line
        // reads stale|recs_by_query|7|*.pdf. The description is wrong on purpose: the page has to
        // rebuild it from the database, and a "stale" on screen would show that it had not.
        const QString spacer = fileSetFieldSeparator();
        return QStringLiteral("stale") + spacer + kind + spacer + value + spacer + mask;
    }

    void addQuery(int32_t id, const QString& name)
    {
        // The old count is the slot and is raised in the same step, so the first query lands in
        // slot 0 and the second in slot 1.
        SavedQuery& query = gDatabase.head.SavedQueries[size_t(gDatabase.head.SavedQueryCount++)];
        query = SavedQuery {};
        query.Id = id;
        query.Name = name;
        query.FormId = itemForm;
    }
};

// Ticks or unticks the group's row in the group check list.
void setGroupCheck(SelectFieldForm& picker, int32_t groupId, bool checked)
{
    // Group 5 has the key "ffff5". The loop accepts it either as the key of the row or as the text
    // of the key column.
    const QString key = QStringLiteral("ffff") + QString::number(groupId);
    for (int row = 1; picker.ListGrid->rowExists(row); ++row)
        if (picker.ListGrid->rowKey(row) == key || picker.ListGrid->cellText(row, checkListKeyColumn) == key) {
            picker.ListGrid->setCellValue(row, checkListStateColumn, checked ? 1 : 0);
            return;
        }
    // Reached when no row matched. ADD_FAILURE records the error without leaving the caller, which
    // can still press OK and close the list.
    ADD_FAILURE() << "no row for group " << groupId;
}

TEST_F(PagePickers, TheOwnerIsChosenFromTheUsersAndShownByName)
{
    QString access = testing::params({ { "!o", "1" } });
    ShownList shown;
    const bool confirmed = editAccess(access, [&](OptionsForm& form, AccessPage& page) {
        EXPECT_EQ(page.aInfoLab(0)->Caption(), QStringLiteral("Admin"));
        // "ffff2" picks the user with id 2, Ann. The second answer below, an empty key, cancels
        // the list and passes no ShownList, so `shown` keeps what the first list offered.
        answerList(QStringLiteral("ffff2"), &shown, QStringLiteral(KORVA_SCREENSHOT_DIR "/access-owner-picker.png"));
        driver::click(page.aButt(0));
        EXPECT_EQ(page.aInfoLab(0)->Caption(), QStringLiteral("Ann"));
        answerList(QString());
        driver::click(page.aButt(0));
        EXPECT_EQ(page.aInfoLab(0)->Caption(), QStringLiteral("Ann")) << "cancelled: the owner stays";
        driver::click(form.OkButt);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(ParGet(access, QStringLiteral("!o")), QStringLiteral("2"));
    EXPECT_EQ(shown.captions, (QStringList { "Admin", "Ann" }));
    // The list opened with the old owner, user 1, as its current row; Ann was chosen after that.
    EXPECT_EQ(shown.currentKey, QStringLiteral("ffff1"));
    EXPECT_EQ(shown.title, txGetText(2515, 0));
}

TEST_F(PagePickers, TheHiddenForGroupsAreTickedInTheGroupListAndKeptInTableOrder)
{
    QString access = testing::params({ { "!o", "1" }, { "!hide", "7" } });
    QString shownTicks;
    const bool confirmed = editAccess(access, [&](OptionsForm& form, AccessPage& page) {
        driver::click(form.MainTab, form.MainTab->tabRect(1).center());
        EXPECT_EQ(page.aInfoLab(2)->Caption(), QStringLiteral("Guests"));
        // Queued inside the outer answer, because the group list opens from a button of the dialog
        // that is already showing.
        driver::answerNextModal([&](QWidget* window) {
            auto* picker = qobject_cast<SelectFieldForm*>(window);
            ASSERT_NE(picker, nullptr) << "the group list";
            // Adds one digit per row, read before any tick is changed, so "001" says that the
            // third row alone was ticked.
            for (int row = 1; picker->ListGrid->rowExists(row); ++row)
                shownTicks += picker->ListGrid->cellValue(row, checkListStateColumn).toInt() != 0 ? u'1' : u'0';
            driver::screenshot(picker, QStringLiteral(KORVA_SCREENSHOT_DIR "/access-hidden-groups.png"));
            setGroupCheck(*picker, 5, true);
            driver::click(picker->OkButt);
        });
        driver::click(page.aButt(1));
        EXPECT_EQ(page.aInfoLab(2)->Caption(), QStringLiteral("Staff, Guests"));
        driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/access-hidden-for.png"));
        driver::click(form.OkButt);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(shownTicks, QStringLiteral("001")) << "Admins, Staff, Guests: Guests ticked";
    // Group 5 was ticked after 7 was already set, yet it comes first: the ids follow the group
    // table, not the order of ticking.
    EXPECT_EQ(ParGet(access, QStringLiteral("!hide")), QStringLiteral("5 7")) << "the group table's order";
}

TEST_F(PagePickers, FileSetLinesAreDescribedFromTheDatabaseAndAQueryIsChosenInTheQueryEditor)
{
    // Query 7 is named by a given line; query 8 is the one the query editor will return.
    addQuery(7, QStringLiteral("Open orders"));
    addQuery(8, QStringLiteral("Late orders"));
    const QString given = QStringList { line(QStringLiteral("rec_by_id"), QString::number(supplierRecord), QStringLiteral("*")),
        line(QStringLiteral("recs_by_query"), QStringLiteral("7"), QStringLiteral("*.pdf")) }
                              .join(QStringLiteral("\r\n"));
    gProgram.rightEnabled.fill(1);
    gUserRights.fill(1);
    QueryEditorRequest asked;
    // Stands in for the query editor. The request is copied before the answer is written into it,
    // so `asked` shows what the page sent; true reports that a query was chosen.
    setQueryEditorWindow([&](QueryEditorRequest& request) {
        asked = request;
        request.defaultQueryId = 8;
        return true;
    });
    const QString result = editFileSet(given, [&](OptionsForm& form, FileSetPage& page) {
        // A mask other than "*" is put in front of the description, while "*" itself is not
        // mentioned.
        EXPECT_EQ(descriptions(page),
            (QStringList { "Attachments of 'Acme'", "Mask '*.pdf', Attachments by query 'Open orders'" }));
        // The button first asks what kind of line to add, so this choice is queued before the
        // click; the query editor is called after it.
        testing::answerChoice(2); // a saved query's records
        driver::click(page.FilesAddButt(1));
        EXPECT_EQ(descriptions(page).value(2), QStringLiteral("Attachments by query 'Late orders'"));
        driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/file-set-described.png"));
        driver::click(form.OkButt);
    });
    EXPECT_TRUE(asked.chooseMode) << "the settings dialog is open: the query editor chooses";
    EXPECT_EQ(asked.filterFormId, -1);
    const QStringList lines = result.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    // section(separator, 1) returns everything from the second field on, so the comparison covers
    // kind, value and mask and leaves the description out.
    EXPECT_EQ(lines[2].section(fileSetFieldSeparator(), 1), QStringLiteral("recs_by_query") + fileSetFieldSeparator()
            + QStringLiteral("8") + fileSetFieldSeparator() + QStringLiteral("*"));
}

} // namespace
} // namespace korva
