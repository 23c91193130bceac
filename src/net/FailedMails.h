// The failed-mail queue: messages the SMTP route could not send, kept for the run of the program
// (never saved) with everything needed to send them again, and the resending of them.
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korva {

struct FailedMail {
    int32_t Id = 0;
    QString Server;
    QString Login;
    QString Password;
    QString Body;
    QString Subject;
    QString From;
    QString To;
    QString ToName;
    QString Bcc; // separated by ";"
    bool NeedLogin = false;
    QStringList Attachments;
    QString Error; // failure text of the last attempt
    QDateTime FailedAt;
};

// Tells views of the queue what changed; one object for the program.
class FailedMailsSignals : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void added(int32_t id);
    void removed(int32_t id);
    void errorChanged(int32_t id);
    // A resend began (true) or ended (false).
    void resendRunning(bool running);
};
FailedMailsSignals& failedMailsSignals();

// Appends a message with a new id; answers the id.
int32_t mqAddFailedMail(const QString& server, const QString& login, const QString& password, const QString& body,
    const QString& subject, const QString& from, const QString& to, const QString& toName, const QString& bcc,
    bool needLogin, const QStringList& attachments, const QString& error);
// Removes the entry with the id; nothing when there is none.
void mqRemoveFailedMail(int32_t id);
// The entry's index in gFailedMails; -1 when absent.
int32_t mqFindFailedMail(int32_t id);

// True while a resend runs.
bool mqResendRunning();

// Resends, from the last entry to the first, every entry when all is true, else the entries of
// the selected ids. Entries of one server and account that follow each other share one
// connection. A message that goes out leaves the queue; one that fails again keeps the new
// failure text. While a resend runs a second one beeps and does nothing.
void mqResendEmails(bool all, const QSet<int32_t>& selectedIds = {});

// Empties the queue and starts the ids again (tests, a new run).
void resetFailedMails();

} // namespace korva
