// The folder properties on a real database, opened from the folder menu's command in the main
// window: every page changed and saved, Cancel, damaged settings, record types the folder's
// records do not all have, and the pages of each content type.
#include "mainwindow/OpenWindowFixture.h"
#include "support/QStringPrinting.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dbprops/DBProps.h"
#include "dialogs/EditorLaunch.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/PopupClickTick.h"
#include "mainwindow/UserButtonBars.h"
#include "options/FolderContentPage.h"
#include "options/FolderGeneralPage.h"
#include "options/FolderScriptsPage.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/ToolbarText.h"

#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Clicks a check box on its box, as a user does.
void tick(ui::CheckBox* check)
{
    // Aims 8 pixels from the left edge at half height; the middle of a wide control would be its
    // label or the empty space beside it.
    driver::click(check, QPoint(8, check->height() / 2));
}

// Each test makes a folder current with showNewFolder, edits it through openProperties and then
// compares two copies: gDatabase.curFolder in memory and the one stored() loads. The handlers run
// inside the modal dialog, so what they check happens before openProperties returns.
class FolderProperties : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        installOptionsDialogWindow();
    }
    void TearDown() override
    {
        resetEditorLaunch();
        // The problems are joined into the failure text, so a failing tear-down says what they
        // were.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        OpenWindowFixture::TearDown();
    }

    // A folder under the main folder, shown in the main window.
    static int32_t showNewFolder(const QString& name, const QString& params)
    {
        // The folder has to exist before the list is refreshed and before it can be made the root.
        // The check matters because the properties command gets no id: it works on the current
        // folder.
        const int32_t id = addFolder(mainFolderId, name, params);
        lstUpdateList();
        frSetRoot(id, -1, false);
        EXPECT_EQ(gDatabase.curFolder.Id, id);
        return id;
    }

    // Opens the properties as the folder menu's command does; `work` runs in the shown dialog.
    void openProperties(const std::function<void(OptionsForm&)>& work, const QString& command = "root_prop")
    {
        // The answer must be in place before the tick, which does not return until the dialog is
        // closed. Each `work` therefore has to end by closing it with OK, Cancel or close().
        driver::answerNextModal([work](QWidget* w) {
            auto* dialog = qobject_cast<OptionsForm*>(w);
            ASSERT_NE(dialog, nullptr);
            work(*dialog);
        });
        // The command goes through the same field the menu uses, but the tick is called directly,
        // so the test does not wait for a timer.
        form->PopupClickTimerAct = command;
        popupClickTick(form->PopupClickTimerAct);
    }

    static FolderInfo stored(int32_t id)
    {
        // Loads into a fresh object, so nothing from gDatabase.curFolder can hide a value that was
        // not saved.
        FolderInfo folder;
        neLoadRoot(id, folder, true);
        return folder;
    }

    static QStringList tabKeys(const OptionsForm& dialog)
    {
        QStringList keys;
        // Tabs count from 1, hence the bounds; the keys come out in the order shown.
        for (int i = 1; i <= dialog.MainTab->TabCount(); ++i)
            keys << dialog.MainTab->TabKey(i);
        return keys;
    }

    static void showTab(OptionsForm& dialog, const QString& key)
    {
        // TabIndex counts from 1 and tabRect from 0: the second tab has index 2 and rectangle 1.
        // The assertion below ends only this helper, so a caller goes on even when the tab did not
        // change.
        driver::click(dialog.MainTab, dialog.MainTab->tabRect(dialog.MainTab->TabIndex(key) - 1).center());
        ASSERT_EQ(dialog.selectedTabKey(), key);
    }

    // A second record type, in memory, so that a folder can hold records of two types.
    static int32_t addSecondForm()
    {
        // The slot just past the last form in use is filled first and counted afterwards.
        // Everything is copied from the first form, so the two differ only in id and name; with a
        // first id of 5 the second would get 105.
        FormDef& second = formAt(gDatabase.head.FormCount);
        second = formAt(0);
        second.Id = formAt(0).Id + 100;
        second.Name = QStringLiteral("Contacts");
        ++gDatabase.head.FormCount;
        return second.Id;
    }
};

} // namespace

