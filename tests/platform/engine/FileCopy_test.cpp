/*
 * Takes whole files through the engine: outside files stored as elements and written out again,
 * pictures decoded from elements, and the database itself copied or compacted. Results are checked
 * by what stands on disk as well as by what a call answers, and failed or stopped calls must leave
 * an existing target unchanged and no partial file behind. Compacting takes two calls in order:
 * ffProDefragment2 writes a compact copy while the database stays open, then
 * replaceWithCompactCopy puts it at the database's path, keeps the old file under a second name
 * and leaves the database open.
 */
#include "EngineFixture.h"

#include "support/FileSizeLimit.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <sys/stat.h>
#include <unistd.h>

namespace korva::engine::testing {
namespace {

// A file that cannot be opened gives empty bytes, just as an empty file does, so the tests check
// for absence with QFile::exists.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly cuts an existing file to nothing first, so shorter content leaves no old tail. The
// bytes are flushed when f goes out of scope, before the caller hands the path to the engine. It
// returns void because ASSERT_TRUE requires that.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST_F(EngineTest, StoredFilesGoInAndOutWholeWhateverTheirSize)
{
    // 5243003 bytes, so the end does not fall on a round chunk border. The pattern repeats every
    // 251 bytes, a prime, and so never lines up with chunks whose size is a power of two: a chunk
    // that is swapped or repeated changes the bytes.
    QByteArray big(5 * (1 << 20) + 123, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 % 251);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"empty", {}}, {"small", "hello"}, {"several chunks", big}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = korva::testing::tempPath(QStringLiteral("in.bin"));
        const QString out = korva::testing::tempPath(QStringLiteral("out.bin"));
        writeFile(in, c.bytes);
        int32_t id = 0;
        ffOutFile(id, in);
        ASSERT_GT(id, 0) << lastError().toStdString();
        int32_t kind = 0;
        ffProGetElType(id, kind);
        EXPECT_EQ(kind, storedFileKind);
        ASSERT_TRUE(ffInFile(id, out));
        EXPECT_EQ(fileBytes(out), c.bytes);
        // The clone has an id of its own and is written out through it, so a clone of the
        // element's row without the file's content would fail here.
        int32_t copy = 0;
        ffCloneEl(id, copy);
        ASSERT_TRUE(ffInFile(copy, out));
        EXPECT_EQ(fileBytes(out), c.bytes) << "a clone carries the whole file";
    }
}

