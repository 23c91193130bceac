/*
 * Runs the store's opening steps in a fixed order and stops at the first that fails, calling
 * f2CloseDb before it answers false.
 */
#include "OpenDatabase.h"

#include "mainwindow/WorkMode.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FieldCache.h"
#include "store/FormStream.h"
#include "store/FormatCheck.h"
#include "store/HeadStream.h"
#include "store/Login.h"

namespace korva::testing {

bool openDatabase(const QString& path, const QString& user, const QString& password)
{
    QString opened = path;
    f2OpenDb(opened);
    // Only a result of exactly 1 lets the head be loaded; any other skips neLoadHead.
    if (neCheckFormat(false, opened) != 1 || !neLoadHead(gDbHead)) {
        f2CloseDb();
        return false;
    }
    gDbPath = opened;
    if (!neLoadAllFR(false, true) || !neLogin(opened, user, password)) {
        f2CloseDb();
        return false;
    }
    ieRebuildFieldCache();
    suPrepareWorkMode();
    return true;
}

} // namespace korva::testing
