// The text form of a rule set: fields separated by Chr(5), numbers in decimal, the note and the
// rules' texts passed through the text encoder. The current form starts with the version
// "-10"; the older form has no version, an all-or flag in place of the current "0", and four
// fields a rule (no parameters).
#include "store/RuleSets.h"

#include "base/TextCodec.h"
#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"

#include <QStringList>

namespace korva {

namespace {

const QChar separator(5);
constexpr int headerFields = 8;
constexpr int currentVersion = -10;

QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

int32_t wholeNumber(const QString& text) { return int32_t(roundHalfEven(mathClampLong(mathSafeVal(text, false)))); }

} // namespace

QString frRuleSetToText(const RuleSet& set)
{
    const int count = std::clamp<int>(set.RuleCount, 0, int(set.Rules.size()));
    QStringList f;
    f.reserve(headerFields + 5 * count);
    f << QString::number(currentVersion) << QString::number(set.FormId) << QString::number(set.Id)
      << boolText(set.Flag != 0) << set.Name << QStringLiteral("0") << txEncodeString(set.Note)
      << QString::number(count);
    for (int k = 0; k < count; ++k) {
        const Rule& rule = set.Rules[size_t(k)];
        f << QString::number(rule.Field) << QString::number(rule.Operator) << txEncodeString(rule.LeftText)
          << txEncodeString(rule.Right) << txEncodeString(rule.Params);
    }
    return f.join(separator);
}

bool frRuleSetFromText(RuleSet& set, const QString& text, bool nested)
{
    set = RuleSet{};
    const bool current = mathSafeVal(text.section(separator, 0, 0), false) <= currentVersion;
    const QStringList f = (current ? text : QStringLiteral("0") + separator + text).split(separator);
    if (f.size() < 3)
        return true;
    set.FormId = wholeNumber(f[1]);
    set.Id = wholeNumber(f[2]);
    set.Flag = f.value(3) == QLatin1String("True") ? -1 : 0;
    set.Name = f.value(4);
    const bool allOr = f.value(5) == QLatin1String("True");
    set.Note = txDecodeString(f.value(6));
    const int wanted = std::max(0, wholeNumber(f.value(7)));
    const int step = current ? 5 : 4;
    const int available = std::max(0, int((f.size() - headerFields) / step));
    const int count = std::min({wanted, available, int(INT16_MAX)});
    set.Rules.resize(size_t(count));
    for (int k = 0; k < count; ++k) {
        const int base = headerFields + k * step;
        Rule& rule = set.Rules[size_t(k)];
        rule.Field = wholeNumber(f[base]);
        rule.Operator = int16_t(wholeNumber(f[base + 1]));
        rule.LeftText = txDecodeString(f[base + 2]);
        rule.Right = txDecodeString(f[base + 3]);
        if (current)
            rule.Params = txDecodeString(f[base + 4]);
    }
    set.RuleCount = int16_t(count);
    if (!current)
        qeUpgradeRuleSet(set, allOr, nested);
    return f.size() >= headerFields && count == wanted;
}

} // namespace korva
