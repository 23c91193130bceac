// The database-properties window opened from the main window's menus with its real pages: users
// and rights, maintenance, and the user toolbar editor, each as a user meets them, and what OK
// and Apply leave in the database and in the main window.
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "dbprops/DBProps.h"
#include "dbprops/RightsPage.h"
#include "dbprops/ToolbarPage.h"
#include "dbprops/UsersPage.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/UserRights.h"
#include "store/UsersGroups.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"
#include "tableview/CheckList.h"

#include "mainwindow/MainWindowState.h"
#include "mainwindow/OpenWindowFixture.h"
#include "store/Database.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <functional>

namespace korva {
namespace {

using namespace korva::testing;
namespace driver = korva::ui::testing;

// The tests here drive the real properties window through the main window's menu items, so most of
// a test's work sits in the callback given to openFromMenu, which runs while the window is up
// modally. The callback has to end the window itself; what it saw is carried out in locals of the
// test and judged after the menu call has returned, beside the database and the main window's
// state. Tests that ask what reached the file reopen it and look again.
class DbPropsJoins : public OpenWindowFixture {
protected:
    void TearDown() override
    {
        // Problems the driver gathered during the test become a failure here, while the fixture's
        // windows have not yet been torn down.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        OpenWindowFixture::TearDown();
    }

    // Chooses the main window's menu item; the properties window it opens is handed to `act`,
    // which ends it (OK, or the close box).
    static void openFromMenu(const char* item, std::function<void(DBProps&)> act)
    {
        // Set only by the callback. Without it, a menu item that opened nothing would let the test
        // go on with its expectations inside the callback unrun.
        bool opened = false;
        // The answer is queued before the menu item is triggered, because the trigger does not
        // come back until the modal window has ended. An assertion that fails in this lambda
        // leaves the lambda alone, not the test.
        driver::answerNextModal([&opened, act](QWidget* w) {
            auto* props = qobject_cast<DBProps*>(w);
            ASSERT_NE(props, nullptr);
            opened = true;
            act(*props);
        });
        auto* menu = driver::find<ui::Menu>(QStringLiteral("MainForm.") + QLatin1String(item));
        ASSERT_NE(menu, nullptr) << item;
        // A hidden or disabled item is refused here, since triggering its action directly would
        // not show that a user could have reached it.
        ASSERT_TRUE(menu->Visible() && menu->Enabled()) << item;
        menu->action()->trigger();
        driver::runEvents();
        EXPECT_TRUE(opened) << item;
    }

    // Tabs are counted from 1, so the loop runs up to and including TabCount; the keys come back
    // in the order shown.
    static QStringList tabKeys(const DBProps& props)
    {
        QStringList keys;
        for (int i = 1; i <= props.TabStrip1->TabCount(); ++i)
            keys << props.TabStrip1->TabKey(i);
        return keys;
    }

    static void selectTab(DBProps& props, const QString& key)
    {
        // TabIndex counts from 1 while tabRect counts from 0, hence the minus one: the first tab
        // is index 1 and rectangle 0. A key without a tab fails the assertion, which ends this
        // helper but not its caller.
        const int index = props.TabStrip1->TabIndex(key);
        ASSERT_GT(index, 0) << key.toStdString();
        driver::click(props.TabStrip1, props.TabStrip1->tabRect(index - 1).center());
    }

    // Runs the integrity check of the advanced page, its question answered Yes; its report.
    static QString runIntegrityCheck(DBProps& props)
    {
        // The tab comes first because choosing it raises a warning of its own. With nomessages
        // already at 0, that warning would use up the answer meant for the check's question.
        selectTab(props, QStringLiteral("advanced"));
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
        QString question, report;
        // Answers are used in the order queued: Yes goes to the question, and the second box is
        // the report. Both texts are filled during the click below, so the variables must outlive
        // it.
        answerMessage(&question, QMessageBox::Yes);
        answerMessage(&report);
        driver::click(control("CheckButt"));
        // Put back to 1 before the caller goes on, so that later messages are collected for
        // takeMessages again, and OK does not write the changed setting to the head.
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
        return report;
    }

