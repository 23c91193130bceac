#include "tableview/CellEdit.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/DateRead.h"
#include "common/DateSerial.h"
#include "common/NumberChecks.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/StatusHint.h"
#include "forms/ElementRules.h"
#include "forms/FormsState.h"
#include "forms/MainRecordShow.h"
#include "forms/RecordSaveCheck.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "store/Database.h"
#include "store/ElementEvents.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/OpenRecordPool.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/ValueType.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"
#include "tableview/TableViewState.h"

#include <QDate>
#include <QLocale>
#include <QMetaObject>
#include <QPointer>

namespace korva {

namespace {

// The form of the grid's table style and the index of the field's element on it.
struct EditedCellElement {
    int16_t formIndex = -1;
    int16_t elementIndex = -1;
    const ElementDef* element = nullptr;
};

EditedCellElement editedCellElementOf(const grid::Grid& grid, int32_t fieldId)
{
    EditedCellElement found;
    found.formIndex = frFormIndex(ParGetNum(grid.tag(), QStringLiteral("ts_form_id")));
    if (found.formIndex < 0)
        return found;
    const FormDef& form = formAt(found.formIndex);
    found.elementIndex = frElementIndex(fieldId, form);
    if (found.elementIndex >= 0)
        found.element = &form.Elements[size_t(found.elementIndex)];
    return found;
}

// The field id a column's key names; 0 for a pseudo or hidden column.
int32_t editedColumnFieldId(const grid::Grid& grid, int column)
{
    bool isNumber = false;
    const int32_t fieldId = grid.columnKey(column).toInt(&isNumber);
    return isNumber ? fieldId : 0;
}

// The locale's short date with the year written out in full, so that what the editor shows
// reads back as the same date whatever the century.
QString editorDateText(const QDate& date)
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return QLocale().toString(date, format);
}

// Where the main window follows an edit that starts in one of its own grids.
void showEditedRecordInMainWindow(const grid::Grid& grid, int32_t recordId)
{
    if (gDatabase.curRecord.Id == recordId)
        return;
    const QString name = grid.objectName();
    if (name == QLatin1String("MainGrid"))
        frSetRecord(recordId, true, false, false);
    else if (name == QLatin1String("ReportList"))
        frSetRecord(recordId, false, false, false);
    else if (name == QLatin1String("MReportList"))
        frSetRecord(recordId, true, false, true);
}

// The text the editor of a text field opens on, by its text type; none to keep the cell's.
std::optional<QString> editorStartText(const ElementDef& element, const QString& stored)
{
    switch (element.TextType) {
    case 1: // password
    case 4: // time
    case 5: // number
        return stored;
    case 3: { // date: the stored "yyyy-mm-dd" read by its places
        if (stored.isEmpty())
            return std::nullopt;
        const QDate date(stored.left(4).toInt(), stored.mid(5, 2).toInt(), stored.right(2).toInt());
        if (!date.isValid())
            return std::nullopt;
        return editorDateText(date);
    }
    default:
        return std::nullopt;
    }
}

QString cellEditTwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

std::optional<QString> cellEditStoredValue(const ElementDef& element, const QString& typed)
{
    if (element.Kind == ElText && element.TextType == 5)
        return typedNumberText(typed);
    if (element.Kind == ElText && element.TextType == 3) {
        if (typed.contains(u':') || !isDateText(typed))
            return QString();
        const std::optional<double> serial = readDateTime(typed);
        if (!serial)
            return QString();
        const DateParts d = dateParts(*serial);
        return QStringLiteral("%1-%2-%3").arg(d.year, 4, 10, QLatin1Char('0')).arg(cellEditTwoDigits(d.month), cellEditTwoDigits(d.day));
    }
    if (element.Kind == ElText && element.TextType == 4) {
        const std::optional<double> serial = glIsTime(typed) ? readDateTime(typed) : std::nullopt;
        if (!serial)
            return QString();
        const DateParts d = dateParts(*serial);
        return cellEditTwoDigits(d.hour) + u':' + cellEditTwoDigits(d.minute) + u':' + cellEditTwoDigits(d.second);
    }
    if (element.Kind == ElFlag) {
        static const QStringList cleared{QString(), QStringLiteral("False"), QStringLiteral("0"), QStringLiteral("No"),
            QStringLiteral("Нет")};
        return cleared.contains(typed) ? QString() : QStringLiteral("1");
    }
    return typed;
}

void tsGridBeforeCellEdit(grid::Grid& grid, int row, int column, int16_t startValue, bool& cancel)
{
    if (!tsRowExists(grid, row))
        return;
    const int32_t recordId = tsGetRowRecordId(grid, grid.positionOfRow(row));
    if (recordId != gTableViewState.gridEditRecord.Id && !tsCommitGridEdit()) {
        cancel = true;
        return;
    }
    showEditedRecordInMainWindow(grid, recordId);
    const grid::EditorSpec editor = grid.columnEditor(column);
    if (editor.kind == grid::EditorKind::ActionMark) {
        cancel = true;
        return;
    }
    if (recordId <= 0) {
        cancel = true;
        return;
    }
    if (recordId != gTableViewState.gridEditRecord.Id) {
        gTableViewState.gridEditRecord = RecordData {};
        if (!neLoadQeRec(recordId, gTableViewState.gridEditRecord, false, false)
            || gTableViewState.gridEditRecord.Id != recordId) {
            // A record that is gone or may not be read is not edited.
            gTableViewState.gridEditRecord = RecordData{};
            gTableViewState.gridEditRecord.Id = 0;
            cancel = true;
            return;
        }
        suRegisterOpenRecord(gTableViewState.gridEditRecord, nullptr);
        gTableViewState.editGrid = &grid;
    }
    const int32_t fieldId = editedColumnFieldId(grid, column);
    if (fieldId <= 0)
        return;
    const EditedCellElement cell = editedCellElementOf(grid, fieldId);
    if (!cell.element)
        return;
    if (!frCanEditElement(gTableViewState.gridEditRecord, cell.formIndex, cell.elementIndex, true)) {
        if (startValue > 0)
            suMsgBox(glFillPlaceholder(txGetText(4540, 0), cell.element->Name), MsgBoxExclamation);
        cancel = true;
        return;
    }
    if (cell.element->Kind != ElText)
        return;
    const QString stored = qeGetData(gTableViewState.gridEditRecord, fieldId);
    if (const std::optional<QString> start = editorStartText(*cell.element, stored))
        grid.setEditStartText(*start, cell.element->TextType == 1);
}

void tsGridAfterCellEdit(QWidget* window, grid::Grid& grid, int row, int column)
{
    // A secret edit is taken in any case, so that its text never outlives the edit.
    const std::optional<QString> secret = grid.takeSecretEditText();
    if (!tsRowExists(grid, row) || gTableViewState.gridEditRecord.Id <= 0)
        return;
    const int32_t fieldId = editedColumnFieldId(grid, column);
    if (fieldId <= 0)
        return;
    const QString typed = secret.value_or(grid.cellText(row, column));
    const EditedCellElement cell = editedCellElementOf(grid, fieldId);
    if (!cell.element)
        return;
    const QString stored = qeGetData(gTableViewState.gridEditRecord, fieldId);
    const std::optional<QString> value = cellEditStoredValue(*cell.element, typed);
    const bool dateField = cell.element->Kind == ElText && cell.element->TextType == 3;
    if (!value) {
        ui::Beep();
        showStatusNote(glFillPlaceholder(txGetText(6850, 1), typed));
    } else if (dateField && value->isEmpty() && !typed.trimmed().isEmpty()) {
        // A typed date that names no day empties the field, as the form's date box does; the
        // user hears why the value went.
        showStatusNote(glFillPlaceholder(txGetText(6850, 0), typed));
    }
    if (value && *value != stored) {
        gTableViewState.cellValueChanged = true;
        if (qeSetData(gTableViewState.gridEditRecord, fieldId, *value, false, QStringLiteral("grid")))
            qeFieldChanged(window, gTableViewState.gridEditRecord, fieldId, false);
    }
    // The cell shows the field's display form again: a date or number as formatted, a
    // password masked, a refused change as it was.
    gDatabase.maskNextPassword = -1;
    grid.setCellValue(
        row, column, qeFieldText(gTableViewState.gridEditRecord, fieldId, false, false, QString()));
    gDatabase.maskNextPassword = 0;
}

bool tsCommitGridEdit()
{
    if (gTableViewState.gridEditRecord.Id <= 0)
        return true;
    MainForm* main = MainForm::loaded();
    if (!frRunOnConfirm(gTableViewState.gridEditRecord, main, QStringLiteral("1")))
        return false;
    if (!frCheckRecordBeforeSave(main, gTableViewState.gridEditRecord)) {
        if (gTableViewState.editGrid)
            tsReturnToCellEdit(*gTableViewState.editGrid, gTableViewState.gridEditRecord.Id,
                gFormsState.saveCheckFailedField);
        return false;
    }
    if (!suReleaseOpenRecord(gTableViewState.gridEditRecord, false, false))
        return false; // not stored: the record stays pending with its changes
    gTableViewState.gridEditRecord = RecordData{};
    gTableViewState.gridEditRecord.Id = 0;
    return true;
}

void tsReturnToCellEdit(grid::Grid& grid, int32_t recordId, int32_t fieldId)
{
    if (recordId < 1)
        return;
    gTableViewState.pendingRowSelect = recordId;
    tsSelectRecordRow(grid, recordId);
    grid.setFocus(Qt::OtherFocusReason);
    const int row = tsFindRecordRow(grid, recordId);
    const int column = grid.columnNumber(QString::number(fieldId));
    if (row <= 0)
        return;
    if (column > 0)
        grid.setCurrentCell(row, column);
    // The editor opens once the events queued meanwhile have run: the message of the failed
    // check may still hand the activation back to this window, and an editor open by then
    // would lose the focus and close at once.
    QMetaObject::invokeMethod(
        &grid,
        [target = QPointer<grid::Grid>(&grid), row, column] {
            if (target && target->currentRow() == row && (column <= 0 || target->currentColumn() == column))
                target->setEditMode(true);
        },
        Qt::QueuedConnection);
}

} // namespace korva
