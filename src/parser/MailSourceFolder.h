// Which mails a mail parser or the mail intake takes: the source folder (a folder of the local
// mail store, or mail files), the mails listed by a subject mask, and the user's choice of them.
#pragma once

#include "net/MailStoreItems.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace korva {

// The message shown after a failed lookup of the source folder.
QString mailSourceNotFoundText();

struct MailSourceLookup {
    std::optional<MailSource> Source; // none after a failure
    QString Error;                    // why it failed
    bool DuringFolderLookup = false;  // the failure was finding the folder by its entry id
};

// The mail files (".eml", ".mbox") or the maildir folder the text names, one a line, when every
// line names an existing one.
std::optional<MailSource> mailSourceFiles(const QString& text);

// The mail source a folder text names: one or more lines naming existing mail files (".eml",
// ".mbox") or a maildir folder, those; a folder reference (the folder's path, CR LF, its entry
// id), the store's folder of that id; anything else, the store's Inbox. Opens the store
// (mailConnectToOutlook) unless the text names files.
MailSourceLookup mailSourceFromText(const QString& folderText);

// A store folder for moving mails into: by the second line of the reference; none (and no
// error) when the reference has fewer than two lines.
MailSourceLookup mailTargetFromReference(const QString& reference);

// Asks for the source: the store's folders and, last, an entry that picks mail files. The chosen
// folder's reference or the chosen files' paths (one a line); "" when cancelled.
QString mailSourceAsk();

// The mails listed for a choice: each listed mail's number in the folder (from 1).
struct MailListing {
    QStringList Keys;     // "ffff" + the number
    QStringList Captions; // the number, ": " and the subject
    QStringList Icons;
    QList<qsizetype> Numbers;
};

// Lists the mails whose subject matches the mask ("?" one character, "*" any run, "|" between
// alternatives; an empty mask lists every mail). With firstOnly only the first mail is listed,
// whatever its subject.
MailListing mailListItems(const QList<MailItem>& items, const QString& mask, bool firstOnly);

// Lets the user tick the mails to take (title "Select e-mails to import"); the indexes into the
// source's mails in list order, or none when cancelled.
std::optional<QList<qsizetype>> mailPickItems(MailListing& listing);

// Every listed mail, in list order.
QList<qsizetype> mailAllListed(const MailListing& listing);

} // namespace korva