    template <class Page>
    static Page& pageOf(const DBProps& props, const char* key)
    {
        // The window knows its pages only by their base class; the cast gives a test the page's
        // own controls. The page belongs to the window, so the reference must not be kept past it.
        auto* page = dynamic_cast<Page*>(props.page(QLatin1String(key)));
        EXPECT_NE(page, nullptr) << key;
        return *page;
    }

    static void clickNode(ui::TreeView& tree, const QString& key)
    {
        QTreeWidgetItem* node = tree.Node(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        // Scrolled into view first: the rectangle is in viewport coordinates, and for a node out
        // of sight its centre would lie outside the area that can be clicked. For the same reason
        // the click goes to the viewport, not to the tree widget.
        tree.scrollToItem(node);
        driver::click(tree.viewport(), tree.visualItemRect(node).center());
    }

    // Unticks the right in the category shown on the rights page, as the space key does.
    static void untickRight(RightsPage& rights, int category, int right)
    {
        // Choosing the category decides which rights the features list holds, so a right looked
        // for under the wrong category ends in the failure below.
        driver::choose(rights.AbilitiesList, category);
        grid::Grid& list = *rights.FeaturesList;
        // Walks the places on screen rather than row numbers: with 1 header row and 5 rows the
        // positions are 1 to 5, and rowAtPosition turns each into the row it shows. The right is
        // recognised by the key column, not by its text.
        for (int position = list.headerRowCount(); position < list.headerRowCount() + list.rowCount(); ++position) {
            const int row = list.rowAtPosition(position);
            if (row > 0 && list.cellValue(row, checkListKeyColumn).toInt() == right) {
                // The key press acts on the current row, so the row has to be made current first.
                list.setCurrentRow(row);
                driver::press(&list, Qt::Key_Space);
                return;
            }
        }
        // Reached only when no row carried the right. It marks the test failed but does not stop
        // it.
        ADD_FAILURE() << "right " << right << " is not listed";
    }

    // Finds a button of the window by object name, for those the tests do not reach through a
    // page's members.
    static ui::Button* control(const char* name)
    {
        return driver::find<ui::Button>(QStringLiteral("DBProps.") + QLatin1String(name));
    }

    // The group is an index into the table, not an Id. Right 8 of a group is read from the key
    // "ability8" in its Params, that is from the group as edited, not from the logged-in user's
    // rights.
    static QString rightOf(int32_t group, int right)
    {
        return ParGet(
            gDatabase.groups[size_t(group)].Params, QStringLiteral("ability") + QString::number(right));
    }
};

// Positions in the rights page's category list, counted from 0. The tests look for right 8 under
// the first and right 23 under the second.
constexpr int recordsCategory = 0;
constexpr int foldersCategory = 1;

TEST_F(DbPropsJoins, TheUsersModeFillsTheTreeAndOffersTheRightsOnlyWithTheirRight)
{
    QStringList tabs;
    bool groupNodeSelected = false;
    int groupsInTree = 0;
    openFromMenu("mnuDBOpt(0)", [&](DBProps& props) {
        tabs = tabKeys(props);
        auto& users = pageOf<UsersPage>(props, "users");
        // Each node found adds 1, so the sum equals groupCount only if no group is left out of the
        // tree. Node keys are built from the Id, as "grou1" for the group with Id 1.
        for (int32_t g = 0; g < gDatabase.groupCount; ++g)
            groupsInTree += users.ugList->Node(QStringLiteral("grou%1").arg(gDatabase.groups[size_t(g)].Id))
                != nullptr;
        QTreeWidgetItem* system = users.ugList->Node(QStringLiteral("grou1"));
        groupNodeSelected = system && users.ugList->currentItem() == system;
        EXPECT_NE(
            users.ugList->Node(QStringLiteral("user%1").arg(gDatabase.users[size_t(gCurUser)].Id)), nullptr);
        EXPECT_TRUE(users.UsersFrame->isVisible());
        driver::click(props.OkButt);
    });
    EXPECT_EQ(tabs, (QStringList { "users", "login", "group" }));
    EXPECT_EQ(groupsInTree, gDatabase.groupCount);
    EXPECT_TRUE(groupNodeSelected);

    // Taken away in memory only, between two openings: the second opening must build its tabs from
    // the rights as they stand then.
    gUserRights[40] = 0;
    // Emptied so that a second opening that failed could not be judged by the first one's tabs.
    tabs.clear();
    openFromMenu("mnuDBOpt(0)", [&](DBProps& props) {
        tabs = tabKeys(props);
        driver::click(props.OkButt);
    });
    EXPECT_EQ(tabs, QStringList { QStringLiteral("users") });
}

TEST_F(DbPropsJoins, OkWritesTheUsersPagesChangeAndApplyGivesTheUserTheNewRights)
{
    openFromMenu("mnuDBOpt(0)", [&](DBProps& props) {
        auto& users = pageOf<UsersPage>(props, "users");
        auto& rights = pageOf<RightsPage>(props, "group");
        // The description box belongs to the node selected in the tree, so the user's node is
        // clicked before the text is set.
        clickNode(*users.ugList, QStringLiteral("user%1").arg(gDatabase.users[size_t(gCurUser)].Id));
        users.uDescText->setText(QStringLiteral("Keeps the stock room"));

        // The logged-in administrator's group loses a right: Apply reads the rights again.
        selectTab(props, QStringLiteral("group"));
        // This changes the group's right; suHasRight answers from the rights read for the
        // logged-in user, which is why the two differ until Apply.
        untickRight(rights, foldersCategory, 23);
        EXPECT_TRUE(suHasRight(23)) << "the change waits for Apply";
        driver::click(props.ApplyButt);
        EXPECT_FALSE(suHasRight(23));
        EXPECT_TRUE(props.isVisible()) << "Apply keeps the window open";
        driver::click(props.OkButt);
    });
    // Reopening replaces what is in memory with what the file holds, so the checks below show that
    // OK wrote both changes.
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(gDatabase.users[size_t(gCurUser)].Description, QStringLiteral("Keeps the stock room"));
    EXPECT_FALSE(suHasRight(23));
}

TEST_F(DbPropsJoins, ANewUserOfANewGroupLogsInAndIsRefusedWhatTheGroupLacks)
{
    openFromMenu("mnuDBOpt(0)", [&](DBProps& props) {
        auto& users = pageOf<UsersPage>(props, "users");
        auto& rights = pageOf<RightsPage>(props, "group");
        // The popup's answer is queued before the click that opens it. The same button adds a
        // group or a user, depending on the entry picked: text 2 of group 2450 here, text 1
        // further down.
        driver::answerNextPopup(txGetText(2450, 2));
        driver::click(users.uButt(0));
        // A new group is appended and becomes the page's current one, so its index is groupCount -
        // 1. The index is kept for the rights page and for the new user's group.
        const int32_t clerks = users.gINow;
        ASSERT_EQ(clerks, gDatabase.groupCount - 1);
        users.gNameText->setText(QStringLiteral("Clerks"));

        selectTab(props, QStringLiteral("group"));
        // The rights page opens on the group just worked on, so the right is taken from Clerks
        // without choosing it in the box.
        EXPECT_EQ(rights.GroupCombo->ListIndex(), clerks);
        untickRight(rights, recordsCategory, 8);
        EXPECT_EQ(rightOf(clerks, 8), QStringLiteral("0"));

        selectTab(props, QStringLiteral("users"));
        driver::answerNextPopup(txGetText(2450, 1));
        driver::click(users.uButt(0));
        // New users are appended too, so the last entry is the one just added. It joins the group
        // that was current on the users page.
        const UserDef& clerk = gDatabase.users[size_t(gUserCount - 1)];
        EXPECT_EQ(clerk.GroupId, gDatabase.groups[size_t(clerks)].Id);
        users.uLogText->setText(QStringLiteral("clerk"));
        // The password is asked for twice, so two equal answers are queued before the button is
        // clicked.
        answerInputBox(QStringLiteral("secret"));
        answerInputBox(QStringLiteral("secret"));
        driver::click(users.uButt2(0));

        // The administrator gets a password too, so that the database asks who logs in.
        clickNode(*users.ugList, QStringLiteral("user%1").arg(gDatabase.users[size_t(gCurUser)].Id));
        answerInputBox(QStringLiteral("boss"));
        answerInputBox(QStringLiteral("boss"));
        driver::click(users.uButt2(0));
        driver::click(props.OkButt);
    });
    // Logs in with the name and password typed in the window, so the name, the password and the
    // group must all have reached the file.
    ASSERT_TRUE(reopen(path, QStringLiteral("clerk"), QStringLiteral("secret")));
    ASSERT_EQ(gDatabase.users[size_t(gCurUser)].Name, QStringLiteral("clerk"));
    EXPECT_FALSE(suHasRight(8));
    // The right that was not unticked is still granted: the new group lacks only what was taken
    // from it.
    EXPECT_TRUE(suHasRight(23));
    takeMessages();
    EXPECT_FALSE(driver::find<ui::Menu>(QStringLiteral("MainForm.mnuDBOpt(0)"))->Caption().isEmpty());
}

TEST_F(DbPropsJoins, TheAdvancedWarningComesOnceEachTimeItsTabIsChosen)
{
    QStringList onChoosing;
    QStringList onActivation;
    QStringList onChoosingAgain;
    openFromMenu("mnuDBOpt(1)", [&](DBProps& props) {
        // Drops whatever the opening itself said, so that the next list holds only what choosing
        // the tab brings.
        takeMessages();
        selectTab(props, QStringLiteral("advanced"));
        onChoosing = takeMessages();
        // Window activation, as when the user comes back from another window, must not repeat the
        // warning. The events are sent directly, and runEvents then lets through anything they
        // queued.
        for (int i = 0; i < 3; ++i) {
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&props, &activate);
        }
        driver::runEvents();
        onActivation = takeMessages();
        selectTab(props, QStringLiteral("stat"));
        selectTab(props, QStringLiteral("advanced"));
        onChoosingAgain = takeMessages();
        driver::click(props.OkButt);
    });
    EXPECT_EQ(onChoosing, QStringList { txGetText(437, 1) });
    EXPECT_TRUE(onActivation.isEmpty()) << onActivation.join(u'|').toStdString();
    EXPECT_EQ(onChoosingAgain, QStringList { txGetText(437, 1) });
}

TEST_F(DbPropsJoins, TheCloseBoxWaitsForARunningDefragmentingAndOkWritesTheHead)
{
    bool refusedWhileRunning = false;
    bool stoppedAfterwards = false;
    openFromMenu("mnuDBOpt(1)", [&](DBProps& props) {
        ASSERT_EQ(props.TabStrip1->TabKey(props.TabStrip1->SelectedIndex()), QStringLiteral("stat"));
        DbPropsPage* stat = props.page(QStringLiteral("stat"));
        ASSERT_NE(stat, nullptr);
        // The close box is pressed while the run lets window events through.
        std::function<void()> closeWhenRunning = [&] {
            // Until the page is busy, the function queues itself again with a zero timer. It
            // refers to itself by reference, so it must live as long as the timers; the click
            // below returns only after the run, within the same scope.
            if (!stat->busy()) {
                QTimer::singleShot(0, &props, closeWhenRunning);
                return;
            }
            props.close();
            // Read straight after close(): a window still visible means that the close was
            // refused.
            refusedWhileRunning = props.isVisible();
        };
        QTimer::singleShot(0, &props, closeWhenRunning);
        takeMessages();
        // Starts the run and returns only when it has ended. The timer queued above fires inside
        // it, and the refused close is what asks the run to stop.
        driver::click(control("StatButt2"));
        // The button's caption is back to its idle text, so the page is ready for another run.
        stoppedAfterwards = !stat->busy() && control("StatButt2")->Caption() == txGetText(430, 2);
        EXPECT_EQ(takeMessages(), QStringList { txGetText(431, 2) }) << "the run was stopped";

        selectTab(props, QStringLiteral("advanced"));
        takeMessages();
        driver::click(driver::find<ui::Label>(QStringLiteral("DBProps.StatusLab(2)")));
        EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("notimers")), QStringLiteral("1"));
        driver::click(props.OkButt);
    });
    EXPECT_TRUE(refusedWhileRunning);
    EXPECT_TRUE(stoppedAfterwards);
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("notimers")), QStringLiteral("1"));
}

