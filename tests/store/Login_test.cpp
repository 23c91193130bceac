// The login window and the login at open, driven as a user would.
#include "support/DatabaseFixture.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "shell/LoginForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/Login.h"
#include "store/PasswordVerifier.h"
#include "store/StoreState.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace drive = korva::ui::testing;

namespace {

// Also serves as the key for what a login remembers about a file: the tests read the entries
// dbPath + "*log", "*l" and "*i".
const QString dbPath = QStringLiteral("/data/stock.korva");

// The cast is unchecked, so it holds only while the window that the driver hands over is the login
// window.
LoginForm* form(QWidget* window) { return static_cast<LoginForm*>(window); }

// Answers the next login window: replaces both texts as typed by the user and presses OK.
void answerWith(const QString& name, const QString& password,
    std::function<void(LoginForm*)> inspect = [](LoginForm*) {})
{
    // Captures by value because the handler runs after answerWith has returned, when its reference
    // parameters may already be gone.
    drive::answerNextModal([=](QWidget* window) {
        LoginForm* login = form(window);
        // Runs before the texts are replaced, so a caller's checks see the name and password the
        // window itself proposed.
        inspect(login);
        login->UserCombo->setText(QString());
        drive::type(login->UserCombo, name);
        login->PassText->setText(QString());
        drive::type(login->PassText, password);
        drive::click(login->OkButt);
    });
}

// Queues a press of Cancel for the next login window. Tests use it where a refused login is
// expected to open the window, which would otherwise wait for an answer.
void answerCancel()
{
    drive::answerNextModal([](QWidget* window) { drive::click(form(window)->CancelButt); });
}

// True when the control or a widget inside it has the focus, since a composite control such as a
// combo box may pass the focus to an inner edit. It asks the control's own window, so the answer
// doesn't depend on that window being the active one.
bool hasFocus(QWidget* control)
{
    QWidget* focused = control->window()->focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

// Gives each test five users covering the outcomes of a login: an administrator, an ordinary user,
// an inactive one, one whose group has no access and one whose group doesn't exist. The tests
// address users by their position in gDatabase.users, which is one less than the id given here.
class Login : public DatabaseFixture {
protected:
    Login()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        savedSettings = gProgram.settingsPar;
        // Emptied so that no name from an earlier login is proposed; TearDown puts the saved text
        // back.
        gProgram.settingsPar.clear();
        // The third value is the group's access level, and 0 keeps its users out. "ability3" shows
        // up after login as gUserRights[3].
        setGroups({{1, "Admins", 3, {}, params({{"ability3", "1"}})}, {2, "Users", 2, {}, {}}, {3, "Barred", 0, {}, {}}});
        addUser(1, QStringLiteral("Admin"), 1, userPasswordVerifier(QStringLiteral("Secret")));
        addUser(2, QStringLiteral("Ann Lee"), 2, userPasswordVerifier(QStringLiteral("Pass Word")));
        // The closing 0 makes this user inactive: the name is missing from the window's list and
        // is refused even with the right password.
        addUser(3, QStringLiteral("Old"), 2, userPasswordVerifier(QStringLiteral("old")), 0);
        addUser(4, QStringLiteral("Barry"), 3, userPasswordVerifier(QStringLiteral("barry")));
        // No group has the id 42, so this user passes the password check and fails only at the
        // group check.
        addUser(5, QStringLiteral("Lost"), 42, userPasswordVerifier(QStringLiteral("lost")));
        ParSet(gDbHead.Params, QStringLiteral("login_greeting"), QStringLiteral("Welcome to the stock database"));
    }
    void TearDown() override
    {
        gProgram.settingsPar = savedSettings;
        EXPECT_TRUE(drive::takeProblems().isEmpty());
        DatabaseFixture::TearDown();
    }

    // Takes the position in gDatabase.users, not the user's id: Ann Lee has id 2 and is expected
    // as 1. It checks the current user, the current group and the mark on the user together, as a
    // login has to set all three.
    void expectLoggedIn(int32_t index)
    {
        EXPECT_EQ(gCurUser, index);
        EXPECT_EQ(gDatabase.curGroup, gDatabase.users[size_t(index)].GroupIndex);
        EXPECT_TRUE(gDatabase.users[size_t(index)].LoggedIn);
    }

    QString savedSettings;
};

// Runs the window through three ways of confirming and three ways of leaving it. Only a confirmed
// window may write to the caller's variables.
TEST_F(Login, TheWindowReturnsTheTypedValuesWithoutSurroundingBlanksOrCancels)
{
    const struct {
        const char* name;
        std::function<void(LoginForm*)> act;
        bool confirmed;
    } cases[] = {
        {"OK", [](LoginForm* f) { drive::click(f->OkButt); }, true},
        {"Enter in the password box", [](LoginForm* f) { drive::press(f->PassText, Qt::Key_Return); }, true},
        {"Enter in the user list", [](LoginForm* f) { drive::press(f->UserCombo, Qt::Key_Return); }, true},
        {"Cancel", [](LoginForm* f) { drive::click(f->CancelButt); }, false},
        {"Esc", [](LoginForm* f) { drive::press(f->PassText, Qt::Key_Escape); }, false},
        {"the close box", [](LoginForm* f) { f->close(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing by reference works here because neLoginDialog runs the handler within the same
        // pass of the loop, while c is still alive.
        drive::answerNextModal([&](QWidget* window) {
            LoginForm* login = form(window);
            login->UserCombo->setText(QString());
            drive::type(login->UserCombo, QStringLiteral("  Ann Lee "));
            login->PassText->setText(QString());
            drive::type(login->PassText, QStringLiteral(" Pass Word  "));
            c.act(login);
        });
        // The starting values differ from the typed ones, so a cancelled window that wrote to them
        // anyway would be noticed.
        QString name = QStringLiteral("given");
        QString password = QStringLiteral("given secret");
        bool silent = false;
        ASSERT_EQ(neLoginDialog(name, password, silent), c.confirmed);
        EXPECT_EQ(name, c.confirmed ? QStringLiteral("Ann Lee") : QStringLiteral("given"));
        EXPECT_EQ(password, c.confirmed ? QStringLiteral("Pass Word") : QStringLiteral("given secret"));
        // The window is hidden rather than destroyed, so loginWindow() can still be asked after
        // the dialog has ended.
        EXPECT_FALSE(loginWindow()->isVisible());
    }
}

TEST_F(Login, TheWindowListsActiveUsersShowsTheGreetingAndStartsWhereTypingIsNeeded)
{
    QString shot;
    drive::answerNextModal([&](QWidget* window) {
        LoginForm* login = form(window);
        QStringList listed;
        for (int i = 0; i < login->UserCombo->ListCount(); ++i)
            listed << login->UserCombo->List(i);
        // "Old" is left out as inactive. "Barry" and "Lost" are listed although they can't get in,
        // because the group is looked at only when logging in.
        EXPECT_EQ(listed, (QStringList{"Admin", "Ann Lee", "Barry", "Lost"}));
        EXPECT_EQ(login->lLab(2)->Caption(), QStringLiteral("Welcome to the stock database"));
        EXPECT_EQ(login->Caption(), QStringLiteral("Login"));
        EXPECT_EQ(login->PassText->Text(), QString());
        // Waits because the focus may arrive through events handled after the window has opened.
        EXPECT_TRUE(drive::waitFor([&] { return hasFocus(login->UserCombo); }));
        shot = drive::screenshot(window, QStringLiteral(KORVA_SCREENSHOT_DIR "/login.png"));
        drive::click(login->CancelButt);
    });
    // With an empty name the user box gets the focus; with a name given, as in the second half, it
    // goes to the password box.
    QString name;
    QString password;
    bool silent = false;
    EXPECT_FALSE(neLoginDialog(name, password, silent));
    // Reading the picture back proves that a usable image file was written.
    EXPECT_FALSE(QImage(shot).isNull());

    // Shown again with the values of a failed attempt, the password box has the focus.
    drive::answerNextModal([](QWidget* window) {
        EXPECT_EQ(form(window)->UserCombo->Text(), QStringLiteral("Admin"));
        EXPECT_EQ(form(window)->PassText->Text(), QStringLiteral("wrong"));
        EXPECT_TRUE(drive::waitFor([&] { return hasFocus(form(window)->PassText); }));
        drive::click(form(window)->CancelButt);
    });
    name = QStringLiteral("Admin");
    password = QStringLiteral("wrong");
    EXPECT_FALSE(neLoginDialog(name, password, silent));
}

TEST_F(Login, AHiddenUserListStaysEmptyYetATypedNameIsReturned)
{
    ParSet(gDbHead.Params, QStringLiteral("login_hide_list"), QStringLiteral("1"));
    // "b" is not Barry's password. The dialog still confirms, as it only collects the values and
    // leaves checking them to neLogin.
    answerWith(QStringLiteral("Barry"), QStringLiteral("b"), [](LoginForm* f) { EXPECT_EQ(f->UserCombo->ListCount(), 0); });
    QString name;
    QString password;
    bool silent = false;
    ASSERT_TRUE(neLoginDialog(name, password, silent));
    EXPECT_EQ(name, QStringLiteral("Barry"));
}

// With silent set, the dialog confirms at once and queues nothing to answer. The blanks are still
// cut: " Admin " becomes "Admin" and " Secret" becomes "Secret".
TEST_F(Login, SilentUseReturnsTheGivenValuesTrimmedWithoutAWindow)
{
    QString name = QStringLiteral(" Admin ");
    QString password = QStringLiteral(" Secret");
    bool silent = true;
    ASSERT_TRUE(neLoginDialog(name, password, silent));
    EXPECT_EQ(name, QStringLiteral("Admin"));
    EXPECT_EQ(password, QStringLiteral("Secret"));
    // Nothing is kept in the hidden window.
    EXPECT_EQ(loginWindow()->PassText->Text(), QString());
}

// Two answers are queued before the login starts. The first window takes the wrong password, and
// the window that neLogin opens after the refusal takes the second answer.
TEST_F(Login, AWrongPasswordIsRefusedAndTheRightOneAcceptedThroughTheWindow)
{
    answerWith(QStringLiteral("admin"), QStringLiteral("secret!"), [](LoginForm* f) {
        EXPECT_EQ(f->UserCombo->Text(), QString()); // nobody logged in to this file before
    });
    // "sEcReT" is accepted for "Secret" because passwords are compared without regard to case.
    answerWith(QStringLiteral("Admin"), QStringLiteral("sEcReT"), [](LoginForm* f) {
        EXPECT_EQ(f->UserCombo->Text(), QStringLiteral("admin")); // the attempt's values come back
        EXPECT_EQ(f->PassText->Text(), QStringLiteral("secret!"));
    });
    ASSERT_TRUE(neLogin(dbPath, QString(), QString()));
    expectLoggedIn(0);
    // Exactly one message, from the first attempt; the successful second one adds none.
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("The user name or the password is wrong.")});
    EXPECT_EQ(gUserRights[3], 1);
    // The name that logged in is kept in the program settings under the file's path, which is
    // where the next window gets its proposal.
    EXPECT_EQ(ParGet(gProgram.settingsPar, dbPath + QStringLiteral("*log")), QStringLiteral("Admin"));

    // The next login to the file proposes the name that logged in last.
    gDatabase.users[0].LoggedIn = 0;
    // Clearing the current user goes with clearing the user's own mark: a user still marked as
    // logged in would be refused.
    loginAs(-1);
    answerWith(QStringLiteral("Admin"), QStringLiteral("Secret"),
        [](LoginForm* f) { EXPECT_EQ(f->UserCombo->Text(), QStringLiteral("Admin")); });
    ASSERT_TRUE(neLogin(dbPath, QString(), QString()));
    expectLoggedIn(0);
}

// Values given by the caller are tried first, ignoring case in both name and password. No answer
// is queued for the first login, as no window is expected.
TEST_F(Login, GivenValuesThatMatchLogInWithoutAWindowAndOthersOpenIt)
{
    ASSERT_TRUE(neLogin(dbPath, QStringLiteral("ANN LEE"), QStringLiteral("pass word")));
    expectLoggedIn(1);
    EXPECT_TRUE(takeMessages().isEmpty());

    gDatabase.users[1].LoggedIn = 0;
    loginAs(-1);
    // When the given values fail, the window opens with them filled in, so the user can correct
    // "Password" to "Pass Word" instead of typing everything again.
    answerWith(QStringLiteral("Ann Lee"), QStringLiteral("Pass Word"), [](LoginForm* f) {
        EXPECT_EQ(f->UserCombo->Text(), QStringLiteral("Ann Lee"));
        EXPECT_EQ(f->PassText->Text(), QStringLiteral("Password"));
    });
    ASSERT_TRUE(neLogin(dbPath, QStringLiteral("Ann Lee"), QStringLiteral("Password")));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("The user name or the password is wrong.")});
    expectLoggedIn(1);
}

