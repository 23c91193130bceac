// Ordering lists of records: which way a list is sorted, the order rules, and the engine and
// the in-memory sort agreeing on random data.
#include "MainGridList.h"
#include "SortFixture.h"

#include "base/Program.h"
#include "base/Progress.h"
#include "platform/engine/Engine.h"
#include "store/ClearCaches.h"
#include "store/CurrentFolderSort.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordEdits.h"
#include "store/RecordCache.h"
#include "store/RecordSort.h"
#include "tableview/RecordRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

namespace korva {
namespace {

using testing::le16;
using testing::le32;

// The sort texts below spell these ids out as digits: "5;10" means form 5 sorted by field 10, and
// a trailing z reverses that key. A changed id has to be changed in those strings too.
constexpr int32_t itemsForm = 5;
constexpr int32_t otherForm = 6;
constexpr int32_t nameField = 10, numberField = 11, dateField = 12, timeField = 13, flagField = 14, comboField = 15,
                  idField = 16;

// Gives the tests two forms: one with a field for each kind of value to be compared, and one that
// shares only the name field's id, for records that do not belong to the form being sorted.
class RecordSorting : public testing::SortFixture {
protected:
    void SetUp() override
    {
        SortFixture::SetUp();
        // The ttype decides how a text field's values compare. Under ttype=5 the values -1.5, 2
        // and 10 come out in that order, where plain text would put 10 before 2.
        addForm(itemsForm, {{nameField, ElText, "ttype=0"}, {numberField, ElText, "ttype=5"}, {dateField, ElText, "ttype=3"},
                               {timeField, ElText, "ttype=4"}, {flagField, ElFlag, ""}, {comboField, ElCombo, ""},
                               {idField, ElValueButton, "doing=5"}});
        addForm(otherForm, {{nameField, ElText, "ttype=0"}});
    }

    // neSortRecords answers positions in the given list, not ids, and one entry more than the list
    // has. For ids {a, b} the positions {1, 0} become {b, a} here; the extra last entry is not
    // looked at.
    static std::vector<int32_t> sortedIds(const std::vector<int32_t>& ids, const QString& sortText)
    {
        std::vector<int32_t> order;
        neSortRecords(ids, int32_t(ids.size()), sortText, order, false);
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and so cannot
        // stand in a function that returns one.
        EXPECT_EQ(order.size(), ids.size() + 1);
        std::vector<int32_t> out;
        for (size_t i = 0; i < ids.size(); ++i)
            out.push_back(ids[size_t(order[i])]);
        return out;
    }

