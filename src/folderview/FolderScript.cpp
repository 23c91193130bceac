/*
 * Runs a folder's own action line if the folder's parameters switch it on. It works on
 * gDatabase.curRecord, so a caller that wants a certain record must make it current first.
 */
#include "folderview/FolderScript.h"

#include "actions/ActionExecutor.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "mainwindow/MainForm.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"

namespace korva {

void frRunFolderScript(VarStore& vars)
{
    const QString& par = gDatabase.curFolder.Params;
    if (mathSafeVal(ParGet(par, QStringLiteral("root_script_run")), true) != 1)
        return;
    pvRunActionLine(ParGet(par, QStringLiteral("root_script")), gDatabase.curRecord, MainForm::loaded(), vars,
        false, false);
}

} // namespace korva
