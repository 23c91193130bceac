/*
 * Sorts the store's records by the group levels, weaves header and footer rows between them and
 * fills in their texts and folding. Each group is kept as a span of row numbers, not positions,
 * and its extent is found again from the placed rows when needed. The store must therefore hold
 * the new order before texts or folding are worked out. Collapsed states live in the store's
 * header rows, so they are read before those rows are dropped.
 */
#include "platform/grid/Grouping.h"

#include "platform/grid/CellColumn.h"
#include "platform/grid/RowStore.h"

#include <QHash>
#include <QSet>

#include <numeric>

namespace korva::grid {

namespace {

// values must reach at least to level. For level 1 and the values DE and Bonn the key is 1, DE and
// Bonn with a separator before each value, so a Bonn under another country gets a different key.
QString pathKey(const std::vector<QString>& values, int level)
{
    QString key = QString::number(level);
    for (int l = 0; l <= level; ++l)
        key += QChar(0x1f) + values[l];
    return key;
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
QString numberText(double v)
{
    return QString::number(v, 'g', 15);
}

// The run of indexes a group covers after its header: members, nested group rows and its footer.
std::pair<int, int> spanRange(const RowStore& rows, int header, int footer, int level)
{
    const int first = rows.indexOf(header) + 1;
    int i = first;
    for (const int n = rows.count(); i < n; ++i) {
        const int row = rows.rowAt(i);
        const RowKind kind = rows.kind(row);
        if (kind == RowKind::Record)
            continue;
        const int l = rows.groupLevel(row);
        if (row == footer)
            return {first, i};
        // Without a footer row the group ends before the next header of its own or an outer level,
        // or before an outer footer. With a level 1 header at index 1, records at 2 and 3 and
        // another level 1 header at 4, the result is {2, 3}.
        if ((kind == RowKind::GroupHeader && l <= level) || (kind == RowKind::GroupFooter && l < level))
            break;
    }
    // An empty group gives last = first - 1, which the callers' loops and fills take as no rows.
    return {first, i - 1};
}

} // namespace

void Grouping::arrange(RowStore& rows, const std::vector<GroupLevel>& levels)
{
    // The path of values from the outermost level identifies a group across arrangements.
    QSet<QString> wasCollapsed;
    if (!m_spans.empty()) {
        QHash<int, int> spanOfHeader;
        int deepest = 0;
        for (int i = 0; i < static_cast<int>(m_spans.size()); ++i) {
            spanOfHeader.insert(m_spans[i].header, i);
            deepest = std::max(deepest, m_spans[i].level);
        }
        std::vector<QString> path(deepest + 1);
        for (int i = 0, n = rows.count(); i < n; ++i) {
            const auto it = spanOfHeader.constFind(rows.rowAt(i));
            if (it == spanOfHeader.cend())
                continue;
            const Span& s = m_spans[it.value()];
            // Outer headers stand before inner ones, so path already holds the enclosing values
            // here.
            path[s.level] = s.value;
            if (rows.collapsed(s.header))
                wasCollapsed.insert(pathKey(path, s.level));
        }
    }
    clear(rows);
    if (levels.empty())
        return;

    std::vector<int32_t> records = rows.recordOrder();
    const int n = static_cast<int>(records.size());
    const int depth = static_cast<int>(levels.size());
    std::vector<int32_t> dataIndexes(n);
    for (int i = 0; i < n; ++i)
        dataIndexes[i] = rows.dataIndex(records[i]);
    std::vector<ColumnKeys> keys;
    keys.reserve(depth);
    for (const GroupLevel& level : levels)
        keys.emplace_back(level.column, dataIndexes);
    // The sort moves positions into records, because keys and dataIndexes are indexed by them.
    std::vector<int> perm(n);
    std::iota(perm.begin(), perm.end(), 0);
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
        for (int l = 0; l < depth; ++l) {
            const int c = keys[l].compare(a, b);
            if (c != 0)
                return levels[l].descending ? c > 0 : c < 0;
        }
        return false;
    });

    std::vector<int32_t> order;
    order.reserve(n + 2 * depth * 16);
    std::vector<QString> current(depth);
    // Indexes into m_spans rather than pointers, since m_spans may reallocate as it grows; -1
    // means no open group.
    std::vector<int> openSpan(depth, -1);
    const auto closeFrom = [&](int level) {
        // Inner levels close first so that their footers stand above the outer ones.
        for (int l = depth - 1; l >= level; --l) {
            if (openSpan[l] < 0)
                continue;
            if (levels[l].footerShown) {
                const int footer = rows.makeGroupRow(RowKind::GroupFooter, l);
                m_spans[openSpan[l]].footer = footer;
                order.push_back(footer);
            }
            openSpan[l] = -1;
        }
    };
    for (int k = 0; k < n; ++k) {
        const int i = perm[k];
        // A change at an outer level also reopens the inner ones, even with equal values: from (A,
        // 1) to (B, 1) changed is 0, so both levels get new headers. The first record opens them
        // all.
        int changed = k == 0 ? 0 : depth;
        for (int l = 0; l < depth && changed == depth; ++l)
            if (keys[l].compare(perm[k - 1], i) != 0)
                changed = l;
        if (changed < depth) {
            closeFrom(changed);
            for (int l = changed; l < depth; ++l) {
                current[l] = levels[l].column ? levels[l].column->text(dataIndexes[i]) : QString();
                const int header = rows.makeGroupRow(RowKind::GroupHeader, l);
                m_spans.push_back({header, 0, l, current[l]});
                openSpan[l] = static_cast<int>(m_spans.size()) - 1;
                order.push_back(header);
                if (wasCollapsed.contains(pathKey(current, l)))
                    rows.setCollapsed(header, true);
            }
        }
        order.push_back(records[i]);
    }
    closeFrom(0);
    rows.setOrder(std::move(order));
    computeTexts(rows, levels);
    applyFolding(rows);
}

