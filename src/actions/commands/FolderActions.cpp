/*
 * Carries out the script commands on folders by turning their parameters into folder ids and
 * handing the work to the folder store. A parameter that names no folder falls back to the current
 * folder's parent, to a picker or to 0, depending on the command. Moving, deleting and renaming
 * act on the current folder; for the move, the parameter gives only the target.
 */
#include "actions/commands/FolderActions.h"

#include "actions/ActionExecutor.h"
#include "actions/FolderCommands.h"
#include "actions/commands/CommandWindowsLink.h"
#include "base/CurrentUser.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "store/Database.h"
#include "store/FolderFromPar.h"
#include "store/FolderInfo.h"
#include "store/FolderMoves.h"
#include "store/FolderRecordList.h"
#include "store/NewFolder.h"
#include "store/RecordViewLink.h"

#include <QScopeGuard>

namespace korva {

namespace {

QString flag(bool done) { return done ? QStringLiteral("1") : QStringLiteral("0"); }

// The folder a parameter names; 0 when it names none.
int32_t folderOrNone(const ActionContext& c, int index)
{
    const int32_t id = pvFolderIDFromPar(c.Action.P[index], c.Vars, false);
    // An id that belongs to no folder also becomes 0, so callers need to test for one value only.
    return neIsFolder(id) ? id : 0;
}

} // namespace

QString actSelectFolder(ActionContext& c)
{
    recordViewLink().showFolder(pvFolderIDFromPar(c.Action.P[0], c.Vars, true), 0, false);
    return QStringLiteral("0");
}

QString actAddFolder(ActionContext& c)
{
    QString name = c.expanded(1);
    if (name.isEmpty()) {
        name = suInputBox(txGetText(495, 0), txGetText(2630, 0));
        if (gProgram.dialogCancelled == QLatin1String("1"))
            return QStringLiteral("0");
    }
    int32_t parentId = folderOrNone(c, 0);
    // The new folder becomes a sibling of the current one, so the parent's id is taken and not the
    // folder's own.
    if (parentId == 0)
        parentId = gDatabase.curFolder.ParentId;
    return QString::number(qeNewFolder(parentId, gCurUser, folderOrNone(c, 2), name, false, QStringLiteral("<ico>root")));
}

QString actDeleteFolder(ActionContext&) { return flag(pvDeleteCurrentFolder()); }

QString actMoveFolder(ActionContext& c)
{
    int32_t targetId = folderOrNone(c, 0);
    if (targetId == 0) {
        const std::optional<int32_t> picked = commandWindowsLink().pickFolder(0, txGetText(610, 1), true);
        // An empty pick and an id that is no folder both end the command before anything moves.
        if (!picked || !neIsFolder(*picked))
            return QStringLiteral("0");
        targetId = *picked;
    }
    return flag(qeMoveFolder(gDatabase.curFolder.Id, targetId, -1, gCurUser));
}

QString actRenameFolder(ActionContext& c)
{
    if (c.Action.P[0].isEmpty())
        return flag(pvRenameCurrentFolder());
    // The rename's input box takes the queued answer without showing; the queue is emptied
    // afterwards whether or not it was taken.
    gProgram.queuedInputText = c.expanded(0);
    gProgram.queuedInputCount = 1;
    // The guard runs only after the return value is computed, so the queued answer is still there
    // during the rename.
    const auto emptyQueue = qScopeGuard([] { gProgram.queuedInputCount = 0; });
    return flag(pvRenameCurrentFolder());
}

} // namespace korva