TEST_F(FolderProperties, ChangesOnEveryPageAreSavedAndSurviveReopeningTheDatabase)
{
    const int32_t formId = formIdAt(0);
    const int32_t id = showNewFolder(QStringLiteral("Projects"),
        params({ { "root_content_type", "0" }, { "info", "old info" }, { "root_block_add", "1" } }));
    addListedRecordOfForm(id, formId, {});
    // The folder was shown before it had a record, so it is set as root again to bring the new one
    // in.
    frSetRoot(id, -1, false);

    openProperties([&](OptionsForm& dialog) {
        EXPECT_EQ(dialog.Caption(), txGetText(250, 0) + QStringLiteral(": Projects"));
        EXPECT_EQ(tabKeys(dialog), (QStringList { "rootp", "rootp3", "rootp4" }));
        EXPECT_EQ(dialog.MainTab->TabCaption(2), txGetText(3070, 0));
        EXPECT_TRUE(dialog.HelpButt->isVisible());
        EXPECT_TRUE(dialog.ApplyButt->isEnabled());
        EXPECT_TRUE(dialog.RootFrame1->isVisible());
        FolderGeneralPage& general = *dialog.folderGeneral;
        EXPECT_EQ(general.RootNamText->Text(), QStringLiteral("Projects"));
        EXPECT_EQ(general.RootInfText->Text(), QStringLiteral("old info"));
        // The button follows the toolbar combo: it is enabled for entry 1 and disabled for 0, for
        // 2 and when nothing is chosen. The entry's index is also the number saved as
        // root_toolbar_show.
        EXPECT_FALSE(general.RootToolbarButt->isEnabled());
        general.RootNamText->setText(QStringLiteral("Active projects"));
        general.RootInfText->setText(QStringLiteral("line one\r\nline two"));
        tick(general.RootHideHeadCheck);
        driver::choose(general.RootToolbarCombo, 1);
        EXPECT_TRUE(general.RootToolbarButt->isEnabled()) << "only the folder's own toolbar is edited";
        // The editor works on bar 1 of the shared gButtonBars, which the main window shows as
        // well. The count is noted beforehand to prove that the bar is put back; the edited
        // toolbar itself travels packed in the button's Tag.
        const int16_t shownButtons = gButtonBars[1].ButtonCount;
        // Starts at a number no bar has, so an editor that never opened fails the check below.
        int16_t editedBar = -1;
        driver::answerNextModal([&editedBar](QWidget* w) {
            auto* editor = qobject_cast<DBProps*>(w);
            ASSERT_NE(editor, nullptr);
            editedBar = editor->tbarINow;
            driver::click(editor->OkButt);
        });
        driver::click(general.RootToolbarButt);
        EXPECT_EQ(editedBar, 1) << "the toolbar editor edits the folder's bar";
        ToolbarDef edited;
        ASSERT_TRUE(glUnpackToolbar(general.RootToolbarButt->Tag(), edited));
        EXPECT_EQ(edited.ButtonCount, 1) << "a folder without a toolbar starts with the default button";
        EXPECT_EQ(gButtonBars[1].ButtonCount, shownButtons) << "the main window's folder bar gets its own back";

        showTab(dialog, QStringLiteral("rootp3"));
        FolderContentPage& content = *dialog.folderContent;
        EXPECT_TRUE(dialog.RootFrame3(1)->isVisible());
        EXPECT_TRUE(content.RootRecTypeCombo->isVisible());
        EXPECT_FALSE(content.RootHTMLText->isVisible());
        EXPECT_EQ(content.RootRecCheck(2)->Value(), 1);
        driver::choose(content.RootContentLayoutCombo, 2);
        driver::choose(content.RootRecTypeCombo, 1);
        // Entry 0 stands for any type, so the first form is entry 1. Its item data is the form id,
        // and that id, not the position, is saved as root_rectype.
        EXPECT_EQ(content.RootRecTypeCombo->ItemData(1), formId);
        // Boxes 0 and 4 go on, while box 2 was on through root_block_add and goes off. With 1 and
        // 3 untouched, the five switches are saved as 1, 0, 0, 0, 1.
        tick(content.RootRecCheck(0));
        tick(content.RootRecCheck(2));
        tick(content.RootRecCheck(4));

        showTab(dialog, QStringLiteral("rootp4"));
        FolderScriptsPage& scripts = *dialog.folderScripts;
        EXPECT_TRUE(dialog.RootFrame3(0)->isVisible());
        EXPECT_FALSE(scripts.RootHTMLButt(1)->isEnabled());
        // Checking the first action enables button 1 and leaves button 4 disabled, so the buttons
        // do not all follow one check box.
        tick(scripts.RootScriptCheck(0));
        EXPECT_TRUE(scripts.RootHTMLButt(1)->isEnabled());
        EXPECT_FALSE(scripts.RootHTMLButt(4)->isEnabled());
        driver::click(dialog.OkButt);
    });

    EXPECT_FALSE(gOptionsDialog().isVisible());
    // OK has to update both the current folder in memory and the database; checking one alone
    // would miss a copy left stale.
    for (const FolderInfo& folder : { gDatabase.curFolder, stored(id) }) {
        EXPECT_EQ(folder.Name, QStringLiteral("Active projects"));
        EXPECT_EQ(ParGet(folder.Params, "info"), QStringLiteral("line one\r\nline two"));
        EXPECT_EQ(ParGet(folder.Params, "root_hide_head"), QStringLiteral("1"));
        EXPECT_EQ(ParGet(folder.Params, "root_toolbar_show"), QStringLiteral("1"));
        EXPECT_FALSE(ParGet(folder.Params, "root_toolbar").isEmpty());
        EXPECT_EQ(ParGet(folder.Params, "root_layout"), QStringLiteral("2"));
        EXPECT_EQ(ParGet(folder.Params, "root_rectype"), QString::number(formId));
        EXPECT_EQ(ParGet(folder.Params, "root_content_type"), QStringLiteral("0"));
        EXPECT_EQ(ParGet(folder.Params, "root_script_run"), QStringLiteral("1"));
        EXPECT_EQ(ParGet(folder.Params, "root_script_reorder"), QStringLiteral("0"));
        // Same order as folderBlockKeys(), so a position here is the number of the check box on
        // the content page.
        const QStringList blocks { "1", "0", "0", "0", "1" };
        for (int i = 0; i < blocks.size(); ++i)
            EXPECT_EQ(ParGet(folder.Params, FolderContentPage::folderBlockKeys()[i]), blocks[i]) << i;
    }
    // The node is looked up by a key made from the id, so it is still found after the rename.
    QTreeWidgetItem* node = form->MainList->Node(folderNodeKey(id));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), QStringLiteral("Active projects")) << "the tree shows the new name";

    // After reopening, the values can only come from the database file, not from what the dialog
    // left in memory.
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(stored(id).Name, QStringLiteral("Active projects"));
    EXPECT_EQ(ParGet(stored(id).Params, "root_layout"), QStringLiteral("2"));

    // Opened again, the pages show what was saved.
    frSetRoot(id, -1, false);
    openProperties([](OptionsForm& dialog) {
        EXPECT_EQ(dialog.folderGeneral->RootNamText->Text(), QStringLiteral("Active projects"));
        EXPECT_EQ(dialog.folderGeneral->RootHideHeadCheck->Value(), 1);
        EXPECT_EQ(dialog.folderContent->RootContentLayoutCombo->ListIndex(), 2);
        EXPECT_EQ(dialog.folderContent->RootRecCheck(4)->Value(), 1);
        EXPECT_EQ(dialog.folderScripts->RootScriptCheck(0)->Value(), 1);
        driver::click(dialog.CancelButt);
    });
}

