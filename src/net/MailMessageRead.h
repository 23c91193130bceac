// Reading a received mail (RFC 5322 with MIME): its header fields, its text and its attachments.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace korva {

struct MailAddress {
    QString Name;    // the display name, decoded; "" when none
    QString Address; // "" for a name without an address
};

struct MailAttachment {
    QString FileName; // as the sender named it, decoded; "" when unnamed
    QByteArray Data;  // decoded
    // Where the part sits in the message's bytes, its delimiter line included, so that it can be
    // cut out; -1 when the attachment is the message's whole body.
    qsizetype PartBegin = -1;
    qsizetype PartEnd = -1;
};

// Importance as mail programs count it.
enum class MailImportance : int { Low = 0, Normal = 1, High = 2 };

struct MailMessage {
    QString Subject;
    QList<MailAddress> From;
    QList<MailAddress> To;
    QList<MailAddress> Cc;
    QList<MailAddress> Bcc;
    QList<MailAddress> ReplyTo;
    QDateTime Date;     // the Date field; invalid when missing or unreadable
    QDateTime Received; // from the newest Received field; invalid when there is none
    MailImportance Importance = MailImportance::Normal;
    QString Status;     // the Status field of mailbox files ("RO" read and old)
    QString Body;       // the text part; an HTML-only mail as plain text
    QList<MailAttachment> Attachments;
};

// Reads the message. Never fails: what cannot be read stays empty. Lines may end in CR LF or LF.
MailMessage readMailMessage(const QByteArray& raw);

// A header value with its RFC 2047 encoded words decoded; other bytes as UTF-8, or Latin-1 where
// they are not UTF-8.
QString decodeMailHeaderText(const QByteArray& value);

// The message without the parts of the attachments at those indexes (those whose part can be
// cut out); a message whose whole body is one of them keeps its header with an empty text body.
QByteArray mailWithoutAttachments(const QByteArray& raw, const MailMessage& message, const QList<qsizetype>& indexes);

} // namespace korva
