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
int32_t& gHeadVersion = gDatabase.headVersion;
int32_t& gLastElementTag = gDatabase.lastElementTag;
// store/ProjectPar.h
QString& gProjectPar = gDatabase.head.Params;
// store/FormDef.h
std::array<FormDef, formSlots>& gForms = gDatabase.forms;
// store/UsersGroups.h
std::vector<GroupDef>& gGroups = gDatabase.groups;
int32_t& gGroupCount = gDatabase.groupCount;
std::vector<UserDef>& gUsers = gDatabase.users;
// store/CurrentUser.h
int32_t& gCurUser = gDatabase.curUser;
int32_t& gCurGroup = gDatabase.curGroup;
int32_t& gUserCount = gDatabase.userCount;
std::array<uint8_t, 101>& gUserRights = gDatabase.userRights;
// store/RecordLocks.h
std::vector<RecordLock>& gRecLocks = gDatabase.recLocks;
int32_t& gRecLockCount = gDatabase.recLockCount;
QString& gChangingRecs = gDatabase.changingRecs;
// store/EngineStream.h
int16_t& gSerializeReading = gDatabase.serializeReading;
int16_t& gEngineFileOpen = gDatabase.engineFileOpen;
int32_t& gEngineOpenStatus = gDatabase.engineOpenStatus;
std::array<OpenedFile, openedFileSlots>& gOpenedFiles = gDatabase.openedFiles;
int16_t& gOpenedFileCount = gDatabase.openedFileCount;
int16_t& gOpenedFileNext = gDatabase.openedFileNext;
// store/IdMaps.h
IntMap& gCacheSlotMap = gDatabase.cacheSlotMap;
IntMap& gElementKindMap = gDatabase.elementKindMap;
IntMap& gRecVisibleMap = gDatabase.recVisibleMap;
// store/FolderAccess.h
IntMap& gRootAccessMap = gDatabase.rootAccessMap;
// store/FolderCache.h
std::vector<FolderInfo>& gFolderCache = gDatabase.folderCache;
// store/RecordCache.h
std::vector<QByteArray>& gRecordCache = gDatabase.recordCache;
int32_t& gRecordCacheCount = gDatabase.recordCacheCount;
int64_t& gRecordCacheBytes = gDatabase.recordCacheBytes;
int32_t& gRecordCacheNext = gDatabase.recordCacheNext;
int64_t& gRecordCacheLimit = gDatabase.recordCacheLimit;
std::vector<bool>& gRecordCacheUsed = gDatabase.recordCacheUsed;
std::vector<int32_t>& gRecordCacheFreeSlots = gDatabase.recordCacheFreeSlots;
// store/OpenRecordPool.h
std::vector<OpenRecSlot>& gOpenRecs = gDatabase.openRecs;
int32_t& gOpenRecCount = gDatabase.openRecCount;
// store/FolderInfo.h
FolderInfo& gCurFolder = gDatabase.curFolder;
// store/CurrentFolder.h
bool& gCurFolderNoRecords = gDatabase.curFolderNoRecords;
int32_t& gCurFolderRecCount = gDatabase.curFolderRecCount;
std::vector<int32_t>& gCurFolderRecs = gDatabase.curFolderRecs;
// store/RecordData.h
RecordData& gCurRecord = gDatabase.curRecord;
// store/RecordElement.h
int16_t& gRecordLoadFailed = gDatabase.recordLoadFailed;
int32_t& gEngineReadResult = gDatabase.engineReadResult;
// store/FieldCache.h
int32_t& gRuleCacheRecID = gDatabase.ruleCacheRecID;
// store/FieldDependencies.h
int16_t& gDepCollecting = gDatabase.depCollecting;
QString& gDepText = gDatabase.depText;
int32_t& gDepRecordId = gDatabase.depRecordId;
int32_t& gDepTargetField = gDatabase.depTargetField;
// store/FieldText.h
std::vector<int32_t>& gDisplayStack = gDatabase.displayStack;
int16_t& gDisplayStackCount = gDatabase.displayStackCount;
int16_t& gMaskNextPassword = gDatabase.maskNextPassword;
QString& gFindNotes = gDatabase.findNotes;
// store/FormStream.h
int16_t& gFormsReservedFlag = gDatabase.formsReservedFlag;
int32_t& gFormsReservedWord1 = gDatabase.formsReservedWord1;
int32_t& gFormsReservedWord2 = gDatabase.formsReservedWord2;
// store/FormatCheck.h
bool& gRulesUpgradePending = gDatabase.rulesUpgradePending;
bool& gOldFormatSeen = gDatabase.oldFormatSeen;
// store/ClearCaches.h
int16_t& gStaticVarsLoaded = gDatabase.staticVarsLoaded;
// store/UniqueValues.h
QString& gUniqueFlags = gDatabase.uniqueFlags;
// store/AccessRefused.h
int16_t& gAccessRefused = gDatabase.accessRefused;
// store/NewRecord.h
int16_t& gNewRecordDone = gDatabase.newRecordDone;
int16_t& gNewRecordCancelled = gDatabase.newRecordCancelled;
// store/CloneRecords.h
int32_t& gLastCloneId = gDatabase.lastCloneId;
// store/DatabaseOpen.h
bool& gNoScripts = gDatabase.noScripts;
bool& gRecWindowsStale = gDatabase.recWindowsStale;
// store/DatabaseClose.h
int32_t& gCloseDepth = gDatabase.closeDepth;
// store/BackupCopy.h
QString& gBackupCopyPath = gDatabase.backupCopyPath;
// shell/ProgramGlobals.h
int16_t& gDbClosed = gDatabase.dbClosed;
QString& gDbParams = gDatabase.head.Params;
// store/RuleSets.h
std::vector<RuleSet>& gRuleSets = gDatabase.ruleSets;
int16_t& gRuleSetCount = gDatabase.ruleSetCount;
int32_t& gNextRuleSetId = gDatabase.nextRuleSetId;
// store/ReportModel.h
std::vector<ReportArea>& gReportAreas = gDatabase.reportAreas;
int32_t& gReportAreaCount = gDatabase.reportAreaCount;
int32_t& gNextReportAreaId = gDatabase.nextReportAreaId;
std::vector<ReportStyle>& gReportStyles = gDatabase.reportStyles;
int32_t& gReportStyleCount = gDatabase.reportStyleCount;
int32_t& gNextReportStyleId = gDatabase.nextReportStyleId;
std::vector<int32_t>& gAreaLegacyWidths = gDatabase.areaLegacyWidths;
// store/Timers.h
std::vector<TimerDef>& gTimers = gDatabase.timers;
int16_t& gTimerCount = gDatabase.timerCount;
int32_t& gNextTimerId = gDatabase.nextTimerId;
std::vector<UserFunction>& gUserFuncs = gDatabase.userFuncs;
int16_t& gUserFuncCount = gDatabase.userFuncCount;
int32_t& gNextUserFuncId = gDatabase.nextUserFuncId;
// actions/ScriptVars.h
VarStore& gGlobalVars = gDatabase.globalVars;
VarStore& gStaticVars = gDatabase.staticVars;
// store/NetMode.h
int16_t& gNetMode = gDatabase.netMode;
int16_t& gNetClientCount = gDatabase.netClientCount;
QString& gNetServerInfo = gDatabase.netServerInfo;
QString& gNetServerAddr = gDatabase.netServerAddr;

