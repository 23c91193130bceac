#include "exchange/FolderImport.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/FolderPicker.h"
#include "exchange/ExchangeState.h"
#include "exchange/ImportAccounts.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportIdMapsGuard.h"
#include "exchange/ImportStep.h"
#include "exchange/ImportWriteFailure.h"
#include "exchange/LibraryCopyQueues.h"
#include "exchange/SourceDatabase.h"
#include "mainwindow/FolderNodeRefresh.h"
#include "records/PickerState.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/NetMode.h"
#include "store/NewFolder.h"
#include "store/RecordViewLink.h"
#include "store/ToolbarText.h"

#include <QSet>

#include <algorithm>
#include <memory>
#include <vector>

namespace korva {

namespace {

// A source folder of a tree being copied: its settings and the places of its sub-folders in
// the list of read folders.
struct TreeFolder {
    FolderInfo folder;
    std::vector<size_t> children;
};

int32_t pickFolder(int32_t shown, int textGroup, int item, bool acceptAny)
{
    return suPickFolder(shown, txGetText(textGroup, item), acceptAny, false, false, QString());
}

constexpr int16_t sharingClientMode = 2;

bool cancelled(int32_t folderId) { return folderId == -1 || gPickerCancelTag == QLatin1String("1"); }

// The source folder's look and settings on the folder here (place, lists and serial stay).
void takeLook(FolderInfo& folder, const FolderInfo& source, const ImportAccounts& accounts)
{
    folder.Colour = source.Colour;
    folder.TableStyleId = source.TableStyleId;
    folder.Name = source.Name;
    folder.IconKey = source.IconKey;
    folder.Params = accounts.mapFolderParams(source.Params);
}

// Reads the folder and, depth first, every folder below it that the source's user may see; each
// folder once, so a damaged tree that lists a folder twice (or in a circle) cannot repeat it.
// False, with the tree read so far, when the folders nest deeper than folderTreeImportDepth.
bool readTree(int32_t folderId, std::vector<TreeFolder>& tree, QSet<int32_t>& seen, int32_t depth = 1)
{
    if (depth > folderTreeImportDepth)
        return false;
    seen.insert(folderId);
    const size_t at = tree.size();
    tree.push_back({});
    neLoadRoot(folderId, tree[at].folder, true);
    tree[at].folder.RecordIds.clear();
    ieQueueFolderIcons(tree[at].folder);
    const int32_t subFolders = std::clamp(tree[at].folder.SubFolderCount, 0, maxSubFolders);
    for (int32_t i = 0; i < subFolders; ++i) {
        const int32_t child = tree[at].folder.SubFolderIds[size_t(i)];
        if (child <= mainFolderId || seen.contains(child))
            continue;
        FolderInfo probe;
        neLoadRoot(child, probe, true);
        if (probe.Unreadable != folderReadable)
            continue;
        tree[at].children.push_back(tree.size());
        if (!readTree(child, tree, seen, depth + 1))
            return false;
    }
    return true;
}

// Makes the copy of the tree's folder at the index under the parent here, then of its
// sub-folders in order. False when the store refused a folder or a write.
bool writeTree(const std::vector<TreeFolder>& tree, size_t index, int32_t parentId, const ImportAccounts& accounts)
{
    const FolderInfo& source = tree[index].folder;
    QString name = source.Name;
    const int32_t folderId = qeNewFolder(parentId, gCurUser, 0, name, true, source.IconKey);
    if (folderId <= 0)
        return false;
    txIntMapSet(gExchangeState.importFolderIdMap, source.Id, folderId);
    FolderInfo folder;
    neLoadRoot(folderId, folder, true);
    takeLook(folder, source, accounts);
    folder.SubFolderCount = 0;
    folder.RecordCount = 0;
    if (!neSaveRoot(folderId, folder, false)) {
        ieReportFailedWrite();
        return false;
    }
    pvRefreshFolderNode(folder);
    return std::all_of(tree[index].children.begin(), tree[index].children.end(),
        [&](size_t child) { return writeTree(tree, child, folderId, accounts); });
}

} // namespace

void ieQueueFolderIcons(const FolderInfo& folder)
{
    ieQueueLibIcon(folder.IconKey);
    const QString packed = ParGet(folder.Params, QStringLiteral("root_toolbar"));
    if (packed.isEmpty())
        return;
    // Large (129 buttons); kept off the stack.
    auto bar = std::make_unique<ToolbarDef>();
    if (!glUnpackToolbar(packed, *bar))
        return;
    const int32_t buttons = std::clamp<int32_t>(bar->ButtonCount, 0, int32_t(bar->Buttons.size()));
    for (int32_t i = 0; i < buttons; ++i)
        ieQueueLibIcon(bar->Buttons[size_t(i)].IconKey);
}

void ieImportFolderProps(const QString& sourcePath)
{
    ImportStep step;
    if (!step.begun() || !ieSourceDbOpen(sourcePath))
        return;
    const int32_t sourceId = pickFolder(-1, 2877, 0, false);
    if (cancelled(sourceId)) {
        ieSourceDbClose();
        return;
    }
    FolderInfo source;
    neLoadRoot(sourceId, source, true);
    ieQueueFolderIcons(source);
    const SourceAccounts sourceAccounts = ieReadSourceAccounts();
    ieSourceDbClose();

    const int32_t targetId = pickFolder(sourceId, 2877, 1, false);
    if (cancelled(targetId))
        return;
    FolderInfo target;
    neLoadRoot(targetId, target, true);
    if (target.Unreadable != folderReadable || qeRootAccess(target, -1, accessFull) < accessFull)
        return;
    takeLook(target, source, ImportAccounts(sourceAccounts));
    // The folder now holds the source folder's scripts: the relation restore fixes their ids, and
    // the source folder's id names this folder from now on.
    ImportIdMapsGuard maps;
    txIntMapSet(gExchangeState.importFolderIdMap, sourceId, targetId);
    if (!neSaveRoot(targetId, target, false) || !step.commit()) {
        ieReportFailedWrite();
        return;
    }
    maps.keep();
    qeRefreshRootAccess(targetId);
    pvRefreshFolderNode(target);
}

void ieImportFolderTree(const QString& sourcePath, int32_t& sourceFolderId, int32_t& targetParentId)
{
    // A client's new folder is made by the server later, so the copy has no folder to put the
    // next one in: the tree is copied where the database file is, or not at all.
    if (gNetMode == sharingClientMode) {
        suMsgBox(txGetText(1850, 2), MsgBoxInformation);
        return;
    }
    ImportStep step;
    if (!step.begun() || !ieSourceDbOpen(sourcePath))
        return;
    ImportIdMapsGuard maps;
    if (sourceFolderId == -1) {
        const int32_t chosen = pickFolder(-1, 2876, 0, false);
        if (cancelled(chosen)) {
            ieSourceDbClose();
            return;
        }
        sourceFolderId = chosen;
    }
    std::vector<TreeFolder> tree;
    QSet<int32_t> seen;
    const bool whole = readTree(sourceFolderId, tree, seen);
    const SourceAccounts sourceAccounts = ieReadSourceAccounts();
    ieSourceDbClose();
    if (!whole) {
        suMsgBox(glFillPlaceholder(txGetText(6762, 0), folderTreeImportDepth), MsgBoxExclamation);
        return;
    }
    if (tree.front().folder.Unreadable != folderReadable)
        return;

    if (targetParentId == -1) {
        const int32_t chosen = pickFolder(-1, 2876, 1, true);
        if (cancelled(chosen))
            return;
        targetParentId = chosen;
    }
    const bool written = writeTree(tree, 0, targetParentId, ImportAccounts(sourceAccounts));
    if (written && step.commit()) {
        maps.keep();
        return;
    }
    if (written)
        ieReportFailedWrite();
    // The file goes back to before the step; the folder tree loses the nodes of the copy.
    const int32_t copy = txIntMapGet(gExchangeState.importFolderIdMap, tree.front().folder.Id, false);
    step.rollback();
    if (copy != intMapAbsent)
        recordViewLink().removeFolderNode(copy);
}

} // namespace korva
