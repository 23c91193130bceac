/*
 * Checks how files are stored in the database as elements and written out again. neFileElementOp
 * adds (1), replaces (2) or deletes (3) an element, and neExtractFile writes its bytes to a path
 * that depends on a mode string and answers that path, or an empty one when writing fails.
 * neExtractFileValue does the same from a record's value, which names the element and the file it
 * came from. Temporary copies are tied to the open database and have to follow each change of
 * their element, so several tests extract first and then replace, delete or close.
 */
#include "support/DatabaseFixture.h"

#include "base/Log.h"
#include "base/ProgramFolders.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/FileElements.h"
#include "store/IdMaps.h"

#include <QDir>
#include <QFile>

namespace korva {
namespace {

// Answers the path it was given, so that a call can stand directly where a source path is needed.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A file that cannot be opened gives a marker instead of empty bytes, so a missing copy cannot
// pass for an empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Gives each test a source file report.txt with the content "first" and an existing, empty folder
// to extract into.
class FileElementsTest : public testing::DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        source = writeFile(testing::tempPath(QStringLiteral("report.txt")), "first");
        // The closing slash matters: the expected paths are made by appending a file name directly
        // to this text.
        out = testing::tempPath(QStringLiteral("out")) + u'/';
        QDir().mkpath(out);
    }
    QString source;
    QString out;
};

TEST_F(FileElementsTest, FilesAreStoredReplacedAndDeletedWithTheirCopiesAndMapsInStep)
{
    int32_t id = 0;
    ASSERT_TRUE(neFileElementOp(1, source, id, false));
    ASSERT_GT(id, 0);
    // Without a folder and a mode the copy goes to the temporary place. The test keeps its path,
    // because the replacement and the deletion below must act on this same file.
    const QString copy = neExtractFile(id, source, QString(), QString());
    EXPECT_EQ(readFile(copy), "first");

    // Entries for the element are planted in both maps so that the replacement has something to
    // clear. Their values only need to differ from -1, the answer for an id that is not in the
    // map.
    gDatabase.cacheSlotMap.set(id, 9);
    txIntMapSet(gDatabase.elementKindMap, id, 0x50000001);
    const QString second = writeFile(testing::tempPath(QStringLiteral("second.txt")), "second");
    EXPECT_TRUE(neFileElementOp(2, second, id, false));
    EXPECT_EQ(readFile(copy), "second") << "the temporary copy follows the new content";
    EXPECT_EQ(gDatabase.cacheSlotMap.slotOf(id), -1);
    EXPECT_EQ(txIntMapGet(gDatabase.elementKindMap, id, false), -1);
    // The source path names the old report.txt, yet the content is the replaced one: the bytes
    // come from the element, not from that file.
    EXPECT_EQ(readFile(neExtractFile(id, source, out, QString())), "second");

    EXPECT_TRUE(neFileElementOp(3, QString(), id, false));
    EXPECT_FALSE(QFile::exists(copy));
    int32_t kind = 0;
    // Kind 0 is what the engine reports once the element is gone. The id keeps its number in the
    // test, so the calls below try to work on a deleted element.
    engine::ffProGetElType(id, kind);
    EXPECT_EQ(kind, 0);
    EXPECT_FALSE(neFileElementOp(2, second, id, true)) << "a deleted element cannot be replaced";
    EXPECT_FALSE(neFileElementOp(4, second, id, true));
    // Adding from a file that does not exist must fail, too.
    int32_t none = 0;
    EXPECT_FALSE(neFileElementOp(1, testing::tempPath(QStringLiteral("absent.txt")), none, false));
}

