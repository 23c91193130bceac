/*
 * Copies one folder of another database file into memory while that file stands in for the open
 * database. The source is opened first, because the folder choice, the accounts and the records
 * are all read through the global model it fills. Each loaded record passes through readRecord,
 * which settles the form in hand and moves matching records into the copy. Once the source has
 * opened, each way out closes it again, so the caller works from the copy alone.
 */
#include "exchange/SourceFolderRead.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Progress.h"
#include "dialogs/FolderPicker.h"
#include "dialogs/FormPick.h"
#include "exchange/FolderImport.h"
#include "exchange/SourceDatabase.h"
#include "platform/ui/Button.h"
#include "records/PickerState.h"
#include "records/SelectFieldForm.h"
#include "store/ClearCaches.h"
#include "store/FolderElement.h"
#include "store/FolderRecordsLoad.h"
#include "store/ValueType.h"

namespace korva {

namespace {

// Progress shown while reading: 10 to 50 percent, updated every so many records.
constexpr int32_t readProgressEvery = 256;

void logDebug(const QString& line) { txLogEvent(line, QStringLiteral("debug")); }

// Makes the form of the index the form in hand.
void takeForm(SourceFolderCopy& copy, int16_t formIndex)
{
    if (formIndex >= 0)
        copy.form = formAt(formIndex);
    else
        copy.form.Id = -1;
}

// One record of the source folder: taken when it is of the form in hand; at the first record of
// another form the user is asked, once, which form to take. False when the user cancelled.
bool readRecord(SourceFolderCopy& copy, RecordData& record, bool& asked)
{
    // A record without access and one whose form is not found both end as index -1: they are
    // counted and passed over, and the load goes on.
    const int16_t formIndex = record.NoAccess ? -1 : frFormIndex(record.FormId);
    if (formIndex < 0) {
        ++copy.unreadable;
        return true;
    }
    // The first readable record sets the form, so a folder with records of a single form never
    // raises the question.
    if (copy.form.Id == -1)
        takeForm(copy, formIndex);
    if (record.FormId != copy.form.Id && !asked) {
        asked = true;
        const int32_t chosen = suPickForm(copy.form.Id, QString(), txGetText(348, 0));
        if (gSelectFieldForm().CancelButt->Tag() == QLatin1String("1"))
            return false;
        // The records gathered so far are of the form given up. With forms A, A, B and the answer
        // B, both A records are dropped and the B record is the first one kept.
        if (chosen != copy.form.Id) {
            takeForm(copy, frFormIndex(chosen));
            copy.records.clear();
        }
    }
    if (record.FormId != copy.form.Id)
        return true;
    // The files must be taken before the next line moves the record away.
    copy.files.takeFrom(record);
    copy.records.push_back(std::move(record));
    const auto taken = int32_t(copy.records.size());
    // With 1024 records in the folder, the 256th gives 256 / 1024 * 40 + 10 = 20 percent. The
    // lower bound of 1 keeps a zero count from being the divisor.
    if (taken % readProgressEvery == 0)
        suShowProgress(double(taken) / std::max(copy.folder.RecordCount, 1) * 40 + 10);
    return true;
}

} // namespace

SourceRead ieReadSourceFolder(const QString& sourcePath, SourceFolderCopy& copy)
{
    if (!ieSourceDbOpen(sourcePath))
        return SourceRead::NoSource;
    neClearCaches();
    bool acceptAny = false;
    const int32_t folderId = suPickFolder(-1, txGetText(2875, 1), acceptAny, false, false, QString());
    if (folderId == -1 || gPickerCancelTag == QLatin1String("1")) {
        ieSourceDbClose();
        return SourceRead::Cancelled;
    }
    logDebug(QStringLiteral("Importing Records Begin. RootID=") + QString::number(folderId));
    neLoadRoot(folderId, copy.folder, true);
    ieQueueFolderIcons(copy.folder);
    suShowProgress(10, QString());
    logDebug(QStringLiteral("Records count=") + QString::number(copy.folder.RecordCount));
    copy.accounts = ieReadSourceAccounts();
    copy.form.Id = -1;
    copy.records.reserve(size_t(std::max(copy.folder.RecordCount, 0)));
    bool asked = false;
    bool cancelled = false;
    // The callback's false ends the load, and the flag outlives it to choose the result below.
    neLoadFolderRecords(copy.folder, [&](RecordData& record) {
        cancelled = !readRecord(copy, record, asked);
        return !cancelled;
    });
    ieSourceDbClose();
    if (copy.unreadable > 0)
        logDebug(QString::number(copy.unreadable)
                 + QStringLiteral(" records of the source folder could not be read by the source's user and were left"));
    return cancelled ? SourceRead::Cancelled : SourceRead::Read;
}

} // namespace korva
