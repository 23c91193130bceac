/*
 * Follows one database file through its life: the ids it gives, its content stamp, the status each
 * opening answers, batches larger than the page cache, older layouts, and truncated or damaged
 * bytes. The fixture creates and opens a fresh file at path before each test, and the ff calls
 * work on whichever file is open at the time. The engine holds that file exclusively, so a test
 * that edits it from outside keeps to one order: ffClose, then runSql or QFile, then openStatus or
 * reopen. Damage is made the same way and must show up as a status or an error text, not as wrong
 * bytes.
 */
#include "EngineFixture.h"

#include <QFile>

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>

namespace korva::engine::testing {
namespace {

// Opens the file and answers only its status. The path is taken by value, so the caller's string
// stays as it is whatever ffOpen does with its argument. A file that opens stays open on return,
// and the caller reads from it or closes it.
int32_t openStatus(QString path)
{
    int32_t a = 0, b = 0, status = 0;
    ffOpen(path, a, b, status);
    return status;
}

// Runs SQL on a closed database file with a connection of its own.
bool runSql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path makes no new database; the failure then comes back
    // from sqlite3_exec as a code other than SQLITE_OK.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Runs every statement in the string, in order, and stops at the first that fails, so the
    // edits to an older layout can be passed as one text.
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return rc == SQLITE_OK;
}

TEST_F(EngineTest, NewFileGivesIdsOneToFiveAndNeverGivesAnIdTwice)
{
    for (int32_t expected = 1; expected <= 5; ++expected)
        EXPECT_EQ(createElement("placeholder"), expected);
    // Each step deletes the highest id before asking for the next one. An engine that gave
    // "highest present id plus one" would answer 6 again here, 7 after the reopen and 8 after
    // compaction, instead of 7, 8 and 9.
    const int32_t six = createElement("six");
    ASSERT_TRUE(ffDeleteEl(six));
    EXPECT_EQ(createElement("seven"), 7) << "the deleted highest id is not given again";
    ASSERT_TRUE(ffDeleteEl(7));
    ASSERT_EQ(reopen(), OpenStatus::Opened);
    EXPECT_EQ(createElement("eight"), 8) << "nor after the file was closed and opened";

    QString compact = path + QStringLiteral(".compact");
    int32_t result = -1;
    ASSERT_TRUE(ffDeleteEl(8));
    ffProDefragment2(compact, {}, result);
    ASSERT_EQ(result, CopyResult::Complete);
    // The compact copy now stands at path and is open, so the calls below work on it without
    // another ffOpen.
    ASSERT_TRUE(replaceWithCompactCopy(compact, path + QStringLiteral("-before_opt")));
    EXPECT_EQ(createElement("nine"), 9) << "nor after compaction";
    EXPECT_EQ(readElement(5), QByteArray("placeholder"));
}

TEST_F(EngineTest, TheContentStampChangesWithEveryWriteAndBetweenFiles)
{
    const int32_t id = createElement("first");
    const ContentStamp written = ffContentStamp();
    EXPECT_EQ(readElement(id), QByteArray("first"));
    EXPECT_EQ(ffContentStamp(), written) << "reading changes nothing";
    // Takes a new stamp before each write, so every kind of write has to move the stamp by itself
    // and cannot pass on a change made by an earlier one.
    const auto changes = [&](const std::function<void()>& write) {
        const ContentStamp before = ffContentStamp();
        write();
        return !(ffContentStamp() == before);
    };
    EXPECT_TRUE(changes([&] { updateElement(id, "second"); }));
    EXPECT_TRUE(changes([&] { EXPECT_TRUE(ffDeleteEl(id)); }));
    EXPECT_TRUE(changes([&] { createElement("third"); }));
    // Nothing is written between this stamp and the next comparison, so the difference can come
    // only from closing and opening.
    const ContentStamp last = ffContentStamp();
    ASSERT_EQ(reopen(), OpenStatus::Opened);
    EXPECT_FALSE(ffContentStamp() == last) << "another opening is another file";
    ffClose();
    EXPECT_EQ(ffContentStamp(), ContentStamp{});
}

TEST_F(EngineTest, OpenStatusesTellTheFilesApart)
{
    // A clean close takes the "open" mark off the file; without it the first case below would
    // answer NotClosed instead of Opened.
    ffClose();
    const QString foreign = korva::testing::tempPath(QStringLiteral("foreign.txt"));
    QFile text(foreign);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();

    const QString otherSqlite = korva::testing::tempPath(QStringLiteral("other.sqlite"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(otherSqlite).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    const QString newer = korva::testing::tempPath(QStringLiteral("newer.korva"));
    QString p = newer;
    ffCreate(p);
    ffClose();
    // The layout number decides in both directions: 99 is above what the engine knows and gives
    // UnknownFormat, while 1, set on the next file, gives OlderLayout.
    ASSERT_TRUE(runSql(newer, "UPDATE meta SET value=99 WHERE key='layout'"));

    const QString older = korva::testing::tempPath(QStringLiteral("older.korva"));
    p = older;
    ffCreate(p);
    createElement("kept");
    ffClose();
    // Turns a new file back into layout 1 by removing the trigger and the table that record freed
    // slots and lowering the number to match.
    ASSERT_TRUE(runSql(older, "DROP TRIGGER element_freed; DROP TABLE free_slots;"
                              "UPDATE meta SET value=1 WHERE key='layout'"));

    const QString empty = korva::testing::tempPath(QStringLiteral("empty.korva"));
    // Opening for writing creates the file, and the temporary QFile closes it at once, which
    // leaves zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);

    const struct {
        const char* name;
        QString path;
        int32_t status;
    } cases[] = {
        {"a closed file opens", path, OpenStatus::Opened},
        {"a missing file cannot be opened", korva::testing::tempPath(QStringLiteral("none.korva")),
         OpenStatus::CannotOpen},
        {"a folder cannot be opened", korva::testing::tempDir(), OpenStatus::CannotOpen},
        {"a text file is of unknown format", foreign, OpenStatus::UnknownFormat},
        {"an empty file is of unknown format", empty, OpenStatus::UnknownFormat},
        {"another program's SQLite file is of unknown format", otherSqlite, OpenStatus::UnknownFormat},
        {"a newer layout is of unknown format", newer, OpenStatus::UnknownFormat},
        {"an older layout asks to be converted", older, OpenStatus::OlderLayout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(openStatus(c.path), c.status);
        // Closes after every case, whatever its status, so that no file stays open into the next
        // one.
        ffClose();
    }
}

TEST_F(EngineTest, AFileNotClosedAnswersFiveOnceThenOpensCleanly)
{
    createElement("x");
    // A second copy of the file taken while it is open carries the "open" mark, as a file
    // left behind by a program that died would.
    ASSERT_EQ(openStatus(path), OpenStatus::Opened);
    const QString left = korva::testing::tempPath(QStringLiteral("left.korva"));
    ffClose();
    // The mark is set by hand on the closed file, because a second connection could not write to
    // it while the engine holds it.
    ASSERT_TRUE(runSql(path, "UPDATE meta SET value=1 WHERE key='open'"));
    ASSERT_TRUE(QFile::copy(path, left));
    // NotClosed is a warning, not a refusal: the element can be read at once. The ffClose that
    // follows clears the mark, which is why the second opening answers Opened.
    EXPECT_EQ(openStatus(left), OpenStatus::NotClosed);
    EXPECT_EQ(readElement(1), QByteArray("x"));
    ffClose();
    EXPECT_EQ(openStatus(left), OpenStatus::Opened);
}

// a copy of the file taken while the program runs, as a user's backup is, holds every
// write committed so far, whether alone or in a batch; no log beside the file keeps any of it.
TEST_F(EngineTest, TheOpenFileItselfHoldsEveryCommittedWrite)
{
    const int32_t alone = createElement("written alone");
    int32_t batched = 0;
    {
        Batch batch;
        batched = createElement("written in a batch");
        // Changes an element that was already committed, so the backup must show the batch's
        // version of it and not only the batch's new element.
        ASSERT_TRUE(updateElement(alone, "changed in the batch"));
        ASSERT_TRUE(batch.commit());
    }
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    const QString backup = korva::testing::tempPath(QStringLiteral("backup.korva"));
    ASSERT_TRUE(QFile::copy(path, backup));
    ffClose();
    // The backup was copied while the file was open, so it carries the "open" mark although
    // nothing in it is lost.
    EXPECT_EQ(openStatus(backup), OpenStatus::NotClosed);
    EXPECT_EQ(readElement(alone), QByteArray("changed in the batch"));
    EXPECT_EQ(readElement(batched), QByteArray("written in a batch"));
}

// The journal of a batch that changes many pages is written in gathered runs. The batches here
// change more than the page cache holds, so pages reach the file before the end and undoing a
// batch reads the journal back.
TEST_F(EngineTest, ABatchOfManyPagesIsUndoneOrKeptWhole)
{
    constexpr int32_t count = 1200;
    // Generation 1 of element 7 is 20000 times 'b' followed by "7". A page brought back from the
    // wrong generation or the wrong element therefore shows in the comparison. All 1200 elements
    // come to about 24 MB per generation.
    const auto bytesOf = [](int32_t generation, int32_t id) -> QByteArray {
        return QByteArray(20000, char('a' + generation)) + QByteArray::number(id);
    };
    for (int32_t id = 1; id <= count; ++id)
        ASSERT_EQ(createElement(bytesOf(0, id)), id);
    const auto writeAll = [&](int32_t generation, int32_t last) {
        for (int32_t id = 1; id <= last; ++id)
            ASSERT_TRUE(updateElement(id, bytesOf(generation, id)));
    };
    const auto expectAll = [&](int32_t generation, int32_t last, const char* when) {
        for (int32_t id = 1; id <= last; ++id)
            ASSERT_EQ(readElement(id), bytesOf(generation, id)) << "element " << id << " " << when;
    };
    // The undone pass has to come first: it leaves generation 0 in the file, which its own check
    // expects. After the kept pass the file holds generation 1.
    for (const bool keep : {false, true}) {
        {
            Batch outer;
            writeAll(1, count);
            {
                // Writes generation 2 over the first 400 elements, which the outer batch has just
                // changed. Its rollback must bring back generation 1, the state when the inner
                // batch began, and not the committed generation 0.
                Batch inner;
                writeAll(2, count / 3);
                inner.rollback();
            }
            expectAll(1, count, "after the inner batch was undone");
            // With keep false the block ends without a commit, and the outer batch is undone as it
            // goes out of scope.
            if (keep) {
                ASSERT_TRUE(outer.commit());
            }
        }
        if (!keep)
            expectAll(0, count, "after the outer batch was undone");
    }
    ASSERT_EQ(reopen(), OpenStatus::Opened);
    expectAll(1, count, "after a reopen");
}

TEST_F(EngineTest, TheOpenFileIsHeldExclusively)
{
    createElement("x");
    sqlite3* db = nullptr;
    // SQLite takes no lock when it opens a file, so this succeeds even though the file is held;
    // the SELECT is the first step that needs a lock.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM elements", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    // The low byte of an extended result code is its primary code, so a code such as 517 also
    // counts as SQLITE_BUSY, which is 5.
    EXPECT_EQ(rc & 0xff, SQLITE_BUSY);
}

TEST_F(EngineTest, AnOlderLayoutIsLeftUnchangedUntilConvertedAndThenReadsAsBefore)
{
    const int32_t id = createElement("kept bytes");
    ffClose();
    ASSERT_TRUE(runSql(path, "DROP TRIGGER element_freed; DROP TABLE free_slots;"
                             "UPDATE meta SET value=1 WHERE key='layout'"));
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // Taken after the SQL edit and before the engine opens the file, so the later comparison
    // covers opening, the two attempted writes, the conversion and the close.
    const QByteArray original = before.readAll();
    before.close();

    ASSERT_EQ(openStatus(path), OpenStatus::OlderLayout);
    ffWriteHeadBytes(1, 2, 3, 4);
    EXPECT_EQ(createElement("refused"), 0) << "an older layout takes no writes";
    QString converted = korva::testing::tempPath(QStringLiteral("converted.korva"));
    int32_t percent = -1, result = -1;
    ffConvertToV9(converted, [&](int32_t&, int32_t& p) { percent = p; }, result);
    EXPECT_EQ(result, CopyResult::Complete);
    EXPECT_EQ(percent, 100);
    ffClose();
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), original) << "the old file is byte for byte as it was";

    ASSERT_EQ(openStatus(converted), OpenStatus::Opened);
    EXPECT_EQ(readElement(id), QByteArray("kept bytes"));
    ASSERT_TRUE(ffDeleteEl(id));
    int64_t size;
    int32_t second, free = 0, freeKind, allocated;
    // The slot can be reported free only if the conversion put back what the SQL above removed;
    // free starts at 0, so the 1 must come from this call.
    ffProGetLayoutEl(id, size, second, free, freeKind, allocated);
    EXPECT_EQ(free, 1) << "the converted file records freed slots";
}

TEST_F(EngineTest, HeadBytesAreKeptWithTheFile)
{
    ffWriteHeadBytes(200, 101, 100, 123);
    ASSERT_EQ(reopen(), OpenStatus::Opened);
    int32_t b0, b1, b2, b3;
    ffReadHeadBytes(b0, b1, b2, b3);
    EXPECT_EQ((std::vector<int32_t>{b0, b1, b2, b3}), (std::vector<int32_t>{200, 101, 100, 123}));
    ffClose();
    // b0 still holds 200 from the read before, so the 0 shows that the call sets its outputs even
    // with no file open.
    ffReadHeadBytes(b0, b1, b2, b3);
    EXPECT_EQ(b0, 0) << "no file, no head bytes";
}

TEST_F(EngineTest, ATruncatedFileOpensAsUnreadableOrReadsWithAClearError)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < 400; ++i)
        ids.push_back(createElement(QByteArray(300, char('a' + i % 26))));
    ffClose();
    QFile file(path);
    const qint64 full = file.size();
    // The shortest cut ends inside SQLite's 100-byte header, the longest loses only the last 4096
    // bytes. Each is made on a copy, so path stays whole for the next round.
    for (const qint64 keep : {qint64(50), qint64(4096), full / 2, full - 4096}) {
        SCOPED_TRACE(keep);
        const QString cut = korva::testing::tempPath(QStringLiteral("cut%1.korva").arg(keep));
        QFile::remove(cut);
        ASSERT_TRUE(QFile::copy(path, cut));
        QFile f(cut);
        ASSERT_TRUE(f.resize(keep));
        const int32_t status = openStatus(cut);
        if (status == OpenStatus::Opened) {
            int readable = 0;
            // An element that cannot be read gives empty bytes, so only those of full length
            // count. At least one of the 400 must be lost, and the error text must say why.
            for (const int32_t id : ids)
                readable += readElement(id).size() == 300 ? 1 : 0;
            EXPECT_LT(readable, int(ids.size()));
            EXPECT_FALSE(lastError().isEmpty());
        } else {
            EXPECT_TRUE(status == OpenStatus::CannotOpen || status == OpenStatus::UnknownFormat) << status;
        }
        ffClose();
    }
}