std::vector<int> Grouping::members(const RowStore& rows, const Span& span) const
{
    std::vector<int> out;
    const auto [first, last] = spanRange(rows, span.header, span.footer, span.level);
    for (int i = first; i <= last; ++i) {
        const int row = rows.rowAt(i);
        if (rows.kind(row) == RowKind::Record)
            out.push_back(row);
    }
    return out;
}

QStringList Grouping::calculate(const RowStore& rows, const std::vector<int>& members,
    const std::vector<std::pair<CalcKind, const CellColumn*>>& calcs)
{
    QStringList out;
    for (const auto& [kind, column] : calcs) {
        if (kind == CalcKind::Count) {
            out << QString::number(members.size());
            continue;
        }
        double sum = 0;
        int numbers = 0;
        QVariant low, high;
        const bool ranged = kind == CalcKind::Minimum || kind == CalcKind::Maximum;
        if (column) {
            for (int row : members) {
                const QVariant v = column->value(rows.dataIndex(row));
                // Empty cells count in Count but not in the other calculations: 2, "" and 4
                // average to 3.
                if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                    continue;
                bool ok = false;
                const double d = v.toDouble(&ok);
                if (ok) {
                    sum += d;
                    ++numbers;
                }
                // Text that is no number stays out of sum and average yet still competes for
                // minimum and maximum.
                if (!ranged)
                    continue;
                if (!low.isValid() || compareValues(v, low) < 0)
                    low = v;
                if (!high.isValid() || compareValues(v, high) > 0)
                    high = v;
            }
        }
        const auto shown = [](const QVariant& v) {
            return v.typeId() == QMetaType::Double ? numberText(v.toDouble()) : v.toString();
        };
        switch (kind) {
        case CalcKind::Sum:
            out << numberText(sum);
            break;
        case CalcKind::Average:
            // With no numbers the average is "" to avoid a division by zero, whereas the sum shows
            // 0.
            out << (numbers ? numberText(sum / numbers) : QString());
            break;
        case CalcKind::Minimum:
            out << shown(low);
            break;
        case CalcKind::Maximum:
            out << shown(high);
            break;
        case CalcKind::Count:
            break;
        }
    }
    return out;
}

void Grouping::computeTexts(RowStore& rows, const std::vector<GroupLevel>& levels) const
{
    for (const Span& s : m_spans) {
        if (s.level >= static_cast<int>(levels.size()))
            continue;
        const GroupLevel& level = levels[s.level];
        const QStringList calcs = calculate(rows, members(rows, s), level.calcs);
        rows.setGroupText(s.header, level.header.evaluate(level.caption, s.value, calcs));
        if (s.footer)
            rows.setGroupText(s.footer, level.footer.evaluate(level.caption, s.value, calcs));
    }
}

void Grouping::clear(RowStore& rows)
{
    m_spans.clear();
    rows.dropGroupRows();
    // Only the folding is lifted; rows hidden by setHidden stay hidden.
    for (int i = 0, n = rows.count(); i < n; ++i)
        rows.setFolded(rows.rowAt(i), false);
}

void Grouping::setAllCollapsed(RowStore& rows, bool collapsed)
{
    for (const Span& s : m_spans)
        rows.setCollapsed(s.header, collapsed);
    applyFolding(rows);
}

void Grouping::toggle(RowStore& rows, int headerRow)
{
    rows.setCollapsed(headerRow, !rows.collapsed(headerRow));
    applyFolding(rows);
}

int Grouping::headerOf(const RowStore& rows, int row, int level) const
{
    // The nearest header at this level or further out decides. If an outer one comes first, the
    // row has no group at the asked level and 0 is returned; a row without a position skips the
    // loop.
    for (int i = rows.indexOf(row) - 1; i >= 0; --i) {
        const int r = rows.rowAt(i);
        if (rows.kind(r) == RowKind::GroupHeader && rows.groupLevel(r) <= level)
            return rows.groupLevel(r) == level ? r : 0;
    }
    return 0;
}

void Grouping::applyFolding(RowStore& rows) const
{
    // Marks from all collapsed groups are united before they are applied, so expanding an outer
    // group leaves the rows of a collapsed inner one folded. A header lies outside its own span,
    // so its own group does not fold it.
    std::vector<char> fold(rows.count(), 0);
    for (const Span& s : m_spans) {
        if (!rows.collapsed(s.header))
            continue;
        const auto [first, last] = spanRange(rows, s.header, s.footer, s.level);
        std::fill(fold.begin() + first, fold.begin() + last + 1, 1);
    }
    for (int i = 0, n = rows.count(); i < n; ++i)
        rows.setFolded(rows.rowAt(i), fold[i] != 0);
}

} // namespace korva::grid
