// The main window's menu commands, chosen on the window as a user chooses them, on a real
// database: each runs its check and opens what it must, or refuses with its message when the
// database is shared or the user lacks the right; the database's own menus are built from its
// settings when it opens and run their action lines.
#include "support/DatabaseFixture.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"
#include "support/SentMessages.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dbprops/DBProps.h"
#include "dialogs/Help.h"
#include "dialogs/NoDatabaseState.h"
#include "dialogs/WizardLaunch.h"
#include "exchange/ImForm.h"
#include "folderview/SavedQueryMenu.h"
#include "mainwindow/DatabaseMenus.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/UserMenus.h"
#include "mainwindow/ViewMenuCommands.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/HeadStream.h"
#include "store/NetMode.h"
#include "store/Parsers.h"
#include "store/PasswordVerifier.h"
#include "store/ProjectPar.h"
#include "store/RecordData.h"
#include "store/StoreState.h"
#include "store/UsersGroups.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// One request for the wizard window as the fixture's handler notes it. Comparing a whole vector of
// these catches a missing or a second request as well as a wrong page or tag.
struct WizardCall {
    int16_t page;
    QString tag;
    bool operator==(const WizardCall& other) const { return page == other.page && tag == other.tag; }
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as WizardCall. Without it a failed comparison would print the bytes of the
// struct.
void PrintTo(const WizardCall& call, std::ostream* os) { *os << "page " << call.page << " tag \"" << call.tag.toStdString() << '"'; }

// Builds the message expected for a window that cannot be opened: text 2153 with its placeholder
// filled with the window's name. The tests compare it with what takeMessages() returns.
QString notAvailable(const char* window) { return glFillPlaceholder(txGetText(2153, 0), QString::fromUtf8(window)); }

// Opens a new database under the loaded main window, with the rights filled in and wizard requests
// diverted into a list. A test sets global state such as gNetMode or the database head, has the
// menus refreshed where that is needed, chooses an item by name and then compares the messages,
// the wizard calls or the window that came up.
class MainMenu : public DatabaseFixture {
protected:
    MainMenu()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        // The base goes first because it provides the database whose path is reopened below.
        DatabaseFixture::SetUp();
        // The window is there before the database opens, as in the program.
        form = &MainForm::load();
        gProgram.rightEnabled.fill(1); // every right this edition offers
        // Opens the database a second time, now that the window is loaded, so that the menus which
        // are built on opening have a window to appear in.
        ASSERT_TRUE(reopen(path));
        // Filled after the reopening, so each test starts with these rights set whatever the
        // opening left in them.
        gUserRights.fill(1);
        // Notes the page and the tag and returns false without showing anything, so a command that
        // asks for the wizard comes straight back to the test. The handler keeps a pointer to this
        // fixture, which is why TearDown takes it out again.
        setWizardWindow([this](int16_t page, QString&, QString& tag) {
            wizard.push_back({page, tag});
            return false;
        });
        // Drops what the preparation reported, so that the first takeMessages() in a test returns
        // that test's own messages.
        takeMessages();
    }
    void TearDown() override
    {
        // The handler and the sharing mode are global and would outlive the fixture: the first
        // would write into a destroyed vector, the second would leave the next test in mode 1 or
        // 2. Problems the driver has gathered fail the test here, before the base takes the
        // database down.
        setWizardWindow({});
        gNetMode = 0;
        EXPECT_EQ(driver::takeProblems(), QStringList());
        DatabaseFixture::TearDown();
    }
    // Whether the user can choose the item: it and every menu above it shown and enabled.
    static bool reachable(const QString& item)
    {
        // Climbs from the item through parentMenu() to the top, so an enabled item under a greyed
        // or hidden menu counts as out of reach. With mnuMod hidden, for instance, an item below
        // it gives false although its own flags are unchanged.
        for (ui::Menu* menu = driver::find<ui::Menu>(QStringLiteral("MainForm.") + item); menu; menu = menu->parentMenu())
            if (!menu->Visible() || !menu->Enabled())
                return false;
        return true;
    }
    // Chooses the item as the user does.
    static void choose(const QString& item)
    {
        SCOPED_TRACE(item.toStdString());
        // A failed assertion leaves this helper but not the calling test: the item is not
        // triggered, the failure is recorded under the item's name, and the test goes on with its
        // next step.
        ASSERT_TRUE(reachable(item));
        // trigger() runs the command before it returns, including any modal window it opens.
        // Answers to such windows therefore have to be prepared before choose() is called. The
        // events run afterwards let queued work finish.
        driver::find<ui::Menu>(QStringLiteral("MainForm.") + item)->action()->trigger();
        driver::runEvents();
    }
    // A user of a group without full rights, logged in, with the rights given.
    static void loginStandardUser(std::initializer_list<int> rights)
    {
        gDatabase.groups.push_back({50, QStringLiteral("Staff"), 2, {}, {}});
        // The count is held apart from the list and has to be brought into step by hand after the
        // push.
        gDatabase.groupCount = int32_t(gDatabase.groups.size());
        addUser(50, QStringLiteral("Clerk"), 50);
        // The new user is the last in the list, so the index is the size less one: with two users
        // it is 1.
        loginAs(int32_t(gDatabase.users.size()) - 1);
        // Cleared after the login so that what remains is exactly the list passed in: {0, 17}
        // leaves entries 0 and 17 at 1 and the rest at 0.
        gUserRights.fill(0);
        for (int right : rights)
            gUserRights[size_t(right)] = 1;
    }

