/*
 * Covers two ways of inspecting a database file: listing the state of a run of element ids, and
 * telling a whole file from a missing, foreign or damaged one. The file check answers an empty
 * string on success, so rejected files must give text.
 */
#include "EngineFixture.h"

#include <QFile>

#include <sqlite3.h>

namespace korva::engine::testing {
namespace {

TEST_F(EngineTest, TheLayoutOfARunOfIdsComesInOnePass)
{
    int32_t first = 0, second = 0, third = 0;
    for (int32_t* id : { &first, &second, &third }) {
        ffCreateElBegin();
        ffOut4(0x30000003);
        ffOut4(7);
        ffCreateElEnd(*id);
    }
    ASSERT_TRUE(ffDeleteEl(second));
    std::vector<ElementSlot> slots;
    // Both ends count: ids 5, 6, 7 would ask for 5 to 9 and get 7 + 3 - 5 = 5 slots. Slot i is id
    // first + i, so the checks below need consecutive ids.
    ffProGetLayoutRange(first, third + 2, slots);
    ASSERT_EQ(slots.size(), size_t(third + 3 - first));
    EXPECT_TRUE(slots[0].live && !slots[0].freed && slots[0].kind == 0x30000003);
    EXPECT_TRUE(!slots[1].live && slots[1].freed);
    EXPECT_TRUE(slots[2].live);
    EXPECT_TRUE(!slots[3].live && !slots[3].freed) << "an id never given";
}

TEST_F(EngineTest, OnlyAWholeFileOfOursPassesTheCheck)
{
    const QString copy = korva::testing::tempPath(QStringLiteral("copy.korva"));
    int32_t result = -1;
    ffProMakeCopy(copy, {}, result);
    ASSERT_EQ(result, CopyResult::Complete);
    EXPECT_EQ(ffProCheckFile(copy), QString());

    EXPECT_FALSE(ffProCheckFile(korva::testing::tempPath(QStringLiteral("missing.korva"))).isEmpty());

    const QString text = korva::testing::tempPath(QStringLiteral("notes.txt"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write(QByteArray(8192, 'n'));
    notes.close();
    EXPECT_FALSE(ffProCheckFile(text).isEmpty());

    const QString foreign = korva::testing::tempPath(QStringLiteral("foreign.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.toUtf8().constData(), &db), SQLITE_OK);
    // SQLite writes nothing to a new file before its first change; without a table this one would
    // stay empty.
    sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_FALSE(ffProCheckFile(foreign).isEmpty());

    // Pages overwritten in the middle of a copy.
    QFile damaged(copy);
    // WriteOnly alone would truncate the copy; ReadWrite keeps its first half as it passed above.
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    damaged.seek(damaged.size() / 2);
    damaged.write(QByteArray(int(damaged.size() / 2), '\xff'));
    damaged.close();
    EXPECT_FALSE(ffProCheckFile(copy).isEmpty());
}

} // namespace
} // namespace korva::engine::testing
