/*
 * Ties three check boxes and a text box directly to keys in gDbHead.Params. setUp reads the keys
 * into the controls; after that the click and change handlers write each key as its control
 * changes, so the page has nothing left to do on Apply. A key's place in loginCheckKeys is also
 * the index of its check box, so placing, captions, filling and storing all depend on that order.
 */
#include "dbprops/LoginPage.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "dbprops/DBProps.h"
#include "dbprops/DbPropsPages.h"
#include "dbprops/PagePanel.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/LoginDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "store/DbHead.h"

#include <QScopedValueRollback>

#include <array>

namespace korva {

namespace {

// The setting of each check box, by index.
const std::array<const char*, 3> loginCheckKeys { "login_show_always", "login_hide_list", "login_allow_change_password" };
const QString loginGreetingKey = QStringLiteral("login_greeting");

constexpr double loginLeft = 240;
constexpr double loginInnerWidth = 8400;
constexpr double loginCheckHeight = 300;
constexpr double loginCheckStep = 360;

} // namespace

std::unique_ptr<DbPropsPage> createLoginPage(DBProps& window)
{
    return std::make_unique<LoginPage>(window);
}

// LoginFrame has to stay declared before the three control arrays, because they are built with it
// as their parent.
LoginPage::LoginPage(DBProps& window)
    : QObject(&window)
    , LoginFrame(makePagePanel(window, "LoginFrame"))
    , lCheck(LoginFrame, QStringLiteral("lCheck"))
    , lLab(LoginFrame, QStringLiteral("lLab"))
    , lText(LoginFrame, QStringLiteral("lText"))
{
    setObjectName(QStringLiteral("LoginPage"));
    lCheck(0)->Move(loginLeft, 240, loginInnerWidth, loginCheckHeight);
    // Member 0 already exists, so loading starts at 1; box 2 lands at 240 + 2 * 360 = 960.
    for (int16_t i = 1; i < int16_t(loginCheckKeys.size()); ++i)
        lCheck.Load(i)->Move(loginLeft, 240 + i * loginCheckStep, loginInnerWidth, loginCheckHeight);
    lLab(0)->Move(loginLeft, 1440, loginInnerWidth, 255);
    lLab(0)->setBackStyle(0);
    lText(0)->Move(loginLeft, 1740, loginInnerWidth, 2400);
    lText(0)->setMultiLine(true);
    lText(0)->setScrollBars(2);
    lPreviewButt = ui::placeControl<ui::Button>(LoginFrame, "lPreviewButt", loginLeft, 4380, 2400, 375);
    for (ui::CheckBox* check : lCheck.members())
        check->show();
    lLab(0)->show();
    lText(0)->show();

    lCheck.on(&ui::CheckBox::Click, this, &LoginPage::lCheck_Click);
    lText.on(&ui::TextBox::Change, this, &LoginPage::lText_Change);
    ui::on(lPreviewButt, &ui::Button::Click, this, &LoginPage::lPreviewButt_Click);
}

// Fills the page from the database's settings; the filling writes nothing back.
void LoginPage::setUp(int16_t)
{
    // The click and change handlers return at once while the flag is up; it drops again however
    // the function is left.
    QScopedValueRollback filling(m_filling, true);
    glSetCaptionOnPanel(*lCheck(0), txGetText(2542, 0));
    glSetCaptionOnPanel(*lCheck(1), txGetText(2542, 1));
    // This caption comes from another text group because item 2 of 2542 is the greeting's label.
    glSetCaptionOnPanel(*lCheck(2), txGetText(2543, 0));
    lLab(0)->setCaption(txGetText(2542, 2));
    lPreviewButt->setCaption(txGetText(2542, 3));
    // Any value but 1 shows as unticked, and the stored value stays as it is until the box is
    // clicked.
    for (int16_t i = 0; i < int16_t(loginCheckKeys.size()); ++i)
        lCheck(i)->setValue(ParGetNum(gDbHead.Params, QLatin1String(loginCheckKeys[size_t(i)])) == 1 ? 1 : 0);
    lText(0)->setText(ParGet(gDbHead.Params, loginGreetingKey));
}

void LoginPage::lCheck_Click(int16_t Index)
{
    // The index is checked before it is used to pick a key from the array.
    if (m_filling || Index < 0 || Index >= int16_t(loginCheckKeys.size()))
        return;
    ParSet(gDbHead.Params, QLatin1String(loginCheckKeys[size_t(Index)]), QString::number(lCheck(Index)->Value() == 1 ? 1 : 0));
}

void LoginPage::lText_Change(int16_t Index)
{
    if (!m_filling && Index == 0)
        ParSet(gDbHead.Params, loginGreetingKey, lText(0)->Text());
}

// The login window as it will look; whatever is entered there is dropped, nobody logs in.
void LoginPage::lPreviewButt_Click()
{
    QString userName;
    QString password;
    bool silent = false;
    neLoginDialog(userName, password, silent);
    // Overwrites the typed password with as many blanks before the variable goes out of scope.
    password.fill(QLatin1Char(' '));
}

} // namespace korva
