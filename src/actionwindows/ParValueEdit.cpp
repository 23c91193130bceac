#include "actionwindows/ParValueEdit.h"

#include "actions/FieldPairs.h"
#include "actions/ImExPresets.h"
#include "actions/PickerCancelMark.h"
#include "actionwindows/RecordSetEdit.h"
#include "base/CharCodes.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/FieldPicker.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/FileSetEdit.h"
#include "dialogs/FolderPicker.h"
#include "dialogs/FormPick.h"
#include "dialogs/FormulaEditLaunch.h"
#include "dialogs/ListPicker.h"
#include "dialogs/ObjectPickers.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "dialogs/QueryPicker.h"
#include "dialogs/RecordPicker.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "dialogs/SmallServices.h"
#include "dialogs/SortDialog.h"
#include "dialogs/TextFormulaEdit.h"
#include "dialogs/UserFunctionPicker.h"
#include "exchange/ImExPresetPickers.h"
#include "net/OutlookFolders.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/Parsers.h"
#include "store/RecordData.h"
#include "store/RecordSort.h"
#include "store/RuleSets.h"
#include "store/TableStyleDefaults.h"
#include "store/TableStyleList.h"
#include "store/TextOutputRefs.h"
#include "store/ValueType.h"
#include "tableview/TableStyleColumns.h"
#include "textout/TextOutputPresets.h"

#include <QStringList>

#include <algorithm>

