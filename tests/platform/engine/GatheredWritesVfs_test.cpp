// Reads in blocks while a pass asks for them: every read still answers what the file holds, after
// writes that grow, change and shrink it in between.
#include "platform/engine/GatheredWritesVfs.h"

#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace korva::engine::testing {
namespace {

class BlockReadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QByteArray path = QFile::encodeName(korva::testing::tempPath(QStringLiteral("blocks.sqlite")));
        ASSERT_EQ(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, gatheredWritesVfsName()),
            SQLITE_OK);
        // A page cache of a few pages: each pass reads its pages from the file again.
        run("PRAGMA cache_size=8; PRAGMA locking_mode=EXCLUSIVE; CREATE TABLE t(id INTEGER PRIMARY KEY, v BLOB)");
    }
    void TearDown() override { sqlite3_close_v2(db); }

    void run(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    void blocks(int on) { ASSERT_EQ(sqlite3_file_control(db, "main", readAheadFileControl, &on), SQLITE_OK); }

    // Every row's value as "id:first byte:length;", read in a pass over the table.
    std::string contents()
    {
        std::string out;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT id, v FROM t", -1, &s, nullptr), SQLITE_OK);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 1));
            const int size = sqlite3_column_bytes(s, 1);
            out += std::to_string(sqlite3_column_int(s, 0)) + ':' + (size ? bytes[0] : '-') + ':'
                + std::to_string(size) + ';';
        }
        sqlite3_finalize(s);
        return out;
    }

    sqlite3* db = nullptr;
};

TEST_F(BlockReadsTest, EveryReadAnswersWhatTheFileHoldsAfterWritesInBetween)
{
    // About 400 pages: a block holds part of the table only.
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
        "INSERT INTO t SELECT i, zeroblob(1200) FROM n");
    run("UPDATE t SET v = CAST(printf('%.*c', 1200, 'a') AS BLOB)");
    blocks(0);
    const std::string pageByPage = contents();
    blocks(1);
    EXPECT_TRUE(contents() == pageByPage);

    const std::vector<std::string> changes = {
        "UPDATE t SET v = CAST(printf('%.*c', 1200, 'b') AS BLOB) WHERE id % 3 = 0", // pages changed in place
        "WITH RECURSIVE n(i) AS (SELECT 1201 UNION ALL SELECT i + 1 FROM n WHERE i < 1600) "
        "INSERT INTO t SELECT i, CAST(printf('%.*c', 900, 'c') AS BLOB) FROM n", // the file grows
        "DELETE FROM t WHERE id > 300; VACUUM", // the file shrinks
        "UPDATE t SET v = CAST(printf('%.*c', 5000, 'd') AS BLOB) WHERE id < 40", // values spill to more pages
    };
    for (const std::string& change : changes) {
        EXPECT_FALSE(contents().empty()); // blocks held from the pass before the write
        run(change);
        const std::string inBlocks = contents();
        blocks(0);
        EXPECT_TRUE(inBlocks == contents()) << change;
        blocks(1);
    }
    EXPECT_NE(contents().find("39:d:5000;40:a:1200;"), std::string::npos);
}

} // namespace
} // namespace korva::engine::testing
