/*
 * Reads the whole folder tree of the mail store, flattens it into the parallel lists the picker
 * shows, and turns the chosen key back into a folder. Keys carry a fixed prefix before the entry
 * id, so the same prefix is added to the preselected key and cut from the answer.
 */
#include "net/OutlookFolders.h"

#include "actions/PickerCancelMark.h"
#include "base/AskUserLink.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ListArrays.h"
#include "common/TextHelpers.h"
#include "net/MailStoreFolders.h"
#include "net/OutlookAccess.h"

#include <algorithm>

namespace korva {

namespace {

const QString folderKeyPrefix = QStringLiteral("ffff");
const QString folderReferenceBreak = QStringLiteral("\r\n");

} // namespace

// The mask decides only about this folder's own line: the walk goes on below a folder that fails
// it, so a match deep in the tree is still found.
void outlookAddFolder(QStringList& keys, QStringList& captions, QStringList& icons, int32_t& count,
    const MailFolder& folder, const QString& mask)
{
    suSizeListArrays(keys, captions, icons, count + 5, true);
    if (mask.isEmpty() || folder.FolderPath.contains(mask))
        suAddListItem(keys, captions, icons, count, folderKeyPrefix + folder.EntryID, folder.FolderPath,
            QStringLiteral("folder"));
    for (const MailFolder& sub : folder.Folders)
        outlookAddFolder(keys, captions, icons, count, sub, mask);
}

QString netOutlookInputFolder(const QString& defaultFolder, const QString& mask)
{
    // A default without the break gives two empty parts, so the preselected key is then the bare
    // prefix.
    const QStringList lines = defaultFolder.contains(folderReferenceBreak) ? defaultFolder.split(folderReferenceBreak)
                                                                     : QStringList { QString(), QString() };
    if (!mailConnectToOutlook())
        return {};
    QList<MailFolder> topFolders;
    QString error;
    if (!mailStoreReadFolders(mailStoreRoot(), topFolders, error)) {
        suMsgBox(error, MsgBoxOkOnly | MsgBoxInformation);
        return {};
    }
    QStringList keys;
    QStringList captions;
    QStringList icons;
    int32_t count = 0;
    suSizeListArrays(keys, captions, icons, int32_t(topFolders.size()), false);
    for (const MailFolder& folder : topFolders)
        outlookAddFolder(keys, captions, icons, count, folder, mask);
    if (count == 0) {
        suMsgBox(QStringLiteral("No folders found"), MsgBoxOkOnly | MsgBoxExclamation);
        return {};
    }
    QString key;
    if (!mask.isEmpty() && count == 1) {
        key = keys[0];
    } else {
        // The picker takes a 16-bit count, so of 40000 folders it is told of 32767.
        key = askUserLink().pickFromList(captions, keys, icons, int16_t(std::min<int32_t>(count, INT16_MAX)),
            false, folderKeyPrefix + lines.value(1), QStringLiteral("Select Folder"), QString());
        if (listPickerCancelled())
            return defaultFolder;
    }
    // Cutting the prefix turns "ffff0A1" into "0A1", which is looked up in the tree already read.
    const std::optional<MailFolder> folder = mailStoreFolderFromId(topFolders, key.mid(folderKeyPrefix.size()));
    if (!folder) {
        suMsgBox(glFillPlaceholder(txGetText(1771, 6), key.mid(folderKeyPrefix.size())), MsgBoxOkOnly | MsgBoxInformation);
        return {};
    }
    return folder->FolderPath + folderReferenceBreak + folder->EntryID;
}

} // namespace korva
