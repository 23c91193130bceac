// The text of the records linked through a relation: the joined list and the table block.
#include "SortFixture.h"

#include "base/TextCodec.h"
#include "store/RecordLinks.h"
#include "store/RelationListText.h"
#include "store/TableStyleList.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

// These ids are repeated as plain text in the form definitions and styles below: "rel_rectype=7"
// and the 7 in "7;1" are items, the 1 after it is itemName. Renumbering a constant means changing
// those strings too.
constexpr int32_t orders = 5, items = 7;
constexpr int32_t itemName = 1, itemPrice = 2, itemPicture = 3;
// Must equal the link_id in the parameters of field 50, through which the orders form declares the
// relation.
constexpr int32_t link = 2;
// Parts the joined list from the table block and the block's entries from one another, so section
// 0 of a result is the list and section 1 onward is the block.
constexpr QChar sep = QChar(8);

// Gives a test one order with nothing linked to it. A test links items to it with linkItems, then
// compares what listText builds under a given style.
class RelationListTexts : public testing::SortFixture {
protected:
    void SetUp() override
    {
        SortFixture::SetUp();
        addForm(orders, {{1, ElText, "ttype=0"}, {50, ElRelationGrid, "link_id=2;rel_rectype=7"}});
        addForm(items, {{itemName, ElText, "ttype=0"}, {itemPrice, ElText, "ttype=5"}, {itemPicture, ElImage, ""}});
        order = addRecordOf(orders, mainFolderId, {{1, QStringLiteral("Order")}});
    }

    int32_t item(const char* name, const char* price = "", const char* picture = "")
    {
        return addRecordOf(items, mainFolderId,
            {{itemName, QString::fromUtf8(name)}, {itemPrice, QString::fromUtf8(price)}, {itemPicture, QString::fromUtf8(picture)}});
    }

    // The links are applied to a local copy, while listText loads the order again, so a test sees
    // them only as far as the store has them. A failed ASSERT_TRUE leaves just this helper; the
    // calling test goes on.
    void linkItems(std::vector<int32_t> ids)
    {
        RecordData record = loaded(order);
        ASSERT_TRUE(neApplyRelLinks(true, record, int32_t(ids.size()), ids, link, false));
    }

    // With field -1 the list shows the item names; a field id such as itemPrice puts that field's
    // values there instead.
    QString listText(const QString& style, bool listOnly = false, int32_t field = -1, bool raw = false)
    {
        return neRelationListText(loaded(order), items, style, listOnly, field, link, raw);
    }

    int32_t order = 0;
};

TEST_F(RelationListTexts, TextsAreJoinedInSortedOrderSkippingTextsAlreadyThere)
{
    // Has to run before linkItems, while the order has no links; isNull also rejects an empty but
    // non-null string.
    EXPECT_TRUE(listText({}).isNull()) << "nothing linked";
    linkItems({item("Bob"), item("Bo"), item(""), item("Al")});
    EXPECT_EQ(listText(testing::params({{"ts_sort", "7;1"}})), QStringLiteral("Al, Bo, Bob"));
    // The skip looks for the text anywhere in what is already joined. Ascending, Bo comes before
    // Bob and both stay; descending, Bob comes first and Bo is dropped. The item with the empty
    // name adds nothing in either order.
    EXPECT_EQ(listText(testing::params({{"ts_sort", "7;1z"}})), QStringLiteral("Bob, Al")) << "Bo is part of Bob";
    EXPECT_EQ(listText(testing::params({{"ts_sort", "7;1z"}, {"ts_col_n", "3"}}), true), QStringLiteral("Bob, Al"));
}

TEST_F(RelationListTexts, ATableStyleWithColumnsAddsATableBlock)
{
    const QString picture = QStringLiteral("photo-bytes");
    linkItems({item("c", "3,5"), item("a", "1", "photo-bytes"), item("b", "2")});
    // Column ids count from 0 but widths from 1: ts_col_width2 belongs to ts_col_id1, the price
    // column. The id -1 asks for row numbers.
    const QString style = testing::params({{"ts_sort", "7;1"}, {"ts_col_n", "3"}, {"ts_col_id0", "-1"},
        {"ts_col_id1", "2"}, {"ts_col_id2", "3"}, {"ts_col_width2", "120px"}});
    const QString rows = QStringLiteral("a, b, c") + sep + QStringLiteral("table_data") + sep + u'3' + sep + u'3';
    // After the row and column counts the block runs column by column, each being its width and
    // then its cells from top to bottom. A column without a width key gives 0, and "120px" gives
    // 120. An item without a picture still fills its cell with a bare {IMAGE}.
    EXPECT_EQ(listText(style), QString(rows + sep + u'0' + sep + u'1' + sep + u'2' + sep + u'3' // row numbers
                                   + sep + QStringLiteral("120") + sep + u'1' + sep + u'2' + sep + QStringLiteral("3,5")
                                   + sep + u'0' + sep + QStringLiteral("{IMAGE}") + txEncodeString(picture) + sep
                                   + QStringLiteral("{IMAGE}") + sep + QStringLiteral("{IMAGE}")));
    EXPECT_EQ(listText(style, false, itemPrice, true).section(sep, 0, 0), QStringLiteral("1, 2, 3.5")) << "raw values";
    // The raw flag reaches the table cells as well as the list: the stored "3,5" appears as 3.5 in
    // both.
    EXPECT_TRUE(listText(style, false, itemPrice, true).contains(QString(sep + QStringLiteral("3.5") + sep)));
}