TEST_F(EngineTest, DamagedElementBytesReadWithAClearError)
{
    const int32_t id = createElement(QByteArray(100000, 'q'));
    const int32_t small = createElement("small");
    ffClose();
    // Overwrite the middle of the file, where the large element's pages lie.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(f.size() / 2);
    // Overwrites 12288 bytes, far fewer than the large element's 100000, so the damage can stay
    // within that element and the small one must still read correctly.
    f.write(QByteArray(3 * 4096, '\xee'));
    f.close();
    const int32_t status = openStatus(path);
    ASSERT_TRUE(status == OpenStatus::Opened || status == OpenStatus::CannotOpen);
    if (status == OpenStatus::Opened) {
        int32_t ok = 1;
        ffReadElBegin(id, ok);
        (void)ffReadElEnd(); // no read was opened: ok says so
        EXPECT_EQ(ok, 0);
        EXPECT_FALSE(lastError().isEmpty());
        EXPECT_EQ(readElement(small), QByteArray("small"));
    }
}

// A stored file whose stored size is damaged reads as damaged, and the size never sizes the
// memory: under an address space with room for 256 MB more, a read of "2 GB" still ends cleanly.
TEST_F(EngineTest, AStoredFileWithADamagedSizeReadsAsDamagedWithoutSizingMemoryByIt)
{
    const QString source = korva::testing::tempPath(QStringLiteral("stored.txt"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("stored content");
    file.close();
    int32_t id = 0;
    ffOutFile(id, source);
    ASSERT_GT(id, 0);
    ffClose();
    // The stored content is 14 bytes long, while its row now claims 2000000000.
    ASSERT_TRUE(runSql(path, QStringLiteral("UPDATE elements SET size = 2000000000 WHERE id = %1").arg(id).toUtf8().constData()));
    ASSERT_EQ(reopen(), OpenStatus::Opened);

    QFile statm(QStringLiteral("/proc/self/statm"));
    ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
    // The first field of statm is the size of the address space in pages: 50000 pages of 4096
    // bytes would be 204800000 bytes.
    const rlim_t used = rlim_t(statm.readAll().split(' ').value(0).toLongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
    rlimit before {};
    getrlimit(RLIMIT_AS, &before);
    rlimit limit = before;
    // Only the soft limit is lowered, since a process may raise that again up to its hard limit
    // without privileges.
    limit.rlim_cur = used + (rlim_t(256) << 20);
    setrlimit(RLIMIT_AS, &limit);
    int32_t ok = 1;
    try {
        ffReadElBegin(id, ok);
        (void)ffReadElEnd(); // ok, checked below, says whether it was read
    } catch (...) {
        // An allocation that fails throws, and catching it here makes sure the limit is lifted
        // below. The -1 then fails the check, apart from the 0 of a clean refusal.
        ok = -1;
    }
    // Lifted before the checks, whose messages need memory of their own.
    setrlimit(RLIMIT_AS, &before);
    EXPECT_EQ(ok, 0);
    EXPECT_TRUE(lastError().contains(QStringLiteral("damaged"))) << lastError().toStdString();
}

} // namespace
} // namespace korva::engine::testing
