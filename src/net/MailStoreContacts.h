// The local mail store's address book: persons and distribution lists read from vCard files
// (versions 3 and 4) in the store's root, and the expansion of a list into addresses.
//
// Files: "contacts.vcf" in the root, then every "*.vcf" of the root's "contacts" folder by name.
// A person is a card with FN (or N) and EMAIL. A list is a card with KIND:group or
// X-ADDRESSBOOKSERVER-KIND:group; its MEMBER (or X-ADDRESSBOOKSERVER-MEMBER) lines name a
// "mailto:" address or another card by its UID ("urn:uuid:..." or the plain UID).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace korva {

struct ContactItem {
    enum class Kind { Contact, DistList };
    Kind kind = Kind::Contact;
    QString Uid;
    QString FullName;        // a person's name; a list's name (its DLName)
    QString Email;           // a person's first address
    QStringList MemberRefs;  // a list's MEMBER values in order
};

// A member of a list as the mail program gives it: an address (a list member has none) and a name.
struct ListMember {
    QString Address;
    QString Name;
};

// The cards of one vCard file, in file order; cards of any other kind are left out.
QList<ContactItem> parseVCards(const QByteArray& data);

// The cards of the store's contacts files under root, in file order.
QList<ContactItem> mailStoreReadContacts(const QString& root);

// The first list whose name equals the name, ignoring case; null when none.
const ContactItem* findDistList(const QList<ContactItem>& items, const QString& name);

// A list's members in order: a "mailto:" member is that address; a member naming a card is the
// person's address and name, or a list with its name and no address; an unknown reference
// keeps the reference as its address and its name.
QList<ListMember> distListMembers(const QList<ContactItem>& items, const ContactItem& list);

// The addresses of the named list joined with ";" in member order: a member whose address holds
// "@" gives that address, any other member the expansion of the list its name names. notFound
// is told each name that names no list. A list met again inside its own expansion adds
// nothing, so a list that contains itself ends.
QString expandDistList(const QList<ContactItem>& items, const QString& name,
    const std::function<void(const QString&)>& notFound);

} // namespace korva
