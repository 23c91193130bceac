/*
 * Compiles a rule set into groups of conditions and tests records against them. qeCompileRuleSet
 * checks the brackets, lets RuleCompiler turn each rule after the head into a condition, adds
 * bracket marks to the flat list, and then has the list grouped and simplified. A test starts at
 * group 0 and recurses through SubGroup; operandValue fetches both sides as text just before they
 * are compared. Compiling uses the same qeTestCondition to settle conditions between two
 * constants. Formula results pass a date flag through gFormulaState, which can change a condition
 * during a test.
 */
#include "query/RuleTest.h"

#include "base/LanguageTexts.h"
#include "base/TextCodec.h"
#include "common/NumberChecks.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaHostLink.h"
#include "formula/FormulaState.h"
#include "query/QueryState.h"
#include "query/RulePrompts.h"
#include "query/SelectionLink.h"
#include "store/CompiledFormula.h"
#include "store/DateTimeText.h"
#include "store/FieldCompareKind.h"
#include "store/FormLookups.h"
#include "store/FormulaValues.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"
#include "store/RuleEvaluation.h"
#include "store/ValueType.h"

#include <QScopedValueRollback>
#include <QStringList>

namespace korva {

namespace {

// A rule's closing brackets stand right after it, its opening ones before the next rule; the head
// rule can therefore open a bracket in front of the first condition.
const QString keyIsOr = QStringLiteral("isor");
const QString keyOpen = QStringLiteral("br_o");
const QString keyClose = QStringLiteral("br_c");

// An id in an operand's text; cut toward zero, and 0 beyond the 32-bit range.
int32_t idOf(const QString& text) { return int32_t(mathClampLong(mathSafeVal(text, false))); }

// The sign of the operator is ignored, so a negative operator is treated like its positive
// counterpart.
bool comparesOrder(int16_t op) { return op != 0 && std::abs(op) <= opEqual; }

// The deepest the brackets nest; -1 when they do not pair (the depth falls below zero, or does
// not end at zero).
int bracketDepth(const RuleSet& set, int count)
{
    int depth = 0;
    int deepest = 0;
    for (int i = 0; i < count; ++i) {
        // Closing before opening, the order in which qeCompileRuleSet emits the marks. A rule with
        // one of each takes depth 1 to 0 and back to 1, so the deepest stays 1; the other order
        // would count 2.
        depth -= qeRuleBrackets(set.Rules[size_t(i)], keyClose);
        if (depth < 0)
            return -1;
        depth += qeRuleBrackets(set.Rules[size_t(i)], keyOpen);
        deepest = std::max(deepest, depth);
    }
    return depth == 0 ? deepest : -1;
}

std::shared_ptr<const CompiledFormula> formulaOf(const QString& encoded)
{
    // Parsed once at compile time and shared, so copies of a condition point to the same formula.
    return std::make_shared<const CompiledFormula>(neParseFormulaValue(txDecodeString(encoded)));
}

// An empty result means the text is not a date.
QString normalDate(const QString& text)
{
    QString canonical;
    return ieNormalizeDate(text, canonical) ? canonical : QString();
}

// Turns one rule at a time into a condition. It keeps references to the compiled set, context
// record, answers and variables, so these must outlive it. One instance serves a whole compile
// because m_promptStore carries the answers from rule to rule.
class RuleCompiler {
public:
    RuleCompiler(CompiledRuleSet& out, const RecordData& context, const std::vector<QString>& answers, bool ask,
        const VarStore& vars, bool elementRules)
        : m_out(out), m_context(context), m_answers(answers), m_ask(ask), m_vars(vars),
          m_elementRules(elementRules)
    {
    }