TEST_F(FileElementsTest, EachModeWritesItsOwnTarget)
{
    int32_t id = 0;
    ASSERT_TRUE(neFileElementOp(1, source, id, false));

    // "": one copy per element, reused.
    const QString first = neExtractFile(id, source, out, QString());
    // In this mode the name is made from the element id and the extension of the source, so id 12
    // would give f12.txt.
    EXPECT_EQ(first, out + QStringLiteral("f%1.txt").arg(id));
    writeFile(first, "edited");
    EXPECT_EQ(neExtractFile(id, source, out, QString()), first);
    EXPECT_EQ(readFile(first), "edited") << "an earlier copy is reused, not written again";

    // "save_old_names_or_cancel": a new name is written, an existing one only after Yes.
    const QString named = neExtractFile(id, source, out, QStringLiteral("save_old_names_or_cancel"));
    EXPECT_EQ(named, out + QStringLiteral("report.txt"));
    EXPECT_EQ(readFile(named), "first");
    EXPECT_TRUE(takeMessages().isEmpty());
    writeFile(named, "keep me");
    // The path comes back even though nothing was written, since the file is there. Only the
    // content and the single message show that the question was put and the old file kept.
    EXPECT_EQ(neExtractFile(id, source, out, QStringLiteral("save_old_names_or_cancel")), named);
    EXPECT_EQ(readFile(named), "keep me") << "the question was not answered Yes";
    EXPECT_EQ(takeMessages().size(), 1);

    // "try_save_old_name": never over an existing file.
    const QString unique = neExtractFile(id, source, out, QStringLiteral("try_save_old_name"));
    EXPECT_NE(unique, named);
    EXPECT_EQ(readFile(unique), "first");
    EXPECT_EQ(readFile(named), "keep me");

    // "use_fname": the path the caller chose; an unknown mode writes nothing.
    const QString chosen = testing::tempPath(QStringLiteral("chosen.bin"));
    // Here the second argument is the target itself, not the name of the source, and the folder
    // stays empty.
    EXPECT_EQ(neExtractFile(id, chosen, QString(), QStringLiteral("use_fname")), chosen);
    EXPECT_EQ(readFile(chosen), "first");
    // With an unknown mode the answer is the folder as it was passed in, without a file name.
    EXPECT_EQ(neExtractFile(id, source, out, QStringLiteral("other")), out);
}

TEST_F(FileElementsTest, ACopyThatCannotBeWrittenAnswersNoPath)
{
    int32_t id = 0;
    ASSERT_TRUE(neFileElementOp(1, source, id, false));
    // This folder is only named, not created, so every write into it has to fail. The answer must
    // be an empty path in each mode.
    const QString nowhere = testing::tempPath(QStringLiteral("no such folder"));
    for (const char* mode : {"try_save_old_name", "save_old_names_or_cancel"})
        EXPECT_EQ(neExtractFile(id, source, nowhere, QString::fromLatin1(mode)), QString()) << mode;
    EXPECT_EQ(neExtractFile(id, nowhere + QStringLiteral("/chosen.bin"), QString(), QStringLiteral("use_fname")), QString());
}

TEST_F(FileElementsTest, FileValuesAndAttachmentsNameTheirElementAndSource)
{
    int32_t id = 0;
    ASSERT_TRUE(neFileElementOp(1, source, id, false));
    // The attachments keep their entries under numbered keys: index 2 reads file2id for the
    // element and file2addedfrom for the name. The file named there need not exist, as only
    // minutes.txt is taken from it and the bytes come from the element.
    QString attachments;
    ParSet(attachments, QStringLiteral("filen"), QStringLiteral("3"));
    ParSet(attachments, QStringLiteral("file2id"), QString::number(id));
    ParSet(attachments, QStringLiteral("file2addedfrom"), QStringLiteral("/elsewhere/minutes.txt"));
    const QString written = neExtractFileValue(attachments, 2, out, QStringLiteral("try_save_old_name"));
    EXPECT_EQ(written, out + QStringLiteral("minutes.txt"));
    EXPECT_EQ(readFile(written), "first");

    QString value;
    ParSet(value, QStringLiteral("file_id"), QString::number(id));
    ParSet(value, QStringLiteral("file_addedfrom"), testing::tempPath(QStringLiteral("planted.txt")));
    // Index -1 selects the keys without a number, file_id and file_addedfrom. The mode use_fname
    // would make the stored path the target, so it is refused here and answers an empty path,
    // while the default mode below still works with the same value.
    EXPECT_EQ(neExtractFileValue(value, -1, out, QStringLiteral("use_fname")), QString());
    EXPECT_FALSE(QFile::exists(testing::tempPath(QStringLiteral("planted.txt"))))
        << "a path taken from a record is never written to";
    EXPECT_EQ(neExtractFileValue(value, -1, out, QString()), out + QStringLiteral("f%1.txt").arg(id));
}

