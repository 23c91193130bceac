/*
 * Turns vCard text into a flat list of cards, and the name of a distribution list into a string of
 * addresses. mailStoreReadContacts gathers the cards of all files in one list, which the caller
 * then hands to the lookup and expansion functions. A list's members stay raw references until
 * distListMembers resolves them, so a member card may stand later in the file or in another one.
 * Found cards are answered as pointers into the caller's list, which must stay unchanged while
 * they are used.
 */
#include "net/MailStoreContacts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace korva {

namespace {

const QString vcardUuidPrefix = QStringLiteral("urn:uuid:");
const QString vcardMailtoPrefix = QStringLiteral("mailto:");

// One content line split into its property name (upper case, group prefix dropped) and value.
struct VCardLine {
    QString name;
    QString value;
};

// A colon inside double quotes belongs to a parameter and does not end the name. A line without
// any other colon gives an empty name, which matches none of the properties parseVCards looks for.
VCardLine splitVCardLine(const QString& line)
{
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size() && colon < 0; ++i) {
        if (line[i] == QLatin1Char('"'))
            quoted = !quoted;
        else if (line[i] == QLatin1Char(':') && !quoted)
            colon = i;
    }
    if (colon < 0)
        return {};
    QString name = line.left(colon);
    // Parameters are cut off before the group prefix, as they may hold a dot themselves:
    // "item1.EMAIL;X=a.b:v" becomes "item1.EMAIL" and then "EMAIL".
    name = name.left(name.indexOf(QLatin1Char(';')) < 0 ? name.size() : name.indexOf(QLatin1Char(';')));
    name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).toUpper();
    return { name, line.mid(colon + 1) };
}

// A text value without its escapes ("\n", "\,", "\;", "\\").
QString unescapeVCardText(const QString& value)
{
    QString text;
    // Each backslash is taken together with the character after it, so an escaped backslash
    // followed by "n" does not become a line break. A lone backslash at the end is kept.
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            text += next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar(QLatin1Char('\n')) : next;
        } else {
            text += value[i];
        }
    }
    return text;
}

// "Given Family" from the N value "Family;Given;Additional;Prefix;Suffix".
QString vcardStructuredName(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char(';'));
    return QStringList { unescapeVCardText(parts.value(1)), unescapeVCardText(parts.value(0)) }
        .filter(QRegularExpression(QStringLiteral("\\S")))
        .join(QLatin1Char(' '));
}

// Used for UID and MEMBER values alike, so that "urn:uuid:4f-1" in one and "4f-1" in the other
// compare equal.
QString vcardPlainUid(const QString& value)
{
    const QString uid = value.trimmed();
    return uid.startsWith(vcardUuidPrefix, Qt::CaseInsensitive) ? uid.mid(vcardUuidPrefix.size()) : uid;
}