TEST_F(FolderProperties, CancelAndTheCloseBoxChangeNothingWhileApplyWritesAtOnce)
{
    // Kept as text, so that the parameters can later be compared as a whole: an added, dropped or
    // reordered key would fail as well.
    const QString original = params({ { "root_content_type", "0" }, { "root_toolbar_show", "2" },
        { "root_script", "ACT script" }, { "root_script_run", "1" } });
    const int32_t id = showNewFolder(QStringLiteral("Archive"), original);
    // Leaves unsaved edits on two pages. It runs once before Cancel and once before the close box,
    // and as the first run saves nothing, the second toggles the same boxes from the same start.
    const auto change = [](OptionsForm& dialog) {
        dialog.folderGeneral->RootNamText->setText(QStringLiteral("Changed"));
        tick(dialog.folderGeneral->RootHideHeadCheck);
        driver::choose(dialog.folderGeneral->RootToolbarCombo, 0);
        showTab(dialog, QStringLiteral("rootp4"));
        tick(dialog.folderScripts->RootScriptCheck(0));
    };
    openProperties([&](OptionsForm& dialog) {
        EXPECT_FALSE(dialog.folderGeneral->RootToolbarButt->isEnabled()) << "the parent's toolbar is not edited";
        change(dialog);
        driver::click(dialog.CancelButt);
    });
    openProperties([&](OptionsForm& dialog) {
        change(dialog);
        // Closes the window without any button, which has to drop the edits just as Cancel does.
        dialog.close();
    });
    for (const FolderInfo& folder : { gDatabase.curFolder, stored(id) }) {
        EXPECT_EQ(folder.Name, QStringLiteral("Archive"));
        EXPECT_EQ(folder.Params, original);
    }

    // Third opening after two dropped runs: the name and the first tab show that neither the old
    // edits nor the old tab selection linger in the dialog.
    openProperties([&](OptionsForm& dialog) {
        EXPECT_EQ(dialog.folderGeneral->RootNamText->Text(), QStringLiteral("Archive")) << "set up anew";
        EXPECT_EQ(dialog.selectedTabKey(), QStringLiteral("rootp")) << "opened on the first tab";
        showTab(dialog, QStringLiteral("rootp4"));
        tick(dialog.folderScripts->RootScriptCheck(0));
        // The tick turned root_script_run from 1 to 0. It is read back from the database while the
        // dialog is still open, so Apply itself must have written it.
        driver::click(dialog.ApplyButt);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ParGet(stored(id).Params, "root_script_run"), QStringLiteral("0"));
        EXPECT_EQ(ParGet(stored(id).Params, "root_script"), QStringLiteral("ACT script"))
            << "an unchecked action is kept, only not run";
        // This edit comes after Apply, so Cancel drops it, while the applied 0 stays.
        dialog.folderGeneral->RootNamText->setText(QStringLiteral("Dropped"));
        driver::click(dialog.CancelButt);
    });
    EXPECT_EQ(stored(id).Name, QStringLiteral("Archive"));
    EXPECT_EQ(ParGet(stored(id).Params, "root_script_run"), QStringLiteral("0"));
}