    // Set in SetUp from the reference that load() returns; the fixture does not delete the window.
    MainForm* form = nullptr;
    std::vector<WizardCall> wizard;
};

// While the database is shared the Modify menu, the File menu's Security and Backup and the
// database's properties stay in their places greyed, and the pointer resting on one says why on
// the status bar.
TEST_F(MainMenu, WhatSharingKeepsGreyedSaysWhyOnTheStatusBar)
{
    // The pointer is moved to positions taken from the menu bar's layout, so the window is given a
    // size and shown first.
    form->resize(1024, 700);
    form->show();
    gNetMode = 1;
    // The mode is a plain variable, so both functions are called after it is set to bring the
    // menus into line with it. The same pair is called again below when the mode goes back to 0.
    suEnableMainMenus(true);
    suEnableDatabaseMenus(true);
    driver::runEvents();
    const QString why = txGetText(1850, 2);
    // An empty text would equal an empty status bar, and the comparisons below would then prove
    // nothing.
    ASSERT_FALSE(why.isEmpty());
    ASSERT_TRUE(form->mnuMod->Visible());
    ASSERT_FALSE(form->mnuMod->Enabled());
    QMenuBar* bar = form->MenuBar();
    driver::mouseMoveTo(bar, bar->actionGeometry(form->mnuMod->action()).center());
    EXPECT_EQ(form->MainStatus->Tag(), why);
    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    driver::screenshot(form, QStringLiteral(KORVA_SCREENSHOT_DIR "/main-window-modify-greyed-while-shared.png"));
    // Over an entry the user may choose, the bar gives the reason up.
    driver::mouseMoveTo(bar, bar->actionGeometry(form->mnuFolder->action()).center());
    EXPECT_EQ(form->MainStatus->Tag(), QString());

    ui::Menu* security = form->mnuDBOpt(1);
    ASSERT_TRUE(security->Visible());
    ASSERT_FALSE(security->Enabled());
    // The pointer over items of the File menu, which lays its items out without showing: the
    // administrator's first item changes the password, the properties stay beside it greyed.
    QMenu* file = security->parentMenu()->menu();
    // Looked up by object name among the window's children; a missing object or one of another
    // type gives null, which the next line stops on.
    auto* properties = form->findChild<ui::Menu*>(QStringLiteral("mnuDBOptShared"));
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(form->mnuDBOpt(0)->Caption(), txGetText(2561, 0));
    EXPECT_EQ(properties->Caption(), txGetText(2560, 0));
    EXPECT_TRUE(properties->Visible());
    EXPECT_FALSE(properties->Enabled());
    // Sends the move straight to the menu, since no real pointer can rest on a menu that is not on
    // screen. sendEvent() delivers it before returning, so the status bar can be read at once and
    // the event may live on the stack.
    const auto pointAt = [file](ui::Menu* item) {
        const QPointF over = file->actionGeometry(item->action()).center();
        QMouseEvent move(QEvent::MouseMove, over, file->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(file, &move);
    };
    for (ui::Menu* greyed : { security, properties }) {
        SCOPED_TRACE(greyed->Caption().toStdString());
        // Resting on an ordinary item first empties the status bar. Without this step the second
        // greyed item could pass on the text left there by the first.
        pointAt(form->mnuPrint);
        EXPECT_EQ(form->MainStatus->Tag(), QString());
        pointAt(greyed);
        EXPECT_EQ(form->MainStatus->Tag(), why);
    }

    // Back to a database used alone: the greying, the reason and the second item have to go again,
    // which shows that the two functions undo their own changes.
    gNetMode = 0;
    suEnableMainMenus(true);
    suEnableDatabaseMenus(true);
    EXPECT_TRUE(form->mnuMod->Enabled());
    EXPECT_TRUE(form->mnuMod->action()->statusTip().isEmpty());
    EXPECT_TRUE(security->Enabled());
    EXPECT_EQ(form->mnuDBOpt(0)->Caption(), txGetText(2560, 0));
    EXPECT_FALSE(properties->Visible()) << "used alone, the first item is the properties";
}

TEST_F(MainMenu, WizardItemsOpenTheirPage)
{
    // The tag tells apart items that share a page: mnuEx2(2) and mnuEx2(6) both open page 7, with
    // the tags 0 and 4, each the item's index less two.
    const struct {
        const char* item;
        WizardCall call;
    } cases[] = {
        {"mnuFile2(2)", {6, ""}}, // connect to a server
        {"mnuFile2(4)", {9, ""}}, // share, used alone
        {"mnuIm2(0)", {14, ""}},  // synchronise
        {"mnuEx2(2)", {7, "0"}},
        {"mnuEx2(6)", {7, "4"}},
        {"mnuHelp2(1)", {0, ""}}, // the start page
    };
    form->mnuHelp2(1)->setVisible(true); // shown where the edition has its study document
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Emptied for each case, so that comparing with a list of one entry also proves the item
        // asked for the wizard exactly once.
        wizard.clear();
        choose(QString::fromLatin1(c.item));
        EXPECT_EQ(wizard, std::vector<WizardCall>{c.call});
        EXPECT_EQ(takeMessages(), QStringList());
    }
}

