#include "shell/WorkMode.h"

#include "folderview/FolderTree.h"
#include "shell/Log.h"
#include "shell/ProgramGlobals.h"

namespace korva {

void suPrepareWorkMode()
{
    txWriteLogLine(QStringLiteral("Prepare Work Mode, lstUpdateList..."));
    lstUpdateList();
    gDbClosed = 0;
}

} // namespace korva
