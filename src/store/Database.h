// The open database's state: everything that belongs to one open database file, held by one
// object. The program names its parts as members of gDatabase; the few parts that the layers
// below the store read are also known by references that their module headers declare.
#pragma once

#include "common/IntMap.h"
#include "platform/engine/Engine.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/IdMaps.h"
#include "store/OpenRecordPool.h"
#include "store/RecordCache.h"
#include "store/RecordData.h"
#include "store/RecordLocks.h"
#include "store/ReportModel.h"
#include "store/RuleSets.h"
#include "store/Timers.h"
#include "store/UsersGroups.h"
#include "store/VarStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace korva {

struct Database {
    // The engine's open file and its begun reads and writes; current while gDatabase lives.
    engine::Session engine;

    // The head (store/DbHead.h)
    DbHead head;
    int32_t headVersion = 0;
    int32_t lastElementTag = 0;

    // Forms (store/FormDef.h)
    std::array<FormDef, formSlots> forms;

    // Users and groups (store/UsersGroups.h)
    std::vector<GroupDef> groups;
    int32_t groupCount = 0;
    std::vector<UserDef> users;

    // The logged-in user (base/CurrentUser.h)
    int32_t curUser = -1;
    int32_t curGroup = -1;
    int32_t userCount = 0;
    std::array<uint8_t, 101> userRights{};

    // Record locks (store/RecordLocks.h)
    std::vector<RecordLock> recLocks;
    int32_t recLockCount = 0;
    QString changingRecs;

    // The store's stream over the engine (store/EngineStream.h)
    int16_t serializeReading = 0;
    int16_t engineFileOpen = 0;
    int32_t engineOpenStatus = 0;
    std::array<OpenedFile, openedFileSlots> openedFiles;
    int16_t openedFileCount = 0;
    int16_t openedFileNext = 0;
    // The folder of the temporary copies of this database's stored files: element ids repeat
    // between databases, so the copies go with the database (store/EngineStream.h).
    std::unique_ptr<QTemporaryDir> fileCopies;

    // Id maps (store/IdMaps.h)
    CacheSlotMap cacheSlotMap;
    IntMap elementKindMap;
    IntMap recVisibleMap;

    // Folder access (store/FolderAccess.h)
    IntMap rootAccessMap;

    // Folder cache (store/FolderCache.h); a deque, so that a cached folder stays where it is while
    // more are cached: its callers change a cached folder in place while that loads others.
    std::deque<FolderInfo> folderCache;

    // Record cache (store/RecordCache.h)
    std::vector<QByteArray> recordCache;
    int32_t recordCacheCount = 0;
    int64_t recordCacheBytes = 0;
    int32_t recordCacheNext = 0;
    int64_t recordCacheLimit = recordCacheDefaultLimit;
    std::vector<bool> recordCacheUsed;
    std::vector<int32_t> recordCacheFreeSlots;

    // Records open in windows (store/OpenRecordPool.h)
    std::vector<OpenRecSlot> openRecs;
    int32_t openRecCount = 0;

    // The current folder (store/FolderInfo.h)
    FolderInfo curFolder;

    // The current folder's records (store/CurrentFolder.h)
    bool curFolderNoRecords = true;
    int32_t curFolderRecCount = 0;
    std::vector<int32_t> curFolderRecs;

    // The current record (store/RecordData.h)
    RecordData curRecord;

    // Record reads (store/RecordElement.h)
    int16_t recordLoadFailed = 0;
    int32_t engineReadResult = 0;

    // Field cache (store/FieldCache.h)
    int32_t ruleCacheRecID = 0;

    // Field dependencies (store/FieldDependencies.h)
    int16_t depCollecting = 0;
    QString depText;
    int32_t depRecordId = 0;
    int32_t depTargetField = 0;

    // Field display (store/FieldText.h)
    std::vector<int32_t> displayStack = std::vector<int32_t>(6, 0);
    int16_t displayStackCount = 0;
    int16_t maskNextPassword = 0;
    QString findNotes;

    // The forms element (store/FormStream.h)
    int16_t formsReservedFlag = 0;
    int32_t formsReservedWord1 = 0;
    int32_t formsReservedWord2 = 0;

    // Format check (store/FormatCheck.h)
    bool rulesUpgradePending = false;
    bool oldFormatSeen = false;

    // Static variables (store/ClearCaches.h)
    int16_t staticVarsLoaded = 0;

    // Unique values (store/UniqueValues.h)
    QString uniqueFlags;

    // Access (store/AccessRefused.h)
    int16_t accessRefused = 0;

    // New records (store/NewRecord.h)
    int16_t newRecordDone = 0;
    int16_t newRecordCancelled = 0;

    // Clones (store/CloneRecords.h)
    int32_t lastCloneId = 0;

    // Opening (store/DatabaseOpen.h)
    bool noScripts = false;
    bool recWindowsStale = false;

    // Closing (store/DatabaseClose.h)
    int32_t closeDepth = 0;

    // Backup copies (store/BackupCopy.h)
    QString backupCopyPath;

    // Open or closed (base/ProgramGlobals.h)
    int16_t dbClosed = -1;

    // Rule sets (store/RuleSets.h)
    std::vector<RuleSet> ruleSets;
    int16_t ruleSetCount = 0;
    int32_t nextRuleSetId = 1;

    // Report areas and styles (store/ReportModel.h)
    std::vector<ReportArea> reportAreas;
    int32_t reportAreaCount = 0;
    int32_t nextReportAreaId = 1;
    std::vector<ReportStyle> reportStyles;
    int32_t reportStyleCount = 0;
    int32_t nextReportStyleId = 1;
    std::vector<int32_t> areaLegacyWidths;

    // Timers and user functions (store/Timers.h)
    std::vector<TimerDef> timers;
    int16_t timerCount = 0;
    int32_t nextTimerId = 1;
    std::vector<UserFunction> userFuncs;
    int16_t userFuncCount = 0;
    int32_t nextUserFuncId = 1;

    // Script variables of the database (store/VarStore.h)
    VarStore globalVars;
    VarStore staticVars;

    // Sharing (store/NetMode.h)
    int16_t netMode = 0;
    int16_t netClientCount = 0;
    QString netServerInfo;
    QString netServerAddr;


    // Times of the last progress redraw (seconds since midnight) of the format check and of
    // the backup copy, so that a long run redraws at a bounded rate.
    double formatProgressShownAt = 0;
    double backupProgressShownAt = 0;
};

extern Database gDatabase;

// Puts the open database's state back to "no database open": the engine's file is closed
// cleanly and every part gets its start value.
void resetDatabase();

} // namespace korva