// A file written before names were unique regardless of case may hold "gast" with a password
// beside "GAST" without one: the typed name picks its user exactly.
TEST_F(Login, ANameThatMatchesExactlyWinsOverOneThatDiffersInCase)
{
    // The two users follow the five from SetUp, so they have ids 6 and 7 but positions 5 and 6,
    // the numbers passed to expectLoggedIn below.
    addUser(6, QStringLiteral("gast"), 2, userPasswordVerifier(QStringLiteral("gpw")));
    addUser(7, QStringLiteral("GAST"), 2);
    // Answers the window that opens once "gast" with an empty password has been refused. Had the
    // name been matched to "GAST", the empty password would have fitted and no window would have
    // appeared.
    answerCancel();
    EXPECT_FALSE(neLogin(dbPath, QStringLiteral("gast"), QString())) << "not GAST's empty password";
    takeMessages();
    ASSERT_TRUE(neLogin(dbPath, QStringLiteral("gast"), QStringLiteral("GPW")));
    expectLoggedIn(5);
    gDatabase.users[5].LoggedIn = 0;
    loginAs(-1);
    ASSERT_TRUE(neLogin(dbPath, QStringLiteral("GAST"), QString()));
    expectLoggedIn(6);
}

// An entry of the earlier verifier form (its key logs in by itself over the network) takes the
// current form when its user logs in, and the password still matches it.
TEST_F(Login, AnEarlierVerifierTakesTheCurrentFormAtLogin)
{
    const QByteArray salt = QByteArrayLiteral("0123456789abcdef");
    // Builds the entry as name, iteration count, salt and key, separated by "$", with salt and key
    // in Base64. The key is derived from the lower-case password, which is why "Pass Word" matches
    // it below.
    gDatabase.users[1].Password = QStringLiteral("pbkdf2-sha256$1000$") + QString::fromLatin1(salt.toBase64())
        + u'$' + QString::fromLatin1(derivePasswordKey(QStringLiteral("pass word"), salt, 1000).toBase64());
    ASSERT_TRUE(userPasswordMatches(gDatabase.users[1], QStringLiteral("Pass Word")))
        << "old files keep opening";
    ASSERT_TRUE(neLogin(dbPath, QStringLiteral("Ann Lee"), QStringLiteral("Pass Word")));
    expectLoggedIn(1);
    // The rewritten entry keeps the iteration count of 1000 from the old one.
    EXPECT_TRUE(gDatabase.users[1].Password.startsWith(QLatin1String("scram-sha256$1000$")))
        << gDatabase.users[1].Password.toStdString();
    EXPECT_TRUE(userPasswordMatches(gDatabase.users[1], QStringLiteral("pass word")));
    // A longer password still fails, so the new entry really tells passwords apart and doesn't
    // just accept what it is given.
    EXPECT_FALSE(userPasswordMatches(gDatabase.users[1], QStringLiteral("pass words")));
}