const ContactItem* findCardByUid(const QList<ContactItem>& items, const QString& uid)
{
    for (const ContactItem& item : items)
        if (!item.Uid.isEmpty() && item.Uid.compare(uid, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

// Expands depth first. open holds the lower-case names of the lists being expanded, from the
// outermost down to this one: with A holding B and B holding A, the second A is found there and
// gives an empty string.
QString expandNamedList(const QList<ContactItem>& items, const QString& name,
    const std::function<void(const QString&)>& notFound, QStringList& open)
{
    const ContactItem* list = findDistList(items, name);
    if (!list) {
        notFound(name);
        return {};
    }
    const QString key = list->FullName.toLower();
    if (open.contains(key))
        return {};
    open.append(key);
    QStringList parts;
    for (const ListMember& member : distListMembers(items, *list)) {
        // A person without a usable address also takes the second way: the name is looked up as a
        // list and told to notFound when there is none.
        const QString part = member.Address.contains(QLatin1Char('@'))
            ? member.Address
            : expandNamedList(items, member.Name, notFound, open);
        if (!part.isEmpty())
            parts.append(part);
    }
    // Only lists still being expanded stay in open. A list reached through two different members
    // is therefore expanded both times, and its addresses appear twice.
    open.removeLast();
    return parts.join(QLatin1Char(';'));
}

} // namespace

QList<ContactItem> parseVCards(const QByteArray& data)
{
    QString text = QString::fromUtf8(data);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Folded lines go on after a line break and one blank or tab.
    text.replace(QLatin1String("\n "), QString());
    text.replace(QLatin1String("\n\t"), QString());

    QList<ContactItem> items;
    ContactItem card;
    bool inCard = false;
    bool group = false;
    QString structuredName;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const VCardLine content = splitVCardLine(line);
        const QString value = content.value.trimmed();
        if (content.name == QLatin1String("BEGIN") && value.compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            card = ContactItem {};
            inCard = true;
            group = false;
            structuredName.clear();
        } else if (!inCard) {
            continue;
        } else if (content.name == QLatin1String("END")) {
            // Name and kind are settled here because the properties of a card may come in any
            // order. A card without an END line is not added.
            inCard = false;
            card.kind = group ? ContactItem::Kind::DistList : ContactItem::Kind::Contact;
            if (card.FullName.isEmpty())
                card.FullName = structuredName;
            if (card.FullName.isEmpty() && !group)
                card.FullName = card.Email;
            items.append(card);
        } else if (content.name == QLatin1String("FN")) {
            card.FullName = unescapeVCardText(value);
        } else if (content.name == QLatin1String("N")) {
            structuredName = vcardStructuredName(value);
        } else if (content.name == QLatin1String("EMAIL") && card.Email.isEmpty()) {
            card.Email = unescapeVCardText(value);
        } else if (content.name == QLatin1String("UID")) {
            card.Uid = vcardPlainUid(value);
        } else if (content.name == QLatin1String("KIND") || content.name == QLatin1String("X-ADDRESSBOOKSERVER-KIND")) {
            group = value.compare(QLatin1String("group"), Qt::CaseInsensitive) == 0;
        } else if (content.name == QLatin1String("MEMBER") || content.name == QLatin1String("X-ADDRESSBOOKSERVER-MEMBER")) {
            card.MemberRefs.append(value);
        }
    }
    return items;
}

QList<ContactItem> mailStoreReadContacts(const QString& root)
{
    QStringList files { root + QStringLiteral("/contacts.vcf") };
    const QDir folder(root + QStringLiteral("/contacts"));
    for (const QString& name : folder.entryList({ QStringLiteral("*.vcf") }, QDir::Files, QDir::Name))
        files.append(folder.filePath(name));
    QList<ContactItem> items;
    for (const QString& path : files) {
        QFile file(path);
        // A file that cannot be opened, such as a missing "contacts.vcf", adds no cards and is not
        // reported.
        if (file.open(QIODevice::ReadOnly))
            items.append(parseVCards(file.readAll()));
    }
    return items;
}

const ContactItem* findDistList(const QList<ContactItem>& items, const QString& name)
{
    for (const ContactItem& item : items)
        if (item.kind == ContactItem::Kind::DistList && item.FullName.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

QList<ListMember> distListMembers(const QList<ContactItem>& items, const ContactItem& list)
{
    QList<ListMember> members;
    for (const QString& ref : list.MemberRefs) {
        if (ref.startsWith(vcardMailtoPrefix, Qt::CaseInsensitive)) {
            // The part from "?" on is cut before decoding, so an encoded question mark stays in
            // the address: "mailto:a%3Fb?subject=x" gives "a?b".
            const QString address = QUrl::fromPercentEncoding(ref.mid(vcardMailtoPrefix.size()).section(QLatin1Char('?'), 0, 0).toUtf8());
            members.append({ address, address });
        } else if (const ContactItem* card = findCardByUid(items, vcardPlainUid(ref))) {
            members.append({ card->kind == ContactItem::Kind::Contact ? card->Email : QString(), card->FullName });
        } else {
            members.append({ vcardPlainUid(ref), vcardPlainUid(ref) });
        }
    }
    return members;
}

// notFound is called without a check, so it must hold a function. An unknown name at the top is
// told to it too and answers an empty string.
QString expandDistList(const QList<ContactItem>& items, const QString& name,
    const std::function<void(const QString&)>& notFound)
{
    QStringList open;
    return expandNamedList(items, name, notFound, open);
}

} // namespace korva
