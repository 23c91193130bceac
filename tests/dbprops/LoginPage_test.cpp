// The login page: its boxes filled from the database's settings and written back on a click,
// the greeting stored as typed, and the preview of the login window that logs nobody in.
#include "DbPropsFixture.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "dbprops/LoginPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "shell/LoginForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/UsersGroups.h"
#include "support/QStringPrinting.h"

namespace korva {
namespace {

using namespace korva::testing;
namespace driver = korva::ui::testing;

// Drives the login page through clicks and typing, then checks what arrived in gDbHead.Params as
// well as what the controls show. Settings have to be in place before openLoginPage, because
// opening fills the boxes from them. The preview test registers a handler for the modal login form
// before the click that opens it, and compares the current user and group before and after.
class LoginPageTest : public DbPropsFixture {
protected:
    LoginPage& openLoginPage()
    {
        openIn(QStringLiteral("1"), true);
        selectTab(QStringLiteral("login"));
        auto* page = dynamic_cast<LoginPage*>(window->page(QStringLiteral("login")));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // A click on the box itself (a click right of a short caption does not reach it).
    static void tick(ui::CheckBox* box) { driver::click(box, QPoint(8, box->height() / 2)); }
    // Reads gDbHead.Params directly, so a test sees what a click has stored without pressing OK or
    // Apply in the window.
    static QString setting(const char* key) { return ParGet(gDbHead.Params, QLatin1String(key)); }
};

TEST_F(LoginPageTest, TheBoxesShowTheSettingsAndEachClickWritesItsOwn)
{
    // Three different starting states: granted, without a value, and an explicit "0".
    ParSet(gDbHead.Params, QStringLiteral("login_show_always"), QStringLiteral("1"));
    ParSet(gDbHead.Params, QStringLiteral("login_hide_list"), QString());
    ParSet(gDbHead.Params, QStringLiteral("login_allow_change_password"), QStringLiteral("0"));
    LoginPage& page = openLoginPage();
    EXPECT_TRUE(page.LoginFrame->isVisible());
    EXPECT_EQ(page.lCheck(0)->Value(), 1);
    EXPECT_EQ(page.lCheck(1)->Value(), 0) << "a missing setting shows unticked";
    EXPECT_EQ(page.lCheck(2)->Value(), 0);
    EXPECT_EQ(setting("login_hide_list"), QString()) << "showing the page writes nothing";
    EXPECT_EQ(page.lCheck(2)->text(), txGetText(2543, 0));

    // Each box flips once, so the starting 1, 0, 0 has to end as 0, 1, 1. Unticking stores "0" and
    // does not remove the setting.
    for (int16_t box : { 1, 2, 0 })
        tick(page.lCheck(box));
    EXPECT_EQ(setting("login_show_always"), QStringLiteral("0"));
    EXPECT_EQ(setting("login_hide_list"), QStringLiteral("1"));
    EXPECT_EQ(setting("login_allow_change_password"), QStringLiteral("1"));
    shoot(window.get(), "dbprops-login.png");
}

TEST_F(LoginPageTest, TheGreetingIsStoredAsTypedAndMayBeEmptied)
{
    LoginPage& page = openLoginPage();
    EXPECT_EQ(page.lText(0)->Text(), txGetText(2545, 0)) << "a new database greets with the default";
    page.lText(0)->setText(QString());
    driver::type(page.lText(0), QStringLiteral("Hello"));
    EXPECT_EQ(setting("login_greeting"), QStringLiteral("Hello"));
    // Emptying the box from code, with no key pressed, must reach the setting too, otherwise
    // "Hello" would stay stored.
    page.lText(0)->setText(QString());
    EXPECT_EQ(setting("login_greeting"), QString());
}

TEST_F(LoginPageTest, ThePreviewShowsTheSettingsAndNeverLogsAnybodyIn)
{
    LoginPage& page = openLoginPage();
    page.lText(0)->setText(QStringLiteral("Preview greeting"));
    // The handler below picks users[1], so a second user has to exist.
    ASSERT_GE(gUserCount, 2);
    const int32_t userBefore = gCurUser;
    const int32_t groupBefore = gDatabase.curGroup;
    QStringList listed;
    QString greeting;
    // Registered before the click on the preview button, since that click returns only after the
    // form is closed. The handler fills listed and greeting by reference, and they are checked
    // afterwards.
    driver::answerNextModal([&](QWidget* w) {
        auto* login = qobject_cast<LoginForm*>(w);
        ASSERT_NE(login, nullptr);
        for (int i = 0; i < login->UserCombo->ListCount(); ++i)
            listed << login->UserCombo->List(i);
        greeting = login->lLab(2)->text();
        shoot(login, "dbprops-login-preview.png");
        // Valid credentials of another user.
        login->UserCombo->setText(gDatabase.users[1].Name);
        // OK is pressed with another user's name in the box, so a real login would show as a
        // changed gCurUser or curGroup.
        driver::click(login->OkButt);
    });
    driver::click(page.lPreviewButt);
    EXPECT_EQ(greeting, QStringLiteral("Preview greeting"));
    EXPECT_TRUE(listed.contains(gDatabase.users[0].Name)) << "the active users are listed";
    EXPECT_EQ(gCurUser, userBefore);
    EXPECT_EQ(gDatabase.curGroup, groupBefore);

    // Box 1 stands for login_hide_list, which was off during the first preview.
    tick(page.lCheck(1));
    listed.clear();
    driver::answerNextModal([&](QWidget* w) {
        auto* login = qobject_cast<LoginForm*>(w);
        ASSERT_NE(login, nullptr);
        // Stores the count as text, so an empty list gives "0", while a handler that never ran
        // would leave listed without an entry.
        listed << QString::number(login->UserCombo->ListCount());
        driver::click(login->CancelButt);
    });
    driver::click(page.lPreviewButt);
    EXPECT_EQ(listed, QStringList { QStringLiteral("0") }) << "the list is left empty when asked";
    EXPECT_EQ(gCurUser, userBefore);
}

} // namespace
} // namespace korva