namespace korva {

namespace {

constexpr int16_t filePathParKind = 112;

int32_t valueNumber(const QString& value)
{
    return repRoundToLong(mathSafeVal(value, false));
}

QString listKey(int32_t number)
{
    return QStringLiteral("ffff") + QString::number(number);
}

// The record-type list; -1 when it was cancelled or there is no record type to choose.
int32_t pickFormOrCancel(int32_t currentFormId, const QString& title)
{
    setListPickerCancelMark(QString());
    const int32_t formId = suPickForm(currentFormId, title, QString());
    return listPickerCancelled() ? -1 : formId;
}

// A field of a record type, chosen from the record-type list and then the field list offering
// the fields the kind accepts.
QString editFieldPair(int16_t kind, const QString& value)
{
    const int32_t formId = pickFormOrCancel(pvSecondNumOfPair(value), QString());
    if (formId < 0)
        return value;
    const int32_t fieldId
        = suPickField(formId, pvFirstNumOfPair(value), QString(), QString(), QString(), kind);
    const QString mark = listPickerCancelMark();
    if (mark == QLatin1String("1") || mark == QLatin1String("2"))
        return value;
    return QString::number(fieldId) + QLatin1Char(' ') + QString::number(formId);
}

// The record type a formula value is edited with, named by the value before it: a form id, or
// a field pair of an existing form; -1 for none.
int32_t formOfPreviousValue(const QString& previous, bool formIdFirst)
{
    const bool wholeNumber = !previous.isEmpty() && previous == QString::number(valueNumber(previous));
    if (formIdFirst && wholeNumber && neFormExists(valueNumber(previous)))
        return valueNumber(previous);
    if (previous.contains(u' ') && neFormExists(pvSecondNumOfPair(previous)))
        return pvSecondNumOfPair(previous);
    if (!formIdFirst && neFormExists(valueNumber(previous)))
        return valueNumber(previous);
    return -1;
}

// A numeric formula kept as the character codes of its stored value.
QString editCharCodeFormula(const QString& value, int32_t formId)
{
    const int16_t formIndex = formId < 0 ? int16_t(-1) : frFormIndex(formId);
    return suTextToCharCodes(suEditStoredFormula(suCharCodesToText(value), 3, formIndex, -1));
}

// A text formula behind a record type's id padded to five characters.
QString editFormAndTextFormula(const QString& value)
{
    const int32_t formId = pickFormOrCancel(valueNumber(value.left(5)), QString());
    if (formId < 0)
        return value;
    return QString::number(formId).leftJustified(5, u' ')
        + suEditTextFormula(value.mid(5), formId, QString());
}

// The part of a text output ("number:caption") of the kind of the text output the previous
// value names.
QString editTextOutputPart(const QString& value, const QString& previous)
{
    const qsizetype colon = value.indexOf(u':');
    const auto current = int16_t(colon < 0 ? 0 : valueNumber(value.left(colon)));
    int16_t outputKind = -1;
    const int32_t formIndex = neTextOutFormIndex(previous);
    const int32_t outputIndex = neTextOutIndex(previous);
    if (formIndex >= 0 && outputIndex >= 0 && size_t(outputIndex) < formAt(formIndex).TextOutputs.size())
        outputKind = formAt(formIndex).TextOutputs[size_t(outputIndex)].Kind;
    const int16_t part = suPickTextOutputPart(outputKind, current, QString());
    return QString::number(part) + QLatin1Char(':') + textOutputPartCaption(outputKind, part);
}

// Input-record settings kept encoded; the folder they start in is the previous value, and
// comes back there as the dialog left it.
QString editInputRecordInFolder(const QString& value, QString& previous)
{
    QString settings = txDecodeString(value);
    ParSet(settings, QStringLiteral("inputrec_rootid"), previous);
    settings = suEditInputRecordSettings(settings, 1);
    previous = ParGet(settings, QStringLiteral("inputrec_rootid"));
    return txEncodeString(settings);
}

// Input-record settings of the record type the previous value names, kept encoded.
QString editInputRecordOfForm(const QString& value, const QString& previous)
{
    QString settings = txDecodeString(value);
    if (ParGet(settings, QStringLiteral("inputrec_formid")) != previous) {
        ParSet(settings, QStringLiteral("inputrec_formid"), previous);
        QString style;
        tsSetDefaults(style, valueNumber(previous), 0, 1, QStringLiteral("N-N-M"));
        ParSet(settings, QStringLiteral("inputrec_ts"), txEncodeString(style));
    }
    ParSet(settings, QStringLiteral("inputrec_rootid"), QStringLiteral("3"));
    for (const char* key :
        { "inputrec_ts_use", "inputrec_no_root", "inputrec_blockfolder", "inputrec_blocknew" })
        ParSet(settings, QString::fromLatin1(key), QStringLiteral("1"));
    return txEncodeString(suEditInputRecordSettings(settings, 0));
}

QString editSortText(const QString& value)
{
    int32_t formId = pickFormOrCancel(neParseSortSpec(value).FormId, txGetText(1315, 0));
    if (formId < 0)
        return {};
    // A sort text of another record type names fields the chosen one does not have.
    const QString start = neParseSortSpec(value).FormId == formId ? value : QString();
    const QString sorted = suShowSortDialog(start, formId, false);
    return gProgram.dialogCancelled == QLatin1String("1") ? value : sorted;
}

// Table-view settings kept encoded; an empty value starts from the first table style of a
// record type the user chooses.
QString editTableViewSettings(const QString& value)
{
    QString style;
    if (!value.isEmpty()) {
        style = txDecodeString(value);
    } else {
        const int32_t formId = pickFormOrCancel(-1, QString());
        if (formId < 0)
            return {};
        const int count = std::min<int>(gDbHead.TableStyleCount, headListSlots);
        for (int i = 0; i < count; ++i) {
            if (ParGetNum(gDbHead.TableStyles[size_t(i)], QStringLiteral("ts_form_id")) == formId) {
                style = gDbHead.TableStyles[size_t(i)];
                break;
            }
        }
    }
    const QString edited = suEditTableViewSettings(style, true, true, false, false, -1);
    return gTableStyleDialogCancelled ? value : txEncodeString(edited);
}

// One of the table styles the user made (the two built-in ones are not offered).
QString pickTableStyle(const QString& value)
{
    QStringList keys, captions, icons;
    int32_t count = 0;
    const int styles = std::min<int>(gDbHead.TableStyleCount, headListSlots);
    for (int i = 2; i < styles; ++i) {
        const QString& style = gDbHead.TableStyles[size_t(i)];
        suAddListItem(keys, captions, icons, count, listKey(ParGetNum(style, QStringLiteral("ts_id"))),
            ParGet(style, QStringLiteral("ts_name")), QStringLiteral("dbnext"));
    }
    const QString chosen = suPickFromList(captions, keys, icons, int16_t(count), false,
        QStringLiteral("ffff") + value, txGetText(853, 0), QString());
    return QString::number(suKeyNumber(chosen));
}

QString editRuleSet(const QString& value)
{
    RuleSet set;
    if (value.isEmpty()) {
        frInitRuleSet(set, -1, 0);
        set.FormId = -1; // no record type yet
    } else {
        (void)suRuleSetToEdit(set, value, false); // only a confirmed edit replaces the value
    }
    return suEditRuleSet(set) ? frRuleSetToText(set) : value;
}

// A column of the table that the multi-relational element named by the previous value shows:
// the column's field id, a blank and the table's record type.
QString pickTableColumn(const QString& value, const QString& previous)
{
    const int32_t formId = pvSecondNumOfPair(previous);
    const int32_t elementId = pvFirstNumOfPair(previous);
    if (!neFormHasElement(formId, elementId))
        return {};
    const QString params = frGetElement(elementId, formAt(frFormIndex(formId))).Params;
    const int32_t tableFormId = ParGetNum(params, QStringLiteral("ts_form_id"));
    QStringList keys, captions, icons;
    int32_t count = 0;
    const int32_t columns = listedColumnCount(params);
    for (int32_t i = 0; i < columns; ++i) {
        const int32_t fieldId = ParGetNum(params, QStringLiteral("ts_col_id") + QString::number(i));
        if (neFormHasElement(tableFormId, fieldId))
            suAddListItem(keys, captions, icons, count, listKey(fieldId),
                tsGetColumnTitle(params, tableFormId, fieldId, true), QStringLiteral("dbnext"));
    }
    const int32_t current = pvFirstNumOfPair(value.isEmpty() ? QStringLiteral("0 0") : value);
    setListPickerCancelMark(QString());
    const QString chosen = suPickFromList(
        captions, keys, icons, int16_t(count), false, listKey(current), txGetText(853, 0), QString());
    if (listPickerCancelled())
        return value;
    return QString::number(suKeyNumber(chosen)) + QLatin1Char(' ') + QString::number(tableFormId);
}

// A chooser's answer as the new value; the old value when it answered that nothing was chosen.
// The prompt of the input boxes of plain values (item 0 of the group asks for a folder's name).
constexpr int16_t valuePrompt = 6;

QString chosenIdOrOld(int32_t chosen, const QString& value)
{
    return chosen > 0 ? QString::number(chosen) : value;
}

} // namespace

QString pvEditParValue(int16_t kind, const QString& value, QString& extra, QString& previous, QString& label)
{
    // Kind 112 is a file path here, whatever the field list makes of it.
    if (kind != filePathParKind && pvIsFieldParKind(kind))
        return editFieldPair(kind, value);
    const int32_t n = valueNumber(value);
    switch (kind) {
    case 1:
        return suInputBox(txGetText(499, valuePrompt), value);
    case 110:
        return suInputBox(txGetText(499, valuePrompt), value, false, QStringLiteral("*.*"));
    case 111:
        return suInputBox(txGetText(499, valuePrompt), value, false, gProgram.dbFileFilter);
    case 95:
        return editTextOutputPart(value, previous);
    case 101:
        return suPickFolderOrVariable(value);
    case 102: {
        int32_t recordId = n;
        int32_t formFilter = -1;
        int32_t folderId = 0;
        QString recordList;
        return suPickRecord(recordId, gDatabase.curRecord, formFilter, QString(), folderId, false, false,
            QString(), recordList);
    }
    case 103: {
        const int32_t formId = pickFormOrCancel(n, QString());
        return formId < 0 ? value : QString::number(formId);
    }
    case 104:
        return chosenIdOrOld(suPickQuery(n, QString(), QString(), -1, false), value);
    case 105:
        return suPickTextOutput(value, QString(), QString(), false);
    case 106:
    case 107:
        return chosenIdOrOld(ieImExPresetChoose(kind == 106, n), value);
    case 109:
        return editCharCodeFormula(value, formOfPreviousValue(previous, true));
    case filePathParKind: {
        const QString path = suSaveFileDialog(QStringLiteral("*.*|*.*"), QString(), value, true);
        return path == QLatin1String("cancel") ? value : path;
    }
    case 115:
    case 135:
        return suEditTextFormula(value, formOfPreviousValue(previous, false), QString());
    case 116:
        return editFormAndTextFormula(value);
    case 117:
    case 118:
        return suEditTextFormula(value, -1, QString());
    case 119:
        return editCharCodeFormula(value, -1);
    case 120:
    case 125:
    case 126:
        return editRecordSetValue(kind, value, label);
    case 122:
        return editInputRecordInFolder(value, previous);
    case 124:
        return editInputRecordOfForm(value, previous);
    case 130:
        return editSortText(value);
    case 131:
        return editTableViewSettings(value);
    case 140:
        return chosenIdOrOld(suPickReportStyle(n, QString(), QString()), value);
    case 141:
        return pickTableStyle(value);
    case 150:
        return suInputTextFormula(value, QString());
    case 152:
        return chosenIdOrOld(suPickUserFunction(n, QString()), value);
    case 160:
        return suEditFileSet(value);
    case 161:
        return editRuleSet(value);
    case 165:
        return chosenIdOrOld(ieParserChoose(-1, n, QString()), value);
    case 170:
        return netOutlookInputFolder(value);
    case 177:
        return pickTableColumn(value, previous);
    case 200:
        return suPickFromStarList(extra, value, QString(), QString());
    default:
        return {};
    }
}

} // namespace korva