TEST_F(FolderProperties, DamagedSettingsAreSaidAndKeptAsStoredUnlessReplaced)
{
    // Three kinds of damage: a number no entry has, a word in place of a number, and a toolbar
    // text that cannot be unpacked. The toolbar literal is split after \x05 because a hex escape
    // takes in every hex digit that follows and would swallow the 9999.
    const int32_t id = showNewFolder(QStringLiteral("Damaged"),
        params({ { "root_content_type", "0" }, { "root_toolbar_show", "7" }, { "root_layout", "two" },
            { "root_toolbar", QStringLiteral("2\x05" "9999\x05").toUtf8().constData() } }));
    takeMessages();
    openProperties([&](OptionsForm& dialog) {
        // The messages are joined, so the checks hold whether the damaged settings are reported
        // together or one by one.
        const QString message = takeMessages().join(QLatin1Char('|'));
        EXPECT_TRUE(message.contains(QStringLiteral("root_toolbar_show = \"7\""))) << message;
        EXPECT_TRUE(message.contains(QStringLiteral("root_layout = \"two\""))) << message;
        FolderGeneralPage& general = *dialog.folderGeneral;
        // No entry fits 7, so none is chosen, and without entry 1 the toolbar button is disabled.
        EXPECT_EQ(general.RootToolbarCombo->ListIndex(), -1);
        EXPECT_FALSE(general.RootToolbarButt->isEnabled());
        driver::choose(general.RootToolbarCombo, 1);
        // The button is enabled now, but the stored toolbar cannot be unpacked: a message appears
        // in place of the editor, for which no answer was registered.
        driver::click(general.RootToolbarButt);
        EXPECT_EQ(takeMessages(), QStringList { txGetText(3075, 1) });
        general.RootNamText->setText(QStringLiteral("Mended"));
        // A deliberate choice replaces the damaged 7 with 0. The layout combo is left alone, so OK
        // writes "two" back as it was.
        driver::choose(general.RootToolbarCombo, 0);
        driver::click(dialog.OkButt);
    });
    const FolderInfo folder = stored(id);
    EXPECT_EQ(folder.Name, QStringLiteral("Mended"));
    EXPECT_EQ(ParGet(folder.Params, "root_toolbar_show"), QStringLiteral("0")) << "replaced by the user";
    EXPECT_EQ(ParGet(folder.Params, "root_layout"), QStringLiteral("two")) << "not chosen, so kept";
    EXPECT_EQ(ParGet(folder.Params, "root_toolbar"), QStringLiteral("2\x05" "9999\x05"));

    // A content type out of range gets no content page and stays as stored.
    const int32_t odd = showNewFolder(QStringLiteral("Odd"), params({ { "root_content_type", "12" } }));
    openProperties([](OptionsForm& dialog) {
        EXPECT_EQ(tabKeys(dialog), (QStringList { "rootp", "rootp4" }));
        driver::click(dialog.OkButt);
    });
    // The list was last emptied before this folder was made, so it covers both the opening and the
    // OK.
    const QString message = takeMessages().join(QLatin1Char('|'));
    EXPECT_TRUE(message.contains(QStringLiteral("root_content_type = \"12\""))) << message;
    EXPECT_EQ(ParGet(stored(odd).Params, "root_content_type"), QStringLiteral("12"));
}

