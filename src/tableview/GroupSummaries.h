// The grouping a table style asks for: its grouping levels, each level's summaries as the grid's
// group calculations with the header and footer texts that show them, and the look of the
// group rows.
#pragma once

#include "platform/grid/Grouping.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace korva {

namespace grid {
class Grid;
}

// Levels a style can name ("ts_group_id0" .. "ts_group_id10").
inline constexpr int maxGroupLevels = 11;
// Summary slots each level is read for ("ts_grcalc" level "f" 0 .. 6).
inline constexpr int groupSummarySlots = 7;

// The texts under "ts_group_id" + level, from level 0 up to the first that is 0 or missing.
QStringList groupLevelKeys(const QString& style);

// The grid calculation a stored summary operation (0 sum, 1 average, 2 count, 3 minimum,
// 4 maximum) stands for; false for any other number.
bool groupCalcKind(int32_t operation, grid::CalcKind& kind);

// A summary title as a literal of the group texts: between single quotes, a quote inside it
// doubled, so that no title can change the text around it.
QString groupTextLiteral(const QString& title);

// The grid group of the level, on the column keyed groupKey: one calculation per summary slot
// whose field is above 0, whose operation is known and whose field has a column (hasColumn),
// numbered in that order; the summaries stand in a footer row or, with "ts_gr_no_footer" +
// level 1, after the caption and value in the header row.
grid::GroupDef groupDefinition(const QString& style, int level, const QString& groupKey,
    const std::function<bool(const QString&)>& hasColumn);

// The keys of the summary fields of every level (the texts above 0), each once.
QStringList groupSummaryKeys(const QString& style, int levels);

// The "GroupHeader" and "GroupFooter" looks of the style: its fonts and colours when it sets
// a header-row font, else bold on light grey over plain on light yellow in the header font.
void applyGroupLook(grid::Grid& grid, const QString& style);

} // namespace korva
