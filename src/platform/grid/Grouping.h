// Arranging record rows into groups with header and footer rows and their calculations.
#pragma once

#include "platform/grid/GridTypes.h"
#include "platform/grid/GroupExpression.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace korva::grid {

class CellColumn;
class RowStore;

struct GroupCalcDef {
    CalcKind kind = CalcKind::Count;
    QString columnKey;
};

struct GroupDef {
    QString columnKey;
    QString headerText = QStringLiteral("GroupColCaption & ': ' & GroupingValue");
    QString footerText;
    bool footerShown = false;
    std::vector<GroupCalcDef> calcs;
};

// A group level as the widget resolves it for one arrangement: the columns behind the keys.
struct GroupLevel {
    const CellColumn* column = nullptr;
    QString caption;
    bool descending = false;
    GroupExpression header;
    GroupExpression footer;
    bool footerShown = false;
    std::vector<std::pair<CalcKind, const CellColumn*>> calcs; // null column: no values
};

class Grouping {
public:
    // Sorts the record rows by the level values (stable, so the caller's order holds inside a
    // group), places a header row before and, where asked, a footer row after each group, and
    // works out the texts. Collapsed states are kept for groups whose values survive.
    void arrange(RowStore& rows, const std::vector<GroupLevel>& levels);
    // Recomputes the calculations and texts over the rows as they are placed now.
    void computeTexts(RowStore& rows, const std::vector<GroupLevel>& levels) const;
    void clear(RowStore& rows);
    bool active() const { return !m_spans.empty(); }

    void setAllCollapsed(RowStore& rows, bool collapsed);
    void toggle(RowStore& rows, int headerRow);
    // The group header row owning a record row at the given level, 0 when none.
    int headerOf(const RowStore& rows, int row, int level) const;

    // Results of one group's calculations as shown (counts whole, numbers shortest form).
    static QStringList calculate(const RowStore& rows, const std::vector<int>& members,
        const std::vector<std::pair<CalcKind, const CellColumn*>>& calcs);

private:
    struct Span {
        int header = 0;
        int footer = 0; // 0 without a footer row
        int level = 0;
        QString value;
    };
    std::vector<int> members(const RowStore& rows, const Span& span) const;
    void applyFolding(RowStore& rows) const;

    std::vector<Span> m_spans;
};

} // namespace korva::grid
