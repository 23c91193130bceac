/*
 * Starts each test from a reset program state with its own user data folder, and closes any
 * database the test leaves open. A database is open while gDbClosed is 0. Creating and reopening
 * both end by switching messages off, because that setting lives in the database head and the head
 * changes with each database.
 */
#include "DatabaseFixture.h"

#include "OpenDatabase.h"

#include "actions/ScriptVars.h"
#include "actions/Timers.h"
#include "common/ParamString.h"
#include "net/DbChangeSend.h"
#include "net/NetMode.h"
#include "platform/engine/Engine.h"
#include "shell/LanguageTexts.h"
#include "shell/Log.h"
#include "shell/OptionsFile.h"
#include "shell/ProgramFolders.h"
#include "shell/ProgramGlobals.h"
#include "store/BackupCopy.h"
#include "store/ClearCaches.h"
#include "store/CurrentUser.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/UsersGroups.h"
#include "support/TestSupport.h"

namespace korva::testing {

namespace {

// Lists and their counts are separate globals, so both are reset together. User and group -1 mean
// that nobody is logged in.
void resetProgramState()
{
    f2ResetState();
    neClearCaches();
    neResetBackupState();
    gDbClosed = -1;
    gCurUser = gCurGroup = -1;
    gDbHead = DbHead{};
    gUsers.clear();
    gGroups.clear();
    gUserCount = gGroupCount = 0;
    gTimers.clear();
    gTimerCount = 0;
    gCurFolder = FolderInfo{};
    gCurRecord = RecordData{};
    gNetMode = 0;
    gNetSent.clear();
    gCloseDepth = 0;
    txResetLog();
}

} // namespace

void DatabaseFixture::SetUp()
{
    suResetFolders();
    // The private folder is set before the globals are initialised. If the texts cannot be loaded,
    // the assertion ends SetUp here.
    suSetUserDataHome(tempPath(QStringLiteral("home")));
    suInitGlobals();
    ASSERT_TRUE(txLoadTextFile(gAppPath + QStringLiteral("Texts/main_eng.txt"), false));
    suResetOptions();
    resetProgramState();
}

void DatabaseFixture::TearDown()
{
    // Messages are silenced first, so that none raised while closing waits for an answer.
    if (gDbClosed == 0)
        silenceMessages();
    neCloseDb();
    resetProgramState();
    suResetFolders();
}

QString DatabaseFixture::createDatabase(const QString& name)
{
    QString path = tempPath(name);
    neCreateDatabase(path);
    EXPECT_EQ(gDbClosed, 0) << "no database was created at " << path.toStdString();
    silenceMessages();
    return path;
}

bool DatabaseFixture::reopen(const QString& path, const QString& user, const QString& password)
{
    // If the close is refused, the second file is not opened at all.
    if (!neCloseDb() || !openDatabase(path, user, password))
        return false;
    silenceMessages();
    return true;
}

int32_t DatabaseFixture::elementKind(int32_t id)
{
    int32_t kind = 0;
    engine::ffProGetElType(id, kind);
    return kind;
}

void DatabaseFixture::silenceMessages() { ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1")); }

} // namespace korva::testing
