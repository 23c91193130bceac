// The mail pages of a text-output template: the route, the SMTP account and its connection test
// ("to_mail"), recipients, blind copies and the stored copy ("to_maila").
#include "options/TextOutputPages.h"

#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogPanels.h"
#include "net/MailRoutes.h"
#include "net/NetState.h"
#include "net/OutlookAccess.h"
#include "net/SettingSecrets.h"
#include "net/SmtpClient.h"
#include "options/OptionsForm.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"
#include "store/Database.h"
#include "store/RecordData.h"

#include <QScopedValueRollback>
#include <QStringList>

#include <optional>

namespace korva {

namespace {

// The pages' layout, in twips of their panels.
constexpr double mailLeft = 120;
constexpr double mailOptionLeft = 240;
constexpr double mailWidth = 6240;
constexpr double mailHeadHeight = 300;
constexpr double mailRowHeight = 315;
constexpr double optionHeight = 285;
constexpr double accountTop = 1080; // the SMTP account panel on toMailFrame
constexpr double accountHeight = 1920;
constexpr double accountLabelWidth = 1500;
constexpr double accountValueLeft = 1680;
constexpr int16_t mailChoices = 3; // routes and blind-copy sources: 0 to 2
constexpr int16_t smtpRoute = 2;
constexpr int16_t typedBlindCopies = 0;
constexpr int16_t distListBlindCopies = 2;
constexpr int16_t passwordBox = 2; // of the SMTP boxes

const QString routeKey = QStringLiteral("mail_send_via");
const QString blindCopySourceKey = QStringLiteral("mail_bcc_list");
const QString distListKey = QStringLiteral("mail_bcc_distr_list");
const QString needLoginKey = QStringLiteral("smtp_need_login");

// The keys of the SMTP boxes, by index.
const QString& smtpKey(int16_t index)
{
    static const QString keys[] = { QStringLiteral("smtp_server"), QStringLiteral("smtp_login"),
        QStringLiteral("smtp_password"), QStringLiteral("smtp_from") };
    return keys[index];
}

// The keys of the check boxes that write one, by index; "" for the others.
QString mailCheckKey(int16_t index)
{
    if (index == 0)
        return QStringLiteral("mail_recipient_list");
    if (index == 2)
        return QStringLiteral("mail_save_outlook");
    return {};
}

// The option a stored choice selects: absent or empty is 0 (as the mailing reads it); a number
// other than 0, 1 or 2 names no option and gives nothing.
std::optional<int16_t> storedChoice(const QString& settings, const QString& key)
{
    const double number = mathSafeVal(ParGet(settings, key), true);
    if (number == 0 || number == 1 || number == 2)
        return int16_t(number);
    return std::nullopt;
}

void selectChoice(ui::ControlArray<ui::OptionButton>& options, std::optional<int16_t> choice)
{
    if (choice) {
        options(*choice)->setValue(true);
        return;
    }
    for (ui::OptionButton* option : options.members())
        option->setValue(false);
}

// A section header strip (or a panel headed by one) on the panel at the given top.
ui::PictureBox* placeHeader(
    ui::ControlArray<ui::PictureBox>& headers, int16_t index, QWidget* panel, double top, double height)
{
    ui::PictureBox* header = ui::placeMember(headers, index, panel, 60, top, mailWidth, height);
    header->setBorderStyle(0);
    return header;
}

} // namespace

MailPages::MailPages(OptionsForm& form)
    : QObject(&form)
    , toMailTypeOpt(form.toMailFrame, QStringLiteral("toMailTypeOpt"))
    , toMailSepPic(form.toMailAdvFrame, QStringLiteral("toMailSepPic"))
    , toMailLab(form.toMailFrame, QStringLiteral("toMailLab"), 1)
    , toSMTP_Text(form.toMailFrame, QStringLiteral("toSMTP_Text"))
    , toMailCheck(form.toMailAdvFrame, QStringLiteral("toMailCheck"))
    , BCCOption(form.toMailAdvFrame, QStringLiteral("BCCOption"))
    , m_form(form)
{
    setObjectName(QStringLiteral("MailPages"));

    // "to_mail": the routes, then the account panel with its header at the top.
    for (int16_t i = 0; i < mailChoices; ++i)
        ui::placeMember(toMailTypeOpt, i, form.toMailFrame, mailLeft, 120 + i * 300.0, 6000, optionHeight);
    ui::PictureBox* account = placeHeader(toMailSepPic, 1, form.toMailFrame, accountTop, accountHeight);
    const auto placeAccountRow
        = [&](int16_t label, int16_t box, double left, double labelWidth, double top, double width) {
              ui::placeMember(toMailLab, label, account, left, top + 45, labelWidth, 255)->setBackStyle(0);
              ui::placeMember(toSMTP_Text, box, account, left + labelWidth + 60, top, width, mailRowHeight);
          };
    placeAccountRow(1, 0, mailLeft, accountLabelWidth, 390, 4440);
    placeAccountRow(4, 3, mailLeft, accountLabelWidth, 780, 4440);
    placeAccountRow(2, 1, mailLeft, accountLabelWidth, 1170, 1500);
    placeAccountRow(3, 2, 3300, 1200, 1170, 1620);
    toSMTP_Text(2)->setPasswordChar(QStringLiteral("*"));
    toSMTPACheck
        = ui::placeControl<ui::CheckBox>(account, "toSMTPACheck", mailLeft, 1560, 3900, mailRowHeight);
    toSMTPACheck->show();
    toSMTPTest
        = ui::placeControl<ui::Button>(account, "toSMTPTest", accountValueLeft + 2505, 1500, 1935, 375);
    toSMTPTest->show();
    PleaseWaitFrame = ui::placeControl<ui::Frame>(account, "PleaseWaitFrame", 60, 330, mailWidth - 120, 1530);
    PleaseWaitFrame->setAutoFillBackground(true); // it hides the fields it stands in front of
    PleaseWaitLab
        = ui::placeControl<ui::Label>(PleaseWaitFrame, "PleaseWaitLab", 120, 600, mailWidth - 360, 300);
    PleaseWaitLab->setAlignment(2);
    PleaseWaitLab->setBackStyle(0);
    PleaseWaitLab->show();
    PleaseWaitFrame->hide();

    // "to_maila": three sections, each a header strip and its choices.
    placeHeader(toMailSepPic, 0, form.toMailAdvFrame, 60, mailHeadHeight);
    ui::placeMember(toMailCheck, 0, form.toMailAdvFrame, mailOptionLeft, 420, 5900, optionHeight);
    placeHeader(toMailSepPic, 2, form.toMailAdvFrame, 840, mailHeadHeight);
    ui::placeMember(BCCOption, 0, form.toMailAdvFrame, mailOptionLeft, 1215, 2200, optionHeight);
    toMailBCCText = ui::placeControl<ui::TextBox>(
        form.toMailAdvFrame, "toMailBCCText", 2520, 1200, 3720, mailRowHeight);
    toMailBCCText->show();
    for (int16_t i = 1; i < mailChoices; ++i)
        ui::placeMember(
            BCCOption, i, form.toMailAdvFrame, mailOptionLeft, 1215 + i * 330.0, 5900, optionHeight);
    placeHeader(toMailSepPic, 3, form.toMailAdvFrame, 2280, mailHeadHeight);
    ui::placeMember(toMailCheck, 2, form.toMailAdvFrame, mailOptionLeft, 2640, 5900, optionHeight);

    toMailTypeOpt.on(&ui::OptionButton::Click, this, &MailPages::toMailTypeOpt_Click);
    toSMTP_Text.on(&ui::TextBox::Change, this, &MailPages::toSMTP_Text_Change);
    ui::on(toSMTPACheck, &ui::CheckBox::Click, this, &MailPages::toSMTPACheck_Click);
    ui::on(toSMTPTest, &ui::Button::Click, this, &MailPages::toSMTPTest_Click);
    toMailCheck.on(&ui::CheckBox::Click, this, &MailPages::toMailCheck_Click);
    BCCOption.on(&ui::OptionButton::Click, this, &MailPages::BCCOption_Click);
    ui::on(toMailBCCText, &ui::TextBox::Change, this, &MailPages::toMailBCCText_Change);
}

void MailPages::setup()
{
    m_form.MainTab->AddTab(txGetText(1761, 0), QStringLiteral("to_mail"));
    m_form.MainTab->AddTab(txGetText(1761, 1), QStringLiteral("to_maila"));
    for (int16_t i = 0; i < mailChoices; ++i)
        glSetCaptionOnPanel(*toMailTypeOpt(i), txGetText(1762, i));
    const auto header = [](ui::PictureBox& strip, int16_t group, int16_t item) {
        SetSeparator(strip, txGetText(group, item), false, false, false, QStringLiteral("arsel"), -1);
    };
    header(*toMailSepPic(0), 1763, 0);
    header(*toMailSepPic(1), 1765, 0);
    header(*toMailSepPic(2), 1766, 0);
    header(*toMailSepPic(3), 1766, 1);
    for (int16_t label = 1; label <= 4; ++label)
        toMailLab(label)->setCaption(txGetText(1765, label == 4 ? 5 : label));
    glSetCaptionOnPanel(*toSMTPACheck, txGetText(1765, 4));
    glSetCaptionOnPanel(*toSMTPTest, txGetText(1765, 6));

    // The account is shown as stored: its formulas are expanded only when the mail goes out.
    const QString settings = gEditTextOutput.Settings;
    toSMTPACheck->setValue(editTextOutputCheck(needLoginKey));
    for (int16_t i = 0; i < 4; ++i)
        toSMTP_Text(i)->setText(i == passwordBox ? keptSettingSecret(settings, smtpKey(i)) : ParGet(settings, smtpKey(i)));
    glSetCaptionOnPanel(*toMailCheck(0), txGetText(1763, 1));
    glSetCaptionOnPanel(*toMailCheck(2), txGetText(1763, 4));
    glSetCaptionOnPanel(*BCCOption(0), txGetText(1763, 3));
    glSetCaptionOnPanel(*BCCOption(1), txGetText(1763, 2));

    // A number the page has no option for is kept as stored until the user chooses one.
    QStringList damaged;
    const std::optional<int16_t> route = storedChoice(settings, routeKey);
    selectChoice(toMailTypeOpt, route);
    if (route)
        toMailTypeOpt_Click(*route);
    else
        toMailSepPic(1)->hide();
    toMailCheck(0)->setValue(editTextOutputCheck(mailCheckKey(0)));
    const std::optional<int16_t> blindCopies = storedChoice(settings, blindCopySourceKey);
    selectChoice(BCCOption, blindCopies);
    if (blindCopies) {
        BCCOption_Click(*blindCopies);
    } else {
        toMailBCCText->setEnabled(false);
        captionDistListOption(-1);
    }
    toMailCheck(2)->setValue(editTextOutputCheck(mailCheckKey(2)));
    toMailBCCText->setText(ParGet(gEditTextOutput.Settings, QStringLiteral("mail_bcc")));

    for (const QString& key : { routeKey, blindCopySourceKey })
        if (!storedChoice(settings, key))
            damaged << QStringLiteral("%1 = %2").arg(key, ParGet(settings, key));
    if (!damaged.isEmpty())
        suMsgBox(glFillPlaceholder(txGetText(1761, 2), damaged.join(QStringLiteral("\r\n"))),
            MsgBoxOkOnly | MsgBoxExclamation);
}

void MailPages::toMailTypeOpt_Click(int16_t index)
{
    toMailSepPic(1)->setVisible(index == smtpRoute);
    ParSet(gEditTextOutput.Settings, routeKey, QString::number(index));
}

void MailPages::toSMTP_Text_Change(int16_t index)
{
    ParSet(gEditTextOutput.Settings, smtpKey(index), toSMTP_Text(index)->Text());
}

void MailPages::toSMTPACheck_Click()
{
    writeEditTextOutputCheck(needLoginKey, *toSMTPACheck);
}

void MailPages::toMailCheck_Click(int16_t index)
{
    const QString key = mailCheckKey(index);
    if (!key.isEmpty())
        writeEditTextOutputCheck(key, *toMailCheck(index));
}

void MailPages::toMailBCCText_Change()
{
    ParSet(gEditTextOutput.Settings, QStringLiteral("mail_bcc"), toMailBCCText->Text());
}

// Asks for a distribution list only when the user chooses the option, never while the page loads;
// no list chosen falls back to the typed addresses.
void MailPages::BCCOption_Click(int16_t index)
{
    if (index == distListBlindCopies && !m_form.initBusy()) {
        const QString list = outlookDistList(txGetText(1768, 2));
        ParSet(gEditTextOutput.Settings, distListKey, list);
        if (list.isEmpty()) {
            BCCOption(typedBlindCopies)->setValue(true);
            return;
        }
    }
    ParSet(gEditTextOutput.Settings, blindCopySourceKey, QString::number(index));
    toMailBCCText->setEnabled(index == typedBlindCopies);
    captionDistListOption(index);
}

void MailPages::captionDistListOption(int16_t index)
{
    const QString list = ParGet(gEditTextOutput.Settings, distListKey);
    const QString suffix = index == distListBlindCopies && !list.isEmpty() ? QStringLiteral(": ") + list
                                                                           : QStringLiteral("...");
    glSetCaptionOnPanel(*BCCOption(distListBlindCopies), txGetText(1763, 5) + suffix);
}

// Connects with the account as it would be used for the current record and disconnects again;
// the dialog is disabled meanwhile, as the connection holds the program until it ends.
void MailPages::toSMTPTest_Click()
{
    const QString waiting = txGetText(1767, 2);
    suShowProgress(50, waiting, true);
    PleaseWaitLab->setCaption(waiting);
    PleaseWaitFrame->show();
    PleaseWaitFrame->raise();
    m_form.setEnabled(false);
    PleaseWaitFrame->repaint();

    QString settings = gEditTextOutput.Settings;
    gNetState.poSendMailErrorSS.clear(); // a test refused before connecting leaves no reason of its own
    const bool connected = ieMailBegin(settings, gDatabase.curRecord, VarStore {}, true);
    const QString failure = gNetState.poSendMailErrorSS;
    if (connected)
        mailEnd(settings);

    m_form.setEnabled(true);
    PleaseWaitFrame->hide();
    suShowProgress(200, QString());
    if (connected)
        suMsgBox(txGetText(1767, 0), MsgBoxOkOnly | MsgBoxInformation);
    else
        suMsgBox(
            failure.isEmpty() ? txGetText(1767, 1) : txGetText(1767, 1) + QStringLiteral("\n\n") + failure,
            MsgBoxOkOnly | MsgBoxInformation);
}

} // namespace korva
