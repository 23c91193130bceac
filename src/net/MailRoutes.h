// Mailings: beginning one on the route the text output's settings choose, preparing its
// recipients, sending each message and ending it.
//
// Routes ("mail_send_via"): 0 (also absent) the user's own mail program through the desktop,
// 1 the mail program with the local mail store, 2 an SMTP server; any other value sends nothing.
// "mail_save_outlook" 1 keeps a copy of each message in the local mail store's Drafts; route 1
// keeps one either way, as whether the user sends the opened message is not known.
#pragma once

#include <QString>
#include <QStringList>

namespace korva {

struct RecordData;
struct VarStore;

// The route of the settings.
double mailRoute(const QString& settings);

// Begins a mailing. The SMTP entries are expanded for the record and the variables. With test
// true it only connects and answers whether that worked. A mailing begun on the SMTP route
// answers true even when the server cannot be reached: each message is then queued as failed.
// Only after true may messages be sent and the mailing ended.
bool ieMailBegin(QString& settings, const RecordData& record, const VarStore& vars, bool test);

// Fills the overrides "mail_s_recipients" and "mail_s_bcc" (from the contacts or a distribution
// list); false refuses the mailing.
bool mailPrepare(QString& settings);

// Sends one message on the settings' route; failures are reported, the mailing goes on. A
// mailing opens a bounded number of compose windows in the mail program; the messages past
// that are held back.
void mailSend(const QString& settings, const QString& to, const QString& toName, const QString& subject,
    const QString& body, const QStringList& attachments, const QString& from, const QString& bcc);

// Ends the mailing, telling the user how many messages were held back, if any.
void mailEnd(const QString& settings);

} // namespace korva
