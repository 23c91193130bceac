// The header fields of an outgoing mail, built safely from texts that come from records: every
// address checked, line breaks refused, texts beyond ASCII written as RFC 2047 encoded words.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace korva {

struct MailAddress {
    QString name;     // display name, may be empty
    QByteArray address; // "local@domain", the domain in its ASCII (ACE) form
};

struct MailAddressList {
    QList<MailAddress> addresses;
    QString error; // empty when every entry was a valid address
};

// Reads a list of addresses separated by ";": each entry "local@domain", "<local@domain>" or
// "Display Name <local@domain>" (the name may be in double quotes). Empty entries are skipped.
MailAddressList parseMailAddresses(const QString& text);

// An address of ASCII letters, digits and the usual signs before one "@", a domain of labels
// after it (a domain beyond ASCII is turned into its ACE form). Answers the address as sent, or
// an empty array when the text is no usable address.
QByteArray checkedMailAddress(const QString& text);

// "" when the value may go into a header field; else the reason it may not (a line break or
// another control character).
QString headerValueProblem(const QString& value);

// The text as an unstructured header value: as it is when it is printable ASCII of a sensible
// length, else as UTF-8 "B" encoded words, folded onto continuation lines.
QByteArray encodeHeaderText(const QString& text);

// The mailbox as it is written in a header field: the address alone, or the display name (quoted
// or encoded) followed by the address in angle brackets.
QByteArray formatMailbox(const MailAddress& mailbox);

// A message's envelope and header lines (without line ends): the sender, every recipient of
// the envelope (the visible ones, then the blind copies) and the header fields Date, From, To,
// Reply-To (the sender), Subject and Message-ID. The blind copies never appear in the fields.
// The recipient display names are matched by position to addresses that carry no name.
struct OutgoingMail {
    QByteArray sender;
    QList<QByteArray> recipients;
    QList<QByteArray> headerLines;
    QString error; // why the message cannot go out; empty when it can
};
OutgoingMail prepareOutgoingMail(const QString& from, const QString& to, const QString& toNames,
    const QString& bcc, const QString& subject);

} // namespace korva