// The head's fields under the names the rest of the program knows them by.
QString& gDbPath = gDatabase.head.FilePath;
int16_t& gDbPassOn = gDatabase.head.HasPassword;
FontSpec& gDbDefaultFont = gDatabase.head.DefaultFont;
int32_t& gFolderPaneWidth = gDatabase.head.FolderPaneWidth;
int32_t& gFormAreaHeight = gDatabase.head.FormAreaHeight;
QString& gGlobalVarNames = gDatabase.head.GlobalVarNames;
QString& gStaticVarNames = gDatabase.head.StaticVarNames;
int32_t& gRecycleRootId = gDatabase.head.RecycleBinId;
int32_t& gFormCount = gDatabase.head.FormCount;
int32_t& gIconCount = gDatabase.head.IconCount;
int32_t& gPictureCount = gDatabase.head.PictureCount;
int16_t& gSavedQueryCount = gDatabase.head.SavedQueryCount;
std::array<SavedQuery, savedQuerySlots>& gSavedQueries = gDatabase.head.SavedQueries;
ToolbarDef& gUserToolbar = gDatabase.head.UserToolbar;
// store/Parsers.h
std::array<QString, headListSlots>& gParsers = gDatabase.head.Parsers;
int16_t& gParserCount = gDatabase.head.ParserCount;
int32_t& gParserNextId = gDatabase.head.ParserLastId;

void resetDatabase()
{
    engine::ffClose();
    // Built on the heap: the forms and the head are too large for the stack.
    auto fresh = std::make_unique<Database>();
    gDatabase = std::move(*fresh);
}

} // namespace korva