TEST_F(DbPropsJoins, TheToolbarEditorFillsFromTheMainBarAndOkLaysItOut)
{
    int nodes = 0;
    int16_t toolbar = -1;
    int32_t widthBefore = 0;
    openFromMenu("mnuDesigner(1)", [&](DBProps& props) {
        toolbar = props.tbarINow;
        auto& editor = pageOf<ToolbarPage>(props, "ub");
        EXPECT_TRUE(editor.ubFrame->isVisible());
        for (int i = 0; i < gButtonBars[0].ButtonCount; ++i)
            nodes += editor.ubbList2->Node(QStringLiteral("ubit%1").arg(i)) != nullptr;
        // Taken before the caption changes, as the measure for the comparison after OK.
        widthBefore = gMainWindowState.barButtonRects[0][0].Width;
        // No button is picked first: the editor opens with the first one selected, and the text
        // goes to Buttons[0].
        editor.ubbCapText->setText(QStringLiteral("A caption far wider than the default one"));
        driver::click(props.OkButt);
    });
    EXPECT_EQ(toolbar, 0);
    EXPECT_EQ(nodes, gButtonBars[0].ButtonCount);
    // The head's copy of the toolbar is checked here, not gButtonBars, from which the editor was
    // filled.
    EXPECT_EQ(gDatabase.head.UserToolbar.Buttons[0].Caption,
        QStringLiteral("A caption far wider than the default one"));
    EXPECT_GT(gMainWindowState.barButtonRects[0][0].Width, widthBefore)
        << "the main window's bar was laid out again";
}

