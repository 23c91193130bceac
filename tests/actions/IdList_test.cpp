// Record-id lists as texts.
#include "store/IdList.h"

#include <gtest/gtest.h>

using namespace korva;

// pvCountIdList must agree with the parser on each text, extra zeros included: "12  30" counts as
// three. The value 2147483648 is one above the int32_t range and gives 0 instead of wrapping
// round.
TEST(IdList, ParsesBlankSeparatedIds)
{
    const QString blank = QStringLiteral(" ");
    const struct {
        const char* text;
        std::vector<int32_t> ids;
    } cases[] = {
        {"5", {5}},
        {"5 7", {5, 7}},
        {"12  30", {12, 0, 30}},  // two blanks in a row: an extra 0
        {"3 x 9.6", {3, 0, 10}},  // not a number gives 0; ids are rounded
        {"1,2", {1}},             // no blank: one id, the number at its start
        {"-4 2147483648", {-4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int32_t> ids;
        // Starting from -1 shows that the parser sets the count itself.
        int32_t count = -1;
        pvParseIdList(QString::fromLatin1(c.text), ids, count, blank);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(count, int32_t(c.ids.size()));
        EXPECT_EQ(pvCountIdList(QString::fromLatin1(c.text)), count);
    }
    // The 9 put in beforehand must go: an empty text empties the vector instead of leaving old
    // ids.
    std::vector<int32_t> ids {9};
    int32_t count = -1;
    pvParseIdList(QString(), ids, count, blank);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(pvCountIdList(QString()), 0);
}

TEST(IdList, JoinsIdsTextsAndOrders)
{
    QString text = QStringLiteral("old");
    // The number limits how many ids are joined, so the third is left out. The old text is
    // replaced, and a number of 0 leaves it empty.
    pvJoinIdList({3, 4, 5}, text, 2, QStringLiteral(", "));
    EXPECT_EQ(text, QStringLiteral("3, 4"));
    pvJoinIdList({3, 4}, text, 0, QStringLiteral(" "));
    EXPECT_EQ(text, QString());

    // The last argument is the index to start at, so "a" is passed over.
    pvJoinTexts({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, text, 2, QStringLiteral("-"), 1);
    EXPECT_EQ(text, QStringLiteral("b-c"));

    // The order list holds indexes from 0, not ids: 2, 0, 1 picks 30, then 10, then 20.
    pvJoinIdsInOrder({10, 20, 30}, text, 3, {2, 0, 1});
    EXPECT_EQ(text, QStringLiteral("30 10 20"));
}

// Ids are compared as whole words: 3 is not found inside 30, nor 1 inside 12.
TEST(IdList, FindsAddsAndRemovesWholeWordsOnly)
{
    const QString list = QStringLiteral("12 7 30");
    EXPECT_FALSE(pvListHasId(list, 3));
    EXPECT_FALSE(pvListHasId(list, 1));
    EXPECT_TRUE(pvListHasId(list, 30));
    EXPECT_TRUE(pvListHasId(list, 12));

    QString added = list;
    // The result tells whether the list changed; an id already present is not added twice.
    EXPECT_FALSE(pvAddIdToList(added, 7));
    EXPECT_EQ(added, list);
    EXPECT_TRUE(pvAddIdToList(added, 5));
    EXPECT_EQ(added, QStringLiteral("12 7 30 5"));
    QString empty;
    EXPECT_TRUE(pvAddIdToList(empty, 8));
    EXPECT_EQ(empty, QStringLiteral("8"));

    const struct {
        int32_t id;
        const char* after;
        bool removed;
    } removals[] = {{7, "12 30", true}, {12, "7 30", true}, {30, "12 7", true}, {9, "12 7 30", false}, {1, "12 7 30", false}};
    for (const auto& r : removals) {
        SCOPED_TRACE(r.id);
        QString changed = list;
        EXPECT_EQ(pvRemoveIdFromList(changed, r.id), r.removed);
        EXPECT_EQ(changed, QString::fromLatin1(r.after));
    }
    // One call removes a single occurrence, and the blanks at the ends go too: " 4 4 " becomes
    // "4".
    QString repeated = QStringLiteral(" 4 4 ");
    EXPECT_TRUE(pvRemoveIdFromList(repeated, 4));
    EXPECT_EQ(repeated, QStringLiteral("4"));
}
