/*
 * Resolves a parameter's text to a folder id: variable lookup first, then number reading, then an
 * optional fallback to the current folder.
 */
#include "store/FolderFromPar.h"

#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/IdList.h"
#include "store/ScriptLink.h"
#include "store/VarStore.h"

namespace korva {

int32_t pvFolderIDFromPar(const QString& value, const VarStore& vars, bool folderRequired)
{
    const QLatin1String variable("vari");
    // The prefix is matched by case and before trimming, so " variX" is not looked up.
    const QString text =
        value.startsWith(variable) ? scriptLink().varValue(vars, value.mid(variable.size())) : value;
    const int32_t id = idFromText(text.trimmed());
    if (folderRequired && !neIsFolder(id))
        return gDatabase.curFolder.Id;
    return id;
}

} // namespace korva
