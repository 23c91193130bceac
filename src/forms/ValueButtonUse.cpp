// Using and changing the value of a value button, by what the button holds.
#include "forms/ValueButtons.h"

#include "base/EditionHooks.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/FolderPicker.h"
#include "dialogs/RecordEditor.h"
#include "dialogs/RecordPicker.h"
#include "folderview/FolderShow.h"
#include "forms/ElementRules.h"
#include "forms/FormWindowState.h"
#include "forms/MainRecordShow.h"
#include "forms/ValueButtonOpen.h"
#include "mainwindow/MainForm.h"
#include "records/PickerState.h"
#include "store/Attachments.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/ElementEvents.h"
#include "store/FileElements.h"
#include "store/FormDef.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordLookup.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"
#include "store/WriteFailure.h"

#include <QFileInfo>

#include <limits>
#include <vector>

namespace korva {

namespace {

// A stored id (a linked record, a folder): its whole number when it is one, else 0.
int32_t storedIdOf(const QString& value)
{
    // The range is tested before the cast, because converting a double that does not fit into
    // int32_t is undefined. Both 0.5 and 3000000000 give 0, which callers treat as no id.
    const double number = mathSafeVal(value, true);
    return number >= 1 && number <= double(std::numeric_limits<int32_t>::max()) ? int32_t(number) : 0;
}

// The form of the record's window that the element index belongs to: the one the window shows,
// or the record's own form when the window shows another (a record table cell).
const ElementDef* valueButtonElement(QWidget* window, const RecordData& record, int16_t elementIndex,
    int16_t& formIndex)
{
    // The window's form counts only if its id is the record's FormId, since the element index
    // refers to the record's form. The index settled on is handed back through formIndex, and the
    // returned pointer leads into the forms table.
    formIndex = formWindowState(window).FormFormI;
    if (formIndex < 0 || formIndex >= gDatabase.head.FormCount || formAt(formIndex).Id != record.FormId)
        formIndex = frFormIndex(record.FormId);
    if (formIndex < 0 || elementIndex < 0 || elementIndex >= formAt(formIndex).ElementCount)
        return nullptr;
    const ElementDef& element = formAt(formIndex).Elements[size_t(elementIndex)];
    return element.Kind == ElValueButton ? &element : nullptr;
}

// Offers the value to the event hook before the built-in action. An empty answer, "0" or "False"
// in any case lets the action go on; any other answer, such as "1", ends the use there.
bool hookTookValue(const QString& value)
{
    const QString answer = akOnEvent(value, QStringLiteral("1")).trimmed();
    return !answer.isEmpty() && answer != QLatin1String("0") && answer.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
}

// Variant 3 changes the link instead of following it. Variant 0 in the main window shows the
// linked record in place; other variants, and other windows, open it in the record editor.
void useLinkedRecord(QWidget* window, RecordData& record, int16_t elementIndex, const QString& value,
    int16_t clickVariant)
{
    if (clickVariant == 3) {
        elsChangeValueButt(window, record, buttonHoldsRelational, elementIndex);
        return;
    }
    const int32_t linked = storedIdOf(value);
    if (linked <= 0)
        return;
    // This branch needs no visibility test of its own, since frSetRecord reports a missing record.
    // The editor branch is guarded by the test that follows.
    if (window == MainForm::loaded() && clickVariant == 0) {
        frSetRecord(linked, false, false, false); // tells when the record is gone
    } else if (!neRecordVisible(linked)) {
        suMsgBox(txGetText(555, 1) + QString::number(linked), MsgBoxExclamation);
    } else {
        QString size;
        suOpenRecordEditor(window, std::vector<int32_t> { linked }, 1, linked, size);
    }
}

// Shared by the kinds whose value is plain text; the sub-kind picks only the prompt and the web
// flag of the input box.
void changeText(QWidget* window, RecordData& record, const ElementDef& element, const QString& current,
    int16_t subKind)
{
    const QString prompt = subKind == buttonHoldsMail ? txGetText(580, 0)
        : subKind == buttonHoldsId                    ? txGetText(499, 0)
                                                      : txGetText(590, 0);
    const bool web = subKind == buttonHoldsWeb || subKind == buttonHoldsLink;
    const QString answer = suInputBox(prompt, current, false, web ? QStringLiteral("True") : QString(), false, QString());
    if (!qeSetData(record, element.Id, answer, false, QString()))
        return;
    // The change is spread to dependent fields only when the box was not cancelled, and only after
    // the value has been stored.
    if (gProgram.dialogCancelled != QLatin1String("1"))
        qeFieldChanged(window, record, element.Id, false);
}

void changeLinkedRecord(QWidget* window, RecordData& record, const ElementDef& element, const QString& current)
{
    int32_t formFilter = ParGetNum(element.Params, QStringLiteral("rel_rectype"));
    int32_t startFolder = ParGetNum(element.Params, QStringLiteral("rel_root"));
    const int32_t currentId = storedIdOf(current);
    // A linked record that is gone or may not be seen is not offered as the starting point; the
    // picker then starts from 0.
    const bool readable = currentId > 0 && neRecordVisible(currentId);
    int32_t pickFrom = readable ? currentId : 0;
    QString list;
    QString answer = suPickRecord(
        pickFrom, record, formFilter, QString(), startFolder, false, true, element.Params, list);
    const bool cancelled = gPickerCancelTag == QLatin1String("1");
    // Cancelling on an empty field must leave it empty, so whatever the picker returned is dropped
    // before the store below.
    if (!readable && cancelled && current.isEmpty())
        answer.clear();
    if (!qeSetData(record, element.Id, answer, false, QString()))
        return;
    if (!cancelled)
        qeFieldChanged(window, record, element.Id, false);
}

void changeFolder(QWidget* window, RecordData& record, const ElementDef& element, const QString& current)
{
    bool acceptAny = false;
    const int32_t chosen = suPickFolder(storedIdOf(current), QString(), acceptAny, false, false, element.Params);
    // Cancelling returns before the store, so the old folder stays. The number returned by the
    // picker is not looked at in that case.
    if (gPickerCancelTag == QLatin1String("1"))
        return;
    // The folder is stored as decimal text, the form storedIdOf reads back on the next use.
    if (!qeSetData(record, element.Id, QString::number(chosen), false, QString()))
        return;
    qeFieldChanged(window, record, element.Id, false);
}

// The chosen file is stored as a new file element; the one the value named before goes when the
// record is saved without it, so an abandoned edit keeps the old file and its content.
void changeFile(QWidget* window, RecordData& record, const ElementDef& element)
{
    const QString path = suOpenFileDialog(
        ParGet(element.Params, QStringLiteral("limit_file_type")), QString(), false, QString());
    const QFileInfo file(path);
    // The dialog reports a cancel as the text "cancel". The file test also turns away an empty
    // path and a folder.
    if (path == QLatin1String("cancel") || !file.isFile())
        return;
    // Checked before anything is stored, so a file that is too large leaves no trace in the
    // database. A file of exactly the limit is accepted.
    if (file.size() > maxAttachmentBytes) {
        suMsgBox(txGetText(1111, 3) + path + txGetText(1111, 5), MsgBoxCritical);
        return;
    }
    int32_t fileId = 0;
    // The file element must exist before the record's value can name it. A failed store, or an id
    // that is still 0, leaves the field as it was.
    if (!neStoredOrTold(neFileElementOp(1, path, fileId, false)) || fileId <= 0)
        return;
    if (!qeSetData(record, element.Id, neMakeFileValue(path, fileId), false, QString()))
        return;
    // The change is spread only if the window shows this record; for another record the value is
    // just stored.
    if (record.Id == formWindowState(window).FormRecordID)
        qeFieldChanged(window, record, element.Id, false);
}

} // namespace

// Reads the value, gives the hook the first chance at it and then acts by sub-kind. The caller
// supplies the sub-kind; it is not derived from the element here. A plain id has no action of its
// own and falls to the default.
void elsUseValueButt(QWidget* window, RecordData& record, int16_t subKind, int16_t elementIndex,
    int16_t clickVariant)
{
    int16_t formIndex = -1;
    const ElementDef* element = valueButtonElement(window, record, elementIndex, formIndex);
    if (!element)
        return;
    const QString value = qeGetData(record, element->Id);
    if (hookTookValue(value))
        return;
    switch (subKind) {
    case buttonHoldsMail:
        openMailAddress(value);
        break;
    case buttonHoldsWeb:
    case buttonHoldsLink:
        openWebAddress(value);
        break;
    case buttonHoldsRelational:
        useLinkedRecord(window, record, elementIndex, value, clickVariant);
        break;
    case buttonHoldsFolder:
        // An empty or unusable id leaves the current folder view alone.
        if (const int32_t folder = storedIdOf(value); folder > 0)
            frSetRoot(folder, 0, false);
        break;
    case buttonHoldsFile:
        openStoredFileValue(value, record.Id);
        break;
    default:
        break;
    }
}

// Both rights, to the record and to the element, are tested before any dialog opens, so nobody
// fills in a value that would then be turned down. The order inside the condition matters:
// valueButtonElement sets the formIndex that frCanEditElement needs, and a null result stops the
// test early.
void elsChangeValueButt(QWidget* window, RecordData& record, int16_t subKind, int16_t elementIndex)
{
    int16_t formIndex = -1;
    const ElementDef* found = valueButtonElement(window, record, elementIndex, formIndex);
    if (!found || !qeCanEditRecord(record, false) || !frCanEditElement(record, formIndex, elementIndex, true))
        return;
    const ElementDef element = *found; // the dialogs below may let the forms table change
    // Read before the dialog, as its starting value. The file kind does without it, because a new
    // file element replaces the value as a whole.
    const QString current = qeGetData(record, element.Id);
    switch (subKind) {
    case buttonHoldsMail:
    case buttonHoldsWeb:
    case buttonHoldsLink:
    case buttonHoldsId:
        changeText(window, record, element, current, subKind);
        break;
    case buttonHoldsRelational:
        changeLinkedRecord(window, record, element, current);
        break;
    case buttonHoldsFolder:
        changeFolder(window, record, element, current);
        break;
    case buttonHoldsFile:
        changeFile(window, record, element);
        break;
    default:
        break;
    }
}

} // namespace korva
