// A message kept in the local mail store: built as an RFC 5322 / MIME text and put into a
// maildir atomically (written under tmp/, then renamed into cur/).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace korva {

struct MailCopy {
    QString To;   // addresses separated by ";" or ","
    QString Bcc;  // the same
    QString Subject;
    QString Body;
    QStringList Attachments; // local file paths
};

// The message text with CR LF line ends: Date, To, Bcc, Subject and Message-ID headers (line
// breaks in header values become blanks; texts beyond ASCII are encoded), the body as UTF-8 text
// and each attachment as a base64 part. Answers false with a reason when an attachment cannot
// be read.
bool buildMailMessage(const MailCopy& copy, QByteArray& message, QString& error);

// Writes the message into the maildir under a new unique name with the maildir flags given
// ("S" seen, "DS" a seen draft). Answers the file's path, or "" with a reason; a failed write
// leaves no file in the folder.
QString mailStoreDeliver(const QString& maildir, const QByteArray& message, const QString& flags, QString& error);

} // namespace korva