    // Records the store loaded since forgetLoads: each one read from the file is cached.
    static void forgetLoads() { neClearCaches(); }
    static int recordLoads() { return gDatabase.recordCacheCount; }
};

TEST_F(RecordSorting, ListsOutsideTheSortableSizesOrWithoutKeysKeepTheirOrder)
{
    // The names run against the order of adding, so a sorted list is {b, a} and an untouched one
    // {a, b}: each check below can tell the two apart.
    const int32_t a = addRecordOf(itemsForm, mainFolderId, {{nameField, QStringLiteral("b")}});
    const int32_t b = addRecordOf(itemsForm, mainFolderId, {{nameField, QStringLiteral("a")}});
    const std::vector<int32_t> two{a, b};
    EXPECT_EQ(sortedIds(two, QStringLiteral("5;10")), (std::vector<int32_t>{b, a}));
    EXPECT_EQ(sortedIds({a}, QStringLiteral("5;10")), (std::vector<int32_t>{a}));
    EXPECT_EQ(sortedIds(two, QStringLiteral("9;10")), two) << "no such form";
    EXPECT_EQ(sortedIds(two, QStringLiteral("5")), (std::vector<int32_t>{b, a})) << "the main field";
    EXPECT_EQ(sortedIds(two, QStringLiteral("07")), two) << "no keys";
    EXPECT_EQ(sortedIds(two, QString()), two);

    // One record beyond the limit. All entries but the first are the record named "a", so sorting
    // would move position 0 to the very end; finding it still in front, and the last position
    // still last, shows the list was left alone.
    std::vector<int32_t> many(size_t(maxSortedRecords) + 1, b);
    many.front() = a;
    // The sorts above have cached records, so the count has to start from zero for the check at
    // the end to mean that the oversized list was turned away before any record was read.
    forgetLoads();
    std::vector<int32_t> order;
    neSortRecords(many, int32_t(many.size()), QStringLiteral("5;10"), order, false);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[size_t(maxSortedRecords)], maxSortedRecords);
    EXPECT_EQ(recordLoads(), 0);
}

// The number of records loaded tells which way was taken: the in-memory sort loads each record
// through the cache, the engine loads none there.
TEST_F(RecordSorting, ElevenRecordsGoToTheEngineTenAreSortedInMemory)
{
    std::vector<int32_t> ids;
    // The names go down from "k" to "a", so the ascending order is exactly the reverse of the
    // order of adding.
    for (int i = 0; i < 11; ++i)
        ids.push_back(addRecordOf(itemsForm, mainFolderId, {{nameField, QString(QChar(u'k' - i))}}));
    std::vector<int32_t> expected(ids.rbegin(), ids.rend());

    forgetLoads();
    EXPECT_EQ(sortedIds(ids, QStringLiteral("5;10")), expected);
    EXPECT_EQ(recordLoads(), 0) << "the engine reads the records itself";

    // The record dropped is the one named "a", which stood first in the expected order, so both
    // lists lose the same record and ten remain.
    ids.pop_back();
    expected.erase(expected.begin());
    forgetLoads();
    EXPECT_EQ(sortedIds(ids, QStringLiteral("5;10")), expected);
    EXPECT_EQ(recordLoads(), 10);

    // Back to eleven records, enough for the engine, so only the kind of key can be what sends
    // this sort to memory. The new name plays no part in the order.
    ids.push_back(addRecordOf(itemsForm, mainFolderId, {{nameField, QStringLiteral("0")}}));
    std::vector<int32_t> byIdText = ids;
    // Ids compare as text here too, in descending order: 9 would come before 100, and 100 before
    // 10.
    std::sort(byIdText.begin(), byIdText.end(), [](int32_t a, int32_t b) { return QString::number(a) > QString::number(b); });
    forgetLoads();
    EXPECT_EQ(sortedIds(ids, QStringLiteral("5;-7z")), byIdText) << "a special field needs memory";
    EXPECT_EQ(recordLoads(), 11);
}

TEST_F(RecordSorting, ValuesCompareByTheirKindAndTiesByIdAsText)
{
    // Ids 9, 10 and 100 with equal keys come out 10, 100, 9.
    std::vector<int32_t> ids;
    // Each stored element takes the next id, so filler elements are stored until id 8 is used up
    // and the record that follows gets 9. The assertions on the ids stop the test if that
    // numbering does not hold.
    while (storeBytes(QByteArray(4, '\0')) < 8) {
    }
    const auto record = [&](const char* name, const char* number, const char* date, const char* time) {
        return addRecordOf(itemsForm, mainFolderId,
            {{nameField, QString::fromUtf8(name)}, {numberField, QString::fromUtf8(number)},
                {dateField, QString::fromUtf8(date)}, {timeField, QString::fromUtf8(time)}});
    };
    // The three names differ only in case and count as equal, while numbers, dates and times each
    // give another order. The time 9:00:00 has no leading zero, so comparing it as text would put
    // it after 23:59:59.
    const int32_t nine = record("same", "2", "2024-03-05", "10:00:00");
    ASSERT_EQ(nine, 9);
    const int32_t ten = record("same", "10", "2023-12-31", "9:00:00");
    while (storeBytes(QByteArray(4, '\0')) < 99) {
    }
    const int32_t hundred = record("Same", "-1.5", "", "23:59:59");
    ASSERT_EQ(hundred, 100);
    const std::vector<int32_t> three{nine, ten, hundred};
    // Reversing the key does not reverse the ties: both directions give the same order by id text.
    for (const char* text : {"5;10", "5;10z"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(sortedIds(three, QString::fromLatin1(text)), (std::vector<int32_t>{ten, hundred, nine}));
    }
    EXPECT_EQ(sortedIds(three, QStringLiteral("5;11")), (std::vector<int32_t>{hundred, nine, ten}));
    // The missing date sorts before every real one, so record 100 leads, followed by 2023 and then
    // 2024.
    EXPECT_EQ(sortedIds(three, QStringLiteral("5;12")), (std::vector<int32_t>{hundred, ten, nine}));
    EXPECT_EQ(sortedIds(three, QStringLiteral("5;13z")), (std::vector<int32_t>{hundred, nine, ten}));
}

// Random values of every kind, empties, records of another form and records that cannot be
// read: the engine's sort and the in-memory sort give the same order for up to six keys.
TEST_F(RecordSorting, EngineAndMemoryGiveTheSameOrderOnRandomData)
{
    // The fixed seed repeats the same draws on each run with the same standard library, so a
    // failure can be reproduced. Adding, removing or reordering a draw changes all the data after
    // it.
    std::mt19937 random(20240305);
    const auto pick = [&](std::initializer_list<const char*> choices) {
        return QString::fromUtf8(*(choices.begin() + std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random)));
    };
    const auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    const auto number = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };

