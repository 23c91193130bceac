/*
 * Turns a text or the user's choice into a mail source, then lists the source's mails and lets the
 * user tick some. A source text is first tried as paths of existing files and only then read as a
 * store reference, whose second line is the entry id. mailSourceAsk answers in that same text
 * form, so its result can go straight to mailSourceFromText. Picker keys carry a common prefix,
 * and mail numbers count from 1 while the indexes handed back count from 0.
 */
#include "parser/MailSourceFolder.h"

#include "actions/PickerCancelMark.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"
#include "common/WildcardMask.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/ListPicker.h"
#include "net/MailStoreFolders.h"
#include "net/OutlookAccess.h"
#include "net/OutlookFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace korva {

namespace {

const QString mailKeyPrefix = QStringLiteral("ffff");
// Begins with the common prefix too, so mailSourceAsk must test for it before it cuts the prefix
// off; otherwise "*files" would be looked up as an entry id.
const QString mailFilesKey = QStringLiteral("ffff*files");
const QString referenceBreak = QStringLiteral("\r\n");
const QChar checkListMark(8);
constexpr int16_t storeTextGroup = 1771;
constexpr int16_t folderNotFoundItem = 6;
constexpr int16_t mailFilesItem = 12;

// Accepts LF and CR LF alike. Blank lines are dropped and do not count: "Inbox", an empty line and
// "A1" give two lines, so lines[1] is "A1".
QStringList textLines(const QString& text)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    return lines;
}

// "~/mail" becomes the home path plus "/mail", since mid(1) keeps the slash; "~other/mail" is left
// as it is.
QString expandHome(const QString& path)
{
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

bool isMaildir(const QString& dir)
{
    const QDir d(dir);
    return d.exists(QStringLiteral("cur")) || d.exists(QStringLiteral("new"));
}

// All or nothing: one line that names no existing path makes the whole text something other than
// files, which lets a folder reference fall through to the store. A directory counts only when it
// stands alone and is a maildir; among several lines it rejects the text.
std::optional<MailSource> namedFiles(const QStringList& lines)
{
    if (lines.isEmpty())
        return std::nullopt;
    QStringList paths;
    for (const QString& line : lines) {
        // Separators are converted before the home path is expanded, so that on Windows "~\mail"
        // is recognised as well.
        const QString path = QDir::cleanPath(expandHome(QDir::fromNativeSeparators(line)));
        if (!QFileInfo::exists(path))
            return std::nullopt;
        paths.append(path);
    }
    if (paths.size() == 1 && QFileInfo(paths.first()).isDir()) {
        if (!isMaildir(paths.first()))
            return std::nullopt;
        return MailSource { QDir::toNativeSeparators(paths.first()), {}, paths.first(), {} };
    }
    QStringList names;
    for (const QString& path : paths) {
        if (!QFileInfo(path).isFile())
            return std::nullopt;
        names.append(QFileInfo(path).fileName());
    }
    return MailSource { names.join(QLatin1String(", ")), {}, {}, paths };
}

MailSource sourceOf(const MailFolder& folder) { return MailSource { folder.FolderPath, folder.EntryID, folder.Dir, {} }; }

// The store's folders; none, with the reason, when the store cannot be opened or read.
std::optional<QList<MailFolder>> storeFolders(QString& error)
{
    // This return leaves error untouched, so a missing result can come with an empty reason.
    if (!mailConnectToOutlook())
        return std::nullopt;
    QList<MailFolder> folders;
    if (!mailStoreReadFolders(mailStoreRoot(), folders, error))
        return std::nullopt;
    return folders;
}

// Fills either Source or Error, never both; the error text names the id that was not found.
MailSourceLookup lookupById(const QList<MailFolder>& folders, const QString& entryId)
{
    MailSourceLookup lookup;
    if (const std::optional<MailFolder> folder = mailStoreFolderFromId(folders, entryId))
        lookup.Source = sourceOf(*folder);
    else
        lookup.Error = glFillPlaceholder(txGetText(storeTextGroup, folderNotFoundItem), entryId);
    return lookup;
}

// One matching alternative is enough: with "Invoice*|Order*" the subject "Order 7" matches by the
// second. Spaces beside the bar belong to the alternative.
bool subjectMatches(const QString& subject, const QString& mask)
{
    if (mask.isEmpty())
        return true;
    const QStringList alternatives = mask.split(QLatin1Char('|'));
    return std::any_of(alternatives.begin(), alternatives.end(),
        [&subject](const QString& alternative) { return glMatchMask(subject, alternative, false); });
}

} // namespace

QString mailSourceNotFoundText() { return QStringLiteral("Source folder was not found"); }

std::optional<MailSource> mailSourceFiles(const QString& text) { return namedFiles(textLines(text)); }

MailSourceLookup mailSourceFromText(const QString& folderText)
{
    const QStringList lines = textLines(folderText);
    MailSourceLookup lookup;
    // Files are tried first, so a text that names them works without opening the store.
    if ((lookup.Source = namedFiles(lines)))
        return lookup;
    const std::optional<QList<MailFolder>> folders = storeFolders(lookup.Error);
    if (!folders)
        return lookup;
    // Without a second line there is no entry id to look up, so the first folder read from the
    // store is taken, even if the single line held a path that does not exist.
    if (lines.size() < 2) {
        lookup.Source = sourceOf(folders->first());
        return lookup;
    }
    lookup = lookupById(*folders, lines[1]);
    // Set only for an id that was not found; a store that failed to open or read leaves it false,
    // and the caller then omits the "not found" message.
    lookup.DuringFolderLookup = !lookup.Source;
    return lookup;
}