// A damaged column count in a stored style reaches no further than the columns it names.
TEST_F(RelationListTexts, ADamagedColumnCountEndsWithTheColumnIds)
{
    linkItems({item("a", "1")});
    const QString style = testing::params({{"ts_sort", "7;1"}, {"ts_col_n", "100000"}, {"ts_col_id0", "1"}});
    const QString block = listText(style).section(sep, 1);
    EXPECT_EQ(block.section(sep, 0, 2), QStringLiteral("table_data") + sep + u'1' + sep + u'1');
    // Five entries, table_data, 1, 1, 0 and a, have four separators between them; one column more
    // would add two, for its width and its cell.
    EXPECT_EQ(block.count(sep), 4) << block.left(200).toStdString();  // the counts, the width and the one cell
}

// One stray key far out names no columns between (issue 74): the walk is bounded by the keys
// the style holds, not by the highest position one names.
TEST_F(RelationListTexts, AStrayColumnKeyFarOutAddsNoColumnsBefore)
{
    const QString style = testing::params({{"ts_col_n", "2000000000"}, {"ts_col_id0", "1"}, {"ts_col_id1999999999", "2"}});
    // The result is the smaller of ts_col_n and the number of column id keys below it: two keys
    // under 2000000000 give 2. In the later cases a count of 2 leaves out ts_col_id2, and a
    // negative count gives 0.
    EXPECT_EQ(listedColumnCount(style), 2);
    EXPECT_EQ(listedColumnCount(testing::params({{"ts_col_n", "3"}, {"ts_col_id0", "1"}, {"ts_col_id1", "2"}, {"ts_col_id2", "3"}})), 3);
    EXPECT_EQ(listedColumnCount(testing::params({{"ts_col_n", "2"}, {"ts_col_id0", "1"}, {"ts_col_id1", "2"}, {"ts_col_id2", "3"}})), 2);
    EXPECT_EQ(listedColumnCount(testing::params({{"ts_col_n", "-1"}, {"ts_col_id0", "1"}})), 0);
}

TEST_F(RelationListTexts, TheRowRangeComesFromTheStyle)
{
    linkItems({item("a"), item("b"), item("c"), item("d")});
    const auto block = [&](const char* first, const char* last) {
        return listText(testing::params({{"ts_sort", "7;1"}, {"ts_col_n", "1"}, {"ts_col_id0", "1"},
                            {"ts_recint", "1"}, {"ts_recint0", first}, {"ts_recint1", last}}))
            .section(sep, 1);
    };
    // Builds the block for a single column without a width, hence the fixed 1 and 0; the row count
    // follows from the cells given.
    const auto expected = [&](std::initializer_list<const char*> cells) {
        QString text = QStringLiteral("table_data") + sep + QString::number(cells.size()) + sep + u'1' + sep + u'0';
        for (const char* cell : cells)
            text += sep + QString::fromLatin1(cell);
        return text;
    };
    // Both bounds count from 0 and are inclusive, so 1 to 2 takes the second and third of the four
    // sorted rows. Bounds outside the rows are pulled in: -3 to 9 becomes 0 to 3.
    EXPECT_EQ(block("1", "2"), expected({"b", "c"}));
    EXPECT_EQ(block("-3", "9"), expected({"a", "b", "c", "d"}));
    EXPECT_EQ(block("3", "1"), expected({"d"})) << "the last row is kept at the first";
}

TEST_F(RelationListTexts, AColumnCountPastTheListedColumnsEndsWithThem)
{
    linkItems({item("a"), item("b")});
    const QString style = testing::params({{"ts_sort", "7;1"}, {"ts_col_n", "3"}, {"ts_col_id0", "1"}});
    // Comparing the whole block shows that the two columns without an id leave no trace, neither
    // in the column count nor as empty widths or cells.
    const QString block = QStringLiteral("table_data") + sep + u'2' + sep + u'1' + sep + u'0' + sep + u'a' + sep + u'b';
    EXPECT_EQ(listText(style).section(sep, 1), block);
}

} // namespace
} // namespace korva
