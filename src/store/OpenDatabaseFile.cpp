/*
 * Compares a path with the open database's file; nothing matches while gDbClosed is nonzero.
 */
#include "store/OpenDatabaseFile.h"

#include "base/ProgramGlobals.h"
#include "common/SameFile.h"
#include "store/Database.h"
#include "store/DbHead.h"

namespace korva {

bool neIsOpenDatabaseFile(const QString& path)
{
    return gDbClosed == 0 && sameFile(path, gDatabase.head.FilePath);
}

} // namespace korva
