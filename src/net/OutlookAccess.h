// The mail program's services the mailing and the pickers use: contacts, distribution lists and
// keeping a copy of a sent or saved message, all served by the local mail store.
#pragma once

#include <QString>
#include <QStringList>

namespace korva {

// Opens the local mail store; false after telling the user why it cannot be used.
bool mailConnectToOutlook();

// Lets the user choose contacts; always answers "" (no addresses are taken from the choice)
// and sets gOutlookContactsCancel.
QString outlookContacts(const QString& title);

// Lets the user choose a distribution list; its name, or "" when none was chosen.
QString outlookDistList(const QString& title);

// The addresses of the named distribution list, nested lists expanded, joined with ";";
// "" (after a message) when there is no list of that name.
QString outlookGetDistListContacts(const QString& listName);

// Keeps a copy of a message in the store's "Drafts". False after telling the user why (an
// attachment that cannot be read, a folder that cannot be written).
bool outlookSaveMail(const QString& to, const QString& bcc, const QString& subject,
    const QString& body, const QStringList& attachments);

// The mailing ended: the store is closed and opened again by the next call.
void outlookRelease();

} // namespace korva
