/*
 * Opens the record picker window and turns its outcome into text. suPickRecord works out the
 * starting folder, lends the picker a context slot in gRecordsState, shows the window, and reads
 * the selection, the last folder and the cancel tag before unloading it. suPickRecords is a thin
 * layer that chooses between one and several from the settings and maps "0" to an empty text. The
 * remembered folder is kept in the parameters of the first user entry.
 */
#include "dialogs/RecordPicker.h"

#include "base/LanguageTexts.h"
#include "base/SessionState.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/PickerPlacement.h"
#include "formula/TextKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "records/PickerState.h"
#include "records/RecordsState.h"
#include "records/SelectRootForm.h"
#include "store/Database.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"
#include "store/UsersGroups.h"
#include "store/ValueType.h"

#include <QScopeGuard>

#include <algorithm>

namespace korva {

namespace {

constexpr double recordPickerWidth = 7620;

// The key under which the folder last shown with these settings, form filter and default
// folder is kept among the settings of the first user entry.
QString rememberedFolderKey(const QString& settings, int32_t formFilterId, int32_t defaultFolderId)
{
    // All three inputs go into the hashed text, so a change to the settings, the filter or the
    // default folder leads to a different text to hash. Keeping only the digits gives a plain
    // parameter name, the fixed prefix followed by digits.
    QString digits = mathTextHash(settings + QString::number(formFilterId) + QString::number(defaultFolderId));
    digits.removeIf([](QChar c) { return !c.isDigit(); });
    return QStringLiteral("last_root_for") + digits;
}

} // namespace

// The starting folder is settled in rising order of priority: the default folder, then a
// remembered one that still exists, then the folder of the given record if it is visible and
// loads.
QString suPickRecord(int32_t& recordId, const RecordData& context, int32_t& formFilterId, const QString& caption,
    int32_t& defaultFolderId, bool several, bool newRecordButton, const QString& inputRecordSettings,
    QString& recordList)
{
    int32_t folderId = defaultFolderId;
    QString rememberKey;
    // rememberKey is filled only when the settings ask for it and a user entry exists. The store
    // step further down tests just the key, so it relies on this check before it uses users[0].
    if (ParGetNum(inputRecordSettings, QStringLiteral("inputrec_remember_root")) == 1
        && !gDatabase.users.empty()) {
        rememberKey = rememberedFolderKey(inputRecordSettings, formFilterId, defaultFolderId);
        // A remembered folder that was deleted since leaves the default folder.
        if (const int32_t remembered = ParGetNum(gDatabase.users[0].Params, rememberKey);
            remembered > 0 && neIsFolder(remembered))
            folderId = remembered;
    }

    SelectRootForm picker;
    // Nested pickers share the last slot: the context of the deepest ones is the latest given.
    const int32_t slot = std::min<int32_t>(gSession.PickRecordDepth, pickerContextSlots - 1);
    gRecordsState.pickerContext[size_t(slot)] = context;
    // The picker is told its slot and finds its context there, so the slot must be filled before
    // Init and Show.
    picker.sRFSelectedRecordI = slot;
    // Raised while this picker is open, so one opened from within it takes the next slot: the
    // outermost uses slot 0, the one inside it slot 1. The guard lowers it again on every way out.
    ++gSession.PickRecordDepth;
    const auto depthBack = qScopeGuard([] { --gSession.PickRecordDepth; });

    // A filter of -1 means records of any form and has its own title. Otherwise the form's name
    // fills the placeholder, or an empty text when the filter names no known form.
    const QString title = formFilterId == -1
        ? txGetText(1070, 1)
        : glFillPlaceholder(txGetText(1070, 2), [&] {
              const int16_t index = frFormIndex(formFilterId);
              return index >= 0 ? formAt(index).Name : QString();
          }());
    if (neRecordVisible(recordId)) {
        RecordData record;
        if (neLoadQeRec(recordId, record, false, false))
            folderId = qeRecFolderId(record);
    }
    picker.setWidth(recordPickerWidth);
    picker.setCaption(title);
    suPlacePickerWindow(&picker);
    // The caller's caption travels in the tag of the Comments control; the window's own caption is
    // the title built above.
    picker.Comments->setTag(caption);
    picker.Init(folderId, recordId, true, several, formFilterId, newRecordButton, inputRecordSettings, recordList);
    picker.Show(true);

    // For a single record the selection passes through a number, so the answer is a plain integer
    // text, and an empty selection that counts as zero becomes "0".
    const QString result = several ? picker.SelectedRecord
                                   : QString::number(int32_t(mathSafeVal(picker.SelectedRecord, true)));
    // Saved after a cancel too: what counts is the folder the picker showed last, not whether a
    // record was chosen.
    if (!rememberKey.isEmpty())
        ParSet(gDatabase.users[0].Params, rememberKey, QString::number(picker.CurRoot));
    gPickerCancelTag = picker.CancelButt->Tag();
    picker.unload();
    return result;
}

QString suPickRecords(const RecordData& context, int32_t& formFilterId, const QString& caption,
    int32_t& defaultFolderId, bool newRecordButton, const QString& inputRecordSettings, QString& recordList)
{
    const bool several = ParGetNum(inputRecordSettings, QStringLiteral("inputrec_one_only")) != 1;
    int32_t recordId = 0;
    const QString result = suPickRecord(recordId, context, formFilterId, caption, defaultFolderId, several,
        newRecordButton, inputRecordSettings, recordList);
    // Only a text that is exactly "0" is replaced, so the answer of a single pick without a record
    // looks the same as an empty multiple pick.
    return result == QStringLiteral("0") ? QString() : result;
}

} // namespace korva
