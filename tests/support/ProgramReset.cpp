// Before every test of a program that links the subsystems: the program as it starts, working
// in the test's own folders.
#include "support/TestSupport.h"

#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "shell/ProgramReset.h"

namespace korva::testing {

void resetProgramState()
{
    resetProgram();
    setUserDataHome(tempPath(QStringLiteral("home")));
    gProgram.appPath = findProgramFolder();
}

} // namespace korva::testing
