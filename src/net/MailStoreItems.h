// The mails of a mail source, in their order: a folder of the local mail store, or mail files
// the user chose (".eml" one mail each, ".mbox" a mailbox of several). Mails of the store can be
// moved between its folders and lose their attachments; mails read from files are read-only.
#pragma once

#include "net/MailMessageRead.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace korva {

struct MailSource {
    QString FolderPath; // shown to the user: the store folder's path, or the files' names
    QString EntryID;    // the store folder's entry id; "" for files
    QString Dir;        // the store folder's maildir; "" for files
    QStringList Files;  // the chosen mail files when the source is not a store folder

    bool isStoreFolder() const { return Files.isEmpty(); }
};

struct MailItem {
    QString EntryID;     // the maildir file's unique name; for files the file name ("box.mbox:3")
    QString Path;        // the maildir file, or the file that holds the mail
    QByteArray Raw;      // the message as stored
    MailMessage Message;
    QDateTime Delivered; // when the mail reached the store folder; invalid for files
    bool Unread = false;
    bool InStore = false; // a maildir file of the store, not a mail read from files
};

// Reads the source's mails: a maildir's from new/ and cur/ together in delivery order (the
// order of the unique names, which begin with the delivery time), files in the order given and
// a mailbox file's mails in its order. False with a reason when a folder or file cannot be read.
bool mailSourceItems(const MailSource& source, QList<MailItem>& items, QString& error);

// Moves a mail of the store into the target folder of the store, keeping its flags and, where
// free, its name. False with a reason, and nothing moved, for a mail read from files or a file
// that cannot be moved.
bool mailMoveItem(MailItem& item, const MailSource& target, QString& error);

// Saves the mail's attachments into the folder, each under the last part of the name the sender
// gave it, made safe (no folders, control characters or "..") and unique in the folder. Answers
// the paths in attachment order; false with a reason when one cannot be written.
bool mailSaveAttachments(const MailItem& item, const QString& folder, QStringList& paths, QString& error);

// Removes every attachment from a mail of the store, rewriting its file in place (completely or
// not at all). False with a reason for a mail read from files.
bool mailRemoveAttachments(MailItem& item, QString& error);

} // namespace korva
