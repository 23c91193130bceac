/*
 * Keeps the mails that could not be sent in gNetState.failedMails and sends them again on request.
 * Listeners follow the list through the signals of failedMailsSignals(). mqResendEmails works
 * through chosen IDs and finds each entry anew, since positions shift when a sent mail is removed.
 * Its mails share one SMTP connection for as long as the account stays the same.
 */
#include "net/FailedMails.h"

#include "common/BeepLink.h"
#include "net/NetState.h"
#include "net/SmtpClient.h"

#include <QScopedValueRollback>

#include <optional>

namespace korva {

namespace {

bool gResendRunning = false;

// A resend's connection: the account text of the entry it was made for (none before the
// first, so an entry with an empty account still connects), and whether it is up.
struct MailResendConnection {
    std::optional<QString> account;
    bool connected = false;
};

void resendOneMail(const FailedMail& mail, MailResendConnection& connection)
{
    const int32_t id = mail.Id;
    const QString account = mail.Server + mail.Login + mail.Password;
    // Reconnects only when the account text changes from one mail to the next: accounts A, A, B, A
    // make three connections. A failed attempt is remembered too, so the following mails of that
    // account are skipped without another try.
    if (account != connection.account) {
        smtpDisConnect();
        connection.connected = smtpConnect(mail.Server, mail.Login, mail.Password, mail.NeedLogin);
        connection.account = account;
    }
    // Without a connection the mail stays in the list with its earlier error text.
    if (!connection.connected)
        return;
    const QString failure = smtpSendMail(
        mail.To, mail.ToName, mail.From, mail.Bcc, mail.Subject, mail.Body, mail.Attachments, 0);
    if (failure.isEmpty()) {
        mqRemoveFailedMail(id);
        return;
    }
    // Looked up again by ID, as the list may have changed during the send; an entry that is gone
    // gets no error.
    const int32_t index = mqFindFailedMail(id);
    if (index >= 0) {
        gNetState.failedMails[size_t(index)].Error = failure;
        Q_EMIT failedMailsSignals().errorChanged(id);
    }
}

} // namespace

FailedMailsSignals& failedMailsSignals()
{
    static FailedMailsSignals signalsObject;
    return signalsObject;
}

int32_t mqAddFailedMail(const QString& server, const QString& login, const QString& password, const QString& body,
    const QString& subject, const QString& from, const QString& to, const QString& toName, const QString& bcc,
    bool needLogin, const QStringList& attachments, const QString& error)
{
    FailedMail mail;
    // IDs count upwards from 1 and are not reused after a removal, until resetFailedMails starts
    // the count again.
    mail.Id = ++gNetState.failedMailLastId;
    mail.Server = server;
    mail.Login = login;
    mail.Password = password;
    mail.Body = body;
    mail.Subject = subject;
    mail.From = from;
    mail.To = to;
    mail.ToName = toName;
    mail.Bcc = bcc;
    mail.NeedLogin = needLogin;
    mail.Attachments = attachments;
    mail.Error = error;
    mail.FailedAt = QDateTime::currentDateTime();
    gNetState.failedMails.push_back(std::move(mail));
    Q_EMIT failedMailsSignals().added(gNetState.failedMailLastId);
    return gNetState.failedMailLastId;
}

void mqRemoveFailedMail(int32_t id)
{
    const int32_t index = mqFindFailedMail(id);
    if (index < 0)
        return;
    gNetState.failedMails.erase(gNetState.failedMails.begin() + index);
    // Sent after the erase, so listeners already find the list without the entry. An unknown ID
    // sends no signal.
    Q_EMIT failedMailsSignals().removed(id);
}

// The index holds only until the list next changes; keep the ID instead.
int32_t mqFindFailedMail(int32_t id)
{
    for (size_t i = 0; i < gNetState.failedMails.size(); ++i)
        if (gNetState.failedMails[i].Id == id)
            return int32_t(i);
    return -1;
}

bool mqResendRunning() { return gResendRunning; }

void mqResendEmails(bool all, const QSet<int32_t>& selectedIds)
{
    if (gResendRunning) {
        beepLink().beep();
        return;
    }
    {
        // The flag falls back at the end of this block, so mqResendRunning() already answers false
        // when resendRunning(false) goes out.
        const QScopedValueRollback running(gResendRunning, true);
        Q_EMIT failedMailsSignals().resendRunning(true);
        // The ids are taken first: sending removes entries and may add none (the queue flag is 0).
        QList<int32_t> taken;
        // Runs from the newest entry to the oldest. With IDs 1, 2 and 3, where 2 has no error
        // text, "all" takes 3 and 1; 2 joins them only if it is selected.
        for (auto it = gNetState.failedMails.rbegin(); it != gNetState.failedMails.rend(); ++it)
            if (selectedIds.contains(it->Id) || (all && !it->Error.isEmpty()))
                taken << it->Id;
        MailResendConnection connection;
        for (const int32_t id : taken) {
            const int32_t index = mqFindFailedMail(id);
            // Passes a copy, because a successful send erases the entry from the vector.
            if (index >= 0)
                resendOneMail(FailedMail(gNetState.failedMails[size_t(index)]), connection);
        }
        smtpDisConnect();
    }
    Q_EMIT failedMailsSignals().resendRunning(false);
}

void resetFailedMails()
{
    gNetState.failedMails.clear();
    gNetState.failedMailLastId = 0;
    gResendRunning = false;
}

} // namespace korva