// A file that cannot be written (its folder is gone, the disk is full) is reported, and no path
// is handed on as if it were there.
TEST_F(FileElementsTest, AFileThatCannotBeWrittenGivesNoPathAndIsReported)
{
    int32_t id = 0;
    ASSERT_TRUE(neFileElementOp(1, source, id, false));
    const QString gone = testing::tempPath(QStringLiteral("gone")) + u'/';
    // Empties the log so that the count below covers just the three failing calls.
    resetLog();
    EXPECT_EQ(neExtractFile(id, source, gone, QStringLiteral("try_save_old_name")), QString());
    EXPECT_EQ(neExtractFile(id, gone + QStringLiteral("chosen.txt"), QString(), QStringLiteral("use_fname")), QString());
    EXPECT_EQ(neExtractFile(id, source, gone, QString()), QString());
    // Each of the three modes has to log one error that contains the folder's path, hence the sum
    // of 3. Rows of another kind or about other paths do not count.
    int errors = 0;
    for (const LogRow& row : logWindowRows())
        errors += row.kind == QLatin1String("error") && row.text.contains(gone);
    EXPECT_EQ(errors, 3);
    EXPECT_FALSE(QDir(gone).exists());
}

// Element ids repeat between databases: a copy written for one must never stand for another's
// element (issue 74).
class FileCopiesOfTwoDatabases : public testing::DatabaseFixture {
protected:
    FileCopiesOfTwoDatabases()
        : DatabaseFixture(Start::Program)
    {
    }
    // A new database holding a stored file of these bytes; answers the element's id.
    int32_t databaseWithFile(const QString& name, const QByteArray& bytes)
    {
        // A second call replaces the open database with the new one. The first one's temporary
        // copies go with it, which the test below relies on.
        createDatabase(name + QStringLiteral(".korva"));
        int32_t id = 0;
        EXPECT_TRUE(neFileElementOp(1, writeFile(testing::tempPath(name + QStringLiteral(".png")), bytes), id, false));
        return id;
    }
};

TEST_F(FileCopiesOfTwoDatabases, EachDatabaseShowsItsOwnStoredFile)
{
    const int32_t first = databaseWithFile(QStringLiteral("a"), "picture of A");
    const QString copyOfA = neExtractFile(first, QStringLiteral("/pictures/p.png"), QString(), QString());
    EXPECT_EQ(readFile(copyOfA), "picture of A");
    EXPECT_TRUE(copyOfA.startsWith(suGetTempFolder())) << copyOfA.toStdString();

    const int32_t second = databaseWithFile(QStringLiteral("b"), "picture of B");
    // Without equal ids the test would prove nothing, because the two copies could not be
    // confused. A change in how ids are given out should stop it here.
    ASSERT_EQ(second, first) << "both databases are fresh, so their ids overlap";
    EXPECT_FALSE(QFile::exists(copyOfA)) << "the closed database's copies are gone";
    const QString copyOfB = neExtractFile(second, QStringLiteral("/pictures/p.png"), QString(), QString());
    EXPECT_EQ(readFile(copyOfB), "picture of B");
    // The same picture is fetched once more through a record's value, since that way of naming an
    // element must also reach the open database's file.
    QString value;
    ParSet(value, QStringLiteral("file_id"), QString::number(second));
    ParSet(value, QStringLiteral("file_addedfrom"), QStringLiteral("/pictures/p.png"));
    EXPECT_EQ(readFile(neExtractFileValue(value, -1, QString(), QString())), "picture of B");
    ASSERT_TRUE(neCloseDb());
    EXPECT_FALSE(QFile::exists(copyOfB));
}

TEST_F(FileElementsTest, AClientWithoutAServerStoresNothing)
{
    // Mode 2 makes the program a client, and no server is connected. The call must fail and leave
    // id at 0, so that no caller takes it for a stored element.
    gNetMode = 2;
    int32_t id = 0;
    EXPECT_FALSE(neFileElementOp(1, source, id, false));
    EXPECT_EQ(id, 0);
}

} // namespace
} // namespace korva
