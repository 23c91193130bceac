#include "store/DatabaseOpen.h"

#include "base/CurrentUser.h"
#include "base/EditionHooks.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/NumberChecks.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/SameFile.h"
#include "common/TextHelpers.h"
#include "common/WinFiles.h"
#include "platform/engine/Engine.h"
#include "store/ActivityLog.h"
#include "store/BackupCopy.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FieldCache.h"
#include "store/FileChecks.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/FormatCheck.h"
#include "store/HeadStream.h"
#include "store/HeadUpgrades.h"
#include "store/ImportSource.h"
#include "store/Login.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"
#include "store/OpenScripts.h"
#include "store/PictureLibrary.h"
#include "store/RecordData.h"
#include "store/ScriptLink.h"
#include "store/SessionLink.h"
#include "store/ShareLink.h"
#include "store/UsersGroups.h"


#include <cmath>

namespace korva {

namespace {

// Smaller files are no databases; they may be connection files.
constexpr int32_t smallestDatabaseBytes = 300;
constexpr int16_t fullRightsLevel = 3;

void log(const QString& text) { txWriteLogLine(text); }

// A path from the command line may come in double quotes.
QString unquoted(QString path)
{
    if (path.startsWith(QLatin1Char('"')))
        path.remove(0, 1);
    if (path.endsWith(QLatin1Char('"')))
        path.chop(1);
    return path;
}

// Leaves the open attempt: the engine file closed, no database.
void abandon()
{
    f2CloseDb();
    (void)neCloseDb(); // the engine file is closed already: nothing is left to save that could refuse
    sessionLink().showNoDatabaseState();
}

// The checks that come before the open database is closed: the file must exist, be readable
// and writable, and be large enough to be a database. A small file may be a connection file.
bool fileCanBeOpened(const QString& path)
{
    if (!neCheckFile(path, false, true, true))
        return false;
    if (winFileSize(path) >= smallestDatabaseBytes)
        return true;
    if (!sessionLink().openConnectionFile(path))
        suMsgBox(glFillPlaceholder(txGetText(6050, 3), path), MsgBoxExclamation);
    return false;
}

// The database icons into the main window's menu image list; the default record icon of older
// heads is replaced on the way.
void loadIcons()
{
    for (int32_t i = 0; i < gDatabase.head.IconCount; ++i) {
        const QString& key = gDbHead.IconKeys[size_t(i)];
        const int32_t id = gDbHead.IconIds[size_t(i)];
        const bool known = menuImageExists(key);
        if (key == QLatin1String("<ico>record") && gDatabase.headVersion < headTagRecordIcon)
            (void)engine::ffUpdateFile(id, gProgram.appPath + QStringLiteral("icons/default/record.png")); // refused, the older record icon stays
        if (known)
            continue;
        const QImage image = engine::loadElementImage(id);
        if (!image.isNull())
            addMenuImage(key, image);
    }
}

void ensureMenuIcons()
{
    for (const char* key : {"<ico>root", "<ico>record", "<ico>recycle", "<ico>noico"})
        suEnsureMenuIcon(QString::fromLatin1(key));
    for (int32_t i = 0; i < gDatabase.head.FormCount; ++i)
        suEnsureMenuIcon(formAt(i).IconKey);
}

bool fullRightsUser()
{
    const GroupDef* group = gDatabase.curGroup >= 0 && size_t(gDatabase.curGroup) < gDatabase.groups.size()
        ? &gDatabase.groups[size_t(gDatabase.curGroup)]
        : nullptr;
    return group && group->Level == fullRightsLevel;
}

} // namespace

bool neOpenDb(const QString& path, bool quiet, const QString& userName, const QString& password)
{
    if (!neSaveAll())
        return false;
    QString file = unquoted(path);
    const qsizetype separator = file.indexOf(QStringLiteral("::"));
    if (separator >= 0) {
        const int32_t port = int32_t(std::trunc(mathClampLong(mathSafeVal(file.mid(separator + 2), true))));
        return shareLink().connect(file.left(separator), port, userName, password, false);
    }
    if (file.isEmpty()) {
        file = sessionLink().chooseDatabaseFile(gProgram.dbFileFilter, txGetText(20, 2));
        if (file == QLatin1String("cancel"))
            return false;
    }
    if (!gDbClosed && sameFile(file, gDatabase.head.FilePath)) {
        sessionLink().alreadyOpen();
        return false;
    }
    if (!neCheckFile(file, false, true, true))
        return false;
    neLoadDB(file, quiet, userName, password);
    // The file asked for is open (the open database may have stayed when it could not be).
    return !gDbClosed && gDatabase.head.FilePath == file;
}

void neLoadDB(QString& path, bool quiet, const QString& userName, const QString& password)
{
    Q_UNUSED(quiet);
    path = unquoted(path);
    log(QStringLiteral("neLoadDB"));
    if (!fileCanBeOpened(path)) {
        if (gDbClosed)
            sessionLink().showNoDatabaseState();
        return;
    }
    if (!neCloseDb())
        return;
    gDatabase.recWindowsStale = true;
    gDatabase.curFolder.Id = -1;
    gDatabase.curRecord.Id = -1;

    log(QStringLiteral("ffOpen RealName"));
    f2OpenDb(path);
    if (neCheckFormat(false, path) != 1) {
        abandon();
        return;
    }
    log(QStringLiteral("Opening DB ") + path + QStringLiteral(" Head..."));
    if (!neLoadHead(gDbHead)) {
        abandon();
        return;
    }
    gDatabase.head.FilePath = path;
    if (ParGetNum(gDbHead.Params, QStringLiteral("update_is")) == 1 && !gImportSourceOpen) {
        suMsgBox(txGetText(2857, 0), MsgBoxInformation);
        abandon();
        return;
    }
    log(QStringLiteral("Opening Forms..."));
    if (!neLoadAllFR(false, true)) {
        abandon();
        return;
    }
    scriptLink().installMessageHook();
    if (!neLogin(gDatabase.head.FilePath, userName, password)) {
        abandon();
        return;
    }
    gDatabase.noScripts = sessionLink().commandLineHas(QStringLiteral("-noscripts ")) && fullRightsUser();
    ieRebuildFieldCache();

    // An upgrade that could not be written leaves the file as it was; the open ends there.
    if ((gDatabase.rulesUpgradePending && !sessionLink().upgradeOldRules())
        || (gDatabase.headVersion < headTagNewest && !sessionLink().upgradeRecordFields())) {
        abandon();
        return;
    }
    if (gDatabase.headVersion < headTagGlobalVars)
        neUpgradeGlobalVars();
    log(QStringLiteral("Converting Pictures..."));
    if (gDatabase.head.PictureCount == 0)
        glAddDefaultLibPicture();
    log(QStringLiteral("Updating icons..."));
    if (gDatabase.headVersion == headTagFirst)
        neUpgradeFirstVersion();
    if (gDatabase.headVersion < headTagFormDefaults)
        neUpgradeFormDefaults();
    neUpgradeReportStyles();
    loadIcons();
    if (gDatabase.headVersion < headTagTableStyleSort)
        upgradeSortSpecs();
    log(QStringLiteral("Checking icons..."));
    ensureMenuIcons();
    sessionLink().addRecentFile(path);
    if (gDatabase.headVersion < headTagNewest || gDatabase.rulesUpgradePending) {
        // Head and forms are written as one: the file never holds a new head beside old forms.
        // A converted file takes the current format number only with its converted head and
        // forms; until then the next open converts it again.
        engine::Batch batch;
        if (gDatabase.rulesUpgradePending)
            neUpgradeFormatNumber();
        // Not stored, the file keeps its older head and forms and the next save writes them.
        if (!(neSaveHead(gDbHead) && neSaveAllFR() && batch.commit()))
            txLogEvent(QStringLiteral("Upgrading the head and forms: ") + engine::lastError(), QStringLiteral("error"));
    }

    log(QStringLiteral("Preparing work mode..."));
    sessionLink().editionEvent(QStringLiteral("DB_JUST_LOADED"));
    neLoadGlobalVars();
    neLoadStaticVars();
    sessionLink().prepareWorkMode();
    sessionLink().editionEvent(QStringLiteral("DB_JUST_LOADED_WORKMODE"));
    log(QStringLiteral("Backing up..."));
    if (gDbHead.BackupBeforeOpen == 1)
        neMakeBackupCopy();
    neRunOpenTimers();
    if (ParGetNum(gDbHead.Params, QStringLiteral("treeview_wb")) == 1)
        sessionLink().showTreeHtmlPage(ParGet(gDbHead.Params, QStringLiteral("treeview_html")));
    neLogActivity(gCurUser, txGetText(6220, 0));
}

} // namespace korva
