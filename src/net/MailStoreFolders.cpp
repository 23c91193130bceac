/*
 * Finds the mail root, reads its directories into a tree of folders and makes missing maildirs.
 * mailStoreReadFolders enters the root as the first top folder, hangs the dot-named maildirs under
 * their parents and sorts the tree once it is complete. Entry ids come from the raw directory
 * names, not from the decoded names shown, so mailStoreFolderFromId finds a folder again in a
 * freshly read tree.
 */
#include "net/MailStoreFolders.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace korva {

namespace {

const QString maildirInboxName = QStringLiteral("Inbox");
const QString maildirRootRelative = QStringLiteral(".");
constexpr int16_t maildirTextGroup = 1771;

// The root's "." becomes "2E" and ".A" becomes "2E41". Upper case matters, as
// mailStoreFolderFromId raises the id it is given before comparing.
QString maildirEntryId(const QString& relative)
{
    return QString::fromLatin1(relative.toUtf8().toHex().toUpper());
}

// Either directory is enough, so a maildir that lacks one of them is still listed.
bool maildirExists(const QString& dir)
{
    const QDir d(dir);
    return d.exists(QStringLiteral("cur")) || d.exists(QStringLiteral("new"));
}

bool makeMaildir(const QString& dir, bool subFolder)
{
    QDir d;
    for (const char* part : {"cur", "new", "tmp"})
        if (!d.mkpath(dir + QLatin1Char('/') + QLatin1String(part)))
            return false;
    if (!subFolder)
        return true;
    // Maildir++ marks a sub-folder with an empty file of this name.
    QFile marker(dir + QStringLiteral("/maildirfolder"));
    return marker.exists() || marker.open(QIODevice::WriteOnly);
}

// Maildir++ folder names are written in the IMAP form of UTF-7: "&" starts a run of UTF-16 in
// base64 with "," for "/", "-" ends it, and "&-" is a plain "&". A name that is not in that form
// is shown as it stands.
QString decodeMaildirName(const QString& raw)
{
    QString name;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QLatin1Char('&')) {
            name += raw[i];
            continue;
        }
        const qsizetype end = raw.indexOf(QLatin1Char('-'), i + 1);
        if (end < 0)
            return raw;
        if (end == i + 1) {
            name += QLatin1Char('&');
        } else {
            QString run = raw.mid(i + 1, end - i - 1);
            run.replace(QLatin1Char(','), QLatin1Char('/'));
            // Each pair of bytes is one UTF-16 unit, high byte first: "&AOk-" holds the bytes 00
            // E9 and gives U+00E9. An odd last byte is ignored.
            const QByteArray units = QByteArray::fromBase64(run.toLatin1());
            for (qsizetype u = 0; u + 1 < units.size(); u += 2)
                name += QChar(char16_t((uchar(units[u]) << 8) | uchar(units[u + 1])));
        }
        i = end;
    }
    return name;
}

// Answers the child with that id, or a new one that has no directory yet. The reference holds only
// until the next append to the same list, so addMaildirFolder steps down into the child before it
// adds more.
MailFolder& maildirChild(QList<MailFolder>& list, const QString& parentPath, const QString& rawName,
    const QString& relative)
{
    const QString id = maildirEntryId(relative);
    for (MailFolder& folder : list)
        if (folder.EntryID == id)
            return folder;
    list.append(MailFolder { parentPath + QLatin1Char('\\') + decodeMaildirName(rawName), id, {}, {} });
    return list.last();
}

// Entries before from keep their place, but their sub-folders are sorted too. The reader passes 1
// so that the Inbox stays first.
void sortMaildirFolders(QList<MailFolder>& list, qsizetype from)
{
    std::sort(list.begin() + from, list.end(), [](const MailFolder& a, const MailFolder& b) {
        return a.FolderPath.compare(b.FolderPath, Qt::CaseInsensitive) < 0;
    });
    for (MailFolder& folder : list)
        sortMaildirFolders(folder.Folders, 0);
}