TEST_F(DbPropsJoins, TheToolbarItemsGroupsArePickedInTableOrder)
{
    // Id 7 stands before Id 3 in the table, so table order and number order differ. groupCount is
    // kept apart from the vector and has to follow it by hand.
    gDatabase.groups.push_back({ 7, QStringLiteral("Sales"), 2, {}, {} });
    gDatabase.groups.push_back({ 3, QStringLiteral("Guests"), 0, {}, {} });
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    // Guests is in the list from the start, so picking Sales must add to the choice and not
    // replace it.
    ParSet(gButtonBars[0].Buttons[0].Params, QStringLiteral("groups"), QStringLiteral("3"));
    QString chosen;
    QString shown;
    openFromMenu("mnuDesigner(1)", [&](DBProps& props) {
        auto& editor = pageOf<ToolbarPage>(props, "ub");
        driver::click(editor.ubbGrCheck);
        ASSERT_TRUE(editor.ubbGrButt->isEnabled());
        // Queued inside the callback, since the picker is a second modal window opened on top of
        // this one.
        driver::answerNextModal([](QWidget* w) {
            auto* picker = qobject_cast<SelectFieldForm*>(w);
            ASSERT_NE(picker, nullptr);
            grid::Grid& list = *picker->ListGrid;
            // Rows count from 1 until one does not exist. The entry for group 7 has the key
            // "ffff7", looked for both as row key and in the key column; only its tick is set, and
            // the others stay as they are.
            for (int row = 1; list.rowExists(row); ++row)
                if (list.rowKey(row) == QLatin1String("ffff7") || list.cellText(row, checkListKeyColumn) == QLatin1String("ffff7"))
                    list.setCellValue(row, checkListStateColumn, 1);
            driver::click(picker->OkButt);
        });
        driver::click(editor.ubbGrButt);
        chosen = ParGet(gButtonBars[0].Buttons[0].Params, QStringLiteral("groups"));
        shown = editor.ubbGrLab->Caption();
        driver::click(props.OkButt);
    });
    // Sorted by number, or with the new pick added at the end, the list would read "3 7". Only
    // going through the table, Sales before Guests, gives "7 3".
    EXPECT_EQ(chosen, QStringLiteral("7 3")) << "the table's order, not the ids'";
    EXPECT_TRUE(shown.contains(QStringLiteral("Sales")) && shown.contains(QStringLiteral("Guests"))) << shown.toStdString();
    EXPECT_EQ(ParGet(gDatabase.head.UserToolbar.Buttons[0].Params, QStringLiteral("only_for_groups")),
        QStringLiteral("1"));
}

