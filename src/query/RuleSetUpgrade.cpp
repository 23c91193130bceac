// Rule sets written by older versions: no rule parameters, an all-or flag for the whole set,
// operators 50 to 52, a trailing Chr(8) asking for skip-if-empty, and sets nested as rules.
#include "store/RuleSets.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"

#include <QStringList>

namespace korva {

namespace {

const QString keyIsOr = QStringLiteral("isor");
const QString keyOpen = QStringLiteral("br_o");
const QString keyClose = QStringLiteral("br_c");
// Brackets that open before the first rule of a nested set, which has no head rule to carry
// them; the set that takes the nested rules in moves them onto the rule before its own bracket.
const QString keyLeadingOpen = QStringLiteral("br_lead");

int count(const QString& params, const QString& key) { return ParGetNum(params, key); }

void addCount(QString& params, const QString& key, int more)
{
    ParSet(params, key, QString::number(count(params, key) + more));
}

QString withoutKey(const QString& params, const QString& key)
{
    QStringList keys, values;
    int32_t n = 0;
    ParSplit(params, keys, values, n);
    QString out;
    for (int32_t i = 0; i < n; ++i)
        if (keys[i] != key)
            ParSet(out, keys[i], values[i]);
    return out;
}

void convertOperator(Rule& rule, bool allOr)
{
    rule.Params.clear();
    if (allOr)
        ParSet(rule.Params, keyIsOr, QStringLiteral("1"));
    if (rule.Right.endsWith(QChar(8))) {
        rule.Right.chop(1);
        ParSet(rule.Params, QStringLiteral("skip_if_empty"), QStringLiteral("1"));
    }
    const int mode = int(mathSafeVal(rule.Right.left(1), false));
    switch (rule.Operator) {
    case 50:
        rule.Operator = 4;
        // The mode is written as its number: an empty or non-digit mode character reads as 0.
        if (mode == 0 || mode == 1)
            rule.Right = QString::number(mode) + rule.Right.mid(1) + u'-';
        break;
    case 51: rule.Operator = 5; break;
    case 52: rule.Operator = 6; break;
    default: return;
    }
    suMsgBox(txGetText(2597, 0), MsgBoxExclamation);
}

// Replaces the nested-set rule at k by the nested set's rules between brackets; answers the
// number of rules that now stand in its place.
int expandNested(RuleSet& set, int k, bool allOr)
{
    RuleSet inner;
    // A nested set cut short stays as it is stored rather than stand in for the whole.
    if (!frRuleSetFromText(inner, set.Rules[size_t(k)].LeftText, true))
        return 1;
    const int n = std::min<int>(inner.RuleCount, int(inner.Rules.size()));
    if (n == 0 || set.RuleCount + n - 1 > convertedRuleLimit)
        return 1;
    const int opening = 1 + count(inner.Rules[0].Params, keyLeadingOpen);
    if (opening > 1)
        inner.Rules[0].Params = withoutKey(inner.Rules[0].Params, keyLeadingOpen);
    set.Rules.erase(set.Rules.begin() + k);
    set.Rules.insert(set.Rules.begin() + k, inner.Rules.begin(), inner.Rules.begin() + n);
    set.RuleCount = int16_t(set.RuleCount + n - 1);
    if (k > 0)
        addCount(set.Rules[size_t(k - 1)].Params, keyOpen, opening);
    else
        addCount(set.Rules[0].Params, keyLeadingOpen, opening);
    Rule& last = set.Rules[size_t(k + n - 1)];
    addCount(last.Params, keyClose, 1);
    ParSet(last.Params, keyIsOr, allOr ? QStringLiteral("1") : QStringLiteral("0"));
    return n;
}

} // namespace

void qeUpgradeRuleSet(RuleSet& set, bool allOr, bool nested)
{
    const int rules = std::clamp<int>(set.RuleCount, 0, int(set.Rules.size()));
    set.Rules.resize(size_t(rules));
    for (Rule& rule : set.Rules)
        convertOperator(rule, allOr);
    if (!nested) {
        // The old first rule moves up and its copy in front becomes the head rule.
        set.Rules.insert(set.Rules.begin(), set.Rules.empty() ? Rule{} : set.Rules.front());
        set.Rules[0].Field = ruleFieldHead;
        ParSet(set.Rules[0].Params, QStringLiteral("comment"), QStringLiteral("1"));
    }
    set.RuleCount = int16_t(set.Rules.size());
    for (int k = 0; k < set.RuleCount;) {
        if (set.Rules[size_t(k)].Field == ruleFieldNestedSet)
            k += expandNested(set, k, allOr);
        else
            ++k;
    }
}

} // namespace korva
