/*
 * Sorts one delete command into refusal, permanent deletion or a move, by where the shown folder
 * lies relative to the recycle bin.
 */
#include "mainwindow/FolderDeleteCommand.h"

#include "common/TextHelpers.h"
#include "mainwindow/FolderTreeDrag.h"
#include "net/DbAction.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "shell/ProgramGlobals.h"
#include "shell/WorkModeState.h"
#include "store/CurrentFolderDelete.h"
#include "store/CurrentUser.h"
#include "store/DbHead.h"
#include "store/FolderAncestry.h"
#include "store/FolderInfo.h"
#include "store/FolderMoves.h"

namespace korva {

void deleteShownFolder()
{
    if (gCurFolder.Id == gRecycleRootId) {
        suMsgBox(txGetText(520, 0), MsgBoxInformation);
        return;
    }
    if (qeFolderIsUnder(gCurFolder.Id, gRecycleRootId)) {
        // Checked before the question, so nobody confirms a deletion that the mode then refuses.
        if (!netRequireLocal(false))
            return;
        if (suMsgBox(glFillPlaceholder(txGetText(520, 2), gCurFolder.Name), MsgBoxYesNo | MsgBoxExclamation)
            == AnswerYes)
            qeDeleteCurrentFolder();
        return;
    }
    // Without the right, or with folder editing switched off, the command ends here without a
    // message.
    if (suHasRight(rightMoveFolders) && gMayEditFolders)
        qeMoveFolder(gCurFolder.Id, gRecycleRootId, -1, gCurUser);
}

} // namespace korva