MailSourceLookup mailTargetFromReference(const QString& reference)
{
    const QStringList lines = textLines(reference);
    MailSourceLookup lookup;
    // Returning before storeFolders means that a reference without an id never opens the store.
    if (lines.size() < 2)
        return lookup;
    const std::optional<QList<MailFolder>> folders = storeFolders(lookup.Error);
    return folders ? lookupById(*folders, lines[1]) : lookup;
}

QString mailSourceAsk()
{
    QString error;
    const std::optional<QList<MailFolder>> folders = storeFolders(error);
    if (!folders) {
        if (!error.isEmpty())
            suMsgBox(error, MsgBoxOkOnly | MsgBoxInformation);
        return {};
    }
    QStringList keys;
    QStringList captions;
    QStringList icons;
    int32_t count = 0;
    // One place more than there are folders, for the mail files entry added last.
    suSizeListArrays(keys, captions, icons, int32_t(folders->size()) + 1, false);
    for (const MailFolder& folder : *folders)
        outlookAddFolder(keys, captions, icons, count, folder, {});
    suAddListItem(keys, captions, icons, count, mailFilesKey, txGetText(storeTextGroup, mailFilesItem), QStringLiteral("folder"));
    const QString key = suPickFromList(captions, keys, icons, int16_t(std::min<int32_t>(count, INT16_MAX)), false,
        mailKeyPrefix, QStringLiteral("Select Folder"), QString());
    // A key that is only the prefix names no folder and is treated like a cancelled dialog.
    if (listPickerCancelled() || key == mailKeyPrefix)
        return {};
    if (key != mailFilesKey) {
        const std::optional<MailFolder> folder = mailStoreFolderFromId(*folders, key.mid(mailKeyPrefix.size()));
        return folder ? folder->FolderPath + referenceBreak + folder->EntryID : QString();
    }
    const QString chosen = suOpenFileDialog(QStringLiteral("Mail files (*.eml, *.mbox)|*.eml;*.mbox|All files|*"),
        QString(), true, QString());
    if (chosen == QLatin1String("cancel") || chosen.isEmpty())
        return {};
    // Several files come as the folder and each name, separated by the null character.
    QStringList parts = chosen.split(QChar(0));
    // A single file comes as its full path, with no folder in front.
    if (parts.size() == 1)
        return parts.first();
    // The folder "C:/mail" followed by "a.eml" and "b.eml" becomes "C:/mail/a.eml" and
    // "C:/mail/b.eml", one a line, as textLines expects.
    const QDir dir(parts.takeFirst());
    QStringList paths;
    for (const QString& name : parts)
        paths.append(dir.filePath(name));
    return paths.join(referenceBreak);
}

// Adds to the four lists together, so one position describes one mail. Numbers keep the place in
// items even when the mask skips mails: if the first and third match, the keys are "ffff1" and
// "ffff3" and the numbers 1 and 3.
MailListing mailListItems(const QList<MailItem>& items, const QString& mask, bool firstOnly)
{
    MailListing listing;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& subject = items[i].Message.Subject;
        if (!firstOnly && !subjectMatches(subject, mask))
            continue;
        const QString number = QString::number(i + 1);
        listing.Keys.append(mailKeyPrefix + number);
        listing.Captions.append(number + QStringLiteral(": ") + subject);
        listing.Icons.append(QStringLiteral("dbnext"));
        listing.Numbers.append(i + 1);
        if (firstOnly)
            break;
    }
    return listing;
}

std::optional<QList<qsizetype>> mailPickItems(MailListing& listing)
{
    // The picker works on copies, so listing.Keys is unchanged when the answer is compared with it
    // below.
    QStringList keys = listing.Keys;
    QStringList icons = listing.Icons;
    QStringList captions;
    for (const QString& caption : listing.Captions)
        captions.append(checkListMark + QLatin1Char('0') + caption);
    const int16_t count = int16_t(std::min<qsizetype>(listing.Keys.size(), INT16_MAX));
    const QString answer = suPickFromList(captions, keys, icons, count, true, mailKeyPrefix + QLatin1Char('0'),
        QStringLiteral("Select e-mails to import"), QString());
    // Cancelling gives no list at all, which callers must keep apart from an empty list, where no
    // listed mail was picked.
    if (listPickerCancelled())
        return std::nullopt;
    const QStringList chosen = answer.split(referenceBreak, Qt::SkipEmptyParts);
    const QSet<QString> picked(chosen.begin(), chosen.end());
    // Walking the listing rather than the answer keeps list order and ignores repeated or unknown
    // keys.
    QList<qsizetype> indexes;
    for (qsizetype i = 0; i < listing.Keys.size(); ++i)
        if (picked.contains(listing.Keys[i]))
            indexes.append(listing.Numbers[i] - 1);
    return indexes;
}

QList<qsizetype> mailAllListed(const MailListing& listing)
{
    QList<qsizetype> indexes;
    // Numbers 1 and 3 become indexes 0 and 2.
    for (const qsizetype number : listing.Numbers)
        indexes.append(number - 1);
    return indexes;
}

} // namespace korva