// On a full disk the buffered write failed unnoticed at its end: the save reported success and
// an empty file replaced the target. Now it fails, and the target stays as it was.
TEST_F(EngineTest, AStoredFileTheDiskCannotTakeFailsAndLeavesTheTargetAsItWas)
{
    const QString in = korva::testing::tempPath(QStringLiteral("in.bin"));
    writeFile(in, "small enough to wait in a write buffer");
    int32_t id = 0;
    ffOutFile(id, in);
    ASSERT_GT(id, 0) << lastError().toStdString();
    const QString existing = korva::testing::tempPath(QStringLiteral("existing.bin"));
    writeFile(existing, "old");
    const QString fresh = korva::testing::tempPath(QStringLiteral("fresh.bin"));
    // Both start as true, so a false below can come only from the calls.
    bool savedOver = true;
    bool savedNew = true;
    {
        // The limit holds for this block only. The answers are kept in variables and checked
        // afterwards, when files can be written again.
        const korva::testing::FileSizeLimit fullDisk(0);
        savedOver = ffInFile(id, existing);
        savedNew = ffInFile(id, fresh);
    }
    EXPECT_FALSE(savedOver);
    EXPECT_FALSE(savedNew);
    // Two targets show the two halves of the rule: one that existed keeps its bytes, one that did
    // not is not created.
    EXPECT_EQ(fileBytes(existing), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST_F(EngineTest, UpdatingAStoredFileReplacesItAndBadPathsFailClearly)
{
    const QString in = korva::testing::tempPath(QStringLiteral("in.bin"));
    const QString out = korva::testing::tempPath(QStringLiteral("out.bin"));
    writeFile(in, QByteArray(3 << 20, 'a'));
    int32_t id = 0;
    ffOutFile(id, in);
    // Nine bytes take the place of 3 MiB, so any chunk left over from the first version would show
    // as a tail in the file written out.
    writeFile(in, "short now");
    ASSERT_TRUE(ffUpdateFile(id, in)) << lastError().toStdString();
    ASSERT_TRUE(ffInFile(id, out));
    EXPECT_EQ(fileBytes(out), QByteArray("short now"));
    // Replaces a stored file's content by the way plain elements are written. Afterwards both ways
    // of reading, through the cursor and out to a file, must agree on the new bytes.
    ASSERT_TRUE(updateElement(id, "rewritten through the cursor"));
    EXPECT_EQ(readElement(id), QByteArray("rewritten through the cursor"));
    ASSERT_TRUE(ffInFile(id, out));
    EXPECT_EQ(fileBytes(out), QByteArray("rewritten through the cursor")) << "old chunks no longer count";
    ASSERT_TRUE(ffDeleteEl(id));
    EXPECT_FALSE(ffInFile(id, out));

    // Starts at -1, so the 0 shows that a failed ffOutFile sets the id itself.
    int32_t missing = -1;
    ffOutFile(missing, korva::testing::tempPath(QStringLiteral("none.bin")));
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(lastError().contains(QStringLiteral("none.bin")));
    // No element has this id, and an update does not create one.
    EXPECT_FALSE(ffUpdateFile(4242, in));
    const int32_t plain = createElement("x");
    // The element exists and can be read, so the failure can come only from the missing folder.
    EXPECT_FALSE(ffInFile(plain, korva::testing::tempPath(QStringLiteral("no/such/folder/x.bin"))));

    // Never into the open database's own file, however its path is written.
    const QByteArray database = fileBytes(path);
    const QFileInfo place(path);
    // The "/./" names the same file in other words, which a plain comparison of the two path
    // strings would miss.
    EXPECT_FALSE(ffInFile(plain, place.absolutePath() + QStringLiteral("/./") + place.fileName()));
    EXPECT_TRUE(lastError().contains(QStringLiteral("open database"))) << lastError().toStdString();
    EXPECT_EQ(fileBytes(path), database);
    EXPECT_EQ(readElement(plain), QByteArray("x"));
}

TEST_F(EngineTest, StoredPicturesDecodeAndOtherBytesGiveANullImage)
{
    // Width and height differ, so swapping them would show. PNG and BMP both keep pixels exactly,
    // which allows the colour to be compared for equality.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    const QString png = korva::testing::tempPath(QStringLiteral("p.png"));
    ASSERT_TRUE(image.save(png));
    const QString bmp = korva::testing::tempPath(QStringLiteral("p.bmp"));
    ASSERT_TRUE(image.save(bmp));
    for (const QString& p : {png, bmp}) {
        int32_t id = 0;
        ffOutFile(id, p);
        const QImage back = loadElementImage(id);
        ASSERT_FALSE(back.isNull()) << p.toStdString();
        EXPECT_EQ(back.size(), QSize(4, 3));
        EXPECT_EQ(back.pixel(1, 1), qRgb(10, 200, 30));
    }
    EXPECT_TRUE(loadElementImage(createElement("not a picture")).isNull());
    EXPECT_TRUE(loadElementImage(9999).isNull());
}

TEST_F(EngineTest, CopiesReportProgressOpenCleanlyAndStopOnRequest)
{
    for (int i = 0; i < 3000; ++i)
        createElement(QByteArray(500, char('a' + i % 26)));
    const QString target = korva::testing::tempPath(QStringLiteral("copy.korva"));
    std::vector<int32_t> seen;
    int32_t result = -1;
    // The callback's second argument is the percentage, its first the control value through which
    // a caller can ask for a stop; here it is left alone.
    ffProMakeCopy(target, [&](int32_t&, int32_t& p) { seen.push_back(p); }, result);
    ASSERT_EQ(result, CopyResult::Complete) << lastError().toStdString();
    ASSERT_FALSE(seen.empty());
    // Equal neighbours count as sorted, so a percentage may be reported twice but may never fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 100);

    const QString stopped = korva::testing::tempPath(QStringLiteral("stopped.korva"));
    // Asks for a stop at the first report. Neither the target nor the .part file beside it may
    // remain.
    ffProMakeCopy(stopped, [](int32_t& control, int32_t&) { control = 1; }, result);
    EXPECT_EQ(result, CopyResult::Stopped);
    EXPECT_FALSE(QFile::exists(stopped));
    EXPECT_FALSE(QFile::exists(stopped + QStringLiteral(".part")));

    ffProMakeCopy(path, {}, result);
    EXPECT_EQ(result, CopyResult::Failed) << "the open file is never its own copy";

    QString copy = target;
    int32_t a, b, status = 0;
    // The source was open during the copy, yet the answer must be Opened: the copy may not carry
    // the "open" mark that a plain file copy would take along.
    ffOpen(copy, a, b, status);
    EXPECT_EQ(status, OpenStatus::Opened) << "a copy of an open file opens without a warning";
    // Element 3000 was written with i = 2999, and 2999 % 26 is 9, so it holds 500 times 'j'.
    EXPECT_EQ(readElement(3000), QByteArray(500, char('a' + 2999 % 26)));
}

// A copy that the disk cannot hold fails with the copy's own error (it once said "not an
// error"), and leaves nothing behind.
TEST_F(EngineTest, ACopyThatTheDiskCannotHoldFailsWithItsOwnError)
{
    for (int i = 0; i < 400; ++i)
        createElement(QByteArray(1000, char('a' + i % 26)));
    const QString target = korva::testing::tempPath(QStringLiteral("full.korva"));
    int32_t result = -1;
    {
        // Set only after the elements are written, since the database's own writes would fail
        // under it too.
        const korva::testing::FileSizeLimit fullDisk(0);
        ffProMakeCopy(target, {}, result);
    }
    EXPECT_EQ(result, CopyResult::Failed);
    EXPECT_TRUE(lastError().startsWith(QStringLiteral("copy to "))) << lastError().toStdString();
    EXPECT_FALSE(lastError().contains(QStringLiteral("not an error"))) << lastError().toStdString();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));
}