TEST_F(FolderProperties, ARecordTypeThatNotAllRecordsHaveIsRefusedAndTheRestIsSaved)
{
    const int32_t first = formIdAt(0);
    const int32_t second = addSecondForm();
    const int32_t id = showNewFolder(QStringLiteral("Mixed"), params({ { "root_content_type", "0" } }));
    // One record of each type, so neither type fits the whole folder and choosing either has to be
    // refused.
    addListedRecordOfForm(id, first, {});
    addListedRecordOfForm(id, second, {});
    frSetRoot(id, -1, false);
    takeMessages();
    openProperties([&](OptionsForm& dialog) {
        FolderContentPage& content = *dialog.folderContent;
        showTab(dialog, QStringLiteral("rootp3"));
        // Three entries: any type, then the two forms in their order, which puts the second form
        // at 2.
        ASSERT_EQ(content.RootRecTypeCombo->ListCount(), 3);
        EXPECT_EQ(content.RootRecTypeCombo->ListIndex(), 0) << "any type";
        driver::choose(content.RootRecTypeCombo, 2);
        EXPECT_EQ(content.RootRecTypeCombo->ItemData(2), second);
        dialog.folderGeneral->RootInfText->setText(QStringLiteral("saved anyway"));
        driver::click(dialog.OkButt);
    });
    // Exactly one message, naming the refused type. OK still closes the dialog and saves the other
    // pages; root_rectype was never set, so unchanged means empty.
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(3060, 2), QStringLiteral("Contacts")) });
    const FolderInfo folder = stored(id);
    EXPECT_EQ(ParGet(folder.Params, "root_rectype"), QString()) << "unchanged";
    EXPECT_EQ(ParGet(folder.Params, "info"), QStringLiteral("saved anyway"));
}

TEST_F(FolderProperties, EachContentTypeShowsItsOwnPage)
{
    // Without a content type, a folder with a page text is an HTML folder, and keeps being one.
    const int32_t html = showNewFolder(QStringLiteral("Welcome"), params({ { "html_text", "<h1>Hi</h1>" } }));
    openProperties([](OptionsForm& dialog) {
        // The caption number is not the content type: an HTML folder is type 1 with caption 2, a
        // query folder type 2 with caption 1.
        EXPECT_EQ(dialog.MainTab->TabCaption(2), txGetText(3070, 2));
        showTab(dialog, QStringLiteral("rootp3"));
        FolderContentPage& content = *dialog.folderContent;
        EXPECT_TRUE(content.RootHTMLText->isVisible());
        EXPECT_EQ(content.RootHTMLText->Text(), QStringLiteral("<h1>Hi</h1>"));
        EXPECT_FALSE(content.RootRecPic->isVisible());
        EXPECT_FALSE(content.RootContentLayoutCombo->isVisible());
        EXPECT_EQ(content.RootRecCheck(1)->Value(), 0) << "its own block switches";
        driver::click(dialog.OkButt);
    });
    // The type was worked out from the page text when the dialog opened, and OK writes it down, so
    // the folder no longer depends on that guess.
    EXPECT_EQ(ParGet(stored(html).Params, "root_content_type"), QStringLiteral("1"));

    // A query folder whose query is gone offers the saved queries at once; with none chosen it
    // becomes a records folder.
    int chooserOpened = 0;
    // Registered ahead of the dialog's own answer because the picker comes up first: the count is
    // already 1 when `work` starts.
    driver::answerNextModal([&](QWidget* w) {
        auto* picker = qobject_cast<SelectFieldForm*>(w);
        ASSERT_NE(picker, nullptr) << "the saved queries";
        ++chooserOpened;
        driver::click(picker->CancelButt);
    });
    const int32_t query
        = showNewFolder(QStringLiteral("Results"), params({ { "root_content_type", "2" }, { "root_query", "4711" } }));
    openProperties([&](OptionsForm& dialog) {
        EXPECT_EQ(chooserOpened, 1);
        // The caption still names a query folder although the content combo has already gone to 0,
        // records. OK then saves 0 in place of the stored 2.
        EXPECT_EQ(dialog.MainTab->TabCaption(2), txGetText(3070, 1)) << "the tab keeps its caption";
        EXPECT_EQ(dialog.folderContent->RootContCombo->ListIndex(), 0);
        showTab(dialog, QStringLiteral("rootp3"));
        EXPECT_TRUE(dialog.folderContent->RootRecTypeCombo->isVisible());
        // Button 2 belongs to the query page. It is hidden here, but visible in the screenshot
        // test, where the folder's query exists.
        EXPECT_FALSE(dialog.folderContent->RootHTMLButt(2)->isVisible());
        driver::click(dialog.OkButt);
    });
    EXPECT_EQ(ParGet(stored(query).Params, "root_content_type"), QStringLiteral("0"));

    // A chart folder has no content page and keeps its type.
    const int32_t chart = showNewFolder(QStringLiteral("Chart"), params({ { "root_content_type", "4" } }));
    openProperties([](OptionsForm& dialog) {
        // The same two tabs as for the out-of-range 12, yet 4 is a known type that merely has no
        // content page.
        EXPECT_EQ(tabKeys(dialog), (QStringList { "rootp", "rootp4" }));
        driver::click(dialog.OkButt);
    });
    EXPECT_EQ(ParGet(stored(chart).Params, "root_content_type"), QStringLiteral("4"));
}

