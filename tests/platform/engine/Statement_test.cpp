#include "platform/engine/Statement.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace korva::engine {
namespace {

class StatementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        execute(m_db, "CREATE TABLE t(a, b)");
    }
    void TearDown() override { sqlite3_close_v2(m_db); }

    std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        Statement read(m_db, "SELECT quote(a) || ' ' || quote(b) FROM t ORDER BY rowid");
        while (read.step())
            out.emplace_back(reinterpret_cast<const char*>(read.blob(0)), size_t(read.bytes(0)));
        return out;
    }

    sqlite3* m_db = nullptr;
};

// A number bound again unchanged is not handed to SQLite again: each run stores what was bound
// last at each place, whether a number, a blob or a text came before it there, also in a
// statement moved to another object.
TEST_F(StatementTest, EachRunStoresWhatWasBoundLastAtEachPlace)
{
    Statement insert(m_db, "INSERT INTO t VALUES(?1, ?2)");
    insert.bind(1, 5);
    insert.bind(2, 7);
    insert.run();
    insert.bind(1, 5);
    insert.bind(2, 8);
    insert.run();
    insert.bindBlob(1, "x", 1);
    insert.run();
    insert.bind(1, 5);
    insert.bindText(2, QStringLiteral("y"));
    insert.run();
    insert.bind(2, 8);
    insert.run();
    Statement moved(std::move(insert));
    moved.bind(1, 5);
    moved.bind(2, 9);
    moved.run();
    Statement assigned(m_db, "SELECT 1");
    assigned = std::move(moved);
    assigned.bind(1, 6);
    assigned.bind(2, 9);
    assigned.run();
    EXPECT_EQ(rows(), (std::vector<std::string>{"5 7", "5 8", "X'78' 8", "5 'y'", "5 8", "5 9", "6 9"}));
}

// A bind SQLite refused (the statement was running) is made again by the next bind of the
// same number, and places past the few kept are bound every time.
TEST_F(StatementTest, ARefusedBindIsMadeAgain)
{
    Statement select(m_db, "SELECT ?1, ?12");
    select.bind(1, 3);
    select.bind(12, 4);
    ASSERT_TRUE(select.step());
    select.bind(1, 9); // refused while the statement runs
    select.reset();
    select.bind(1, 9);
    select.bind(12, 4);
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.integer(0), 9);
    EXPECT_EQ(select.integer(1), 4);
}

} // namespace
} // namespace korva::engine