// Copies of an owner-only database are owner-only too, and a check of a copy leaves no
// working files beside it.
TEST_F(EngineTest, CopiesKeepTheFilesModeAndTheirCheckLeavesNothingBehind)
{
    createElement(QByteArray(100, 'a'));
    const QFileDevice::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(path, ownerOnly));
    const QString copy = korva::testing::tempPath(QStringLiteral("copy.korva"));
    const QString compact = korva::testing::tempPath(QStringLiteral("compact.korva"));
    int32_t result = -1;
    ffProMakeCopy(copy, {}, result);
    ASSERT_EQ(result, CopyResult::Complete) << lastError().toStdString();
    ffProDefragment2(compact, {}, result);
    ASSERT_EQ(result, CopyResult::Complete) << lastError().toStdString();
    for (const QString& written : { copy, compact }) {
        SCOPED_TRACE(written.toStdString());
        // The "User" flags repeat the owner's for the running user.
        EXPECT_EQ(QFile::permissions(written) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), ownerOnly);
        // The check has to run before the loop below, which looks for the working files that
        // opening the copy could have left.
        EXPECT_EQ(ffProCheckFile(written), QString());
        for (const char* suffix : { "-wal", "-shm" })
            EXPECT_FALSE(QFile::exists(written + QLatin1String(suffix))) << suffix;
    }
}

