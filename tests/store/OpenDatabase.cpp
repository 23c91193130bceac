/*
 * Opens a database through neOpenDb and reports success only if gDbClosed is 0 afterwards.
 */
#include "OpenDatabase.h"

#include "base/ProgramGlobals.h"
#include "store/DatabaseOpen.h"

namespace korva::testing {

bool openDatabase(const QString& path, const QString& user, const QString& password)
{
    return neOpenDb(path, false, user, password) && gDbClosed == 0;
}

} // namespace korva::testing
