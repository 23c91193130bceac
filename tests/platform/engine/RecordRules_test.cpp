/*
 * Checks the rules a stored record must keep when it is parsed, read and sorted. The first test
 * hands bytes straight to RecordView; the others create records through the fixture and call the
 * ff functions. A read is judged by its result, the tag that follows and the folder id reported,
 * which must agree. Sorting goes through sorted(), so that the expected lists can name ids.
 */
#include "EngineFixture.h"

#include "platform/engine/RecordView.h"

#include <numeric>

namespace korva::engine::testing {
namespace {

// A record element of two values ("ab", "cde") with the value ends given.
QByteArray recordWithEnds(int32_t firstEnd, int32_t secondEnd)
{
    // The numbers are copied as they lie in memory, 16 bytes here, then the count on its own, so
    // the field ids begin at byte 18 with no padding between.
    const int32_t head[] = {0x30000001, 7, 5, 4};
    const int16_t count = 2;
    const int32_t fields[] = {10, 11, firstEnd, secondEnd};
    QByteArray bytes(reinterpret_cast<const char*>(head), sizeof head);
    bytes.append(reinterpret_cast<const char*>(&count), sizeof count);
    bytes.append(reinterpret_cast<const char*>(fields), sizeof fields);
    return bytes + "abcde";
}

TEST(RecordView, ValueEndsThatGoDownOrPastTheValuesMakeTheRecordDamaged)
{
    // Ends 9 and 5 show why checking the last end is not enough: 5 fits the five bytes, the end
    // before it does not. Ends 2 and 4 are sound and leave the last byte to no value.
    const struct {
        const char* name;
        int32_t firstEnd, secondEnd;
        bool sound;
    } cases[] = {
        {"sound", 2, 5, true},
        {"an empty value", 0, 5, true},
        {"the values end before the element does", 2, 4, true},
        {"an end going down", 3, 2, false},
        {"a first end below 0", -1, 5, false},
        {"the last end past the values", 2, 6, false},
        {"an end past the values before a lower one", 9, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordView record;
        ASSERT_EQ(record.parse(recordWithEnds(c.firstEnd, c.secondEnd)), c.sound);
        if (c.sound) {
            EXPECT_EQ(record.value(11).size(), c.secondEnd - c.firstEnd);
        }
    }
}

TEST_F(EngineTest, RecordReadsFollowTheOwnerAndTheRecordsOwnGroupLevels)
{
    // Users 7 (group 2) and 8 (group 3); group 2 has level 1 on the restricted record.
    const int32_t open = createRecord(1, 4, {{1, "free"}});
    // Field -201 switches own levels on, -200 holds the owner, and a group's level is under
    // -100000 minus the group, so group 2 is read from -100002.
    const int32_t owned = createRecord(1, 4, {{-201, "1"}, {-200, "7"}, {1, "mine"}});
    const int32_t restricted = createRecord(1, 4, {{-100003, "0"}, {-100002, "1"}, {-201, "1"}, {1, "levels"}});
    const int32_t notOwn = createRecord(1, 4, {{-100002, "0"}, {-201, "0"}, {1, "folder decides"}});
    // Numbers in a regional form, in ASCII and beyond it, read as the number they mean.
    const int32_t written
        = createRecord(1, 4, {{-100002, "0,6"}, {-201, "1"}, {-200, "7,0"}, {1, "regional"}});
    // Group 3 has a level here and group 2 has none, so user 8 in group 2 gets in only as the
    // owner.
    const int32_t wider
        = createRecord(1, 4, {{-100003, "1\u00a0"}, {-201, "1"}, {-200, "8\u00a0"}, {1, "wide"}});
    const int32_t folder = createElement(QByteArray("\x02\x00\x00\x40", 4));
    // Begins with the tag of a readable record, low byte first, but stops after eight bytes. The
    // length is given because a C string would end at the first zero.
    const int32_t damaged = createElement(QByteArray("\x03\x00\x00\x30\x01\x00\x00\x00", 8));

    const struct {
        const char* name;
        int32_t id, group, user, result, folderId;
    } cases[] = {
        {"full rights read everything", restricted, 0, 0, RecordRead::Readable, 4},
        {"a record without own levels is left to its folder", open, 2, 7, RecordRead::Readable, 4},
        {"the owner reads an own-level record", owned, 3, 7, RecordRead::Readable, 4},
        {"another user gets no level there", owned, 3, 8, RecordRead::Refused, -1},
        {"group level 1 reads", restricted, 2, 8, RecordRead::Readable, 4},
        {"group level 0 is refused", restricted, 3, 7, RecordRead::Refused, -1},
        {"an unlisted group is refused", restricted, 9, 7, RecordRead::Refused, -1},
        {"own levels switched off leave it to the folder", notOwn, 2, 7, RecordRead::Readable, 4},
        {"an owner written 7,0 is user 7", written, 3, 7, RecordRead::Readable, 4},
        {"a level of 0,6 rounds to 1", written, 2, 9, RecordRead::Readable, 4},
        {"an owner with a letter beyond ASCII is still read", wider, 2, 8, RecordRead::Readable, 4},
        {"a level with a letter beyond ASCII is still read", wider, 3, 9, RecordRead::Readable, 4},
        {"and another user of a group without a level is refused", wider, 2, 9, RecordRead::Refused, -1},
        {"a folder is no record", folder, 0, 0, RecordRead::Missing, 0},
        {"a missing id", 9999, 2, 7, RecordRead::Missing, 0},
        {"a damaged record is refused to restricted users", damaged, 2, 7, RecordRead::Refused, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t result = -1, tag = 0;
        ffReadRecBegin(c.id, result, c.group, c.user);
        ffIn4(tag);
        (void)ffReadElEnd(); // result and tag, checked below, say what was read
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(tag, result == RecordRead::Readable ? 0x30000003 : 0) << "the next read gives the tag";
        // 99 is no expected answer, so a call that leaves folderId alone fails.
        int32_t folderId = 99;
        ffProGetRecInfo(c.id, c.group, c.user, folderId);
        EXPECT_EQ(folderId, c.folderId);
    }
}

// ffSortRecs writes positions counted from 0, not ids, so each is looked up in the list: for ids
// 9, 10, 100 the positions 1, 2, 0 give 10, 100, 9. A sort text it cannot use must still yield 0,
// 1, 2 and so on.
std::vector<int32_t> sorted(const QString& text, const std::vector<int32_t>& ids)
{
    std::vector<int32_t> order(ids.size() + 1, -1);
    int32_t count = int32_t(ids.size());
    ffSortRecs(text, ids.data(), count, order.data());
    std::vector<int32_t> out;
    for (size_t i = 0; i < ids.size(); ++i)
        out.push_back(ids[size_t(order[i])]);
    return out;
}

TEST_F(EngineTest, SortOrdersByTextNumberAndDirectionWithTiesByIdAsText)
{
    // Form 5: field 10 a name, field 11 a number.
    std::vector<int32_t> ids;
    const std::pair<const char*, const char*> rows[] = {
        {"banana", "10"}, {"Apple", "2"}, {"cherry", "-3.5"}, {"apple", "2"}, {"Banana", "abc"}};
    for (const auto& r : rows)
        ids.push_back(createRecord(5, 4, {{10, r.first}, {11, r.second}}));
    const int32_t otherForm = createRecord(6, 4, {{10, "aaa"}});
    ids.push_back(otherForm);
    const int32_t a = ids[0], b = ids[1], c = ids[2], d = ids[3], e = ids[4];

    // A sort text holds the form, the number of keys, then field, kind (1 number, 2 text) and
    // direction (1 descending) for each key. Descending moves otherForm to the end but leaves b
    // before d, as ties still go by ascending id.
    const struct {
        const char* name;
        QString text;
        std::vector<int32_t> expected;
    } cases[] = {
        {"text ascending ignores case, ties by id as text, other forms first", "5;1;10;2;0;",
         {otherForm, b, d, a, e, c}},
        {"numbers by value; no number reads as 0", "5;1;11;1;0;", {otherForm, c, e, b, d, a}},
        {"numbers descending", "5;1;11;1;1;", {a, b, d, e, c, otherForm}},
        {"second key breaks ties of the first", "5;2;11;1;0;10;2;1;", {otherForm, c, e, b, d, a}},
        {"a bad sort text keeps the list as it is", "5;x;", ids},
        {"more than six keys keep the list as it is", "5;7;", ids},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(sorted(t.text, ids), t.expected);
    }
    // Here d stands before b, so keeping ties in input order would fail.
    const std::vector<int32_t> reversed(ids.rbegin(), ids.rend());
    EXPECT_EQ(sorted(cases[1].text, reversed), cases[1].expected) << "a list in another order";
}

TEST_F(EngineTest, SortTiesCompareIdsAsText)
{
    std::vector<int32_t> ids;
    // A hundred records are needed to reach an id of three digits.
    for (int i = 0; i < 100; ++i)
        ids.push_back(createRecord(5, 4, {{10, "same"}}));
    const std::vector<int32_t> pick = {ids[8], ids[9], ids[99]}; // ids 9, 10, 100
    ASSERT_EQ(pick, (std::vector<int32_t>{9, 10, 100}));
    EXPECT_EQ(sorted("5;1;10;2;0;", pick), (std::vector<int32_t>{10, 100, 9}));
}

} // namespace
} // namespace korva::engine::testing
