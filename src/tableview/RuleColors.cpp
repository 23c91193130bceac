/*
 * Picks the two colours a cell gets from the colour rules held in a style text. tsGetRuleColors
 * keeps one cache for the last style text: a different text empties it, and an id is parsed and
 * compiled when it is first asked for. tsPaintRuleColors runs that lookup with the grid's tag and
 * writes the outcome into the cell's own style, over the column's.
 */
#include "tableview/RuleColors.h"

#include "actions/ScriptVars.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "query/RuleTest.h"
#include "store/RecordData.h"
#include "store/RuleSets.h"

#include <vector>

namespace korva {

namespace {

struct RuleColorState {
    QString key; // the parameter string whose rules the cache holds
    std::vector<RuleColorCache> entries;
    // Spares a second search of the style text for ids already known to have no rules.
    IntMap noRules; // id -> 1 for the ids found without rules
};

RuleColorState& state()
{
    static RuleColorState cache;
    return cache;
}

// Index 0 of id 12 gives "cr_12_rule0"; the default index of -1 adds no number, as in "cr_12_n".
QString ruleKey(int32_t id, const char* part, int32_t index = -1)
{
    QString key = QStringLiteral("cr_") + QString::number(id) + QLatin1String(part);
    if (index >= 0)
        key += QString::number(index);
    return key;
}

} // namespace

void tsParseColorRules(RuleColorCache& entry, const RecordData& context, const VarStore& vars, const QString& styleText,
    int32_t id)
{
    const int32_t count = ParGetNum(styleText, ruleKey(id, "_n"));
    if (count <= 0)
        return;
    entry.Id = id;
    // A count of 20 is cut to 17, so rules 17 to 19 are not read.
    entry.RuleCount = int16_t(std::min<int32_t>(count, maxColorRules));
    for (int16_t i = 0; i < entry.RuleCount; ++i) {
        RuleSet set;
        const QString text = ParGet(styleText, ruleKey(id, "_rule", i));
        const bool whole = frRuleSetFromText(set, text, false);
        entry.Rules[size_t(i)] = qeCompileRuleSet(set, context, {}, false, vars, false);
        // A rule whose text is cut short must not stand for the whole condition, and a text that
        // names no rule set at all (damaged) must not read as the empty set every record meets.
        if (!whole || (!text.isEmpty() && set.FormId == 0 && set.Id == 0 && set.RuleCount == 0))
            entry.Rules[size_t(i)].ErrorFlag = true;
        entry.ColorA[size_t(i)] = ParGetNum(styleText, ruleKey(id, "_cola", i));
        entry.ColorB[size_t(i)] = ParGetNum(styleText, ruleKey(id, "_colb", i));
    }
}

void tsGetRuleColors(const RecordData& record, const QString& styleText, int32_t columnFieldId, int32_t& colorA,
    int32_t& colorB, int32_t& ruleCount)
{
    colorA = -1;
    colorB = -1;
    RuleColorState& cache = state();
    // The compiled rules belong to one style text, so entries and the no-rules marks must go
    // together when it changes.
    if (styleText != cache.key) {
        cache.key = styleText;
        cache.entries.clear();
        txIntMapClear(cache.noRules);
    }
    // Returns with ruleCount untouched, so a caller has to set it to 0 beforehand.
    if (txIntMapGet(cache.noRules, columnFieldId, false) == 1)
        return;
    const VarStore noVars;
    RuleColorCache* entry = nullptr;
    for (RuleColorCache& known : cache.entries) {
        if (known.Id == columnFieldId) {
            entry = &known;
            break;
        }
    }
    if (!entry) {
        ruleCount = ParGetNum(styleText, ruleKey(columnFieldId, "_n"));
        // When the cache is full the id stays uncompiled: ruleCount is reported but both colours
        // remain -1. It is not marked as having no rules, since it has some.
        if (ruleCount <= 0 || int32_t(cache.entries.size()) >= maxColorRuleIds) {
            if (ruleCount <= 0)
                txIntMapSet(cache.noRules, columnFieldId, 1);
            return;
        }
        // The pointer into the vector stays valid because no entry is added after this one before
        // the return.
        entry = &cache.entries.emplace_back();
        tsParseColorRules(*entry, record, noVars, styleText, columnFieldId);
    }
    ruleCount = entry->RuleCount;
    for (int16_t i = 0; i < entry->RuleCount; ++i) {
        CompiledRuleSet& rules = entry->Rules[size_t(i)];
        // A rule marked with an error is passed over and the later ones still get their turn.
        if (!rules.ErrorFlag && qeTestRecord(record, rules, noVars)) {
            colorA = entry->ColorA[size_t(i)];
            colorB = entry->ColorB[size_t(i)];
            return;
        }
    }
}

void tsPaintRuleColors(grid::Grid& grid, int row, int column, const RecordData& record, int32_t fieldId)
{
    int32_t colorA = -1;
    int32_t colorB = -1;
    int32_t ruleCount = 0;
    tsGetRuleColors(record, grid.tag(), fieldId, colorA, colorB, ruleCount);
    // A column without rules leaves the cell's own colours alone.
    if (colorA == -1 && colorB == -1 && ruleCount < 1)
        return;
    // The cell's own colours lie over its column's: without them the column's show.
    grid::CellStyle look = grid.cellStyle(row, column);
    if (colorA == -1 && colorB == -1 && !look.backColor && !look.foreColor)
        return;
    // Both are cleared first, so a rule with colorA 255 and colorB -1 sets the background and lets
    // the column's text colour show, whatever an earlier record left in the cell.
    look.backColor.reset();
    look.foreColor.reset();
    if (colorA != -1)
        look.backColor = ui::toQColor(colorA);
    if (colorB != -1)
        look.foreColor = ui::toQColor(colorB);
    grid.setCellStyle(row, column, look);
}

void resetRuleColorCache()
{
    RuleColorState& cache = state();
    cache.key.clear();
    cache.entries.clear();
    txIntMapClear(cache.noRules);
}

} // namespace korva
