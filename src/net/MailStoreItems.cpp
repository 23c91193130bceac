/*
 * Reads mails from a maildir folder or from single files into items, moves stored mails, and saves
 * or removes attachments. mailSourceItems picks the reader by the kind of source; the raw bytes
 * are kept beside the parsed message because removing attachments works from both. Only the
 * maildir reader marks items InStore, and a mail without that mark is neither moved nor rewritten.
 * An item's fields change only after the file operation has worked, so a failed call leaves the
 * item as it was. Attachments that are still wanted must be saved before they are removed.
 */
#include "net/MailStoreItems.h"

#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "common/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace korva {

namespace {

constexpr int16_t storeTextGroup = 1771;
enum StoreText : int16_t {
    FolderUnreadable = 1,
    MailUnreadable = 7,
    FileMailReadOnly = 8,
    MailNotMoved = 9,
    AttachmentNotSaved = 10,
    MailNotRewritten = 11,
};

// A mail read whole into memory for the parsers; a bigger file is not read as a mail.
constexpr qint64 mailByteLimit = 64LL * 1024 * 1024;

QString storeText(StoreText item, const QString& path)
{
    return glFillPlaceholder(txGetText(storeTextGroup, item), QDir::toNativeSeparators(path));
}

// The limit holds for the file as a whole, so a mailbox file above it is refused even when each of
// its mails is small.
bool readWhole(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > mailByteLimit)
        return false;
    bytes = file.readAll();
    return true;
}

// "1700000000.M1P2.host:2,S": the unique name and the flags after ":2,".
QString maildirUnique(const QString& fileName) { return fileName.section(QLatin1Char(':'), 0, 0); }
// Null means that the name has no ":2,", while "name:2," gives an empty string that is not null.
// mailMoveItem relies on the difference when it builds a new name.
QString maildirFlags(const QString& fileName)
{
    const qsizetype at = fileName.indexOf(QLatin1String(":2,"));
    return at < 0 ? QString() : fileName.mid(at + 3);
}

bool readMaildir(const MailSource& source, QList<MailItem>& items, QString& error)
{
    struct Entry {
        QString unique;
        QString path;
        bool inNew;
    };
    std::vector<Entry> entries;
    // "tmp" is left out, as it holds mails still being delivered. A missing directory is skipped,
    // but an unreadable one fails the whole read.
    for (const char* sub : { "new", "cur" }) {
        const QDir dir(source.Dir + QLatin1Char('/') + QLatin1String(sub));
        if (!dir.exists())
            continue;
        if (!QFileInfo(dir.path()).isReadable()) {
            error = storeText(FolderUnreadable, dir.path());
            return false;
        }
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
            if (!name.startsWith(QLatin1Char('.')))
                entries.push_back({ maildirUnique(name), dir.filePath(name), sub[0] == 'n' });
    }
    // Both directories are merged in the text order of the unique names. Names that begin with
    // seconds of equal length thus come in order of delivery.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.unique < b.unique; });
    for (const Entry& e : entries) {
        MailItem item;
        if (!readWhole(e.path, item.Raw)) {
            error = storeText(MailUnreadable, e.path);
            return false;
        }
        item.EntryID = e.unique;
        item.Path = e.path;
        item.Message = readMailMessage(item.Raw);
        bool stamped = false;
        const qint64 seconds = e.unique.section(QLatin1Char('.'), 0, 0).toLongLong(&stamped);
        item.InStore = true;
        // The part before the first dot is taken as seconds, 1700000000 in
        // "1700000000.M1P2.host:2,S". When it is not a number, the file's time of change stands
        // in.
        item.Delivered = stamped ? QDateTime::fromSecsSinceEpoch(seconds) : QFileInfo(e.path).lastModified();
        // In "cur", a name ending in ":2,RS" is read and one ending in ":2,R" is unread; in "new"
        // a mail is unread whatever its flags.
        item.Unread = e.inNew || !maildirFlags(QFileInfo(e.path).fileName()).contains(QLatin1Char('S'));
        items.append(item);
    }
    return true;
}

MailItem fileItem(const QString& path, const QString& entryId, const QByteArray& raw)
{
    MailItem item;
    item.EntryID = entryId;
    item.Path = path;
    item.Raw = raw;
    item.Message = readMailMessage(raw);
    // Mailbox files mark a read mail with "R" in its Status field.
    item.Unread = !item.Message.Status.contains(QLatin1Char('R'));
    return item;
}

// The blank after "From" keeps the header "From:" from matching, and a match in the middle of a
// line does not count.
bool isMboxSeparator(const QByteArray& bytes, qsizetype at)
{
    return bytes.mid(at, 5) == "From " && (at == 0 || bytes[at - 1] == '\n');
}

