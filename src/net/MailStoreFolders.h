// The local mail store's folders: a Maildir++ tree under one root folder. The root's own maildir
// is "Inbox"; a sub-folder ".A.B" of the root is the folder B inside A. Folders are shown by
// path ("\\Inbox\Sub") and found again by their entry id, which names the folder's directory
// relative to the root and so stays the same across runs.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace korva {

struct MailFolder {
    QString FolderPath; // "\\" + the names from the top folder down, separated by "\"
    QString EntryID;    // stable: the directory relative to the root, hex-encoded
    QString Dir;        // the folder's directory ("" for a parent that only its sub-folders imply)
    QList<MailFolder> Folders; // sub-folders, by name
};

// The store's root: the program setting "mail_store" when set, else ~/Maildir when that is a
// folder, else the folder "Mail" of the per-user data folder.
QString mailStoreRoot();

// The folder tree under root: the Inbox (the root itself) first, then the other top folders
// by name. Answers false with a reason when the root is not a readable folder.
bool mailStoreReadFolders(const QString& root, QList<MailFolder>& topFolders, QString& error);

// The folder of the tree with that entry id.
std::optional<MailFolder> mailStoreFolderFromId(const QList<MailFolder>& topFolders, const QString& entryId);

// The top folder of that name under root ("Sent", "Drafts"), made as an empty maildir when
// missing. Answers its directory, or "" with a reason.
QString mailStoreEnsureFolder(const QString& root, const QString& name, QString& error);

// Makes root an empty maildir when it does not exist; false with a reason when it cannot.
bool mailStoreEnsureRoot(const QString& root, QString& error);

} // namespace korva
