#include "exchange/IdFixing.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionParamTypes.h"
#include "actions/ActionsState.h"
#include "actions/StoredScript.h"
#include "base/CharCodes.h"
#include "base/Log.h"
#include "base/TextCodec.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/FormulaEditLaunch.h"
#include "exchange/ImportIdMaps.h"
#include "formula/FormulaDisplayText.h"
#include "store/ActionLine.h"
#include "store/FormatValue.h"
#include "store/RecordSort.h"
#include "store/RuleSets.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

namespace korva {

namespace {

// The formulas of the session's records: those the conversion left as they were, and the
// others with their converted form. Keyed by the form and the whole text, so a formula is never
// taken for a piece of another, nor for the same text naming the fields of another form.
using FormulaKey = std::pair<int16_t, QString>;
struct FormulaBuffer {
    QSet<FormulaKey> same;
    QHash<FormulaKey, QString> converted;
};

FormulaBuffer& formulaBuffer()
{
    static FormulaBuffer buffer;
    return buffer;
}

const QString scriptCode = QStringLiteral("script");
constexpr int16_t formIdWidth = 5; // the form id's characters in a parameter of type 116

void debugLog(const QString& text)
{
    txLogEvent(text, QStringLiteral("debug"));
}

// An id held in a text: 0 for a text that is no number, and beyond the 32-bit range.
int32_t idOf(const QString& text)
{
    return repRoundToLong(mathSafeVal(text, false));
}

// The id here of a source form; an id the import did not map comes back as itself.
int32_t mappedFormId(int32_t formId)
{
    return txIntMapGet(gImportFormIdMap, formId, true);
}

// The text of an id, rewritten only when the mapping changes the id: a text that is no plain
// number (a variable's name, a list) reads as some number and must not be replaced by it.
QString remapped(const QString& text, int32_t id, int32_t mapped)
{
    return mapped == id ? text : QString::number(mapped);
}

QString fixFormula(const QString& formula, int16_t formIndex = -1)
{
    return korvaImportRestoreMath(formula, false, formIndex);
}

// A parameter of type 116: the form id in the first five characters, blank-filled, then a text.
QString fixPaddedFormId(const QString& value)
{
    if (value.size() <= formIdWidth)
        return value;
    const int32_t formId = idOf(value.left(formIdWidth));
    const int32_t mappedId = mappedFormId(formId);
    if (mappedId == formId)
        return value;
    const QString mapped = QString::number(mappedId);
    if (mapped.size() > formIdWidth) {
        // A longer id cannot be written without moving the text behind it.
        txLogEvent(QStringLiteral("Form id %1 does not fit an action parameter; kept as %2")
                       .arg(mapped, value.left(formIdWidth).trimmed()),
            QStringLiteral("warning"));
        return value;
    }
    return mapped.leftJustified(formIdWidth, u' ') + value.mid(formIdWidth);
}

// One parameter of an action by the type the catalogue gives it.
QString fixParameter(int16_t type, const QString& value)
{
    if (value.isEmpty())
        return value;
    const bool formsMapped = gImportFormIdMap.Initialised;
    if (isFieldPairRow(type)) {
        // A field reference: the field id, a blank, the form id.
        const qsizetype blank = value.indexOf(u' ');
        if (!formsMapped || blank < 0)
            return value;
        const QString form = value.mid(blank + 1);
        const int32_t id = idOf(form);
        return value.left(blank + 1) + remapped(form, id, mappedFormId(id));
    }
    switch (type) {
    case DT_ROOT_ID: {
        debugLog(QStringLiteral("korvaImportRestoreAction - DT_ROOT_ID"));
        const int32_t id = idOf(value);
        return id == 0 ? value : remapped(value, id, ieMapImportedId(id));
    }
    case DT_REC_ID: {
        debugLog(QStringLiteral("korvaImportRestoreAction - DT_REC_ID"));
        const int32_t id = idOf(value);
        if (!gImportRecIdMap.Initialised || id == 0)
            return value;
        return remapped(value, id, txIntMapGet(gImportRecIdMap, id, true));
    }
    case DT_FORMULA:
    case DT_FORMULA_NO_FORM: {
        debugLog(QStringLiteral("korvaImportRestoreAction - DT_FORMULA, DT_FORMULA_NO_FORM"));
        const QString formula = suCharCodesToText(value);
        const QString fixed = fixFormula(formula);
        return fixed == formula ? value : suTextToCharCodes(fixed);
    }
    case 120:
    case 125:
    case 126:
        return ieFixRecSetFolder(value);
    case 103: {
        const int32_t id = idOf(value);
        return formsMapped ? remapped(value, id, mappedFormId(id)) : value;
    }
    case 116:
        return formsMapped ? fixPaddedFormId(value) : value;
    case 130:
        return formsMapped ? ieFixSortSpecForm(value) : value;
    default:
        return value;
    }
}

// The rule set of an if or else-if line, in its text form. A text that is not a whole rule set
// is kept as it is: the part that could be read is not the whole condition.
QString fixRuleSetText(const QString& text)
{
    RuleSet set;
    if (!frRuleSetFromText(set, text, false))
        return text;
    korvaImportRestoreRuleset(set, false);
    return frRuleSetToText(set);
}

QString fixScript(const QString& text, ActionLine& action)
{
    debugLog(QStringLiteral("korvaImportRestoreAction - Script. Begin"));
    std::vector<ScriptLine> lines;
    if (!pvParseScript(action.P[0], lines)) {
        // Kept whole: nothing of a script that cannot be read is lost by the import.
        debugLog(QStringLiteral("korvaImportRestoreAction - Script. Conversion to lines failed"));
        return text;
    }
    for (ScriptLine& line : lines) {
        debugLog(
            QStringLiteral("korvaImportRestoreAction - Script. sLine(i).Tip=") + QString::number(line.Tip));
        if (line.Tip == ScriptLineKind::Action)
            line.Text = korvaImportRestoreAction(line.Text);
        else if (line.Tip == ScriptLineKind::If || line.Tip == ScriptLineKind::ElseIf)
            line.Text = fixRuleSetText(line.Text);
    }
    action.P[0] = pvBuildScript(int32_t(lines.size()), lines);
    for (size_t j = 1; j < action.P.size(); ++j)
        action.P[j].clear();
    debugLog(QStringLiteral("korvaImportRestoreAction - Script. End"));
    return pvBuildActionLine(action);
}

// A formula encoded inside a rule.
QString fixEncodedFormula(const QString& encoded, int16_t formIndex)
{
    return txEncodeString(fixFormula(txDecodeString(encoded), formIndex));
}

} // namespace

void ieFormulaBufferClear()
{
    formulaBuffer() = {};
}

QString korvaImportRestoreAction(const QString& text)
{
    const QString size = QString::number(text.size());
    debugLog(QStringLiteral("korvaImportRestoreAction Begin. Size=") + size);
    if (!neIsActionScript(text))
        return text;
    ActionLine action = pvParseActionLine(text);
    if (action.Code == scriptCode)
        return fixScript(text, action);
    const int16_t index = pvFindActionCode(action.Code);
    if (index >= 0 && size_t(index) < gActionsState.actionCommands.size()) {
        const ActionCommandDef& def = gActionsState.actionCommands[size_t(index)];
        for (int j = 0; j < def.ParamCount && j < actionParamSlots; ++j)
            action.P[size_t(j)] = fixParameter(def.ParamType[size_t(j)], action.P[size_t(j)]);
    }
    debugLog(QStringLiteral("korvaImportRestoreAction End. Size=") + size);
    return pvBuildActionLine(action);
}

QString korvaImportRestoreMath(const QString& formula, bool buffered, int16_t formIndex)
{
    debugLog(QStringLiteral("korvaImportRestoreMath Begin"));
    FormulaBuffer& buffer = formulaBuffer();
    const FormulaKey key { formIndex, formula };
    if (buffered) {
        if (buffer.same.contains(key))
            return formula;
        const auto known = buffer.converted.constFind(key);
        if (known != buffer.converted.cend()) {
            debugLog(QStringLiteral("korvaImportRestoreMath End: Buffer"));
            return *known;
        }
    }
    if (!neIsFormulaValue(formula)) {
        debugLog(QStringLiteral("korvaImportRestoreMath End: neIsMath=False"));
        return formula;
    }
    const QString result = suConvertFormula(formula, 3, formIndex, -1, QString::fromUtf16(importSwitch));
    debugLog(QStringLiteral("korvaImportRestoreMath End"));
    if (buffered) {
        if (result != formula)
            buffer.converted.insert(key, result);
        else
            buffer.same.insert(key);
        debugLog(QStringLiteral(
            "korvaImportRestoreMath. Added to buffer. NoBuffLen=%1  korvaImportMathConvertedN=%2")
                     .arg(buffer.same.size())
                     .arg(buffer.converted.size()));
    }
    return result;
}

void korvaImportRestoreRuleset(RuleSet& ruleSet, bool keepForm)
{
    debugLog(QStringLiteral("korvaImportRestoreRuleset Begin"));
    if (!keepForm)
        ruleSet.FormId = mappedFormId(ruleSet.FormId);
    const int16_t formIndex = frFormIndex(ruleSet.FormId);
    const int count = std::min<int>(ruleSet.RuleCount, int(ruleSet.Rules.size()));
    for (int i = 0; i < count; ++i) {
        Rule& rule = ruleSet.Rules[size_t(i)];
        if (rule.Right.startsWith(u'6'))
            rule.Right = u'6' + fixEncodedFormula(rule.Right.mid(1), formIndex);
        if (rule.Field == ruleFieldFormula)
            rule.LeftText = fixEncodedFormula(rule.LeftText, formIndex);
    }
    debugLog(QStringLiteral("korvaImportRestoreRuleset End"));
}

QString ieFixRecSetFolder(const QString& specification)
{
    if (specification.isEmpty())
        return specification;
    // The record set's kind: the number in its first two characters; 9 is a folder's records.
    if (idOf(specification.left(2)) != 9)
        return specification;
    const int32_t folderId = idOf(pvFormatValue(specification, QStringLiteral("text FROM F ;")));
    const int32_t mapped = ieMapImportedId(folderId);
    return mapped == folderId ? specification : QStringLiteral("9 F ") + QString::number(mapped);
}

QString ieFixSortSpecForm(const QString& specification)
{
    SortSpec spec = neParseSortSpec(specification);
    const int32_t formId = mappedFormId(spec.FormId);
    if (formId == spec.FormId)
        return specification; // "" or a form the import did not map
    // A bare form id sorts by the main field of the form it names here.
    if (!specification.contains(u';'))
        spec = neParseSortSpec(QString::number(formId));
    spec.FormId = formId;
    return neSortSpecText(spec);
}

} // namespace korva
