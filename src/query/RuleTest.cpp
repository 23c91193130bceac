#include "query/RuleTest.h"

#include "actions/ScriptVars.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "formula/NumberChecks.h"
#include "query/RuleEvaluation.h"
#include "shell/TextCodec.h"
#include "store/RecordData.h"
#include "store/RecordLookup.h"
#include "textout/TextFormulaVars.h"

#include <QScopedValueRollback>
#include <QStringList>

namespace korva {

namespace {

constexpr int32_t variableField = -102;
constexpr int ruleFields = 5;
constexpr int headFields = 8;

bool numeric(const QString& text) { return !text.trimmed().isEmpty() && mathIsNumberText(text.trimmed(), false); }

bool compare(int16_t op, const QString& left, const QString& right)
{
    const bool negated = op < 0;
    bool hit = false;
    switch (negated ? -op : op) {
    case 1:
    case 2:
    case 3: {
        int order = 0;
        if (numeric(left) && numeric(right)) {
            const double a = mathSafeVal(left, true);
            const double b = mathSafeVal(right, true);
            order = a < b ? -1 : (a > b ? 1 : 0);
        } else {
            order = left.compare(right, Qt::CaseInsensitive);
        }
        hit = (op == 1 || op == -1) ? order > 0 : ((op == 2 || op == -2) ? order < 0 : order == 0);
        break;
    }
    case 4: hit = left.contains(right, Qt::CaseInsensitive); break;
    case 5: hit = left.startsWith(right, Qt::CaseInsensitive); break;
    case 6: hit = left.endsWith(right, Qt::CaseInsensitive); break;
    default: return false;
    }
    return negated ? !hit : hit;
}

bool testRule(const CompiledRule& rule, const RecordData& record, const VarStore& vars)
{
    const QString left = rule.Field == variableField ? pvGetVarValue(vars, rule.LeftText, false, false, true)
                                                     : qeFieldText(record, rule.Field, true, true, {});
    const QString right = rule.RightMode == 3 ? qeFieldText(record, int32_t(mathSafeVal(rule.Right, true)), true, true, {})
                                              : rule.Right;
    return compare(rule.Operator, left, right);
}

// The rules as a token sequence (rule index, "(", ")", "&", "|") and a recursive descent over it
// where And binds before Or.
class Evaluator {
public:
    Evaluator(const std::vector<CompiledRule>& rules, const RecordData& record, const VarStore& vars)
        : m_rules(rules), m_record(record), m_vars(vars)
    {
        m_tokens.insert(m_tokens.end(), size_t(rules[0].OpenBrackets), open);
        for (size_t k = 1; k < rules.size(); ++k) {
            m_tokens.push_back(int(k));
            m_tokens.insert(m_tokens.end(), size_t(rules[k].CloseBrackets), close);
            if (k + 1 < rules.size())
                m_tokens.push_back(rules[k].Or ? orJoin : andJoin);
            m_tokens.insert(m_tokens.end(), size_t(rules[k].OpenBrackets), open);
        }
    }

    bool value() { return anyOf(); }

private:
    static constexpr int open = -1, close = -2, andJoin = -3, orJoin = -4;

    int peek() const { return m_at < m_tokens.size() ? m_tokens[m_at] : close; }

    bool anyOf()
    {
        bool v = allOf();
        while (peek() == orJoin) {
            ++m_at;
            v = allOf() || v;
        }
        return v;
    }
    bool allOf()
    {
        bool v = single();
        while (peek() == andJoin) {
            ++m_at;
            v = single() && v;
        }
        return v;
    }
    bool single()
    {
        const int t = peek();
        ++m_at;
        if (t == open) {
            const bool v = anyOf();
            if (peek() == close)
                ++m_at;
            return v;
        }
        return t > 0 && testRule(m_rules[size_t(t)], m_record, m_vars);
    }

    const std::vector<CompiledRule>& m_rules;
    const RecordData& m_record;
    const VarStore& m_vars;
    std::vector<int> m_tokens;
    size_t m_at = 0;
};

} // namespace

void frRuleSetFromText(RuleSet& set, const QString& text, bool)
{
    set = RuleSet{};
    const QStringList f = text.split(QChar(5));
    if (f.size() < 3 || mathSafeVal(f[0], true) > -10)
        return;
    set.FormId = int32_t(mathSafeVal(f.value(1), true));
    set.Id = int32_t(mathSafeVal(f.value(2), true));
    set.Flag = f.value(3) == QLatin1String("True") ? -1 : 0;
    set.Name = f.value(4);
    set.Note = txDecodeString(f.value(6));
    const int count = int(mathSafeVal(f.value(7), true));
    for (int k = 0; k < count && headFields + ruleFields * k + ruleFields <= f.size(); ++k) {
        const int base = headFields + ruleFields * k;
        Rule rule;
        rule.Field = int32_t(mathSafeVal(f[base], true));
        rule.Operator = int16_t(mathSafeVal(f[base + 1], true));
        rule.LeftText = txDecodeString(f[base + 2]);
        rule.Right = txDecodeString(f[base + 3]);
        rule.Params = txDecodeString(f[base + 4]);
        set.Rules.push_back(rule);
    }
    set.RuleCount = int16_t(set.Rules.size());
}

bool qeCompileRuleSet(CompiledRuleSet& compiled, const RuleSet& set, const RecordData& context, const VarStore& vars)
{
    const QScopedValueRollback evaluating(gInRuleEvaluation, true);
    compiled = {};
    compiled.FormId = set.FormId;
    int depth = 0;
    for (const Rule& rule : set.Rules) {
        CompiledRule c;
        c.Operator = rule.Operator;
        c.Field = rule.Field;
        c.LeftText = rule.LeftText;
        c.RightMode = rule.Right.isEmpty() ? 1 : rule.Right.at(0).digitValue();
        const QString payload = rule.Right.mid(1);
        c.Right = c.RightMode == 0 ? ieExpandTextFormula(payload, context, vars) : payload;
        c.Or = ParGet(rule.Params, QStringLiteral("isor")) == QLatin1String("1");
        c.OpenBrackets = int(mathSafeVal(ParGet(rule.Params, QStringLiteral("br_o")), true));
        c.CloseBrackets = int(mathSafeVal(ParGet(rule.Params, QStringLiteral("br_c")), true));
        depth += c.OpenBrackets - c.CloseBrackets;
        if (depth < 0)
            return false;
        compiled.Rules.push_back(c);
    }
    return depth == 0;
}

bool qeTestRecord(const RecordData& record, const CompiledRuleSet& compiled, const VarStore& vars)
{
    const QScopedValueRollback evaluating(gInRuleEvaluation, true);
    if (compiled.FormId != 0 && record.FormId != compiled.FormId && record.Id > 0)
        return false;
    if (compiled.Rules.size() < 2)
        return true;
    return Evaluator(compiled.Rules, record, vars).value();
}

} // namespace korva
