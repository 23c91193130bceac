// The sort table's order against a plain column-by-column comparison: the packed key prefixes
// it sorts by first must never decide otherwise (long shared prefixes, keys that are prefixes
// of others, descending columns, keys set out of order).
#include "common/SortKeyTable.h"

#include "common/SortKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace korva;

namespace {

struct Table {
    std::vector<std::vector<QString>> keys; // [row][column]
    std::vector<int32_t> ids;
};

// The order the table must give: column by column, then the ids as text, then the list order.
std::vector<int32_t> expectedOrder(const Table& t, const std::vector<bool>& descending)
{
    std::vector<int32_t> order(t.ids.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int32_t(i);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        for (size_t k = 0; k < descending.size(); ++k) {
            const QByteArray x = t.keys[size_t(a)][k].toUtf8();
            const QByteArray y = t.keys[size_t(b)][k].toUtf8();
            if (x != y)
                return descending[k] ? y < x : x < y;
        }
        return QByteArray::number(t.ids[size_t(a)]) < QByteArray::number(t.ids[size_t(b)]);
    });
    return order;
}

Table randomTable(std::mt19937& random, size_t rows, size_t columns)
{
    // Few letters and long common stems, so that rows share prefixes past the packed bytes.
    const QString stems[] = {QString(), QStringLiteral("a"), QString(45, u'x'), QString(38, u'y') + QChar(0x439)};
    Table t;
    for (size_t r = 0; r < rows; ++r) {
        std::vector<QString> row;
        for (size_t c = 0; c < columns; ++c) {
            QString key = stems[random() % 4];
            for (int n = int(random() % 4); n > 0; --n)
                key += QChar(u'a' + int(random() % 3));
            row.push_back(key);
        }
        t.keys.push_back(row);
        t.ids.push_back(int32_t(random() % 30)); // equal ids too: the list order decides
    }
    return t;
}

// Keys of a column of number keys: glSortKey's, also of numbers out of its range, another
// form's "-", and texts of zeros and digits with runs of zeros of any length followed by
// characters below and above "0" (or nothing).
QString numberColumnKey(std::mt19937& random)
{
    static const char* const values[] = {"0", "-0", "2", "10", "-1", "0.0000019", "123.456", "-99999999",
        "-123456789", "-987654321.5", "1e23", "1e25", "3e30", "1e300", "abc", ""};
    switch (random() % 3) {
    case 0:
        return glSortKey(QString::fromLatin1(values[random() % std::size(values)]), numberKeyKind);
    case 1:
        return QStringLiteral("-");
    default:
        break;
    }
    const QString pieces[] = {QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("-"), QStringLiteral("/"),
        QStringLiteral(":"), QString(QChar(0)), QString(QChar(1))};
    QString key = QString(QChar(u'0' + int(random() % 2)));
    for (int n = int(random() % 4); n > 0; --n) {
        const int zeros[] = {0, 1, 2, 30, 99, 100, 101, 200, 201};
        key += QString(zeros[random() % std::size(zeros)], u'0') + pieces[random() % std::size(pieces)];
    }
    if (random() % 2)
        key += QString(int(random() % 120), u'0');
    return key;
}

} // namespace

TEST(SortKeyTable, ColumnsOfNumberKeysSortAsTheirTextDoes)
{
    std::mt19937 random(7);
    const std::vector<std::vector<bool>> directions = {{false, false}, {true, false}, {false, true}};
    for (const auto& descending : directions) {
        for (const std::vector<bool>& numberKeys : {std::vector<bool>{true, false}, {false, true}, {true, true}}) {
            Table t;
            for (int r = 0; r < 900; ++r) {
                std::vector<QString> row;
                for (const bool number : numberKeys)
                    row.push_back(number ? numberColumnKey(random) : QString(QChar(u'a' + int(random() % 2))));
                t.keys.push_back(row);
                t.ids.push_back(int32_t(random() % 50));
            }
            SortKeyTable table(int32_t(t.ids.size()), descending, numberKeys);
            for (const auto& row : t.keys)
                table.add(row);
            std::vector<int32_t> order(t.ids.size());
            table.sort(t.ids.data(), order.data());
            EXPECT_EQ(order, expectedOrder(t, descending)) << descending[0] << descending[1] << numberKeys[0] << numberKeys[1];
        }
    }
}

TEST(SortKeyTable, SortsAsTheColumnsCompareWhateverTheirLengthAndDirection)
{
    std::mt19937 random(5);
    const std::vector<std::vector<bool>> directions = {{false}, {true}, {false, false}, {true, false},
                                                       {false, true, true}};
    for (const auto& descending : directions) {
        for (int round = 0; round < 20; ++round) {
            // Some rounds large enough that many rows share their first bytes.
            const Table t = randomTable(random, round % 5 == 0 ? 700 : 60, descending.size());
            SortKeyTable added(int32_t(t.ids.size()), descending);
            SortKeyTable set(int32_t(t.ids.size()), descending);
            for (size_t r = 0; r < t.ids.size(); ++r)
                added.add(t.keys[r]);
            for (size_t r = t.ids.size(); r-- > 0;) // set from the last row back
                set.set(int32_t(r), t.keys[r]);
            std::vector<int32_t> byAdd(t.ids.size()), bySet(t.ids.size());
            added.sort(t.ids.data(), byAdd.data());
            set.sort(t.ids.data(), bySet.data());
            const std::vector<int32_t> expected = expectedOrder(t, descending);
            SCOPED_TRACE(::testing::Message() << "columns " << descending.size() << " round " << round);
            EXPECT_EQ(byAdd, expected);
            EXPECT_EQ(bySet, expected);
        }
    }
}

TEST(SortKeyTable, KeysHoldingZeroOrOneCharactersStillSortByTheirText)
{
    const QString zero(QChar(0)), one(QChar(1));
    Table t;
    t.keys = {{QStringLiteral("b"), QString()}, {QStringLiteral("a") + zero + QStringLiteral("z"), one},
              {QStringLiteral("a"), zero}, {QStringLiteral("a") + zero, QString()}, {QStringLiteral("a") + one, zero},
              {QStringLiteral("a"), QString()}, {QStringLiteral("a") + one + one, one + zero}, {QString(), one}};
    t.ids = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const std::vector<bool>& descending : {std::vector<bool>{false, false}, {true, false}, {false, true}}) {
        SortKeyTable table(int32_t(t.ids.size()), descending);
        for (const auto& row : t.keys)
            table.add(row);
        std::vector<int32_t> order(t.ids.size());
        table.sort(t.ids.data(), order.data());
        EXPECT_EQ(order, expectedOrder(t, descending)) << descending[0] << descending[1];
    }
}
