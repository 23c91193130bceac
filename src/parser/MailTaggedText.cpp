#include "parser/MailTaggedText.h"

#include "common/DateSerial.h"
#include "common/VarFormat.h"
#include "net/MailStoreItems.h"
#include "parser/ParserSource.h"

#include <QDate>

namespace korva {

namespace {

enum MailField : qsizetype {
    Subject, FromName, To, Bcc, Cc, Size, CreationTime, EntryId, Importance, ReceivedTime, Recipients,
    ReplyRecipients, Unread, Attachments, Body, FieldCount
};

const QString crlf = QStringLiteral("\r\n");

// Display names as mail programs list them, separated by "; "; the address where a mailbox has
// no name.
QString namesText(const QList<MailAddress>& list)
{
    QStringList names;
    for (const MailAddress& a : list)
        names.append(a.Name.isEmpty() ? a.Address : a.Name);
    return names.join(QLatin1String("; "));
}

QString addressesText(const QList<MailAddress>& list)
{
    QStringList addresses;
    for (const MailAddress& a : list)
        if (!a.Address.isEmpty())
            addresses.append(a.Address);
    return addresses.join(QLatin1String("; "));
}

// Date and time in the regional form, as the platform writes a date value as text.
QString dateTimeText(const QDateTime& when)
{
    if (!when.isValid())
        return {};
    const QDateTime local = when.toLocalTime();
    const int64_t day = QDate(1899, 12, 30).daysTo(local.date());
    return varFormatDate(makeDateSerial(day, local.time().msecsSinceStartOfDay() / 1000), QStringLiteral("General Date"));
}

} // namespace

const QStringList& mailFieldNames()
{
    static const QStringList names { QStringLiteral("subject"), QStringLiteral("from_name"), QStringLiteral("to"),
        QStringLiteral("bcc"), QStringLiteral("cc"), QStringLiteral("size"), QStringLiteral("creation_time"),
        QStringLiteral("entry_id"), QStringLiteral("importance"), QStringLiteral("received_time"),
        QStringLiteral("recipients"), QStringLiteral("reply_recipients"), QStringLiteral("unread"),
        QStringLiteral("attachments"), QStringLiteral("body") };
    Q_ASSERT(names.size() == FieldCount);
    return names;
}

QString mailFieldMarker(qsizetype index, MailMarkers markers)
{
    return QLatin1Char('#') + mailFieldNames().value(index).toUpper()
        + (markers == MailMarkers::Current ? QStringLiteral(": ") : QStringLiteral("#"));
}

QString mailTaggedText(const MailItem& item, MailMarkers markers)
{
    const MailMessage& m = item.Message;
    // The time the mail arrived: the newest Received field, else the time it reached the store
    // folder, else its Date; it was created when its Date says, else when it arrived.
    QDateTime received = m.Received.isValid() ? m.Received : item.Delivered;
    if (!received.isValid())
        received = m.Date;
    const QDateTime created = m.Date.isValid() ? m.Date : received;
    QList<MailAddress> everyone = m.To + m.Cc + m.Bcc;

    QString values[FieldCount];
    values[Subject] = m.Subject;
    values[FromName] = namesText(m.From);
    values[To] = namesText(m.To);
    values[Bcc] = namesText(m.Bcc);
    values[Cc] = namesText(m.Cc);
    values[Size] = QString::number(item.Raw.size());
    values[CreationTime] = dateTimeText(created);
    values[EntryId] = item.EntryID;
    values[Importance] = QString::number(int(m.Importance));
    values[ReceivedTime] = dateTimeText(received);
    values[Recipients] = addressesText(everyone);
    values[ReplyRecipients] = addressesText(m.ReplyTo);
    values[Unread] = item.Unread ? QStringLiteral("True") : QStringLiteral("False");
    values[Attachments] = QString::number(m.Attachments.size());

    QString text;
    for (qsizetype i = 0; i < Body; ++i) {
        if ((i == Recipients || i == ReplyRecipients) && values[i].isEmpty())
            continue;
        // A value never runs onto the next line, where it would be taken for another marker.
        QString value = values[i];
        value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        text += mailFieldMarker(i, markers) + value + crlf;
    }
    return text + mailFieldMarker(Body, markers) + crlf + ieNormalizeLineBreaks(m.Body);
}

} // namespace korva