TEST_F(EngineTest, DefragmentingCompactsBesideTheFileAndKeepsTheOldOne)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < 3000; ++i)
        ids.push_back(createElement(QByteArray(2000, char('a' + i % 26))));
    // Deletes the even positions, ids[0], ids[2] and so on: 1500 elements go and 1500 stay. Below,
    // ids[0] stands for the deleted ones and ids[1] for those kept.
    for (size_t i = 0; i < ids.size(); i += 2)
        EXPECT_TRUE(ffDeleteEl(ids[i]));
    int64_t before = 0;
    ffProGetFileSize(before);

    // The statistics see the freed slots.
    int32_t n = 0, freed = 0, live = 0;
    // The count is one past the highest id given, 3001 for 3000 elements, which is why the loop
    // stops before n.
    ffProGetElN(n);
    EXPECT_EQ(n, 3001);
    for (int32_t id = 1; id < n; ++id) {
        int64_t size;
        int32_t second, free, freeKind, allocated;
        ffProGetLayoutEl(id, size, second, free, freeKind, allocated);
        // A freed slot still reports the size it had, so this holds for deleted and live elements
        // alike.
        EXPECT_EQ(size, 2000);
        freed += allocated && free ? 1 : 0;
        live += allocated && !free ? 1 : 0;
    }
    EXPECT_EQ(freed, 1500);
    EXPECT_EQ(live, 1500);

    const QString compact = path + QStringLiteral(".opt");
    int32_t result = -1, last = 0;
    ffProDefragment2(compact, [&](int32_t&, int32_t& p) { last = p; }, result);
    ASSERT_EQ(result, CopyResult::Complete) << lastError().toStdString();
    EXPECT_EQ(last, 100);
    const QString old = path + QStringLiteral("-before_opt");
    ASSERT_TRUE(replaceWithCompactCopy(compact, old));
    int64_t after = 0;
    ffProGetFileSize(after);
    // Half of about 6 MB of content is gone, so the compact file should be near half the size; two
    // thirds leaves room for what SQLite adds.
    EXPECT_LT(after, before * 2 / 3);
    EXPECT_EQ(readElement(ids[1]), QByteArray(2000, char('a' + 1)));
    int64_t size;
    // Starts at 1, so the 0 expected below must come from the call.
    int32_t second, free = 1, freeKind, allocated = 1;
    ffProGetLayoutEl(ids[0], size, second, free, freeKind, allocated);
    EXPECT_EQ(allocated, 0) << "a compacted file has no free slots";
    EXPECT_TRUE(QFile::exists(old));
    EXPECT_FALSE(QFile::exists(compact));

    ffProDefragment2(compact, [](int32_t& control, int32_t&) { control = 1; }, result);
    EXPECT_EQ(result, CopyResult::Stopped);
    EXPECT_FALSE(QFile::exists(compact));
    // The stopped run left no compact copy. The replacement must notice that before it gives up
    // the open database, which is read again below.
    EXPECT_FALSE(replaceWithCompactCopy(compact, old)) << "no copy, no replacement";
    EXPECT_TRUE(isFileOpen());
    EXPECT_EQ(readElement(ids[1]), QByteArray(2000, char('a' + 1)));
}

// A copy that cannot be opened once it stands at the database's path used to leave the database
// closed; now the old file takes its path back and is open again.
TEST_F(EngineTest, ACompactCopyThatCannotBeOpenedGivesThePathBackToTheOldFile)
{
    const int32_t id = createElement(QByteArray(100, 'k'));
    const QString garbage = korva::testing::tempPath(QStringLiteral("garbage.korva"));
    // 4096 bytes of 'x' are no database, so the file can be moved into place but not opened there.
    writeFile(garbage, QByteArray(4096, 'x'));
    const QString old = path + QStringLiteral("-before_opt");
    EXPECT_FALSE(replaceWithCompactCopy(garbage, old));
    EXPECT_TRUE(lastError().contains(QLatin1String("the old one is open again"))) << lastError().toStdString();
    ASSERT_TRUE(isFileOpen());
    EXPECT_EQ(readElement(id), QByteArray(100, 'k'));
    // The old file went back to its own path, so its second name must be gone.
    EXPECT_FALSE(QFile::exists(old));
}

// Where no hard link can be made (here: the old file's second name on another volume), the old
// file is kept as a copy; the replacement used to fail on every such volume.
TEST_F(EngineTest, TheOldFileIsKeptAsACopyWhereNoHardLinkCanBeMade)
{
    const QString otherVolume = QStringLiteral("/dev/shm");
    struct stat here {}, there {};
    // Hard links work only within one volume, and st_dev tells volumes apart. Where both paths
    // share a volume, or /dev/shm is missing, the case cannot arise and the test is skipped.
    if (::stat(QFile::encodeName(path).constData(), &here) != 0
        || ::stat(QFile::encodeName(otherVolume).constData(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second volume to keep the old file on";
    const int32_t id = createElement(QByteArray(100, 'k'));
    const QString compact = path + QStringLiteral(".opt");
    int32_t result = -1;
    ffProDefragment2(compact, {}, result);
    ASSERT_EQ(result, CopyResult::Complete) << lastError().toStdString();
    // This name lies outside the test's temporary folder, so the process id keeps runs at the same
    // time apart, and the file is removed by hand at the end.
    const QString old = otherVolume + QStringLiteral("/korva-test-%1-before_opt").arg(::getpid());
    ASSERT_TRUE(replaceWithCompactCopy(compact, old)) << lastError().toStdString();
    EXPECT_EQ(readElement(id), QByteArray(100, 'k'));
    EXPECT_GT(QFileInfo(old).size(), 0);
    QFile::remove(old);
}

} // namespace
} // namespace korva::engine::testing
