#include "mainwindow/WorkMode.h"

#include "shell/Log.h"
#include "shell/ProgramGlobals.h"
#include "store/FolderTree.h"

namespace korva {

void suPrepareWorkMode()
{
    txWriteLogLine(QStringLiteral("Prepare Work Mode, lstUpdateList..."));
    lstUpdateList();
    gDbClosed = 0;
}

} // namespace korva
