/*
 * Checks a sort that leaves the texts alone and answers with row numbers, and one that reorders a
 * list of texts directly. Both compare code units, so capitals come before small letters and "10"
 * before "9". Rows equal in one column are decided by the next, and rows equal in all columns come
 * out in a fixed order that is not the input order.
 */
#include "common/SortIndex.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// The outer vector is the columns, the inner lists their rows, with one direction flag per column.
// At least one column is needed, as the row count is taken from the first.
std::vector<int32_t> sortRows(const std::vector<QStringList>& keys, const std::vector<bool>& descending)
{
    std::vector<int32_t> order;
    const auto rows = static_cast<int32_t>(keys.front().size());
    txSortIndex(keys, rows, order, static_cast<int32_t>(keys.size()), descending);
    // The result has one entry more than there are rows; it is cut off before comparing.
    EXPECT_EQ(order.size(), static_cast<std::size_t>(rows) + 1);
    order.resize(static_cast<std::size_t>(rows));
    return order;
}

} // namespace

TEST(SortIndex, OrdersByCodeUnitsAndKeepsItsTieOrder)
{
    // The orders for equal rows are exact, such as 2, 3, 1, 0 for four, so a stable sort would
    // fail here.
    const struct {
        const char* what;
        std::vector<QStringList> keys;
        std::vector<bool> descending;
        std::vector<int32_t> order;
    } cases[] = {
        {"one row", {{"x"}}, {false}, {0}},
        {"capitals first", {{"b", "B", "a"}}, {false}, {1, 2, 0}},
        {"descending", {{"b", "B", "a"}}, {true}, {0, 2, 1}},
        {"empty text first", {{"a", "", "A"}}, {false}, {1, 2, 0}},
        {"four equal rows", {{"x", "x", "x", "x"}}, {false}, {2, 3, 1, 0}},
        {"five equal rows", {{"x", "x", "x", "x", "x"}}, {false}, {2, 4, 3, 1, 0}},
        {"ties fall through to the next column", {{"a", "b", "a", "b"}, {"1", "1", "2", "2"}}, {true, false},
            {1, 3, 0, 2}},
        {"second column descending", {{"a", "a", "b"}, {"1", "2", "0"}}, {false, true}, {1, 0, 2}},
        {"numbers are texts", {{"10", "9", "100"}}, {false}, {0, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sortRows(c.keys, c.descending), c.order);
    }

    // Old contents are replaced: without rows just the extra entry remains.
    std::vector<int32_t> order{7, 7, 7};
    txSortIndex({}, 0, order, 0, {});
    EXPECT_EQ(order, std::vector<int32_t>{0});
}

TEST(SortIndex, SortsTextsInPlace)
{
    QStringList texts{"pear", "Apple", "fig", "apple"};
    txSortStrings(texts, false);
    EXPECT_EQ(texts, QStringList({"Apple", "apple", "fig", "pear"}));
    txSortStrings(texts, true);
    EXPECT_EQ(texts, QStringList({"pear", "fig", "apple", "Apple"}));

    QStringList many;
    // Fully reversed input, padded to six digits so that text order equals number order.
    for (int i = 40000; i > 0; --i)
        many.append(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
    txSortStrings(many, false);
    EXPECT_EQ(many.size(), 40000);
    EXPECT_EQ(many.front(), QStringLiteral("000001"));
    EXPECT_EQ(many.back(), QStringLiteral("040000"));
}
