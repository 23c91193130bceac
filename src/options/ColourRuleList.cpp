/*
 * Keeps a numbered list inside one flat parameter string. A caller reads the count with
 * colourRuleCount and hands it to appendColourRule or deleteColourRule, which rely on it instead
 * of reading it again. Both write the new count last, after the numbered entries are in place.
 */
#include "options/ColourRuleList.h"

#include "common/ParamString.h"
#include "platform/ui/Color.h"

#include <array>

namespace korva {

namespace {

constexpr std::array<int32_t, 16> palette { ui::rgb(0, 0, 0), ui::rgb(0, 0, 128), ui::rgb(0, 128, 0),
    ui::rgb(0, 128, 128), ui::rgb(128, 0, 0), ui::rgb(128, 0, 128), ui::rgb(128, 128, 0), ui::rgb(192, 192, 192),
    ui::rgb(128, 128, 128), ui::rgb(0, 0, 255), ui::rgb(0, 255, 0), ui::rgb(0, 255, 255), ui::rgb(255, 0, 0),
    ui::rgb(255, 0, 255), ui::rgb(255, 255, 0), ui::rgb(255, 255, 255) };

} // namespace

QString colourRuleKey(const QString& listId, const QString& name, std::optional<int32_t> index)
{
    QString key = QStringLiteral("cr_") + listId + QLatin1Char('_') + name;
    if (index)
        key += QString::number(*index);
    return key;
}

std::optional<int32_t> colourRuleCount(const QString& par, const QString& listId)
{
    const QString stored = ParGet(par, colourRuleKey(listId, QStringLiteral("n")));
    if (stored.isEmpty())
        return 0;
    // The flag separates a stored "0" from text toInt cannot read, such as "3x" or a number too
    // large for int, which also gives 0.
    bool whole = false;
    const int count = stored.toInt(&whole);
    if (!whole || count < 0 || count > colourRuleCountLimit)
        return std::nullopt;
    return count;
}

int32_t colourRulePalette(int32_t position)
{
    // In C++ % keeps the sign, so the second step brings negatives into range: -1 gives -1 + 16 =
    // 15, and 16 gives 0.
    return palette[size_t(((position % 16) + 16) % 16)];
}

int32_t newColourRuleColourA()
{
    return ui::rgb(255, 255, 180);
}

void appendColourRule(QString& par, const QString& listId, int32_t count, const QString& ruleSetText)
{
    ParSet(par, colourRuleKey(listId, QStringLiteral("rule"), count), ruleSetText);
    ParSet(par, colourRuleKey(listId, QStringLiteral("cola"), count), QString::number(newColourRuleColourA()));
    ParSet(par, colourRuleKey(listId, QStringLiteral("colb"), count), QString::number(colourRulePalette(count + 1)));
    ParSet(par, colourRuleKey(listId, QStringLiteral("n")), QString::number(count + 1));
}

void deleteColourRule(QString& par, const QString& listId, int32_t count, int32_t index)
{
    if (index < 0 || index >= count)
        return;
    // Going upward copies each entry before it is overwritten: count 4, index 1 moves 2 to 1, then
    // 3 to 2. For the last rule the loop does nothing.
    for (int32_t j = index; j <= count - 2; ++j)
        for (const char* name : { "rule", "cola", "colb" })
            ParSet(par, colourRuleKey(listId, QLatin1String(name), j),
                ParGet(par, colourRuleKey(listId, QLatin1String(name), j + 1)));
    ParSet(par, colourRuleKey(listId, QStringLiteral("n")), QString::number(count - 1));
}

} // namespace korva