    // False when a prompt was cancelled.
    bool member(const Rule& rule, CompiledCondition& c)
    {
        c.Params = rule.Params;
        c.Operator = rule.Operator;
        leftOperand(rule, c);
        // knownBefore reports that the right operand alone settled the result, as with a skipped
        // empty prompt or a fixed record that cannot be read.
        bool knownBefore = false;
        if (!rightOperand(rule, c, knownBefore))
            return false;
        c.CompareKind = compareText;
        // One numeric side is enough: a text field against the constant "5" compares as numbers.
        if (comparesOrder(c.Operator) && (numericNature(c, 0) || numericNature(c, 1)))
            c.CompareKind = compareNumeric;
        if (c.OperandKind[1] == operandField && isDateField(c.OperandField[1]))
            c.DateCompare = true;
        // Runs after the numeric choice because it overrides it. A constant that is no date
        // becomes an empty text.
        if (c.DateCompare && comparesOrder(c.Operator)) {
            // Dates compare as "yyyy-mm-dd" texts, whatever form the constant was written in.
            for (int side = 0; side < 2; ++side)
                if (isConstant(c.OperandKind[side]))
                    c.OperandText[size_t(side)] = normalDate(c.OperandText[size_t(side)]);
            c.CompareKind = compareText;
        }
        // Neither side can change between records, so the condition is tested once now. Results
        // already known are left out, since the test would merely return them.
        if (!c.AlwaysTrue && !c.AlwaysFalse && isConstant(c.OperandKind[0]) && isConstant(c.OperandKind[1])) {
            const bool holds = qeTestCondition(m_context, m_out, c, m_vars);
            c.AlwaysTrue = holds;
            c.AlwaysFalse = !holds;
        }
        // Such a condition may lack a usable right operand, so EngineCapable is left at its
        // default.
        if (knownBefore)
            return true;
        c.EngineCapable = readableByEngine(c, 0) && readableByEngine(c, 1);
        if (c.EngineCapable)
            for (int side = 0; side < 2; ++side)
                if (c.OperandKind[side] == operandNumber)
                    c.OperandText[size_t(side)] = glNormalizeNumText(c.OperandText[size_t(side)], false);
        return true;
    }

private:
    static bool isConstant(int16_t kind) { return kind == operandNumber || kind == operandText; }

    static bool readableByEngine(const CompiledCondition& c, int side)
    {
        // A field that compares by its display text does not qualify, because its stored value is
        // not what the comparison uses.
        return isConstant(c.OperandKind[side]) || (c.OperandKind[side] == operandField && !c.UseDisplayText[side]);
    }

    bool numericNature(const CompiledCondition& c, int side) const
    {
        // A field is judged by its compare kind, other operands by their own kind. Formulas count
        // as numeric here; operandValue switches to text comparison when one yields a date.
        const int nature = c.OperandKind[side] == operandField ? qeFieldCompareKind(m_out.FormIndex, c.OperandField[side])
                                                                : c.OperandKind[side];
        return nature == operandNumber || nature == operandFormula;
    }

    bool isDateField(int32_t fieldId) const { return qeValueType(m_out.FormIndex, fieldId, true) == vtDate; }

    void fieldOperand(CompiledCondition& c, int side, int32_t fieldId)
    {
        c.OperandKind[side] = operandField;
        c.OperandField[side] = fieldId;
        c.UseDisplayText[side] = qeFieldUsesDisplayText(m_out.FormIndex, fieldId) != 0;
        // Fields on either side pass through here, so FieldIds also covers those named in the
        // right operand.
        qeNoteRuleField(m_out, fieldId);
    }

    void leftOperand(const Rule& rule, CompiledCondition& c)
    {
        if (rule.Field > 0) {
            fieldOperand(c, 0, rule.Field);
            c.DateCompare = isDateField(rule.Field);
        } else if (rule.Field == ruleFieldFormula) {
            c.OperandKind[0] = operandFormula;
            c.OperandFormula[0] = formulaOf(rule.LeftText);
        } else if (rule.Field == ruleFieldVariable) {
            // The variable is read now and becomes a constant; a later change of it does not reach
            // the compiled set.
            c.OperandText[0] = formulaHostLink().variableValue(m_vars, rule.LeftText, false, false);
            c.OperandKind[0] = qeConstantKind(c.OperandText[0]);
        }
    }

    // The value of the field of a fixed record, as a constant of the field's compare kind.
    void fixedRecordValue(CompiledCondition& c, const RecordData& record, int32_t formId, int32_t fieldId)
    {
        // Read once at compile time, so later changes to that record do not affect the tests.
        c.OperandText[1] = qeFieldText(record, fieldId, false, true, QString());
        c.OperandKind[1] = int16_t(qeFieldCompareKind(frFormIndex(formId), fieldId));
    }

