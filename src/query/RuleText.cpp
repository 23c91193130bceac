// Stand-in: a field rule reads "[field] operator value" with the operator as a sign or word and
// the right operand's payload as written; the worded texts of every operand mode come with the
// rule editor's own work.
#include "query/RuleText.h"

#include "common/CompiledRules.h"
#include "query/RuleSets.h"
#include "store/FormLookups.h"

#include <algorithm>
#include <array>

namespace korva {

QString qeRuleText(int32_t formId, const Rule& rule)
{
    static const std::array<QString, 6> words { QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("="),
        QStringLiteral("contains"), QStringLiteral("starts with"), QStringLiteral("ends with") };
    const int16_t plain = rule.Operator < 0 ? int16_t(-rule.Operator) : rule.Operator;
    QString word = plain >= opGreater && plain <= opEndsWith ? words[size_t(plain - opGreater)] : QString();
    if (rule.Operator < 0)
        word = QStringLiteral("not ") + word;
    const QString left = rule.Field > 0 ? QStringLiteral("[") + frElementName(rule.Field, formId) + QStringLiteral("]")
                                        : QString();
    return left + QLatin1Char(' ') + word + QLatin1Char(' ') + rule.Right.mid(1);
}

QString qeRuleIndentText(int32_t depth, int32_t count, const QString& mark)
{
    QString text(std::max(depth, 0) * 3, u' ');
    for (int32_t i = 0; i < count; ++i)
        text += mark + QStringLiteral("  ");
    return text;
}

} // namespace korva