// The three cases differ in cause but give the same message. Each refusal opens the window, and
// cancelling it makes neLogin return false with nobody logged in.
TEST_F(Login, InactiveOrLoggedInUsersAreNotAcceptedAndCancelGivesUp)
{
    const struct {
        const char* name;
        const char* user;
        const char* password;
    } cases[] = {
        {"inactive", "Old", "old"},
        {"logged in already", "Ann Lee", "Pass Word"},
        {"no such user", "Nobody", ""},
    };
    // Marks Ann Lee as already logged in, so her correct password is refused in the second case.
    gDatabase.users[1].LoggedIn = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerCancel();
        EXPECT_FALSE(neLogin(dbPath, QString::fromUtf8(c.user), QString::fromUtf8(c.password)));
        EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("The user name or the password is wrong.")});
        EXPECT_EQ(gCurUser, -1);
    }
}

// The lower-case names are the right passwords, so only the group stops these users. No answer is
// queued because this refusal ends the login without opening the window again.
TEST_F(Login, AGroupWithoutAccessOrAMissingGroupEndsTheLogin)
{
    for (const char* user : {"Barry", "Lost"}) {
        SCOPED_TRACE(user);
        EXPECT_FALSE(neLogin(dbPath, QString::fromUtf8(user), QString::fromUtf8(user).toLower()));
        EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("The group of this user has no access to this database.")});
        EXPECT_EQ(gCurUser, -1);
    }
}

