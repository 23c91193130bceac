/*
 * Asks for a database user name and password in one reusable modal window and leaves checking them
 * to the caller. neLoginDialog resets the window with Init, fills in the given values, shows it
 * and then reads the outcome. That outcome travels in CancelButt's Tag: Init sets it to "1", OK
 * clears it, and cancelling or closing leaves it alone. OK, Cancel and the close box hide the
 * window instead of destroying it, so the boxes can still be read after the modal call returns.
 */
#include "shell/LoginForm.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/UsersGroups.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>

namespace korva {

namespace {

constexpr int clientWidthTwips = 5640;
constexpr int clientHeightTwips = 2520;
constexpr int enterKey = 13;

// The padlock of the window's header band.
QImage padlockPicture()
{
    QImage image(40, 44, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 100), 5));
    // Angles count in sixteenths of a degree, so 180 * 16 is the upper half circle; its ends lie
    // at y 16, the middle of the 26 high box that starts at 3, where the two lines take over.
    painter.drawArc(QRectF(9, 3, 22, 26), 0, 180 * 16);
    painter.drawLine(QPointF(9, 16), QPointF(9, 22));
    painter.drawLine(QPointF(31, 16), QPointF(31, 22));
    painter.setPen(QPen(QColor(150, 110, 20), 1.5));
    painter.setBrush(QColor(235, 185, 50));
    // Drawn after the shackle so that the body, from y 20, covers the line ends at y 22.
    painter.drawRoundedRect(QRectF(3, 20, 34, 22), 4, 4);
    QPainterPath keyhole;
    keyhole.addEllipse(QRectF(16.5, 25, 7, 7));
    keyhole.addRect(QRectF(18.5, 30, 3, 7));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 50, 10));
    // The circle and the slot overlap between y 30 and 32; simplified joins them, as the default
    // odd-even fill would leave that part unpainted.
    painter.drawPath(keyhole.simplified());
    return image;
}

} // namespace

LoginForm::LoginForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::pixelsFromTwips(clientWidthTwips), ui::pixelsFromTwips(clientHeightTwips));

    // The band runs from -120 to 5775 twips, past both edges of the 5640 wide client area, so no
    // gap shows at the sides.
    LogPic = ui::placeControl<ui::PictureBox>(this, "LogPic", -120, -15, 5895, 975);
    LogPic->setBackColor(ui::sys::WindowBackground);
    LogPic->setBorderStyle(0);
    LogIcoPic = ui::placeControl<ui::PictureBox>(LogPic, "LogIcoPic", 240, 120, 600, 660);
    LogIcoPic->setBorderStyle(0);
    LogIcoPic->setBackColor(ui::sys::WindowBackground);
    LogIcoPic->setAutoSize(true);
    LogIcoPic->setPicture(padlockPicture());

    ui::Label* userLab = lLab(0);
    userLab->Move(120, 1080, 1335, 255);
    ui::Label* passLab = lLab.Load(1);
    passLab->Move(120, 1560, 1335, 255);
    passLab->show();
    ui::Label* greeting = lLab.Load(2);
    // Changing the parent hides a widget and makes its position relative to the band, so Move and
    // show come after it.
    greeting->setParent(LogPic);
    greeting->Move(1080, 120, 4575, 735);
    greeting->setBackStyle(0);
    greeting->setWordWrap(true);
    // An ampersand in the greeting is shown as typed instead of underlining the next letter.
    greeting->setUseMnemonic(false);
    greeting->show();

    UserCombo = ui::placeControl<ui::ComboBox>(this, "UserCombo", 1920, 1080, 3615, 315);
    // A name is taken as typed: no completion from the list changes what the user wrote.
    UserCombo->setCompleter(nullptr);
    PassText = ui::placeControl<ui::TextBox>(this, "PassText", 1920, 1560, 3615, 285);
    PassText->setPasswordChar(QStringLiteral("*"));
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 3000, 2040, 1215, 375);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 4320, 2040, 1215, 375);
    CancelButt->setCancel(true);
    CancelButt->setTag(QStringLiteral("1"));

    ui::on(this, &ui::Form::Load, this, &LoginForm::Form_Load);
    ui::on(this, &ui::Form::Activate, this, &LoginForm::Form_Activate);
    ui::on(this, &ui::Form::QueryUnload, this, &LoginForm::Form_QueryUnload);
    ui::on(OkButt, &ui::Button::Click, this, &LoginForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &LoginForm::CancelButt_Click);
    ui::on(UserCombo->events(), &ui::ControlEvents::KeyPress, this, &LoginForm::UserCombo_KeyPress);
    ui::on(PassText->events(), &ui::ControlEvents::KeyPress, this, &LoginForm::PassText_KeyPress);
}

