/*
 * Puts a rule into words by filling a language template with three texts: the left operand, the
 * operator word and the right operand. The rule's field number decides how the left operand reads,
 * and the mode digit at the start of the right operand's text decides how the rest of it is split
 * and looked up. Ids become names on the way, and codes or modes without a wording give an empty
 * text.
 */
#include "query/RuleText.h"

#include "base/LanguageTexts.h"
#include "base/TextCodec.h"
#include "common/CompiledRules.h"
#include "common/SafeVal.h"
#include "query/RuleTest.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordViewLink.h"
#include "store/RuleSets.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// Codes from here up count from 0 in text 1225, so code 53 reads item 3.
constexpr int16_t firstOlderOperator = 50;

int32_t idOf(const QString& text)
{
    return int32_t(std::lround(mathSafeVal(text, true)));
}

QString formNameOf(int32_t formId)
{
    // A negative index means that no form has this id.
    const int16_t index = frFormIndex(formId);
    return index >= 0 ? formAt(index).Name : QString();
}

QString leftOperandText(int32_t formId, const Rule& rule)
{
    // Positive numbers are field ids; the special field values compared below stand for a variable
    // or a formula.
    if (rule.Field > 0)
        return QLatin1Char('[') + frElementName(rule.Field, formId) + QLatin1Char(']');
    if (rule.Field == ruleFieldVariable)
        return pvMakeVarRef(rule.LeftText);
    if (rule.Field == ruleFieldFormula)
        return neFormulaText(txDecodeString(rule.LeftText));
    return {};
}

} // namespace

QString qeOperatorText(int16_t op)
{
    // Code -53 gives the negation word, a blank and the word of 53.
    if (op < 0)
        return txGetText(1250, 1) + QLatin1Char(' ') + qeOperatorText(int16_t(-op));
    // Tested before the older codes, so a code that fits both ranges takes its word from text
    // 1210.
    if (op >= opGreater && op <= opEndsWith)
        return txGetText(1210, int16_t(op - opGreater));
    if (op >= firstOlderOperator)
        return txGetText(1225, int16_t(op - firstOlderOperator));
    return {};
}

QString qeOperandText(int32_t formId, const QString& right)
{
    // digitValue gives -1 for a character that is no digit, so such a text is treated like an
    // empty one.
    const int mode = right.isEmpty() ? -1 : right[0].digitValue();
    if (mode < 0)
        return {};
    const QString payload = right.mid(1);
    QString value;
    QString second;
    switch (mode) {
    case 0:
    case 1:
    case 2: value = payload; break;
    case 3: value = frElementName(idOf(payload), formId); break;
    case 4: {
        // Form id, then field id: "12&7" names field 7 of form 12, and the form's name goes into
        // second.
        const QStringList parts = payload.split(u'&');
        if (parts.size() >= 2) {
            value = frElementName(idOf(parts[1]), idOf(parts[0]));
            second = formNameOf(idOf(parts[0]));
        }
        break;
    }
    case 5: {
        // Record id, form id, field id: "40&12&7" names field 7 of form 12 and adds the title of
        // record 40.
        const QStringList parts = payload.split(u'&');
        const int32_t recordId = parts.size() >= 3 ? idOf(parts[0]) : 0;
        RecordData record;
        // A record that is not visible or does not load leaves both texts empty, so its title is
        // not shown.
        if (recordId > 0 && idOf(parts[2]) > 0 && neRecordVisible(recordId)
            && neLoadQeRec(recordId, record, false, true)) {
            value = frElementName(idOf(parts[2]), idOf(parts[1]));
            second = recordViewLink().recordTitle(record);
        }
        break;
    }
    case 6: value = neFormulaText(txDecodeString(payload)); break;
    default: break;
    }
    QString text = txGetText(1271, int16_t(mode));
    text.replace(QStringLiteral("[*2]"), second);
    text.replace(QStringLiteral("[*]"), value);
    return text;
}

QString qeRuleText(int32_t formId, const Rule& rule)
{
    QString text = txGetText(1270, 0);
    // The operand texts are put in last, so a placeholder inside a name stays as written.
    const QString left = leftOperandText(formId, rule);
    const QString word = qeOperatorText(rule.Operator);
    const QString right = qeOperandText(formId, rule.Right);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A marker has four characters: i moves on by three here and the loop adds the fourth.
        if (text.mid(i, 4) == QLatin1String("[*1]") || text.mid(i, 4) == QLatin1String("[*2]")
            || text.mid(i, 4) == QLatin1String("[*3]")) {
            const QChar which = text[i + 2];
            out += which == u'1' ? left : which == u'2' ? word : right;
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString qeRuleIndentText(int32_t depth, int32_t count, const QString& mark)
{
    QString text(std::max(depth, 0) * 3, u' ');
    for (int32_t i = 0; i < count; ++i)
        text += mark + QStringLiteral("  ");
    return text;
}

} // namespace korva
