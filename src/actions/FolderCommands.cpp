#include "actions/FolderCommands.h"

#include "common/SafeVal.h"
#include "common/SortKey.h"
#include "common/TextHelpers.h"
#include "folderview/FolderTree.h"
#include "mainwindow/FolderNodeRefresh.h"
#include "mainwindow/FolderTreeDrag.h"
#include "mainwindow/MainForm.h"
#include "net/DbAction.h"
#include "platform/ui/TreeView.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/ProgramGlobals.h"
#include "dialogs/SortDialog.h"
#include "base/WorkModeState.h"
#include "store/CurrentFolder.h"
#include "store/CurrentFolderDelete.h"
#include "store/CurrentFolderSort.h"
#include "base/CurrentUser.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/FolderAncestry.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderMoves.h"
#include "store/NewFolder.h"
#include "store/RecordData.h"
#include "store/WriteFailure.h"

#include <QTreeWidgetItem>

#include <algorithm>
#include <vector>

namespace korva {

namespace {

constexpr int32_t numberSortKind = 1;

// The last sort order and the record type it was made for.
QString& lastSortSpec()
{
    static QString spec;
    return spec;
}
int32_t& lastSortFormId()
{
    static int32_t formId = 0;
    return formId;
}

QTreeWidgetItem* folderNode(int32_t folderId)
{
    MainForm* form = MainForm::loaded();
    return form ? form->MainList->Node(folderNodeKey(folderId)) : nullptr;
}

// Asks for a name; false when cancelled or left empty.
bool askName(const QString& prompt, QString& name)
{
    const QString answer = suInputBox(prompt, name).trimmed();
    if (answer.isEmpty() || gDialogCancelled == QLatin1String("1"))
        return false;
    name = answer;
    return true;
}

void readdSubFolderNodes()
{
    QTreeWidgetItem* node = folderNode(gCurFolder.Id);
    if (!node
        || (node->childCount() > 0
            && ui::TreeView::NodeKey(node->child(0)) == placeholderNodeKey(gCurFolder.Id)))
        return;
    for (int32_t i = 0; i < gCurFolder.SubFolderCount; ++i)
        qeTreeRemoveFolder(gCurFolder.SubFolderIds[size_t(i)]);
    for (int32_t i = 0; i < gCurFolder.SubFolderCount; ++i)
        lstAddRoot(gCurFolder.SubFolderIds[size_t(i)], false);
}

} // namespace

bool pvRenameCurrentFolder()
{
    if (qeRootAccess(gCurFolder, -1, accessChange) < accessChange)
        return false;
    QString name = gCurFolder.Name;
    if (!askName(txGetText(499, 0), name))
        return false;
    gCurFolder.Name = name;
    pvRefreshFolderNode(gCurFolder);
    return neStoredOrTold(neSaveRoot(gCurFolder.Id, gCurFolder, false));
}

void pvCloneCurrentFolder()
{
    if (qeRootAccess(gCurFolder, -1, accessChange) < accessChange)
        return;
    QString name = gCurFolder.Name;
    if (!askName(txGetText(3950, 0), name))
        return;
    qeNewFolder(gCurFolder.ParentId, gCurUser, gCurFolder.Id, name, false, QStringLiteral("<ico>root"));
}

bool pvDeleteCurrentFolder()
{
    if (gCurFolder.Id == gRecycleRootId) {
        suMsgBox(txGetText(520, 0), MsgBoxInformation);
        return false;
    }
    if (qeFolderIsUnder(gCurFolder.Id, gRecycleRootId)) {
        if (!netRequireLocal(false))
            return false;
        return suMsgBox(glFillPlaceholder(txGetText(520, 2), gCurFolder.Name), MsgBoxYesNo | MsgBoxExclamation)
                == AnswerYes
            && qeDeleteCurrentFolder();
    }
    return suHasRight(rightMoveFolders) && gMayEditFolders
        && qeMoveFolder(gCurFolder.Id, gRecycleRootId, -1, gCurUser);
}

void pvSortCurrentFolder(QString& sortSpec)
{
    if (gCurFolderNoRecords)
        return;
    if (sortSpec.isEmpty()) {
        int32_t formId = -1;
        const QString preset = lastSortFormId() == gCurRecord.FormId ? lastSortSpec() : QString();
        sortSpec = suShowSortDialog(preset, formId, true);
        if (gDialogCancelled == QLatin1String("1"))
            return;
    }
    lastSortSpec() = sortSpec;
    lastSortFormId() = gCurRecord.FormId;
    qeSortCurrentFolder(sortSpec, false);
}

void pvSortSubFolders(bool ascending)
{
    if (!netRequireLocal(false))
        return;
    const int32_t count = std::clamp(gCurFolder.SubFolderCount, 0, maxSubFolders);
    if (count < 2)
        return;
    struct Entry {
        int32_t id;
        QString key;
    };
    std::vector<Entry> entries;
    int32_t numbers = 0;
    for (int32_t i = 0; i < count; ++i) {
        FolderInfo sub;
        neLoadRoot(gCurFolder.SubFolderIds[size_t(i)], sub, false);
        const QString name = sub.Name.toLower();
        numbers += mathSafeVal(name, true) != 0 ? 1 : 0;
        entries.push_back({ sub.Id, name });
    }
    if (numbers * 2 > count)
        for (Entry& entry : entries)
            entry.key = glSortKey(entry.key, numberSortKind);
    std::stable_sort(entries.begin(), entries.end(),
        [ascending](const Entry& a, const Entry& b) { return ascending ? a.key < b.key : b.key < a.key; });
    for (int32_t i = 0; i < count; ++i)
        gCurFolder.SubFolderIds[size_t(i)] = entries[size_t(i)].id;
    neStoredOrTold(neSaveRoot(gCurFolder.Id, gCurFolder, false));
    readdSubFolderNodes();
}

} // namespace korva
