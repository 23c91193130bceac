/*
 * Carries out the commands on gDatabase.curFolder. Renaming and sorting the sub-folders change
 * that folder in memory, save it with neSaveRoot and update the tree through recordViewsLink,
 * while cloning, deleting and sorting records pass the work to store functions. Rights, answers
 * and the local-database check come before the first change, so a refused command leaves the
 * folder as it was. The record sort keeps its last order and record type for the next prompt until
 * forgetLastSortOrder drops them.
 */
#include "actions/FolderCommands.h"

#include "actions/ActionDialogsLink.h"
#include "actions/RecordViewsLink.h"
#include "base/CurrentUser.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/WorkModeState.h"
#include "common/SafeVal.h"
#include "common/SortKey.h"
#include "common/TextHelpers.h"
#include "net/DbAction.h"
#include "store/CurrentFolder.h"
#include "store/CurrentFolderDelete.h"
#include "store/CurrentFolderSort.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/FolderAncestry.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderMoves.h"
#include "store/NewFolder.h"
#include "store/RecordData.h"
#include "store/WriteFailure.h"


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

// Asks for a name; false when cancelled or left empty.
bool askName(const QString& prompt, QString& name)
{
    const QString answer = suInputBox(prompt, name).trimmed();
    // The caller's name is replaced only after both checks, so it still holds the old text when
    // this returns false.
    if (answer.isEmpty() || gProgram.dialogCancelled == QLatin1String("1"))
        return false;
    name = answer;
    return true;
}

} // namespace

bool pvRenameCurrentFolder()
{
    if (qeRootAccess(gDatabase.curFolder, -1, accessChange) < accessChange)
        return false;
    QString name = gDatabase.curFolder.Name;
    if (!askName(txGetText(499, 0), name))
        return false;
    gDatabase.curFolder.Name = name;
    recordViewsLink().refreshFolderNode(gDatabase.curFolder);
    // The result is that of the save, not of the change in memory, which the tree node already
    // shows.
    return neStoredOrTold(neSaveRoot(gDatabase.curFolder.Id, gDatabase.curFolder, false));
}

void pvCloneCurrentFolder()
{
    if (qeRootAccess(gDatabase.curFolder, -1, accessChange) < accessChange)
        return;
    QString name = gDatabase.curFolder.Name;
    if (!askName(txGetText(3950, 0), name))
        return;
    // Refused, nothing is made and the shown folder stays.
    (void)qeNewFolder(gDatabase.curFolder.ParentId, gCurUser, gDatabase.curFolder.Id, name, false,
        QStringLiteral("<ico>root"));
}

bool pvDeleteCurrentFolder()
{
    // The order of the cases matters: the bin itself is turned away first, then folders inside it
    // are deleted for good, and what is left is moved into the bin.
    if (gDatabase.curFolder.Id == gDatabase.head.RecycleBinId) {
        suMsgBox(txGetText(520, 0), MsgBoxInformation);
        return false;
    }
    if (qeFolderIsUnder(gDatabase.curFolder.Id, gDatabase.head.RecycleBinId)) {
        // Only the deletion for good needs netRequireLocal; the move into the bin goes without it.
        if (!netRequireLocal(false))
            return false;
        return suMsgBox(glFillPlaceholder(txGetText(520, 2), gDatabase.curFolder.Name),
                   MsgBoxYesNo | MsgBoxExclamation)
            == AnswerYes
            && qeDeleteCurrentFolder();
    }
    // The move is tried only when the user's right and the program's mayEditFolders both allow it.
    return suHasRight(rightMoveFolders) && gProgram.mayEditFolders
        && qeMoveFolder(gDatabase.curFolder.Id, gDatabase.head.RecycleBinId, -1, gCurUser);
}

void pvSortCurrentFolder(QString& sortSpec)
{
    if (gCurFolderNoRecords)
        return;
    if (sortSpec.isEmpty()) {
        int32_t formId = -1;
        // A sort order made for another record type is not offered, as its fields belong to that
        // type.
        const QString preset = lastSortFormId() == gDatabase.curRecord.FormId ? lastSortSpec() : QString();
        sortSpec = actionDialogsLink().askSortOrder(preset, formId, true);
        if (gProgram.dialogCancelled == QLatin1String("1"))
            return;
    }
    // An order passed in by the caller is remembered too, not just one that was asked for; a
    // cancelled prompt returns earlier and keeps the previous one.
    lastSortSpec() = sortSpec;
    lastSortFormId() = gDatabase.curRecord.FormId;
    qeSortCurrentFolder(sortSpec, false);
}

void forgetLastSortOrder()
{
    lastSortSpec().clear();
    lastSortFormId() = 0;
}

void pvSortSubFolders(bool ascending)
{
    if (!netRequireLocal(false))
        return;
    // The clamp keeps the loops below inside SubFolderIds whatever the stored count says.
    const int32_t count = std::clamp(gDatabase.curFolder.SubFolderCount, 0, maxSubFolders);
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
        neLoadRoot(gDatabase.curFolder.SubFolderIds[size_t(i)], sub, false);
        const QString name = sub.Name.toLower();
        // A name whose value is 0, such as "0", does not count as a number here.
        numbers += mathSafeVal(name, true) != 0 ? 1 : 0;
        entries.push_back({ sub.Id, name });
    }
    // More than half must be numbers: of 4 names, 2 are not enough (4 > 4 fails) but 3 are. The
    // keys are then converted for all entries, so that they compare in one form.
    if (numbers * 2 > count)
        for (Entry& entry : entries)
            entry.key = glSortKey(entry.key, numberSortKind);
    // Swapping the operands, rather than reversing the result, keeps sub-folders with equal keys
    // in their present order in both directions.
    std::stable_sort(entries.begin(), entries.end(),
        [ascending](const Entry& a, const Entry& b) { return ascending ? a.key < b.key : b.key < a.key; });
    // The ids were all copied into entries first, so the slots can be overwritten in place; slots
    // from count on stay untouched.
    for (int32_t i = 0; i < count; ++i)
        gDatabase.curFolder.SubFolderIds[size_t(i)] = entries[size_t(i)].id;
    neStoredOrTold(neSaveRoot(gDatabase.curFolder.Id, gDatabase.curFolder, false));
    recordViewsLink().addSubFolderNodesAgain();
}

} // namespace korva