TEST_F(FolderProperties, TheContentCommandAsksForTheSecondTabOnce)
{
    showNewFolder(QStringLiteral("Diary"), params({ { "root_content_type", "0" } }));
    openProperties(
        [](OptionsForm& dialog) {
            EXPECT_EQ(dialog.selectedTabKey(), QStringLiteral("rootp3"));
            // The cleared flag and the zero index show that the request for the second tab is used
            // up on opening. Left set, it would also steer the next opening, which the plain
            // command below expects on the first tab.
            EXPECT_FALSE(dialog.SetFocusOnCalendarTab);
            EXPECT_EQ(dialog.MainTabSelectedInd, 0);
            driver::click(dialog.CancelButt);
        },
        QStringLiteral("root_propc"));
    openProperties([](OptionsForm& dialog) {
        EXPECT_EQ(dialog.selectedTabKey(), QStringLiteral("rootp"));
        driver::click(dialog.CancelButt);
    });
}

TEST_F(FolderProperties, ScreenshotsOfEveryPage)
{
    const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR);
    showNewFolder(QStringLiteral("Projects"),
        params({ { "root_content_type", "0" }, { "info", "Projects of this year" }, { "root_toolbar_show", "1" } }));
    openProperties([&](OptionsForm& dialog) {
        for (const char* key : { "rootp", "rootp3", "rootp4" }) {
            showTab(dialog, QString::fromLatin1(key));
            EXPECT_FALSE(driver::screenshot(&dialog, dir + QStringLiteral("/folder-%1.png").arg(key)).isEmpty());
        }
        driver::click(dialog.CancelButt);
    });
    showNewFolder(QStringLiteral("Welcome"), params({ { "html_text", "<h1>Welcome</h1>\r\n<p>Start here.</p>" } }));
    openProperties([&](OptionsForm& dialog) {
        showTab(dialog, QStringLiteral("rootp3"));
        driver::screenshot(&dialog, dir + QStringLiteral("/folder-rootp3-html.png"));
        driver::click(dialog.CancelButt);
    });
    // The installed query editor shows nothing and just returns false.
    setQueryEditorWindow([](QueryEditorRequest&) { return false; });
    // The id matches the folder's root_query of "77", so the query is found and no picker needs an
    // answer.
    gDatabase.head.SavedQueries[0].Id = 77;
    gDatabase.head.SavedQueries[0].Name = QStringLiteral("Open tasks");
    // Raises a count of 0 to 1 and leaves a larger one alone. The type is spelled out because
    // std::max needs both arguments alike and the literal is an int.
    gDatabase.head.SavedQueryCount = std::max<int16_t>(gDatabase.head.SavedQueryCount, 1);
    showNewFolder(QStringLiteral("Results"), params({ { "root_content_type", "2" }, { "root_query", "77" } }));
    openProperties([&](OptionsForm& dialog) {
        showTab(dialog, QStringLiteral("rootp3"));
        EXPECT_TRUE(dialog.folderContent->RootHTMLButt(2)->isVisible());
        driver::screenshot(&dialog, dir + QStringLiteral("/folder-rootp3-query.png"));
        driver::click(dialog.CancelButt);
    });
}