    bool rightOperand(const Rule& rule, CompiledCondition& c, bool& knownBefore)
    {
        // The first character selects the operand form and the rest is its payload: "3120" is mode
        // 3 with field id 120. An empty text or a non-digit gives -1, which leaves the right
        // operand at its defaults.
        const int mode = rule.Right.isEmpty() ? -1 : rule.Right[0].digitValue();
        const QString payload = rule.Right.mid(1);
        switch (mode) {
        case 0: {
            QString text = payload;
            bool constant = false;
            QStringList parts;
            if (!qeExpandPrompts(text, m_answers, m_promptStore, constant, m_ask, m_vars, &parts))
                return false;
            c.OperandText[1] = text;
            c.OperandKind[1] = constant ? qeConstantKind(text) : operandTemplate;
            // The pieces are kept apart so that each test expands the templates and still inserts
            // the answers literally.
            if (!constant)
                c.OperandParts[1] = parts;
            break;
        }
        case 1:
            c.OperandText[1] = payload;
            // Text even when it looks like a number, unlike mode 0, where "5" becomes a number.
            c.OperandKind[1] = operandText;
            break;
        case 2: {
            // The payload is a bare title. Wrapping it in prompt marks sends it through the same
            // store, so a title already answered in another rule is not asked again.
            QString text = QStringLiteral("<#") + payload + QStringLiteral("#>");
            bool constant = false;
            if (!qeExpandPrompts(text, m_answers, m_promptStore, constant, m_ask, m_vars))
                return false;
            c.OperandText[1] = text;
            c.OperandKind[1] = qeConstantKind(text);
            // The skipped condition holds for every record; without the parameter an empty answer
            // is compared as an empty text.
            if (text.isEmpty() && ParGet(rule.Params, QStringLiteral("skip_if_empty")) == QLatin1String("1"))
                c.AlwaysTrue = knownBefore = true;
            break;
        }
        case 3: fieldOperand(c, 1, idOf(payload)); break;
        // The payload is form id and field id: "12&7" is field 7 of form 12. Element rules read
        // the field from the tested record and do not look at the form id. Otherwise the context
        // record must have an id other than -1 and belong to that form, or the condition is false.
        case 4: {
            const QStringList p = payload.split(u'&');
            if (m_elementRules && p.size() >= 2) {
                fieldOperand(c, 1, idOf(p[1]));
            } else if (p.size() >= 2 && m_context.Id != -1 && m_context.FormId == idOf(p[0])) {
                fixedRecordValue(c, m_context, m_context.FormId, idOf(p[1]));
            } else {
                c.AlwaysFalse = knownBefore = true;
            }
            break;
        }
        // The payload is record id, form id and field id, as in "345&12&7". The checks run in this
        // order because record.FormId means something only after loading. If one fails, the
        // condition is false for every record.
        case 5: {
            const QStringList p = payload.split(u'&');
            const int32_t recordId = p.size() >= 3 ? idOf(p[0]) : 0;
            RecordData record;
            if (recordId > 0 && neRecordVisible(recordId) && neLoadQeRec(recordId, record, false, true)
                && record.FormId == idOf(p[1])) {
                fixedRecordValue(c, record, record.FormId, idOf(p[2]));
            } else {
                c.AlwaysFalse = knownBefore = true;
            }
            break;
        }
        case 6:
            c.OperandKind[1] = operandFormula;
            c.OperandFormula[1] = formulaOf(payload);
            break;
        default: break;
        }
        return true;
    }