// A mailbox file: each mail begins with a "From " line; lines of the mail that began with
// "From " were written with ">" before them (one more ">" for each that was there already).
void readMbox(const QString& path, const QByteArray& bytes, QList<MailItem>& items)
{
    QList<QByteArray> mails;
    QByteArray current;
    bool inMail = false;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype eol = bytes.indexOf('\n', pos);
        eol = eol < 0 ? bytes.size() : eol + 1;
        const QByteArray line = bytes.mid(pos, eol - pos);
        if (isMboxSeparator(bytes, pos)) {
            if (inMail)
                mails.append(current);
            current.clear();
            inMail = true;
        } else if (inMail) {
            qsizetype quotes = 0;
            while (quotes < line.size() && line[quotes] == '>')
                ++quotes;
            // One ">" is taken off, and only when "From " follows the run: ">>From x" becomes
            // ">From x", while ">> x" stays as it is.
            current += quotes > 0 && line.mid(quotes, 5) == "From " ? line.mid(1) : line;
        }
        pos = eol;
    }
    if (inMail)
        mails.append(current);
    const QString name = QFileInfo(path).fileName();
    for (qsizetype i = 0; i < mails.size(); ++i) {
        QByteArray mail = mails[i];
        // The blank line before the next "From " line separates; it is not part of the mail.
        if (mail.endsWith("\r\n\r\n"))
            mail.chop(2);
        else if (mail.endsWith("\n\n"))
            mail.chop(1);
        // Mails are counted from 1, so the second mail of "old.mbox" gets the id "old.mbox:2".
        items.append(fileItem(path, name + QLatin1Char(':') + QString::number(i + 1), mail));
    }
}

// The last part of the sender's name, without what could leave the folder or confuse a shell
// listing; "attachment" when nothing is left.
QString safeAttachmentName(const QString& given)
{
    // Both separators are cut on every platform, as the sender's may differ: "C:\a\b.pdf" gives
    // "b.pdf". A name of ".." loses its dots below and becomes "attachment".
    QString name = given.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    name.erase(std::remove_if(name.begin(), name.end(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; }),
        name.end());
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("attachment") : name;
}

QString uniquePath(const QDir& dir, const QString& name)
{
    QString path = dir.filePath(name);
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // The number goes before the last suffix and starts at 2: "a.tar.gz" becomes "a.tar (2).gz".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
    return path;
}

} // namespace

bool mailSourceItems(const MailSource& source, QList<MailItem>& items, QString& error)
{
    items.clear();
    if (source.isStoreFolder())
        // A folder that only its sub-folders imply holds no mails.
        return source.Dir.isEmpty() || readMaildir(source, items, error);
    for (const QString& path : source.Files) {
        QByteArray bytes;
        if (!readWhole(path, bytes)) {
            error = storeText(MailUnreadable, path);
            return false;
        }
        // A file that does not begin with a separator is taken as one mail, an empty file
        // included.
        if (isMboxSeparator(bytes, 0))
            readMbox(path, bytes, items);
        else
            items.append(fileItem(path, QFileInfo(path).fileName(), bytes));
    }
    return true;
}

bool mailMoveItem(MailItem& item, const MailSource& target, QString& error)
{
    const QFileInfo from(item.Path);
    // A folder that only its sub-folders imply has an empty Dir; without this test the path built
    // below would start at the root of the file system.
    if (!item.InStore || !target.isStoreFolder() || target.Dir.isEmpty()) {
        error = storeText(FileMailReadOnly, item.Path);
        return false;
    }
    // The mail goes into the directory of the same name, "new" or "cur", so one that was still new
    // stays new.
    const QDir subFolder(target.Dir + QLatin1Char('/') + from.dir().dirName());
    if (!subFolder.exists() && !QDir().mkpath(subFolder.path())) {
        error = storeText(MailNotMoved, target.FolderPath);
        return false;
    }
    QString to = subFolder.filePath(from.fileName());
    if (QFileInfo::exists(to)) {
        // Another mail of that name: this one keeps its flags under a name of its own.
        const QString flags = maildirFlags(from.fileName());
        // When "1.host:2,S" is taken, "1.host.2:2,S" is tried, then "1.host.3:2,S". The number
        // becomes part of the unique name, so the entry id changes with it.
        for (int n = 2; QFileInfo::exists(to); ++n)
            to = subFolder.filePath(QStringLiteral("%1.%2").arg(maildirUnique(from.fileName())).arg(n)
                + (flags.isNull() ? QString() : QStringLiteral(":2,") + flags));
    }
    if (!QFile::rename(item.Path, to)) {
        error = storeText(MailNotMoved, target.FolderPath);
        return false;
    }
    item.Path = to;
    item.EntryID = maildirUnique(QFileInfo(to).fileName());
    return true;
}

bool mailSaveAttachments(const MailItem& item, const QString& folder, QStringList& paths, QString& error)
{
    paths.clear();
    const QDir dir(folder);
    for (const MailAttachment& attachment : item.Message.Attachments) {
        // The name is chosen by what is on disk, so each file must be written before the next name
        // is picked: two attachments called "a.pdf" become "a.pdf" and "a (2).pdf". After a
        // failure, paths lists the files already written, which stay.
        const QString path = uniquePath(dir, safeAttachmentName(attachment.FileName));
        if (!writeWholeFile(path, attachment.Data)) {
            error = storeText(AttachmentNotSaved, path);
            return false;
        }
        paths.append(path);
    }
    return true;
}

bool mailRemoveAttachments(MailItem& item, QString& error)
{
    // Tested before InStore, so a mail from a plain file succeeds when there is nothing to remove.
    if (item.Message.Attachments.isEmpty())
        return true;
    if (!item.InStore) {
        error = storeText(FileMailReadOnly, item.Path);
        return false;
    }
    QList<qsizetype> all;
    for (qsizetype i = 0; i < item.Message.Attachments.size(); ++i)
        all.append(i);
    const QByteArray without = mailWithoutAttachments(item.Raw, item.Message, all);
    // The mail is rewritten under its own name, so its entry id and flags stay the same.
    if (!writeWholeFile(item.Path, without)) {
        error = storeText(MailNotRewritten, item.Path);
        return false;
    }
    item.Raw = without;
    item.Message = readMailMessage(without);
    return true;
}

} // namespace korva
