/*
 * Serves contacts, distribution lists and draft copies from the local mail store. Each service
 * connects first; the first success keeps the store's root in gOpenStoreRoot, which later calls
 * use until outlookRelease clears it. The two pickers fill matching lists of keys, captions and
 * icons and hand them to the window layer's list picker. Failures are shown to the user here, so a
 * caller sees only an empty text or false.
 */
#include "net/OutlookAccess.h"

#include "actions/PickerCancelMark.h"
#include "base/AskUserLink.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ListArrays.h"
#include "common/TextHelpers.h"
#include "net/MailStoreContacts.h"
#include "net/MailStoreFolders.h"
#include "net/MailStoreMessage.h"
#include "net/NetState.h"
#include "store/KeyNumber.h"

#include <algorithm>
#include <optional>

namespace korva {

namespace {

// The open store's root, from the first successful connection until the mailing ends.
std::optional<QString> gOpenStoreRoot;

const QString accessKeyPrefix = QStringLiteral("ffff");
const QString contactListIcon = QStringLiteral("dbnext");
const QChar contactCheckMark(8);

QString contactCaption(const ContactItem& item)
{
    // A name equal to the address is shown once; otherwise name N and address E give "N <E>".
    if (item.Email.isEmpty() || item.FullName == item.Email)
        return item.FullName;
    return QStringLiteral("%1 <%2>").arg(item.FullName, item.Email);
}

} // namespace

bool mailConnectToOutlook()
{
    if (gOpenStoreRoot)
        return true;
    const QString root = mailStoreRoot();
    QString error;
    // Reading the folders only proves that the store is usable; the list itself is dropped.
    QList<MailFolder> folders;
    // A store that cannot be opened is not kept: the next call tries again.
    if (!mailStoreEnsureRoot(root, error) || !mailStoreReadFolders(root, folders, error)) {
        suMsgBox(txGetText(1771, 5) + QStringLiteral("\n\n") + error, MsgBoxOkOnly);
        return false;
    }
    gOpenStoreRoot = root;
    return true;
}

QString outlookContacts(const QString& title)
{
    // Set before connecting, so that a store that cannot be opened stops the mailing too.
    gNetState.outlookContactsCancel = true;
    if (!mailConnectToOutlook())
        return {};
    const QList<ContactItem> items = mailStoreReadContacts(*gOpenStoreRoot);
    QStringList keys;
    QStringList captions;
    QStringList icons;
    int32_t count = 0;
    suSizeListArrays(keys, captions, icons, int32_t(items.size()), false);
    // The key's number is the position among all items plus one, so other kinds leave gaps:
    // contacts at positions 0 and 2 get "ffff1" and "ffff3".
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].kind == ContactItem::Kind::Contact)
            suAddListItem(keys, captions, icons, count, accessKeyPrefix + QString::number(i + 1),
                contactCheckMark + QLatin1Char('0') + contactCaption(items[i]), contactListIcon);
    if (count == 0) {
        suMsgBox(txGetText(1766, 2), MsgBoxOkOnly | MsgBoxExclamation);
        return {};
    }
    // The count is passed as 16 bits, so it is capped: 40000 entries are announced as 32767, where
    // a plain cast would give -25536.
    askUserLink().pickFromList(captions, keys, icons, int16_t(std::min<int32_t>(count, INT16_MAX)),
        true, accessKeyPrefix + QLatin1Char('0'), title, QString());
    if (!listPickerCancelled()) {
        suMsgBox(QStringLiteral("Cannot get e-mail addresses from the chosen contacts. Please, use distribution lists."),
            MsgBoxOkOnly | MsgBoxExclamation);
        // Only a confirmed choice gets here. A store that does not open, an empty contact list and
        // a cancelled picker all leave the mark true, which is how a caller tells them apart,
        // since the returned text is empty in every case.
        gNetState.outlookContactsCancel = false;
    }
    return {};
}

QString outlookDistList(const QString& title)
{
    if (!mailConnectToOutlook())
        return {};
    const QList<ContactItem> items = mailStoreReadContacts(*gOpenStoreRoot);
    QStringList keys;
    QStringList captions;
    QStringList icons;
    int32_t count = 0;
    suSizeListArrays(keys, captions, icons, int32_t(items.size()), false);
    QStringList names;
    for (const ContactItem& item : items) {
        if (item.kind != ContactItem::Kind::DistList)
            continue;
        // Unlike the contact keys, these count only the lists shown, starting at 0. The name is
        // appended to names in the same pass, so "ffff0" stands for names[0]; skipping one of the
        // two steps would make the picker return the wrong list.
        suAddListItem(keys, captions, icons, count, accessKeyPrefix + QString::number(count), item.FullName, contactListIcon);
        names.append(item.FullName);
    }
    if (count == 0) {
        suMsgBox(txGetText(1768, 0), MsgBoxOkOnly | MsgBoxExclamation);
        return {};
    }
    const QString key
        = askUserLink().pickFromList(captions, keys, icons, int16_t(std::min<int32_t>(count, INT16_MAX)),
            false, accessKeyPrefix + QLatin1Char('0'), title, QString());
    if (listPickerCancelled())
        return {};
    // value() gives an empty text for a number outside the list, so an unexpected key counts as no
    // choice.
    return names.value(suKeyNumber(key));
}

QString outlookGetDistListContacts(const QString& listName)
{
    if (!mailConnectToOutlook())
        return {};
    return expandDistList(mailStoreReadContacts(*gOpenStoreRoot), listName, [](const QString& name) {
        suMsgBox(glFillPlaceholder(txGetText(1768, 1), name), MsgBoxOkOnly | MsgBoxExclamation);
    });
}

bool outlookSaveMail(const QString& to, const QString& bcc, const QString& subject, const QString& body,
    const QStringList& attachments)
{
    if (!mailConnectToOutlook())
        return false;
    QString error;
    QByteArray message;
    const QString folder = mailStoreEnsureFolder(*gOpenStoreRoot, QStringLiteral("Drafts"), error);
    // The steps run in order and stop at the first that fails: finding the folder, building the
    // message, delivering it. They share one error text, so the box shows the reason of the step
    // that failed, and nothing is delivered when an attachment cannot be read.
    if (folder.isEmpty() || !buildMailMessage({ to, bcc, subject, body, attachments }, message, error)
        || mailStoreDeliver(folder, message, QStringLiteral("DS"), error).isEmpty()) {
        suMsgBox(error, MsgBoxOkOnly | MsgBoxInformation);
        return false;
    }
    return true;
}

void outlookRelease()
{
    gOpenStoreRoot.reset();
}

} // namespace korva
