/*
 * Carries a mailing over one of three routes: the user's mail program, the mail store, or an SMTP
 * server. ieMailBegin opens the route and lets mailPrepare write the chosen recipients into the
 * settings; mailSend then reads them for each message, so it needs the same settings, and mailEnd
 * reports and closes. The count of compose windows is shared between these calls and starts anew
 * with each mailing.
 */
#include "net/MailRoutes.h"

#include "actions/TextFormulaVars.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/LogLink.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "net/MailDesktop.h"
#include "net/NetState.h"
#include "net/NetWindowsLink.h"
#include "net/OutlookAccess.h"
#include "net/SettingSecrets.h"
#include "net/SmtpClient.h"

namespace korva {

namespace {

// These are the values of the mail_send_via setting; they are doubles because mathSafeVal answers
// one.
constexpr double mailDesktopRoute = 0;
constexpr double mailStoreRoute = 1;
constexpr double mailSmtpRoute = 2;

// A mailing through the mail program opens a compose window for each message; past this many
// the messages are not handed over, so that a mailing of many records does not flood the desktop.
constexpr int desktopComposeLimit = 10;

// The messages of the running mailing that went to a compose window and those held back.
struct DesktopTally {
    int offered = 0;
    int withheld = 0;
};

// Set back both when a mailing begins and when it ends, so that one mailing's windows do not use
// up the limit of the next.
DesktopTally gDesktopTally;

bool mailSettingIsOne(const QString& settings, const QString& key)
{
    return mathSafeVal(ParGet(settings, key), true) == 1;
}

void reportMailSendFailure(const QString& description)
{
    suMsgBox(description, MsgBoxInformation);
}

} // namespace

double mailRoute(const QString& settings)
{
    return mathSafeVal(ParGet(settings, QStringLiteral("mail_send_via")), true);
}

// Answers whether the mailing may go on. A test only tries the connection: it asks for no
// recipients and leaves the tally alone.
bool ieMailBegin(QString& settings, const RecordData& record, const VarStore& vars, bool test)
{
    const double route = mailRoute(settings);
    if (netWindowsLink().mailFtpSwitchedOff()) {
        logLink().eventLogged(QStringLiteral("Mailing is off. Cancel"), QStringLiteral("debug"));
        return false;
    }
    bool result = true;
    if (route == mailStoreRoute) {
        result = mailConnectToOutlook();
    } else if (route == mailSmtpRoute) {
        const auto expanded = [&](const char* key) {
            return ieExpandTextFormula(ParGet(settings, QLatin1String(key)), record, vars);
        };
        // Expanded first, because the login also fills the text handed to settingSecret below.
        const QString login = expanded("smtp_login");
        const QString password = ieExpandTextFormula(settingSecret(settings, QStringLiteral("smtp_password"),
                                                         glFillPlaceholder(txGetText(6622, 0), login)),
            record, vars);
        const bool connected = smtpConnect(expanded("smtp_server"), login, password,
            mathSafeVal(expanded("smtp_need_login"), true) == 1);
        // A mailing goes on without a connection: its messages wait in the failed-mail queue.
        if (test)
            result = connected;
    }
    // The recipients are asked for only once the route is open, so that the user does not choose
    // them in vain.
    if (!test && result) {
        gDesktopTally = {};
        result = mailPrepare(settings);
    }
    if (!result)
        txLogEvent(QStringLiteral("Connecting to mail service - failed"), QStringLiteral("error"));
    return result;
}

// Clears the choices of an earlier mailing, then fills them in again as the settings ask. Answers
// false when the user cancels a choice or the distribution list gives no address, which stops the
// mailing.
bool mailPrepare(QString& settings)
{
    ParSet(settings, QStringLiteral("mail_s_recipients"), QString());
    ParSet(settings, QStringLiteral("mail_s_bcc"), QString());
    if (mathSafeVal(ParGet(settings, QStringLiteral("mail_recipient_list")), true) != 0) {
        ParSet(settings, QStringLiteral("mail_s_recipients"), outlookContacts(txGetText(1764, 0)));
        if (gNetState.outlookContactsCancel)
            return false;
    }
    // 1 lets the user pick the blind copies, 2 takes them from the named distribution list; other
    // values leave them empty, so mailSend uses the ones it is given.
    const double bccSource = mathSafeVal(ParGet(settings, QStringLiteral("mail_bcc_list")), true);
    if (bccSource == 1) {
        ParSet(settings, QStringLiteral("mail_s_bcc"), outlookContacts(txGetText(1764, 1)));
        return !gNetState.outlookContactsCancel;
    }
    if (bccSource == 2) {
        const QString addresses
            = outlookGetDistListContacts(ParGet(settings, QStringLiteral("mail_bcc_distr_list")));
        if (addresses.isEmpty())
            return false;
        ParSet(settings, QStringLiteral("mail_s_bcc"), addresses);
    }
    return true;
}

void mailSend(const QString& settings, const QString& to, const QString& toName, const QString& subject,
    const QString& body, const QStringList& attachments, const QString& from, const QString& bcc)
{
    // Addresses chosen for the whole mailing replace those of the single message.
    const QString recipientsOverride = ParGet(settings, QStringLiteral("mail_s_recipients"));
    const QString bccOverride = ParGet(settings, QStringLiteral("mail_s_bcc"));
    const QString recipients = recipientsOverride.isEmpty() ? to : recipientsOverride;
    const QString blindCopies = bccOverride.isEmpty() ? bcc : bccOverride;
    const double route = mailRoute(settings);
    const bool keepCopy = mailSettingIsOne(settings, QStringLiteral("mail_save_outlook"));

    // The store's route opens a window too, unless a copy is kept; then the message goes straight
    // to the store.
    const bool composes = route == mailDesktopRoute || (route == mailStoreRoute && !keepCopy);
    // With 25 messages the first 10 are offered and 15 withheld. A withheld message is not saved
    // to the store either.
    if (composes && gDesktopTally.offered >= desktopComposeLimit) {
        ++gDesktopTally.withheld;
        return;
    }
    if (route == mailDesktopRoute) {
        // The user's mail program takes recipients, subject, body and files; it sends as its user.
        ++gDesktopTally.offered;
        const QString failure = mailOpenInDesktop({ recipients, QString(), subject, body, attachments });
        if (!failure.isEmpty()) {
            reportMailSendFailure(failure);
            return;
        }
    } else if (route == mailSmtpRoute) {
        // A failure is only logged, without a message box, so a long mailing is not halted at each
        // one; a copy is still saved when the setting asks for it.
        const QString failure = smtpSendMail(recipients, toName, from, blindCopies, subject, body, attachments, 1);
        if (!failure.isEmpty())
            txLogEvent(QStringLiteral("SMTP Error: ") + failure, QStringLiteral("error"));
    }
    // From here on the message goes into the store: always on the store's own route, on the others
    // only as a kept copy.
    if (route != mailStoreRoute && !keepCopy)
        return;
    if (!mailConnectToOutlook())
        return;
    // On the store's route without a kept copy the mail program opens the message for the user
    // to send; whether it is sent is the user's choice, so the store keeps it as a draft either way.
    if (route == mailStoreRoute && !keepCopy) {
        ++gDesktopTally.offered;
        const QString failure = mailOpenInDesktop({ recipients, blindCopies, subject, body, attachments });
        if (!failure.isEmpty()) {
            reportMailSendFailure(failure);
            return;
        }
    }
    outlookSaveMail(recipients, blindCopies, subject, body, attachments);
}

// Call it once after the last mailSend; the withheld messages are reported here together instead
// of one by one.
void mailEnd(const QString& settings)
{
    if (gDesktopTally.withheld > 0) {
        const QString text = QStringLiteral("%1 of the mailing's %2 messages were not sent: the mail program opens "
                                            "at most %3 messages of a mailing. Send larger mailings through an "
                                            "SMTP server.")
                                 .arg(gDesktopTally.withheld)
                                 .arg(gDesktopTally.offered + gDesktopTally.withheld)
                                 .arg(desktopComposeLimit);
        txLogEvent(text, QStringLiteral("warning"));
        suMsgBox(text, MsgBoxInformation);
    }
    gDesktopTally = {};
    // Released on every route, since a kept copy connects to Outlook on the other routes as well.
    outlookRelease();
    if (mailRoute(settings) == mailSmtpRoute)
        smtpDisConnect();
}

} // namespace korva