// Adds the Maildir++ folder ".A.B.C" under its parents, making the parents it implies.
void addMaildirFolder(QList<MailFolder>& topFolders, const QString& root, const QString& dirName)
{
    QStringList parts = dirName.mid(1).split(QLatin1Char('.'));
    // An empty part, as in ".A..B" or ".A.", names no folder, so such a directory is left out.
    if (parts.contains(QString()))
        return;
    QList<MailFolder>* level = &topFolders;
    QString parentPath = QStringLiteral("\\");
    QString relative;
    if (parts.first().compare(QLatin1String("INBOX"), Qt::CaseInsensitive) == 0) {
        // ".INBOX.Sub" is a sub-folder of the Inbox; ".INBOX" itself is the Inbox again.
        relative = QLatin1Char('.') + parts.takeFirst();
        if (parts.isEmpty())
            return;
        // The Inbox must already be the first entry here. Its sub-folders keep the ".INBOX" part
        // in their ids, so ".INBOX.Sub" and ".Sub" stay two folders.
        level = &topFolders.first().Folders;
        parentPath = topFolders.first().FolderPath;
    }
    MailFolder* folder = nullptr;
    // For ".A.B" the loop finds or makes A with the id of ".A", then B inside it with the id of
    // ".A.B". Only B gets its directory from this call; A gets one when ".A" itself is read.
    for (const QString& part : parts) {
        relative += QLatin1Char('.') + part;
        folder = &maildirChild(*level, parentPath, part, relative);
        parentPath = folder->FolderPath;
        level = &folder->Folders;
    }
    folder->Dir = root + QLatin1Char('/') + dirName;
}

const MailFolder* findMaildirFolder(const QList<MailFolder>& list, const QString& entryId)
{
    for (const MailFolder& folder : list) {
        if (folder.EntryID == entryId)
            return &folder;
        if (const MailFolder* inner = findMaildirFolder(folder.Folders, entryId))
            return inner;
    }
    return nullptr;
}

QString maildirText(int16_t item, const QString& path)
{
    return glFillPlaceholder(txGetText(maildirTextGroup, item), QDir::toNativeSeparators(path));
}

} // namespace

QString mailStoreRoot()
{
    QString root = ParGet(gProgram.settingsPar, QStringLiteral("mail_store")).trimmed();
    root.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes are turned before this test so that "~\Post" is recognised like "~/Post". A form
    // such as "~name" is left as it stands.
    if (root == QLatin1String("~") || root.startsWith(QLatin1String("~/")))
        root = QDir::homePath() + root.mid(1);
    if (!root.isEmpty())
        return QDir::cleanPath(root);
    const QString userMaildir = QDir::homePath() + QStringLiteral("/Maildir");
    if (QFileInfo(userMaildir).isDir())
        return userMaildir;
    return suGetUserDataFolder() + QStringLiteral("Mail");
}

bool mailStoreEnsureRoot(const QString& root, QString& error)
{
    const QFileInfo info(root);
    if (info.exists() && !info.isDir()) {
        error = maildirText(0, root);
        return false;
    }
    if (!info.exists() && !makeMaildir(root, false)) {
        error = maildirText(2, root);
        return false;
    }
    return true;
}

bool mailStoreReadFolders(const QString& root, QList<MailFolder>& topFolders, QString& error)
{
    topFolders.clear();
    const QDir dir(root);
    if (!QFileInfo(root).isDir()) {
        error = maildirText(0, root);
        return false;
    }
    if (!QFileInfo(root).isReadable()) {
        error = maildirText(1, root);
        return false;
    }
    // The Inbox is listed even when the root is not a maildir itself; its directory is then empty.
    topFolders.append(MailFolder { QStringLiteral("\\\\") + maildirInboxName, maildirEntryId(maildirRootRelative),
        maildirExists(root) ? root : QString(), {} });
    // Names that begin with a dot count as hidden on Unix, so without the Hidden filter no
    // sub-folder would be found there.
    const QStringList names = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names)
        if (name.startsWith(QLatin1Char('.')) && maildirExists(dir.filePath(name)))
            addMaildirFolder(topFolders, root, name);
    sortMaildirFolders(topFolders, 1);
    return true;
}

std::optional<MailFolder> mailStoreFolderFromId(const QList<MailFolder>& topFolders, const QString& entryId)
{
    if (const MailFolder* folder = findMaildirFolder(topFolders, entryId.trimmed().toUpper()))
        return *folder;
    return std::nullopt;
}

// The name goes after the dot as it stands: it is not encoded, and a dot inside it would name a
// sub-folder.
QString mailStoreEnsureFolder(const QString& root, const QString& name, QString& error)
{
    const QString dir = root + QStringLiteral("/.") + name;
    if (!maildirExists(dir) && !makeMaildir(dir, true)) {
        error = maildirText(2, dir);
        return {};
    }
    return dir;
}

} // namespace korva