    // Two in five texts come from a list of hard cases: letters differing only in case or accent,
    // spaces at either end, digits, a character outside the basic plane, a no-break space. The
    // others are up to six characters from a small set, so that equal values and shared beginnings
    // are frequent.
    const auto text = [&] {
        if (chance(40))
            return pick({"apple", "Apple", "APPLE", "banana", "Ärger", "ärger", "zebra", "b", "B ", " b", "10", "9",
                "-", "0", "日本", "émile", "Zoë", "\U0001F600", "\uFFFD", "a\u00A0b", ""});
        QString t;
        for (int i = number(0, 6); i > 0; --i)
            t += QChar(u"aAbBzZ é-9"[number(0, 9)]);
        return t;
    };
    // Besides ordinary decimals this yields a comma as decimal sign, exponents, a negative zero
    // and texts that are no number, on which two separate number parsers could easily disagree.
    const auto numberText = [&] {
        if (chance(30))
            return pick({"", "0", "-0", "12,50", "abc", "1e3", "-1E+20", "0.0000001", "99999999999999999", "-", " 7"});
        return QString::number(number(-100000, 100000) / double(number(1, 1000)), 'f', number(0, 8));
    };
    // Days stop at 28 so that the built date exists in every month; a date that does not exist
    // comes only from the list, as 2024-02-30.
    const auto dateText = [&] {
        if (chance(20))
            return pick({"", "garbage", "1999", "31.12.2023", "2024-02-30", "5 March 2019"});
        return QStringLiteral("%1-%2-%3").arg(number(1900, 2100)).arg(number(1, 12), 2, 10, QChar(u'0')).arg(number(1, 28), 2, 10, QChar(u'0'));
    };
    const auto timeText = [&] {
        if (chance(20))
            return pick({"", "25:00", "x", "7:05", "12:00 PM"});
        return QStringLiteral("%1:%2:%3").arg(number(0, 23), 2, 10, QChar(u'0')).arg(number(0, 59), 2, 10, QChar(u'0')).arg(number(0, 59), 2, 10, QChar(u'0'));
    };

    std::vector<int32_t> pool;
    for (int i = 0; i < 300; ++i) {
        std::vector<std::pair<int32_t, QString>> values{{nameField, text()}, {numberField, numberText()},
            {dateField, dateText()}, {timeField, timeText()}, {flagField, chance(50) ? QStringLiteral("1") : QString()},
            {comboField, text()}, {idField, numberText()}};
        RecordData record;
        // Storing four bytes serves to obtain a fresh id; saving the record then puts its real
        // content under that id.
        record.Id = storeBytes(QByteArray(4, '\0'));
        record.FolderId = mainFolderId;
        record.FormId = chance(5) ? otherForm : itemsForm;
        for (const auto& [field, value] : values) {
            // qePutData inserts no empty value, so an empty text drawn above and a field skipped
            // here both leave the record without that field.
            if (chance(15))
                continue; // no value at all
            int16_t position = -1;
            qePutData(record, field, value, position);
        }
        ASSERT_TRUE(neSaveQeRec(record, -1));
        pool.push_back(record.Id);
    }
    // From here on come ids that do not lead to a readable record. They have no usable values, yet
    // both sorts must still place them, and at the same ranks.
    pool.push_back(storeBytes(le32(recordTag) + le32(7)));                                              // cut short
    pool.push_back(storeBytes(le32(recordTag) + le32(123456) + le32(itemsForm) + le32(mainFolderId) + le16(0))); // another id
    pool.push_back(storeBytes(le32(recordTag) + QByteArray(40, '\xff')));                                 // garbage
    pool.push_back(mainFolderId);                                                                          // a folder
    pool.push_back(987654);                                                                                // missing
    const int32_t deleted = addRecordOf(itemsForm, mainFolderId, {{nameField, QStringLiteral("gone")}});
    ASSERT_TRUE(engine::ffDeleteEl(deleted));
    neClearCaches(); // as the store's own deletion forgets the cached copy
    pool.push_back(deleted);