    CompiledRuleSet& m_out;
    const RecordData& m_context;
    const std::vector<QString>& m_answers;
    bool m_ask;
    const VarStore& m_vars;
    bool m_elementRules;
    QString m_promptStore; // the answers of this compile
};

CompiledCondition bracketMark(int16_t mark, const std::vector<CompiledCondition>& before)
{
    CompiledCondition c;
    c.BracketMark = mark;
    // Takes over the connector of the entry in front, which may itself be a mark. In a run of
    // marks the rule's "isor" is thus handed on to the last one, next to the following rule.
    if (!before.empty())
        ParSet(c.Params, keyIsOr, ParGet(before.back().Params, keyIsOr));
    return c;
}

// The value text of one operand for the record. A formula that yields a date turns the
// condition into a date comparison from then on; the left value already taken follows.
QString operandValue(const RecordData& record, CompiledCondition& c, int side, QString& left, const VarStore& vars)
{
    switch (c.OperandKind[side]) {
    case operandFormula: {
        if (!c.OperandFormula[side])
            return QString();
        const QString value = mathCalcFieldWithVars(record, ruleFieldFormula, *c.OperandFormula[side], vars);
        // The flag belongs to the calculation just made, so it is read before anything else can
        // calculate.
        if (gFormulaState.formulaLastIsDate != 0) {
            c.CompareKind = compareText;
            if (!c.DateCompare) {
                c.DateCompare = true;
                // The left value was fetched before the condition was known to compare dates. A
                // date found on the left side needs no such step, as the right side is fetched
                // afterwards.
                if (side == 1)
                    left = normalDate(left);
            }
        }
        return value;
    }
    case operandField:
        return c.UseDisplayText[side] ? qeFieldText(record, c.OperandField[side], false, true, QString())
                                      : qeGetData(record, c.OperandField[side]);
    case operandTemplate: {
        // With pieces present the answers are inserted as they stand; a text without pieces is
        // expanded as a whole.
        const QString value = c.OperandParts[side].isEmpty()
            ? selectionLink().expandTextFormula(c.OperandText[side], record, vars)
            : expandTemplateParts(c.OperandParts[side], record, vars);
        return c.DateCompare ? normalDate(value) : value;
    }
    default: return c.OperandText[side];
    }
}

} // namespace

CompiledRuleSet qeCompileRuleSet(const RuleSet& set, const RecordData& context, const std::vector<QString>& answers,
    bool ask, const VarStore& vars, bool elementRules)
{
    CompiledRuleSet out;
    gQueryState.promptAsked = false;
    // Must be set before any rule is compiled: field kinds, date checks and qeNoteRuleField all
    // look the form up through it.
    out.FormIndex = frFormIndex(set.FormId);
    const int count = std::clamp<int>(set.RuleCount, 0, int(set.Rules.size()));
    const int depth = count > 1 ? bracketDepth(set, count) : 0;
    if (depth < 0 || depth > ruleBracketMaxDepth) {
        out.ErrorText = depth < 0 ? txGetText(1290, 2) : glFillPlaceholder(txGetText(6764, 0), ruleBracketMaxDepth);
        out.ErrorFlag = true;
        return out;
    }
    // Restored on every way out, including the return after a cancelled prompt.
    const QScopedValueRollback evaluating(gInRuleEvaluation, true);
    RuleCompiler compiler(out, context, answers, ask, vars, elementRules);
    std::vector<CompiledCondition> members;
    members.reserve(size_t(3 * count + 10));
    for (int i = 0; i < count; ++i) {
        const Rule& rule = set.Rules[size_t(i)];
        // The head rule yields no condition, but its brackets are still emitted below. With one
        // opening on the head and one closing on rule 2, three rules after it give: open, 1, 2,
        // close, 3.
        if (i > 0) {
            CompiledCondition c;
            if (!compiler.member(rule, c)) {
                // A cancelled prompt sets the flag without an ErrorText, which tells it apart from
                // bracket errors.
                out.ErrorFlag = true;
                return out;
            }
            members.push_back(std::move(c));
        }
        for (int k = qeRuleBrackets(rule, keyClose); k > 0; --k)
            members.push_back(bracketMark(-1, members));
        for (int k = qeRuleBrackets(rule, keyOpen); k > 0; --k)
            members.push_back(bracketMark(1, members));
    }
    // Group 0 is the root, which is why a SubGroup above 0 can mark a nested group.
    out.Groups.resize(1);
    out.Groups[0].Members = std::move(members);
    qeBuildGroups(out, 0);
    qeSimplifyGroups(out);
    out.Ready = true;
    return out;
}

bool qeTestRecord(const RecordData& record, CompiledRuleSet& compiled, const VarStore& vars)
{
    if (compiled.FormIndex != -1 && record.FormId != formIdAt(compiled.FormIndex))
        return false;
    return qeTestGroup(record, compiled, 0, vars);
}

bool qeTestGroup(const RecordData& record, CompiledRuleSet& compiled, int group, const VarStore& vars)
{
    // The callback goes back to qeTestCondition, which calls this function again for a member that
    // stands for a group.
    return ruleGroupHolds(compiled, group, [&](int g, int m) {
        return qeTestCondition(record, compiled, compiled.Groups[size_t(g)].Members[size_t(m)], vars);
    });
}

bool qeTestCondition(const RecordData& record, CompiledRuleSet& compiled, CompiledCondition& condition,
    const VarStore& vars)
{
    // Checked first, since a member standing for a group is decided by that group and not by its
    // own operands.
    if (condition.SubGroup > 0)
        return qeTestGroup(record, compiled, condition.SubGroup, vars);
    if (condition.AlwaysFalse)
        return false;
    if (condition.AlwaysTrue)
        return true;
    const QScopedValueRollback evaluating(gInRuleEvaluation, true);
    QString left;
    // The left side has to come first: fetching the right one may rewrite left as a normalised
    // date and change CompareKind, which is therefore read after both.
    left = operandValue(record, condition, 0, left, vars);
    const QString right = operandValue(record, condition, 1, left, vars);
    return ruleCompareValues(condition.Operator, condition.CompareKind, left, right);
}

int16_t qeConstantKind(const QString& text)
{
    return !text.isEmpty() && mathIsNumberText(text, false) ? operandNumber : operandText;
}

void qeNoteRuleField(CompiledRuleSet& compiled, int32_t fieldId)
{
    if (std::find(compiled.FieldIds.begin(), compiled.FieldIds.end(), fieldId) != compiled.FieldIds.end())
        return;
    // An id the form does not have is left out of the list, though the operand keeps it.
    if (neFormHasElement(formIdAt(compiled.FormIndex), fieldId))
        compiled.FieldIds.push_back(fieldId);
}

bool qeIsDistinctDuplicate(DistinctValues& seen, const RecordData& record, int32_t fieldId)
{
    // Returns before the set of seen values is touched.
    if (fieldId <= 0)
        return false;
    return ruleValueSeenBefore(seen, qeFieldText(record, fieldId, false, true, QString()));
}

} // namespace korva
