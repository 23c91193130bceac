// The exchange window's outside side: choosing and opening the file, listing its tables and
// the chosen table's columns, and the states of the column section.
#include "exchange/ImForm.h"

#include "actions/ActionsState.h"
#include "actions/DataFormats.h"
#include "actions/ExtDbConnection.h"
#include "actions/OutsideFileDb.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "common/TextHelpers.h"
#include "dialogs/FileDialogs.h"
#include "platform/ui/TreeView.h"
#include "store/FieldCache.h"
#include "store/FileChecks.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/ValueType.h"

#include <QScopedValueRollback>

namespace korva {

namespace {

// "Name|pattern" for every format, in list order; the file dialog shows each entry as
// "Name (pattern)".
QString formatsFilter()
{
    // The list alternates names and patterns, so "Text|*.csv" and "Sheet|*.xls" become
    // "Text|*.csv|Sheet|*.xls". The loop stops at the smaller of the stated count and the real
    // number of formats.
    QStringList entries;
    for (int32_t i = 0; i < gActionsState.dataFormatCount && size_t(i) < gActionsState.dataFormats.size();
         ++i)
        entries << gActionsState.dataFormats[size_t(i)].Name + QLatin1Char('|')
                + gActionsState.dataFormats[size_t(i)].Extension;
    return entries.join(QLatin1Char('|'));
}

} // namespace

// Picks the outside file. An existing one is opened for import and export alike; a name without a
// file is an error for an import and creates the file for an export.
void ImForm::DBButt_Click()
{
    // An export may go to a new file: its dialog takes a name that does not exist yet.
    const bool exporting = IsImport == 0;
    const QString chosen = exporting ? suSaveFileDialog(formatsFilter(), QString(), QString(), true)
                                     : suOpenFileDialog(formatsFilter(), QString(), false, QString());
    // The dialogs report cancelling as the word "cancel" in place of a path, so it has to be
    // tested before the result is used as one.
    if (chosen == QLatin1String("cancel"))
        return;
    if (neFileExists(chosen)) {
        DBText->setTag(chosen);
        OpenExtFile();
        return;
    }
    if (!exporting) {
        suMsgBox(txGetText(342, 0), MsgBoxExclamation);
        return;
    }
    createExportFile(chosen);
}

// Creates an export file whose columns are the data fields of the chosen record type, opens it
// like an existing file and pairs each column with its field. Without a record type, or with one
// that has no such fields, nothing is created and the user gets a message.
void ImForm::createExportFile(const QString& path)
{
    // The selection is kept in a local because OpenExtFile ends with ListTableColumns(false),
    // which selects the first record type again.
    const int chosenType = FormsCombo->ListIndex();
    const int16_t formIndex = chosenType >= 0 ? frFormIndex(FormsCombo->ItemData(chosenType)) : int16_t(-1);
    std::vector<int32_t> fieldIds;
    QStringList names;
    if (formIndex >= 0) {
        for (const ElementDef& element : formAt(formIndex).Elements) {
            if (element.Id > 0 && neElementHoldsData(element, true)) {
                // Both lists grow together, so fieldIds[i] is the field of the column called
                // names[i]. The pairing at the end depends on this.
                fieldIds.push_back(element.Id);
                names << element.Name;
            }
        }
    }
    const int32_t format = ieDataFormatOfFile(path);
    OutsideDbErrors errors;
    if (names.isEmpty()
        || !createOutsideFile(path,
            format >= 0 ? gActionsState.dataFormats[size_t(format)].Connect : QString(), names, errors)) {
        // errors is empty when there were no names, since the creation is then skipped; the
        // general text stands in for the description.
        suMsgBox(errors.empty() ? txGetText(342, 0) : errors.front().Description, MsgBoxExclamation);
        return;
    }
    DBText->setTag(path);
    OpenExtFile();
    // The new file's columns are the record type's fields, paired in order.
    {
        // m_filling marks a selection made by code. The change of record type is therefore carried
        // out by the direct call that follows.
        QScopedValueRollback guard(m_filling, true);
        FormsCombo->setListIndex(chosenType);
    }
    changeRecordType();
    // Written after the file was opened and the type changed, because listing the columns resets
    // the map. The bound keeps a type with many fields within the map.
    for (size_t i = 0; i < fieldIds.size() && i < size_t(columnMapSize); ++i)
        ColumnMap[i] = fieldIds[i];
    DrawColumnMap();
}

// Replaces ExtDatabase with a connection to the file in DBText's tag; a file of no known format is
// tried with an empty connect string. The errors may hold entries even on success, which
// OpenExtFile shows as notes.
bool ImForm::openDatabase(OutsideDbErrors& errors)
{
    const QString path = DBText->Tag();
    const int32_t format = ieDataFormatOfFile(path);
    ExtDatabase = openOutsideDb(
        path, format >= 0 ? gActionsState.dataFormats[size_t(format)].Connect : QString(), errors);
    return ExtDatabase != nullptr;
}

// Opens the file named in DBText's tag, fills the table list and lists the columns of the first
// table. The tag holds the full path and the text only the file name. After a failure the tag
// stays while the text is emptied, so an empty text means that no file is open.
void ImForm::OpenExtFile()
{
    const QString path = DBText->Tag();
    bool opened = false;
    if (!path.isEmpty() && neFileExists(path)) {
        DBText->setText(glFileName(path));
        OutsideDbErrors errors;
        openDatabase(errors);
        // The messages of a successful opening are copied before the same list is passed on to
        // tables(), and they are shown only once the table list is filled.
        const OutsideDbErrors notes = ExtDatabase ? errors : OutsideDbErrors {};
        const QStringList tables = ExtDatabase ? ExtDatabase->tables(errors) : QStringList();
        if (ExtDatabase && errors.empty() && !tables.isEmpty()) {
            // Without the guard, a click event from filling the list would make TablesCombo_Click
            // list the columns too early. They are listed once, at the end of the method.
            QScopedValueRollback guard(m_filling, true);
            TablesCombo->Clear();
            for (const QString& table : tables)
                TablesCombo->AddItem(table);
            TablesCombo->setListIndex(0);
            opened = true;
            for (const OutsideDbError& note : notes)
                suMsgBox(note.Description, MsgBoxExclamation);
        } else {
            ExtDatabase.reset();
            suMsgBox(txGetText(510, 0), MsgBoxCritical);
        }
    }
    Label2->setEnabled(opened);
    TablesCombo->setEnabled(opened);
    if (!opened) {
        DBText->setText(QString());
        QScopedValueRollback guard(m_filling, true);
        TablesCombo->Clear();
    }
    // Runs after success and failure alike: it either fills the column section or puts the reason
    // in its place.
    ListTableColumns(false);
}

void ImForm::TablesCombo_Click()
{
    if (!m_filling)
        ListTableColumns(true);
}

// Rebuilds the column section for the selected table and resets its pairs. Each failure leaves
// through showColumnError; only a complete pass enables ImExButt. With keepRecordType false the
// first record type is selected as well.
void ImForm::ListTableColumns(bool keepRecordType)
{
    // Emptied first, so that a return before the columns are read does not leave those of the
    // previous table behind.
    ExtTableDef = {};
    if (DBText->Tag().isEmpty()) {
        showColumnError(txGetText(341, 5));
        return;
    }
    if (!ExtDatabase || TablesCombo->ListIndex() < 0) {
        showColumnError(txGetText(341, 4));
        return;
    }
    const QString table = TablesCombo->Text();
    OutsideDbErrors errors;
    std::vector<OutsideField> fields = ExtDatabase->fields(table, errors);
    // The rows are counted only when the fields could be read; -1 otherwise leads into the error
    // branch below.
    const int64_t rows = errors.empty() ? ExtDatabase->rowCount(table, errors) : -1;
    // A table with more than columnMapSize columns is refused here, because the loop below writes
    // ColumnMap[i] without a check of its own.
    if (!errors.empty() || rows < 0 || fields.size() > size_t(columnMapSize)) {
        showColumnError(glFillPlaceholder(txGetText(341, 0), table));
        return;
    }
    if (fields.empty()) {
        showColumnError(txGetText(341, 1));
        return;
    }
    ExtTableDef = { table, std::move(fields) };
    extDbPublishRecordset(ExtDatabase, table);

    ImList->Clear();
    for (size_t i = 0; i < ExtTableDef.Fields.size(); ++i) {
        const QString& name = ExtTableDef.Fields[i].Name;
        // The node key carries the column's index counted from 0, so the fourth column is "ffff3".
        QTreeWidgetItem* row = ImList->AddNode({}, ui::Relation::Last, QStringLiteral("ffff") + QString::number(i), name);
        ui::TreeView::setNodeTag(row, name);
        ColumnMap[i] = 0;
    }
    if (!keepRecordType && FormsCombo->ListCount() > 0) {
        QScopedValueRollback guard(m_filling, true);
        FormsCombo->setListIndex(0);
    }
    changeRecordType();
    if (IsImport != 0) {
        // An import needs rows to read, while an export may go into an empty table, such as that
        // of a file just created.
        if (rows == 0) {
            showColumnError(txGetText(341, 1));
            return;
        }
        InfoLab->setCaption(txGetText(339, 0) + QLatin1Char(' ') + txGetText(339, 1) + QLatin1Char(' ')
                            + QString::number(rows));
    } else {
        // An export shows no count: the one of an earlier import would tell of the wrong run.
        InfoLab->setCaption(QString());
    }
    ImList->show();
    ImExButt->setEnabled(true);
    TipLab(2)->show();
    InfoLab->show();
    ErrLab->hide();
    showTarget();
}

// Puts the column section into its error state, the reverse of the end of ListTableColumns. The
// disabled ImExButt also stops ImEx, and the visible ErrLab stops the saving of a preset.
void ImForm::showColumnError(const QString& text)
{
    ErrLab->setCaption(text);
    ErrLab->show();
    TipLab(2)->hide();
    ImList->hide();
    InfoLab->hide();
    ImExButt->setEnabled(false);
    showTarget();
}

} // namespace korva
