#include "exchange/RecordImport.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/FolderPicker.h"
#include "exchange/ExchangeState.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportIdMapsGuard.h"
#include "exchange/ImportStep.h"
#include "exchange/ImportWriteFailure.h"
#include "exchange/SourceFolderRead.h"
#include "folderview/FolderShow.h"
#include "mainwindow/FolderNodeRefresh.h"
#include "records/PickerState.h"
#include "store/ClearRecord.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderLimits.h"
#include "store/FolderTreeList.h"
#include "store/FormLookups.h"
#include "store/NewFolder.h"
#include "store/NewRecord.h"
#include "store/OpenRecordPool.h"
#include "store/RecordElement.h"
#include "store/ValueType.h"

#include <QSet>

namespace korva {

namespace {

constexpr int32_t writeProgressEvery = 256;

enum class Mode { Root, Records, Sync };

// How the writing ended.
enum class Written {
    Done,
    Refused, // the store refused the records (it told the user why)
    Failed,  // the engine did not store a write
};

struct Counts {
    int32_t created = 0;
    int32_t updated = 0;
};

Mode modeOf(const QString& mode)
{
    if (mode == QLatin1String("root"))
        return Mode::Root;
    return mode == QLatin1String("sync") ? Mode::Sync : Mode::Records;
}

// The form here of the form in hand: the one the session's form map pairs it with (a record type
// imported as a new one takes its records, and the relation restore reads the same map), else
// the first form here with its signature; any first form when no record was taken. -1, after
// telling the user, when none matches.
int16_t formHereIndex(const SourceFolderCopy& source)
{
    if (source.records.empty())
        return gDatabase.head.FormCount > 0 ? 0 : -1;
    const QString signature = frFormSignature(source.form);
    const int16_t mapped = frFormIndex(txIntMapGet(gImportFormIdMap, source.form.Id, false));
    if (mapped >= 0 && frFormSignature(formAt(mapped)) == signature)
        return mapped;
    for (int16_t i = 0; i < gDatabase.head.FormCount && i < formLimit; ++i) {
        if (frFormSignature(formAt(i)) == signature)
            return i;
    }
    suMsgBox(glFillPlaceholder(txGetText(348, 1), source.form.Name), MsgBoxExclamation);
    return -1;
}

bool pickerCancelled(int32_t folderId) { return folderId == -1 || gPickerCancelTag == QLatin1String("1"); }

// Mode "root": a new folder under the chosen parent with the source folder's name, look and
// settings; -1 when the store refused it.
int32_t copyOfSourceFolder(int32_t parentId, const SourceFolderCopy& source, const ImportAccounts& accounts)
{
    QString name = source.folder.Name;
    const int32_t folderId = qeNewFolder(parentId, gCurUser, 0, name, true, QStringLiteral("<ico>root"));
    if (folderId <= 0)
        return -1;
    FolderInfo folder;
    neLoadRoot(folderId, folder, true);
    folder.Params = accounts.mapFolderParams(source.folder.Params);
    folder.TableStyleId = source.folder.TableStyleId;
    folder.Colour = source.folder.Colour;
    folder.IconKey = source.folder.IconKey;
    if (!neSaveRoot(folderId, folder, false))
        return -1;
    pvRefreshFolderNode(folder);
    txIntMapSet(gExchangeState.importFolderIdMap, source.folder.Id, folderId);
    return folderId;
}

// The folder here the records go to; 0 when the user cancelled, -1 when the store refused it.
int32_t targetFolder(Mode mode, const SourceFolderCopy& source, const ImportAccounts& accounts)
{
    bool acceptAny = mode == Mode::Root;
    const int32_t shown = mode == Mode::Root ? mainFolderId : mode == Mode::Sync ? source.folder.Id : -1;
    const int item = mode == Mode::Root ? 1 : mode == Mode::Sync ? 2 : 0;
    const int32_t chosen = suPickFolder(shown, txGetText(2880, item), acceptAny, false, false, QString());
    if (pickerCancelled(chosen))
        return 0;
    return mode == Mode::Root ? copyOfSourceFolder(chosen, source, accounts) : chosen;
}

// Whether the user may put the records into the folder; the store tells why not.
bool mayWrite(Mode mode, const FolderInfo& folder, int32_t formId, int32_t count)
{
    if (qeRootAccess(folder, -1, accessChange) < accessChange)
        return false;
    if (mode == Mode::Sync || count == 0)
        return true;
    const int32_t requiredForm = ParGetNum(folder.Params, QStringLiteral("root_rectype"));
    if (requiredForm >= 1 && requiredForm != formId) {
        suMsgBox(glFillPlaceholder(txGetText(3065, 1), formNameOfId(requiredForm)), MsgBoxExclamation);
        return false;
    }
    return qeCanAddRecords(folder, count, false, false);
}

// The source record's values in the record here, with its files stored anew and the user and
// group ids it holds translated; entered in the record id map and stored.
bool writeValues(RecordData& record, RecordData& source, SourceFolderCopy& copy, const ImportAccounts& accounts)
{
    record.FieldIds = std::move(source.FieldIds);
    record.Values = std::move(source.Values);
    record.Count = source.Count;
    record.Changed = -1;
    if (!copy.files.storeInto(record))
        return false;
    accounts.mapRecord(record);
    txIntMapSet(gImportRecIdMap, source.Id, record.Id);
    return neSaveQeRec(record, -1);
}

Written createRecords(FolderInfo& folder, int32_t formId, SourceFolderCopy& copy, const ImportAccounts& accounts,
    Counts& counts)
{
    const auto taken = int32_t(copy.records.size());
    if (folder.RecordCount == 0 && taken > 0)
        qeChooseTableStyle(folder, formId);
    suResizeFolderRecordList(folder, folder.RecordCount + taken);
    for (RecordData& source : copy.records) {
        RecordData record = qeCreateRecord(formId);
        if (record.Id <= 0)
            return Written::Failed;
        record.FolderId = folder.Id;
        if (!writeValues(record, source, copy, accounts))
            return Written::Failed;
        folder.RecordIds[size_t(folder.RecordCount++)] = record.Id;
        if (++counts.created % writeProgressEvery == 0)
            suShowProgress(double(counts.created) / taken * 45 + 50);
    }
    return neSaveRoot(folder.Id, folder, true) ? Written::Done : Written::Failed;
}

// The records here with the source records' ids take their values; a record here the user may
// not read, or one of another form, is passed over.
Written updateRecords(const FolderInfo& folder, int32_t formId, SourceFolderCopy& copy, const ImportAccounts& accounts,
    Counts& counts)
{
    const QSet<int32_t> here(folder.RecordIds.begin(), folder.RecordIds.begin() + std::max(folder.RecordCount, 0));
    int32_t passedOver = 0;
    int32_t done = 0;
    for (RecordData& source : copy.records) {
        if (++done % writeProgressEvery == 0)
            suShowProgress(double(done) / int32_t(copy.records.size()) * 45 + 50);
        if (!here.contains(source.Id))
            continue;
        RecordData record;
        if (!neLoadQeRec(source.Id, record, true, true) || record.FormId != formId) {
            ++passedOver;
            continue;
        }
        qeClearRecord(record);
        if (!writeValues(record, source, copy, accounts))
            return Written::Failed;
        ++counts.updated;
    }
    if (passedOver > 0)
        txLogEvent(QString::number(passedOver)
                       + QStringLiteral(" records here were not updated: the user may not read them, or they are of another record type"),
            QStringLiteral("debug"));
    return Written::Done;
}

Written writeRecords(Mode mode, int32_t folderId, int32_t formId, SourceFolderCopy& copy,
    const ImportAccounts& accounts, Counts& counts)
{
    FolderInfo folder;
    neLoadRoot(folderId, folder, true);
    if (folder.Unreadable || !mayWrite(mode, folder, formId, int32_t(copy.records.size())))
        return Written::Refused;
    const Written written = mode == Mode::Sync ? updateRecords(folder, formId, copy, accounts, counts)
                                               : createRecords(folder, formId, copy, accounts, counts);
    if (written == Written::Done && mode != Mode::Sync)
        qeRootChanged(folder);
    return written;
}

void showSummary(const Counts& counts)
{
    txLogEvent(QStringLiteral("Importing Records End"), QStringLiteral("debug"));
    if (counts.created > 0)
        suMsgBox(glFillPlaceholder(txGetText(2885, 0), counts.created), MsgBoxInformation);
    else if (counts.updated == 0)
        suMsgBox(txGetText(2885, 2), MsgBoxInformation);
    else
        suMsgBox(glFillPlaceholder(txGetText(2885, 1), counts.updated), MsgBoxInformation);
}

} // namespace

void ieImportRecords(const QString& sourcePath, const QString& mode)
{
    ImportStep step;
    if (!step.begun())
        return;
    ImportIdMapsGuard maps;
    SourceFolderCopy source;
    const SourceRead read = ieReadSourceFolder(sourcePath, source);
    if (read == SourceRead::NoSource)
        return;
    const Counts none;
    const int16_t formIndex = read == SourceRead::Read ? formHereIndex(source) : -1;
    if (formIndex < 0 && (read != SourceRead::Read || !source.records.empty())) {
        showSummary(none);
        suShowProgress(200);
        return;
    }
    const ImportAccounts accounts(source.accounts);
    const Mode importMode = modeOf(mode);
    const int32_t folderId = targetFolder(importMode, source, accounts);
    if (folderId == 0) {
        showSummary(none);
        suShowProgress(200);
        return;
    }
    Counts counts;
    const Written written = folderId > 0 ? writeRecords(importMode, folderId, formIdAt(formIndex), source, accounts, counts)
                                         : Written::Refused;
    if (written == Written::Failed)
        ieReportFailedWrite();
    if (written != Written::Done) {
        suShowProgress(200);
        return;
    }
    if (!step.commit()) {
        ieReportFailedWrite();
        suShowProgress(200);
        return;
    }
    maps.keep();
    if (source.files.missingCount() > 0)
        txLogEvent(QString::number(source.files.missingCount())
                       + QStringLiteral(" stored files of the source could not be read; the values no longer name them"),
            QStringLiteral("debug"));
    frSetRoot(folderId, 0, false);
    showSummary(counts);
    suShowProgress(200);
}

} // namespace korva