    // Each field here must be one engineSortText can express, since an empty text fails the round.
    // The special field -7, which needs the in-memory sort in an earlier test, is therefore not
    // among them.
    const int32_t fields[] = {nameField, numberField, dateField, timeField, flagField, comboField, idField, -2};
    for (int round = 0; round < 60; ++round) {
        SortSpec spec;
        spec.FormId = itemsForm;
        spec.KeyCount = int16_t(number(1, maxSortKeys));
        for (int k = 0; k < spec.KeyCount; ++k) {
            // Fields are drawn with repetition, so a key may occur twice, even in opposite
            // directions; the later one must then have no effect in either sort.
            spec.FieldIds[size_t(k)] = fields[number(0, int(std::size(fields)) - 1)];
            spec.Descending[size_t(k)] = chance(50) ? -1 : 0;
        }
        std::vector<int32_t> ids = pool;
        std::shuffle(ids.begin(), ids.end(), random);
        // After the shuffle this keeps a random part of the pool, always longer than
        // memorySortLimit.
        ids.resize(size_t(number(memorySortLimit + 1, int(pool.size()))));
        // The results are compared as positions, so the two entries of this record, equal in every
        // key and in id, must also come out in the same order from both sorts.
        ids.push_back(ids.front()); // the same record twice
        const int32_t count = int32_t(ids.size());

        const QString engineText = engineSortText(spec);
        SCOPED_TRACE(engineText.toStdString());
        ASSERT_FALSE(engineText.isEmpty());
        // Filled with -1, which is no valid position, so a rank the engine leaves unwritten shows
        // up as a difference.
        std::vector<int32_t> byEngine(size_t(count) + 1, -1);
        int32_t sorted = count;
        engine::ffSortRecs(engineText, ids.data(), sorted, byEngine.data());
        std::vector<int32_t> inMemory;
        sortRecordsInMemory(ids, count, spec, inMemory, false);
        ASSERT_EQ(inMemory.size(), size_t(count) + 1);
        for (int32_t i = 0; i < count; ++i)
            ASSERT_EQ(byEngine[size_t(i)], inMemory[size_t(i)]) << "rank " << i << " of " << count;
    }
}

TEST_F(RecordSorting, TheShownFolderTakesTheOrderAndTheGridFollows)
{
    const int32_t c = addRecordOf(itemsForm, mainFolderId, {{nameField, QStringLiteral("c")}});
    const int32_t a = addRecordOf(itemsForm, mainFolderId, {{nameField, QStringLiteral("a")}});
    const int32_t b = addRecordOf(itemsForm, mainFolderId, {{nameField, QStringLiteral("b")}});
    FolderInfo folder;
    neLoadRoot(mainFolderId, folder, true);
    const std::vector<int32_t> listed{c, a, b};
    ASSERT_TRUE(qeAppendFolderRecords(folder, listed.data(), 3));
    EXPECT_TRUE(neSaveRoot(mainFolderId, folder, true));
    // The folder is loaded again as the current one, since qeSortCurrentFolder works on
    // gDatabase.curFolder and not on a folder handed to it.
    neLoadRoot(mainFolderId, gDatabase.curFolder, true);
    const auto firstOf = [](const FolderInfo& f) {
        // RecordIds can be longer than RecordCount, so only the counted part is compared.
        return std::vector<int32_t>(f.RecordIds.begin(), f.RecordIds.begin() + f.RecordCount);
    };
    const auto shown = [&firstOf] { return firstOf(gDatabase.curFolder); };

    korva::testing::listInMainGrid(listed);
    gProgram.progressShown = true;
    qeSortCurrentFolder(QStringLiteral("5;10"), false);
    EXPECT_EQ(shown(), listed) << "busy: nothing happens";
    gProgram.progressShown = false;

    qeSortCurrentFolder(QStringLiteral("5;10z"), false);
    EXPECT_EQ(shown(), (std::vector<int32_t>{c, b, a}));
    EXPECT_EQ(mainGridRecordIds(), (std::vector<int32_t>{c, b, a}));
    // A fresh load shows the stored order, still c, a, b: the sort has changed the folder in
    // memory and the grid, but saved nothing.
    FolderInfo stored;
    neLoadRoot(mainFolderId, stored, true);
    EXPECT_EQ(firstOf(stored), listed) << "stored when the folder is next saved";
}

} // namespace
} // namespace korva