// While the first user has no password, a login takes that user straight away: Ann Lee's valid
// name and password are given, yet position 0 is logged in.
TEST_F(Login, AFirstUserWithoutPasswordOpensWithoutAskingUnlessAskedFor)
{
    gDatabase.users[0].Password.clear();
    ASSERT_TRUE(neLogin(dbPath, QStringLiteral("Ann Lee"), QStringLiteral("Pass Word")));
    expectLoggedIn(0);

    const struct {
        const char* name;
        bool forceLogin;
        const char* showAlways;
    } asked[] = {
        {"Switch User", true, "0"},
        {"login_show_always", false, "1"},
    };
    // Each case sets both switches, so that just one of them is the reason for the window to
    // appear.
    for (const auto& c : asked) {
        SCOPED_TRACE(c.name);
        gDatabase.users[0].LoggedIn = 0;
        loginAs(-1);
        gStoreState.forceLogin = c.forceLogin;
        ParSet(gDbHead.Params, QStringLiteral("login_show_always"), QString::fromUtf8(c.showAlways));
        // The empty password is accepted because the first user's stored entry was cleared above.
        answerWith(QStringLiteral("Admin"), QString());
        ASSERT_TRUE(neLogin(dbPath, QString(), QString()));
        expectLoggedIn(0);
    }
}

TEST_F(Login, AnImportLogsInToEachSourceOnce)
{
    // With an import source open, a successful login is also noted in importLoginCache under the
    // source's path.
    gImportSourceOpen = true;
    ASSERT_TRUE(neLogin(dbPath, QStringLiteral("Ann Lee"), QStringLiteral("Pass Word")));
    EXPECT_EQ(ParGet(gStoreState.importLoginCache, dbPath + QStringLiteral("*l")), QStringLiteral("Ann Lee"));
    EXPECT_EQ(ParGet(gStoreState.importLoginCache, dbPath + QStringLiteral("*i")), QStringLiteral("1"));

    gDatabase.users[1].LoggedIn = 0;
    loginAs(-1);
    // Nothing is given and no window is answered, so the name and password can only come from the
    // cache filled by the first login.
    ASSERT_TRUE(neLogin(dbPath, QString(), QString()));
    expectLoggedIn(1);
    gImportSourceOpen = false;
}

} // namespace
