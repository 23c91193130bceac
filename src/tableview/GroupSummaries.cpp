/*
 * Turns the grouping settings in a table style's text into the grid's group definitions and group
 * row looks. groupLevelKeys settles how many levels there are, and groupDefinition then builds
 * each level's calculations together with the text expression that shows them by number.
 * groupSummaryKeys names the columns whose cells must be filled before the groups are added, since
 * the grid computes from cell values. Nothing is kept between calls, and only applyGroupLook
 * changes the grid.
 */
#include "tableview/GroupSummaries.h"

#include "base/FontText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/Fonts.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"

#include <QFont>

#include <iterator>

namespace korva {

namespace {

QString groupStyleKey(const char* name, int level) { return QLatin1String(name) + QString::number(level); }

// The part is f for the field, o for the operation and t for the title: level 10, part f, slot 3
// gives "ts_grcalc10f3". The letter keeps level and slot apart.
QString groupCalcKey(int level, char part, int slot)
{
    return QStringLiteral("ts_grcalc") + QString::number(level) + QLatin1Char(part) + QString::number(slot);
}

// The font of a stored font text over the grid's own: an empty text is the default font, and
// a part the text leaves empty keeps the grid's.
QFont groupRowFont(const QString& text, const QFont& base)
{
    return fontOver(text.isEmpty() ? defaultFont() : suTextToFont(text), base);
}

QColor groupRowColor(const QString& style, const char* key)
{
    return ui::toQColor(ParGetNum(style, QLatin1String(key)));
}

} // namespace

QStringList groupLevelKeys(const QString& style)
{
    QStringList keys;
    for (int level = 0; level < maxGroupLevels; ++level) {
        const QString text = ParGet(style, groupStyleKey("ts_group_id", level));
        // A gap ends the list: with levels 0 and 2 set but 1 missing, only level 0 is used.
        if (int32_t(mathSafeVal(text, true)) == 0)
            break;
        keys << text;
    }
    return keys;
}

bool groupCalcKind(int32_t operation, grid::CalcKind& kind)
{
    // The index is the number stored in styles, so the order must stay as it is; 1 gives Average.
    static constexpr grid::CalcKind kinds[] = {grid::CalcKind::Sum, grid::CalcKind::Average, grid::CalcKind::Count,
        grid::CalcKind::Minimum, grid::CalcKind::Maximum};
    // On false, kind is left as it was, so callers must test the result before using it.
    if (operation < 0 || operation >= int32_t(std::size(kinds)))
        return false;
    kind = kinds[operation];
    return true;
}

QString groupTextLiteral(const QString& title)
{
    QString escaped = title;
    // The title Year's becomes 'Year''s'.
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

grid::GroupDef groupDefinition(const QString& style, int level, const QString& groupKey,
    const std::function<bool(const QString&)>& hasColumn)
{
    grid::GroupDef group;
    group.columnKey = groupKey;
    // Every summary is a literal space and then, per calculation, its title and its value.
    QString text = QStringLiteral("' '");
    int calcs = 0;
    for (int slot = 0; slot < groupSummarySlots; ++slot) {
        const QString field = ParGet(style, groupCalcKey(level, 'f', slot));
        if (mathSafeVal(field, true) <= 0)
            continue;
        grid::CalcKind kind;
        // A summary the grid cannot compute takes no number, so the later ones keep theirs.
        if (!groupCalcKind(ParGetNum(style, groupCalcKey(level, 'o', slot)), kind) || !hasColumn(field))
            continue;
        group.calcs.push_back({kind, field});
        // Counted after the push, so the number is the calculation's place in group.calcs starting
        // from 1, which is what GroupCalc refers to.
        ++calcs;
        const QString title = QLatin1Char(' ') + ParGet(style, groupCalcKey(level, 't', slot));
        // With a sum titled Total in slot 0, an unknown operation in slot 1 and a count titled
        // Rows in slot 2, the text is ' ' & ' Total' & GroupCalc(1) & ' Rows' & GroupCalc(2).
        text += QStringLiteral(" & ") + groupTextLiteral(title) + QStringLiteral(" & GroupCalc(")
            + QString::number(calcs) + QLatin1Char(')');
    }
    if (ParGetNum(style, groupStyleKey("ts_gr_no_footer", level)) == 0) {
        group.footerText = text;
        // Without calculations the text is just the literal space, so the footer row is not shown.
        group.footerShown = calcs > 0;
    } else {
        group.headerText = QStringLiteral("GroupColCaption & ': ' & GroupingValue & ','&") + text;
        group.footerShown = false;
    }
    return group;
}

// Takes fields whose operation is unknown or whose column is missing as well; tsSetRecordRows
// drops those without a column. Levels should be the number of keys from groupLevelKeys.
QStringList groupSummaryKeys(const QString& style, int levels)
{
    QStringList keys;
    for (int level = 0; level < levels; ++level)
        for (int slot = 0; slot < groupSummarySlots; ++slot) {
            const QString field = ParGet(style, groupCalcKey(level, 'f', slot));
            if (mathSafeVal(field, true) > 0 && !keys.contains(field))
                keys << field;
        }
    return keys;
}

void applyGroupLook(grid::Grid& grid, const QString& style)
{
    // Both are copies of the grid's present styles, so whatever is not set below keeps its value.
    // They take effect only when written back at the end.
    grid::CellStyle header = grid.style(QStringLiteral("GroupHeader"));
    grid::CellStyle footer = grid.style(QStringLiteral("GroupFooter"));
    const QString headerFont = ParGet(style, QStringLiteral("ts_gr_font0"));
    // The header font alone decides for both rows: without it, stored group colours and a stored
    // footer font are ignored.
    if (!headerFont.isEmpty()) {
        header.font = groupRowFont(headerFont, grid.font());
        footer.font = groupRowFont(ParGet(style, QStringLiteral("ts_gr_font1")), grid.font());
        header.backColor = groupRowColor(style, "ts_gr_backcol0");
        header.foreColor = groupRowColor(style, "ts_gr_forecol0");
        footer.backColor = groupRowColor(style, "ts_gr_backcol1");
        footer.foreColor = groupRowColor(style, "ts_gr_forecol1");
    } else {
        QFont font = groupRowFont(ParGet(style, QStringLiteral("ts_header_font")), grid.font());
        footer.backColor = QColor(255, 255, 220);
        header.backColor = QColor(230, 230, 230);
        header.foreColor = footer.foreColor = QColor(Qt::black);
        // One font serves both rows, so the footer takes its plain copy before bold is switched on
        // for the header.
        font.setBold(false);
        footer.font = font;
        font.setBold(true);
        header.font = font;
    }
    grid.setStyle(QStringLiteral("GroupHeader"), header);
    grid.setStyle(QStringLiteral("GroupFooter"), footer);
}

} // namespace korva
