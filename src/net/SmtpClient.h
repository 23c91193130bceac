// The SMTP route's client: one connection to a mail server at a time (libcurl), messages sent
// over it, failed ones put into the failed-mail queue.
//
// A server is "host", "host:port" or "smtp://host:port" / "smtps://host:port"; port 465 and the
// "smtps" scheme take TLS from the start, every other port takes STARTTLS when the server offers
// it. A login is never sent in the clear to a server off this machine: with the need-login switch
// the link must be encrypted unless the server is on the loopback address. Certificates are
// checked. The password is never written to the log.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

// The account of the current connection (what the queue keeps with a failed message).
struct SmtpAccount {
    QString server;
    QString login;
    QString password;
    bool needLogin = false;
};

// Connects (replacing any earlier connection): reaches the server, logs in when asked and
// checks that it answers. True when connected; else the failure is in poSendMailErrorSS.
bool smtpConnect(const QString& server, const QString& login, const QString& password, bool needLogin);

// Sends one message over the connection: recipients separated by ";" (display names likewise,
// matched by position), blind copies separated by ";" or ",", attachments as local paths. Answers
// the failure text, empty when the message went out. With queueFlag above 0 a failed message is
// put into the failed-mail queue with the connection's account.
QString smtpSendMail(const QString& to, const QString& toName, const QString& from, const QString& bcc,
    const QString& subject, const QString& body, const QStringList& attachments, int16_t queueFlag);

// Closes the connection when connected.
void smtpDisConnect();

// The account given to the last connection.
const SmtpAccount& smtpCurrentAccount();

// The events of the client: a failure (kept in poSendMailErrorSS and logged as an error) and a
// status line (logged quietly with the kind "smtp").
void poSendMail_SendFailed(const QString& explanation);
void poSendMail_Status(const QString& status);

// Drops the connection and the account (tests, shutdown).
void resetSmtpClient();

} // namespace korva
