#include "store/Database.h"

#include "store/Parsers.h"
#include "store/ProjectPar.h"

#include <memory>

namespace korva {

Database gDatabase;

namespace {

const bool sessionCurrent = [] {
    gDatabase.engine.makeCurrent();
    return true;
}();

} // namespace

// store/DbHead.h
DbHead& gDbHead = gDatabase.head;
// base/CurrentUser.h
int32_t& gCurUser = gDatabase.curUser;
int32_t& gUserCount = gDatabase.userCount;
std::array<uint8_t, 101>& gUserRights = gDatabase.userRights;
// store/CurrentFolder.h
bool& gCurFolderNoRecords = gDatabase.curFolderNoRecords;
int32_t& gCurFolderRecCount = gDatabase.curFolderRecCount;
// base/ProgramGlobals.h
int16_t& gDbClosed = gDatabase.dbClosed;
QString& gDbParams = gDatabase.head.Params;
// store/NetMode.h
int16_t& gNetMode = gDatabase.netMode;

void resetDatabase()
{
    engine::ffClose();
    // Built on the heap: the forms and the head are too large for the stack.
    auto fresh = std::make_unique<Database>();
    gDatabase = std::move(*fresh);
}

} // namespace korva