// Whatever the user does in the window, it closes on the folder and the record the user had open:
// the folder still selected in the tree with its parents' nodes open, its record still shown.
TEST_F(DbPropsJoins, EveryModeClosesOnTheFolderAndRecordTheUserHadOpen)
{
    // Three levels deep, so that selecting the folder again needs its parents' nodes opened as
    // well. Returns gives the main folder one more sub-folder besides.
    const int32_t shelves = addFolder(mainFolderId, QStringLiteral("Shelves"));
    const int32_t aisle = addFolder(shelves, QStringLiteral("Aisle 4"));
    const int32_t bin = addFolder(aisle, QStringLiteral("Bin 12"));
    addFolder(mainFolderId, QStringLiteral("Returns"));
    addListedRecordOfForm(bin, formAt(0).Id, {});
    // The second record is the one opened: a window that merely fell back to the folder's first
    // record would fail the check.
    const int32_t second = addListedRecordOfForm(bin, formAt(0).Id, {});
    form->show();
    lstUpdateList();
    frSetRoot(bin, second, false);
    driver::runEvents();
    ui::TreeView& tree = *form->MainList;
    // The starting state is asserted, so that a case below cannot fail for a folder or record that
    // was not open to begin with.
    ASSERT_EQ(tree.SelectedItem(), tree.Node(folderNodeKey(bin)));
    ASSERT_EQ(gDatabase.curRecord.Id, second);

    const auto ok = [](DBProps& props) { driver::click(props.OkButt); };
    struct Case {
        const char* name;
        const char* menu;
        std::function<void(DBProps&)> act;
    };
    const std::vector<Case> cases {
        { "users: OK", "mnuDBOpt(0)", ok },
        { "users: Apply, then the close box",
            "mnuDBOpt(0)",
            [](DBProps& props) {
                driver::click(props.ApplyButt);
                props.close();
            } },
        { "rights: OK",
            "mnuDBOpt(0)",
            [ok](DBProps& props) {
                selectTab(props, QStringLiteral("group"));
                ok(props);
            } },
        { "statistics: OK", "mnuDBOpt(1)", ok },
        { "backup: OK",
            "mnuDBOpt(1)",
            [ok](DBProps& props) {
                selectTab(props, QStringLiteral("security"));
                ok(props);
            } },
        { "advanced: a switch changed, OK",
            "mnuDBOpt(1)",
            [ok](DBProps& props) {
                selectTab(props, QStringLiteral("advanced"));
                driver::click(driver::find<ui::Label>(QStringLiteral("DBProps.StatusLab(2)")));
                ok(props);
            } },
        { "advanced: the integrity check, OK",
            "mnuDBOpt(1)",
            [ok](DBProps& props) {
                EXPECT_FALSE(runIntegrityCheck(props).isEmpty()) << "the check ran";
                ok(props);
            } },
        { "toolbar: OK", "mnuDesigner(1)", ok },
        { "toolbar: the close box", "mnuDesigner(1)", [](DBProps& props) { props.close(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened afresh for each case, so that one case losing the place does not make the
        // following ones fail.
        frSetRoot(bin, second, false);
        openFromMenu(c.menu, c.act);
        takeMessages();
        EXPECT_EQ(gDatabase.curFolder.Id, bin);
        EXPECT_EQ(tree.SelectedItem(), tree.Node(folderNodeKey(bin)));
        // The parent's node must exist and be expanded; a rebuilt tree with its nodes closed would
        // not pass.
        EXPECT_TRUE(tree.Node(folderNodeKey(aisle)) && tree.Node(folderNodeKey(aisle))->isExpanded());
        EXPECT_EQ(gDatabase.curRecord.Id, second);
    }
    driver::screenshot(form, QStringLiteral(KORVA_SCREENSHOT_DIR "/dbprops-closed-on-open-folder.png"));
}

// A folder the rebuilt tree no longer shows the user is not shown again: the main folder's first
// sub-folder is, as after opening the database.
TEST_F(DbPropsJoins, TheUsersApplyLeavesAFolderTheTreeNoLongerShows)
{
    FolderInfo main;
    neLoadRoot(mainFolderId, main, false);
    ASSERT_GT(main.SubFolderCount, 0);
    // Read before Old stock is added, so this is a sub-folder that was there already and not the
    // one about to be hidden.
    const int32_t first = main.SubFolderIds[0];
    const int32_t old = addFolder(mainFolderId, QStringLiteral("Old stock"));
    form->show();
    lstUpdateList();
    frSetRoot(old, 0, false);
    ASSERT_EQ(gDatabase.curFolder.Id, old);
    // Hidden only after it has been opened: the window keeps showing it until OK rebuilds the tree
    // without it.
    changeFolder(old, [](FolderInfo& folder) {
        ParSet(folder.Params, QStringLiteral("root_hide_sdk"), QStringLiteral("1"));
    });
    openFromMenu("mnuDBOpt(0)", [](DBProps& props) { driver::click(props.OkButt); });
    EXPECT_EQ(gDatabase.curFolder.Id, first);
    // Both halves are needed: the hidden folder has no node left, and the selection has moved
    // along with curFolder.
    EXPECT_EQ(form->MainList->Node(folderNodeKey(old)), nullptr);
    EXPECT_EQ(form->MainList->SelectedItem(), form->MainList->Node(folderNodeKey(first)));
}

// The users' Apply and the integrity check build the main window again: an edit of the shown
// record not yet saved is stored first, not dropped with the record the window showed.
TEST_F(DbPropsJoins, AnEditOfTheShownRecordOutlivesTheRebuild)
{
    const int32_t stock = addFolder(mainFolderId, QStringLiteral("Stock"));
    const int32_t field = formAt(0).MainFieldId;
    const int32_t hammer
        = addListedRecordOfForm(stock, formAt(0).Id, { { field, QStringLiteral("Hammer") } });
    form->show();
    lstUpdateList();
    // The two ways to the rebuild: OK in the users' mode does it by itself, while the maintenance
    // mode needs the integrity check to be run first.
    const struct {
        const char* menu;
        bool check;
    } cases[] = { { "mnuDBOpt(0)", false }, { "mnuDBOpt(1)", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        frSetRoot(stock, hammer, false);
        ASSERT_EQ(gDatabase.curRecord.Id, hammer);
        // The text carries the menu's name, so the second case cannot pass on what the first one
        // stored.
        const QString typed = QStringLiteral("Claw hammer ") + QLatin1String(c.menu);
        // Changes the shown record in memory and does not save it; storing it is left to the
        // window's rebuild.
        ASSERT_TRUE(qeSetData(gDatabase.curRecord, field, typed, true, QString()));
        openFromMenu(c.menu, [&c](DBProps& props) {
            if (c.check)
                (void)runIntegrityCheck(props);
            driver::click(props.OkButt);
        });
        takeMessages();
        RecordData stored;
        // Loaded into a record of its own, so the comparison is with what was stored and not with
        // the edit still in gDatabase.curRecord, which is checked separately below.
        ASSERT_TRUE(neLoadQeRec(hammer, stored, true, true));
        EXPECT_EQ(qeGetData(stored, field), typed);
        EXPECT_EQ(gDatabase.curRecord.Id, hammer);
        EXPECT_EQ(qeGetData(gDatabase.curRecord, field), typed);
    }
}

} // namespace
} // namespace korva