TEST_F(MainMenu, ItemsWhoseWindowIsNotBuiltSaySo)
{
    const struct {
        const char* item;
        const char* window;
    } cases[] = {
        {"mnuDesigner2(0)", "Text-output templates"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        choose(QString::fromLatin1(c.item));
        // Comparing the whole list means that the refusal has to be the one message the item
        // gives.
        EXPECT_EQ(takeMessages(), QStringList{notAvailable(c.window)});
    }
    EXPECT_TRUE(wizard.empty());
}

TEST_F(MainMenu, TheOutsideDatabaseItemsOpenTheExchangeWindowInTheirMode)
{
    const struct {
        const char* item;
        int16_t isImport;
    } cases[] = { { "mnuIm2(1)", 1 }, { "mnuEx2(0)", 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Starts at a value neither mode uses, so a window that never came up is not mistaken for
        // the export mode, which is 0.
        int16_t shownMode = -1;
        driver::answerNextModal([&shownMode](QWidget* w) {
            auto* window = qobject_cast<ImForm*>(w);
            ASSERT_NE(window, nullptr);
            // Any nonzero IsImport counts as import; it is brought to 1 here so that it can be
            // compared with the table.
            shownMode = window->IsImport != 0 ? 1 : 0;
            driver::click(window->CancelButt);
        });
        choose(QString::fromLatin1(c.item));
        EXPECT_EQ(shownMode, c.isImport);
        EXPECT_EQ(takeMessages(), QStringList());
    }
}

TEST_F(MainMenu, TheFirstVersionItemAsksForAFileOfThatVersion)
{
    QString filter;
    driver::answerNextModal([&filter](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        filter = dialog->nameFilters().join(QLatin1Char(';'));
        dialog->reject();
    });
    // Kept to show that cancelling the file choice leaves the database with the forms it had.
    const int32_t forms = gDatabase.head.FormCount;
    choose(QStringLiteral("mnuIm2(8)"));
    EXPECT_TRUE(filter.contains(QStringLiteral("*.9kq"))) << filter;
    EXPECT_EQ(takeMessages(), QStringList()) << "a cancelled choice ends without a word";
    EXPECT_EQ(gDatabase.head.FormCount, forms);
}

TEST_F(MainMenu, TheParserEditorItemsOfferTheFirstParserOfTheirKind)
{
    // With no parser there is nothing to list, so each item has to offer to make the first one or
    // explain how that is done. Item 1 names its kind in the placeholder of text 3755; item 4 gets
    // a text of its own.
    gDatabase.head.ParserCount = 0;
    choose(QStringLiteral("mnuDesigner3(1)")); // file parsers: the question, answered No here
    EXPECT_EQ(takeMessages(), QStringList{glFillPlaceholder(txGetText(3755, 0), txGetText(3700, 2))});
    choose(QStringLiteral("mnuDesigner3(4)")); // keyword parsers are made from a text at hand
    EXPECT_EQ(takeMessages(), QStringList{txGetText(3755, 2)});
    EXPECT_TRUE(wizard.empty());
}

TEST_F(MainMenu, TheDatabaseItemsOpenThePropertiesWindowInTheirModes)
{
    const struct {
        const char* item;
        QStringList tabs;
    } cases[] = {
        {"mnuDBOpt(0)", {"users", "login", "group"}}, // captioned as the properties for an administrator
        {"mnuDBOpt(1)", {"stat", "security", "advanced"}},
        {"mnuDesigner(1)", {"ub"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        QStringList tabs;
        driver::answerNextModal([&tabs](QWidget* w) {
            auto* props = qobject_cast<DBProps*>(w);
            ASSERT_NE(props, nullptr);
            // The tabs are numbered from 1, so the loop includes TabCount(). Their keys are
            // gathered in order, and a tab that is missing, added or moved fails the comparison.
            for (int i = 1; i <= props->TabStrip1->TabCount(); ++i)
                tabs << props->TabStrip1->TabKey(i);
            driver::click(props->OkButt);
        });
        choose(QString::fromLatin1(c.item));
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(takeMessages(), QStringList());
    }
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(MainMenu, ASharedDatabaseRefusesTheLocalCommands)
{
    gNetMode = 1;
    // Sharing is refused in two ways, and both are checked. The first three items can still be
    // chosen and answer with the message; the five after them are out of reach, so no command of
    // theirs is run.
    suEnableDatabaseMenus(true);
    for (const char* item : {"mnuFile2(0)", "mnuDesigner(4)", "mnuDesigner2(2)"}) {
        SCOPED_TRACE(item);
        choose(QString::fromLatin1(item));
        EXPECT_EQ(takeMessages(), QStringList{txGetText(1850, 2)});
    }
    // The commands that only a database used alone offers are not offered.
    for (const char* item : {"mnuIm2(0)", "mnuIm2(1)", "mnuIm2(8)", "mnuEx2(0)", "mnuDBOpt(1)"})
        EXPECT_FALSE(reachable(QString::fromLatin1(item))) << item;
    EXPECT_TRUE(wizard.empty());
}

TEST_F(MainMenu, WithoutADatabaseItsCommandsAreNotOffered)
{
    // A menu of the database's own is brought up first and seen to be visible. Otherwise its
    // absence after the closing would prove nothing.
    ParSet(gDatabase.head.Params, QStringLiteral("mymenu_show"), QStringLiteral("1"));
    ieBuildMyMenus();
    ASSERT_TRUE(form->mnuMyMenu->Visible());
    // Closing and refreshing are separate steps: the database has to be closed before the menus
    // are put into the state for having none.
    ASSERT_TRUE(neCloseDb());
    suShowNoDatabaseState();
    for (const char* item : {"mnuDBOpt(0)", "mnuDBOpt(1)", "mnuIm2(0)", "mnuEx2(3)", "mnuPrint", "mnuUpdate", "mnuFile2(4)",
             "mnuMyMenu2(0)"})
        EXPECT_FALSE(reachable(QString::fromLatin1(item))) << item;
    // What remains are the ways to get a database again and the log window, which needs none.
    for (const char* item : {"mnuFile2(0)", "mnuFile2(1)", "mnuFile2(2)", "mnuDBOpt(2)"})
        EXPECT_TRUE(reachable(QString::fromLatin1(item))) << item;
}

TEST_F(MainMenu, TheFirstDatabaseOptionsItemIsCaptionedForTheUserAndTheSharingMode)
{
    const QString properties = txGetText(2560, 0);
    const QString password = txGetText(2561, 0);
    EXPECT_EQ(form->mnuDBOpt(0)->Caption(), properties); // the administrator, used alone
    EXPECT_TRUE(form->mnuDBOpt(0)->Enabled());

    // In mode 2 the same administrator gets the password caption, and the item stays enabled.
    gNetMode = 2;
    suEnableDatabaseMenus(true);
    EXPECT_EQ(form->mnuDBOpt(0)->Caption(), password);
    EXPECT_TRUE(form->mnuDBOpt(0)->Enabled());
    // The menus are not refreshed here; that happens after the login below, so the next captions
    // reflect the new user and the new mode together.
    gNetMode = 0;

    // This user sees the password caption but cannot use the item until
    // login_allow_change_password is 1. The setting is read again at each refresh, which is why
    // suEnableDatabaseMenus() is called once more after it is changed.
    loginStandardUser({41});
    suEnableDatabaseMenus(true);
    EXPECT_EQ(form->mnuDBOpt(0)->Caption(), password);
    EXPECT_FALSE(form->mnuDBOpt(0)->Enabled());
    ParSet(gDbHead.Params, QStringLiteral("login_allow_change_password"), QStringLiteral("1"));
    suEnableDatabaseMenus(true);
    EXPECT_TRUE(form->mnuDBOpt(0)->Enabled());
}

TEST_F(MainMenu, AUserWithoutTheRightsIsRefused)
{
    loginStandardUser({0, 17}); // may manage saved queries and see the security item, but has no full rights
    suEnableDatabaseMenus(true);
    // choose() insists that an item can be reached, so these refusals come from the commands
    // themselves and not from greying. An empty list stands for a refusal without a word; the
    // others have to give text 2548.
    const struct {
        const char* item;
        QStringList messages;
    } cases[] = {
        {"mnuIm2(0)", {}}, // right 1: refused without a word
        {"mnuIm2(1)", {}},
        {"mnuEx2(0)", {}},
        {"mnuDesigner(1)", {}}, // right 30
        {"mnuDesigner(4)", {txGetText(2548, 0)}},
        {"mnuDesigner2(1)", {txGetText(2548, 0)}},
        {"mnuDesigner3(0)", {txGetText(2548, 0)}},
        {"mnuRepM(4)", {txGetText(2548, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        choose(QString::fromLatin1(c.item));
        EXPECT_EQ(takeMessages(), c.messages);
    }
    EXPECT_TRUE(wizard.empty());
}

// The security and backup settings are an administrator's: a user who sees the item by right 17
// is not offered it.
TEST_F(MainMenu, SecurityAndBackupIsOfferedToAnAdministratorOnly)
{
    // Visible and enabled are checked apart: the clerk with right 17 still sees the item, but
    // greyed.
    suEnableDatabaseMenus(true);
    EXPECT_TRUE(form->mnuDBOpt(1)->Enabled());
    loginStandardUser({17});
    suEnableDatabaseMenus(true);
    EXPECT_TRUE(form->mnuDBOpt(1)->Visible());
    EXPECT_FALSE(form->mnuDBOpt(1)->Enabled());
}

TEST_F(MainMenu, ShareStopsNetworkWorkWhenShared)
{
    // The item that opens wizard page 9 when the database is used alone acts as a switch here:
    // from mode 1 or 2 it goes back to 0, and the wizard must not be asked for.
    for (int16_t mode : {1, 2}) {
        gNetMode = mode;
        choose(QStringLiteral("mnuFile2(4)"));
        EXPECT_EQ(gNetMode, 0);
    }
    EXPECT_TRUE(wizard.empty());
}

TEST_F(MainMenu, ImportThroughAParserWithoutParsersOpensTheEditorWhenTheDesignerMenuOffersIt)
{
    gDatabase.head.ParserCount = 0;
    choose(QStringLiteral("mnuIm2(4)")); // source type 2, none of that type
    EXPECT_EQ(takeMessages(), QStringList{glFillPlaceholder(txGetText(3755, 0), txGetText(3700, 2))});

    // The item itself is not under the Modify menu, so it can still be chosen with that menu
    // hidden. The answer changes, because the parser editor is offered only while the menu is
    // visible.
    form->mnuMod->setVisible(false);
    choose(QStringLiteral("mnuIm2(4)"));
    EXPECT_EQ(takeMessages(), QStringList{txGetText(1841, 3)}); // the choice list has nothing to offer
    form->mnuMod->setVisible(true);

    // The choice list, with the entry that makes a new parser; cancelling it runs nothing.
    gDatabase.head.Parsers[0] = params(
        { { "id", "3" }, { "name", "Prices" }, { "src_type", "2" }, { "src_url", "/nowhere/prices.txt" } });
    gDatabase.head.ParserCount = 1;
    ShownList shown;
    answerList(QString(), &shown);
    choose(QStringLiteral("mnuIm2(4)"));
    // The parser's key ends in its id, 3, and the entry that makes a new parser comes last with
    // its own key. Captions and keys run in the same order.
    EXPECT_EQ(shown.keys, (QStringList{"ffff3", "ffff-11"}));
    EXPECT_EQ(shown.captions, (QStringList{"Prices", txGetText(2085, 0)}));
    EXPECT_TRUE(takeMessages().isEmpty());
    gDatabase.head.Parsers[0].clear();
    gDatabase.head.ParserCount = 0;
}

TEST_F(MainMenu, TheFirstDatabaseOptionsItemChangesTheOwnPasswordUnderItsCaption)
{
    gNetMode = 2; // an administrator working on a server's database changes the own password here
    const SentMessages server; // takes the new verifier
    suEnableDatabaseMenus(true);
    ASSERT_EQ(form->mnuDBOpt(0)->Caption(), txGetText(2561, 0));
    // Two input boxes are answered, the second in another case, and the password is then checked
    // in capitals. All three spellings have to count as the same password.
    for (const char* typed : {"Lantern", "lantern"})
        answerInputBox(QString::fromLatin1(typed));
    choose(QStringLiteral("mnuDBOpt(0)"));
    EXPECT_TRUE(userPasswordMatches(gDatabase.users[size_t(gCurUser)], QStringLiteral("LANTERN")));
    EXPECT_EQ(takeMessages(), QStringList());
}

TEST_F(MainMenu, OpenAskForAFileAndTheLogWindowShows)
{
    // The class name is taken while the dialog is open, since the dialog may be gone once the
    // choice returns.
    QString shown;
    driver::answerNextModal([&shown](QWidget* window) {
        shown = QString::fromLatin1(window->metaObject()->className());
        qobject_cast<QDialog*>(window)->reject();
    });
    choose(QStringLiteral("mnuFile2(1)"));
    EXPECT_EQ(shown, QStringLiteral("QFileDialog"));
    EXPECT_EQ(gDatabase.head.FilePath, path); // cancelled: the open database stays

    choose(QStringLiteral("mnuDBOpt(2)"));
    // The log window is not modal: the command returns with it open, so the test closes it itself.
    EXPECT_TRUE(driver::findWidget(QStringLiteral("NetForm"))->isVisible());
    driver::findWidget(QStringLiteral("NetForm"))->close();
}

TEST_F(MainMenu, ARecentEntryOpensThatDatabaseOrConnectsToItsServer)
{
    const QString other = createDatabase(QStringLiteral("other.korva"));
    // Goes back to the first database, so that choosing the entry for the other one is a real
    // change.
    ASSERT_TRUE(reopen(path));
    // A dash marks an empty entry. Entries 1 and 2 are then given a file and a server address, and
    // entry 3 keeps its dash.
    gProgram.recentFiles.fill(QStringLiteral("-"));
    gProgram.recentFiles[1] = other;
    gProgram.recentFiles[2] = QStringLiteral("127.0.0.1::9");
    for (int16_t i = 1; i <= 3; ++i)
        form->mnuRecent(i)->setVisible(true); // as the File menu shows the list
    // A server address: no file is looked for; the open database is closed for the connection,
    // and nobody serves there.
    QString refusal;
    // Takes the refusal into a variable of its own, which is why the list of messages is empty
    // afterwards.
    answerMessage(&refusal);
    choose(QStringLiteral("mnuRecent(2)"));
    EXPECT_EQ(refusal, txGetText(1858, 3));
    EXPECT_NE(gDbClosed, 0);
    EXPECT_EQ(takeMessages(), QStringList());
    // Starts from no open database, as the failed connection has closed it; the file entry has to
    // open its database all the same.
    choose(QStringLiteral("mnuRecent(1)"));
    EXPECT_EQ(gDatabase.head.FilePath, other);
    // The entry was made visible above, so it is out of reach here because a choice made since
    // then has hidden it.
    EXPECT_FALSE(reachable(QStringLiteral("mnuRecent(3)"))) << "an empty entry is not offered";
}

TEST_F(MainMenu, TheReportsMenuListsTheSavedQueriesAndRunsTheChosenOne)
{
    // Three queries with the ids 21, 22 and 23. The one marked nomenu is hidden but keeps its
    // place, so Orders is item 2 and not item 1, with its id 23 in the tag.
    gDatabase.head.SavedQueryCount = 3;
    gDatabase.head.SavedQueries[0] = {QStringLiteral("Stock"), 0, 1, 0, 21, {}};
    gDatabase.head.SavedQueries[1] = {QStringLiteral("Hidden"), 0, 1, 0, 22, params({{"nomenu", "1"}})};
    gDatabase.head.SavedQueries[2] = {QStringLiteral("Orders"), 0, 1, 0, 23, {}};
    frFillSavedQueryMenu();
    EXPECT_EQ(form->mnuRep2(0)->Caption(), QStringLiteral("Stock"));
    EXPECT_EQ(form->mnuRep2(2)->Tag(), QStringLiteral("23"));
    EXPECT_TRUE(form->mnuRep2(0)->Visible());
    EXPECT_FALSE(form->mnuRep2(1)->Visible());
    EXPECT_TRUE(form->mnuRepM(0)->Visible());

    // The query is found by the item's id; it has no rule set in this database, which it says.
    choose(QStringLiteral("mnuRep2(2)"));
    // One message other than text 556 shows that the query was found and got as far as being run.
    // value(0) gives an empty string for an empty list, so a missing message fails the size check
    // without a crash.
    const QStringList ran = takeMessages();
    EXPECT_EQ(ran.size(), 1);
    EXPECT_NE(ran.value(0), txGetText(556, 0));
    form->mnuRep2(2)->setTag(QStringLiteral("99"));
    choose(QStringLiteral("mnuRep2(2)"));
    EXPECT_EQ(takeMessages(), QStringList{txGetText(556, 0)}); // no query has that id

    // The item flips the result pane. Choosing it twice checks both directions whatever the state
    // was at the start, and leaves that state as it was.
    const bool paneShown = gStoreState.showResultPane;
    choose(QStringLiteral("mnuRepM(1)"));
    EXPECT_EQ(gStoreState.showResultPane, !paneShown);
    choose(QStringLiteral("mnuRepM(1)"));
    EXPECT_EQ(gStoreState.showResultPane, paneShown);

    // The items stay loaded when the queries are gone, so they have to be hidden one by one,
    // together with mnuRepM(0).
    gDatabase.head.SavedQueryCount = 0;
    frFillSavedQueryMenu();
    for (int16_t i = 0; i <= 2; ++i)
        EXPECT_FALSE(form->mnuRep2(i)->Visible());
    EXPECT_FALSE(form->mnuRepM(0)->Visible());
}

TEST_F(MainMenu, ACharsetItemAppliesItsCharacterSet)
{
    // The command takes the character set from the item's tag: the text 204 becomes the number in
    // gProgram.charset.
    form->mnuCharSet2(0)->setTag(QStringLiteral("204"));
    choose(QStringLiteral("mnuCharSet2(0)"));
    EXPECT_EQ(gProgram.charset, 204);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(575, 0)});
}

TEST_F(MainMenu, ALanguageItemSwitchesTheLanguageOnce)
{
    gProgram.langCode = QStringLiteral("eng");
    suLoadLanguage();
    // Emits the menu's signal by hand, so that the list is filled as it is on opening without a
    // pop-up on screen.
    form->mnuLang->menu()->aboutToShow(); // the list opens
    ASSERT_EQ(form->mnuLang2.Count(), 2);
    EXPECT_EQ(form->mnuLang2(0)->Tag(), QStringLiteral("eng"));
    EXPECT_TRUE(form->mnuLang2(0)->Checked());
    // One text serves as the probe: it has to differ after the switch and be the same again after
    // the way back.
    const QString englishText = txGetText(372, 0);

    choose(QStringLiteral("mnuLang2(0)")); // already the language: nothing happens
    EXPECT_EQ(takeMessages(), QStringList());

    choose(QStringLiteral("mnuLang2(1)"));
    EXPECT_EQ(gProgram.langCode, QStringLiteral("spa"));
    EXPECT_EQ(takeMessages(), QStringList{"Please, restart the program to activate this language in all dialogs."});
    EXPECT_FALSE(form->mnuLang2(0)->Checked());
    EXPECT_TRUE(form->mnuLang2(1)->Checked());
    EXPECT_NE(txGetText(372, 0), englishText);
    // The database item, captioned when the database opened, reads the new language too.
    EXPECT_EQ(form->mnuDBOpt(0)->Caption(), txGetText(2560, 0));

    // Returns to the starting language, so that later tests do not read their texts in the other
    // one. The message this gives is dropped below.
    choose(QStringLiteral("mnuLang2(0)"));
    EXPECT_EQ(gProgram.langCode, QStringLiteral("eng"));
    EXPECT_EQ(txGetText(372, 0), englishText);
    takeMessages();
}

TEST_F(MainMenu, HelpItemsOpenTheContentsAndTheAboutBox)
{
    std::vector<HelpRequest> asked;
    setHelpViewer([&asked](const HelpRequest& request) { asked.push_back(request); });
    choose(QStringLiteral("mnuHelp2(0)"));
    // The viewer writes into a local list, so it is removed as soon as the item has run.
    setHelpViewer({});
    // Stops the test before asked[0] is read from an empty list.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].topic.isEmpty()); // the contents

    QString shown;
    driver::answerNextModal([&shown](QWidget* window) {
        shown = window->objectName();
        window->close();
    });
    choose(QStringLiteral("mnuHelp2(8)"));
    EXPECT_EQ(shown, QStringLiteral("IntroForm"));
}

// The database's own menus, defined in its settings, built when it opens.
class UserMenusOnTheWindow : public MainMenu {
protected:
    void SetUp() override
    {
        // The base comes first, as it opens the database. The command is then declared with one
        // parameter and given an action under the same code, t_menu, by which a stored line finds
        // it.
        MainMenu::SetUp();
        ActionCommandDef def;
        def.Code = QStringLiteral("t_menu");
        def.DisplayText = QStringLiteral("SCR  t_menu");
        def.ParamCount = 1;
        setActionCommands({def});
        registerAction(QStringLiteral("t_menu"), [this](ActionContext& c) {
            // Notes the parameter, so that the list shows which items ran and in what order.
            ran << c.Action.P[0];
            return QStringLiteral("0");
        });
    }
    static QString line(const QString& note)
    {
        // Builds the stored form of a call to t_menu through pvBuildActionLine(), so that the
        // settings hold a line as the program itself would write it.
        ActionLine a;
        a.Code = QStringLiteral("t_menu");
        a.P[0] = note;
        return pvBuildActionLine(a);
    }
    QStringList ran;
};

TEST_F(UserMenusOnTheWindow, BuiltFromTheDatabaseWhenItOpensAndRunningTheirActions)
{
    // The digit in front of a key picks the menu, and the number at its end picks the item,
    // counted from 0. With 2mymenu_n at 13 the last item is therefore 2mymenu_name12. The menu
    // with the digit 1 has no count, and the first menu's item 0 has no script, for the checks
    // below.
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, QString>>{
             {"mymenu_show", "1"}, {"mymenu_name", "&Stock"}, {"mymenu_n", "2"}, {"mymenu_name0", "Count"},
             {"mymenu_name1", "Order"}, {"mymenu_script1", line("order")}, {"1mymenu_show", "1"}, {"1mymenu_name", "&Empty"},
             {"2mymenu_show", "1"},
             {"2mymenu_name", "&Shop"}, {"2mymenu_n", "13"}, {"2mymenu_name12", "Close the day"},
             {"2mymenu_script12", line("close the day")}})
        ParSet(gDatabase.head.Params, QString::fromLatin1(key), value);
    // The settings are saved and the database reopened, so the menus come from what was stored and
    // not from the values in memory.
    ASSERT_TRUE(neSaveHead(gDbHead));
    ASSERT_TRUE(reopen(path));

    EXPECT_TRUE(form->mnuMyMenu->Visible());
    EXPECT_EQ(form->mnuMyMenu->Caption(), QStringLiteral("&Stock"));
    EXPECT_EQ(form->mnuMyMenu2(1)->Caption(), QStringLiteral("Order"));
    EXPECT_TRUE(form->mnuMyMenu3->Visible()); // shown with no items
    EXPECT_FALSE(form->mnuMyMenu4(0)->Visible());
    ASSERT_TRUE(form->mnuMyMenu5->Visible());
    // The array has to grow to the number in the settings, and its last item must still run its
    // own line.
    EXPECT_EQ(form->mnuMyMenu6.Count(), 13);
    EXPECT_EQ(form->mnuMyMenu6(12)->Caption(), QStringLiteral("Close the day"));

    choose(QStringLiteral("mnuMyMenu6(12)"));
    choose(QStringLiteral("mnuMyMenu2(1)"));
    choose(QStringLiteral("mnuMyMenu2(0)")); // no action line: nothing runs
    EXPECT_EQ(ran, (QStringList{"close the day", "order"}));

    // The menu has not been laid out on screen, so it is given its size before the picture is
    // taken.
    form->mnuMyMenu->menu()->adjustSize();
    driver::screenshot(form->mnuMyMenu->menu(), QStringLiteral(KORVA_SCREENSHOT_DIR "/user-menu.png"));
    form->Show();
    driver::screenshot(form, QStringLiteral(KORVA_SCREENSHOT_DIR "/menu-bar-with-user-menus.png"));
    form->hide();

    // A database without menus of its own shows none of the former database's menus.
    createDatabase(QStringLiteral("plain.korva"));
    EXPECT_FALSE(form->mnuMyMenu->Visible());
    EXPECT_FALSE(form->mnuMyMenu3->Visible());
    EXPECT_FALSE(form->mnuMyMenu5->Visible());
}

} // namespace

TEST_F(MainMenu, TheAdvancedViewItemOpensTheViewSettingsForAnAdministratorOnly)
{
    // Installed before the item is chosen, because the command opens the settings through this
    // window.
    installOptionsDialogWindow();
    ParSet(gDbHead.Params, QStringLiteral("treeview_html"), QStringLiteral("<b>Stock</b>"));
    // The setting makes a round trip: the dialog has to show the stored text, and the changed text
    // has to be in the settings after OK.
    driver::answerNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<OptionsForm*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->OptTypeNow, 14);
        EXPECT_EQ(dialog->VAText->Text(), QStringLiteral("<b>Stock</b>"));
        dialog->VAText->setText(QStringLiteral("<b>Stock and orders</b>"));
        driver::click(dialog->OkButt);
    });
    choose(QStringLiteral("mnuViewAdv(1)"));
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("treeview_html")), QStringLiteral("<b>Stock and orders</b>"));
    EXPECT_TRUE(gOptionsDialog().isLoaded()) << "the view settings stay loaded";

    // No answer is prepared for a window this time: a user without full rights has to be stopped
    // by the message, with the loaded dialog left hidden.
    loginStandardUser({0});
    choose(QStringLiteral("mnuViewAdv(1)"));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(2548, 0) });
    EXPECT_FALSE(gOptionsDialog().isVisible());
}