void LoginForm::Init()
{
    lLab(2)->setCaption(ParGet(gDbHead.Params, QStringLiteral("login_greeting")));
    UserCombo->Clear();
    if (ParGetNum(gDbHead.Params, QStringLiteral("login_hide_list")) == 0) {
        // Bounded by both the array and the count: 10 entries with a gUserCount of 3 give 3, and a
        // negative count gives none.
        const size_t users = std::min(gDatabase.users.size(), size_t(std::max(gUserCount, 0)));
        for (size_t i = 0; i < users; ++i)
            if (gDatabase.users[i].Active == 1)
                UserCombo->AddItem(gDatabase.users[i].Name);
    }
    PassText->setText(QString());
    CancelButt->setTag(QStringLiteral("1"));
}

void LoginForm::Form_Load()
{
    setCaption(txGetText(2547, 2));
    lLab(0)->setCaption(txGetText(2547, 0));
    lLab(1)->setCaption(txGetText(2547, 1));
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(4, 0));
}

void LoginForm::Form_Activate()
{
    suSafeSetFocus(UserCombo->Text().isEmpty() ? static_cast<QWidget*>(UserCombo) : PassText);
}

void LoginForm::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    Form_Activate();
}

// The close box counts as Cancel: the window hides and stays loaded for the next use.
void LoginForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    if (unloadMode == static_cast<int16_t>(ui::CloseReason::ControlMenu)) {
        // Refusing the unload keeps the object and its boxes for the next call; closes for other
        // reasons go through.
        cancel = 1;
        Hide();
    }
}

void LoginForm::OkButt_Click()
{
    // Cleared before Hide, because hiding ends the modal Show and neLoginDialog then reads the
    // Tag.
    CancelButt->setTag(QString());
    Hide();
}

void LoginForm::CancelButt_Click() { Hide(); }

void LoginForm::UserCombo_KeyPress(int& keyAscii)
{
    if (keyAscii == enterKey) {
        // The key is used up here so that the box does not handle Enter as well.
        keyAscii = 0;
        OkButt_Click();
    }
}

void LoginForm::PassText_KeyPress(int& keyAscii) { UserCombo_KeyPress(keyAscii); }

LoginForm* loginWindow()
{
    static QPointer<LoginForm> form;
    if (!form) {
        form = new LoginForm;
        qAddPostRoutine([] { delete form; });
    }
    return form;
}

bool neLoginDialog(QString& userName, QString& password, bool& silent)
{
    LoginForm* form = loginWindow();
    form->Init();
    form->UserCombo->setText(userName);
    form->PassText->setText(password);
    if (silent) {
        // A silent call counts as confirmed and answers the given name and password, trimmed,
        // without showing the window.
        form->CancelButt->setTag(QString());
    } else {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            form->move(screen->availableGeometry().center() - form->rect().center());
        form->Show(true);
    }
    // On cancel the caller's userName and password stay as they were.
    if (form->CancelButt->Tag() == QLatin1String("1"))
        return false;
    userName = trimBlanks(form->UserCombo->Text());
    password = trimBlanks(form->PassText->Text());
    // The hidden window keeps no password between uses.
    form->PassText->setText(QString());
    return true;
}

} // namespace korva
