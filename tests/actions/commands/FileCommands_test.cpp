/*
 * Runs the commands that read, write, rename, list, copy and delete files, and checks their
 * answers, their script errors and what is then on disk. Most tests prepare files in a test folder
 * and pass a table of cases to runCases, which carries them out in order, so a later case may
 * depend on an earlier one. The fixture grants permission to change files beforehand; the last
 * test withdraws it to see the question asked. Two routines are also called directly, without a
 * script command: the line reader and the file command behind copying.
 */
#include "FileFamilyFixture.h"

#include "actions/commands/FileCommand.h"
#include "actions/commands/FileSystemCommands.h"
#include "base/Program.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "support/FileSizeLimit.h"

#include <QIODevice>
#include <QImage>
#include <QLocale>
#include <QMessageBox>

using namespace korva;
using namespace korva::testing;

namespace {

// One command with what it should answer and log. A case without an error text also demands that
// nothing is logged.
struct Case {
    const char* code;
    QStringList params; // names of the test folder are written as "@name"
    QString result;
    QString error;      // the start of the script error the case reports; "" for none
};

// A source of "line" CR LF that never ends, counting the bytes it hands out.
class EndlessLines final : public QIODevice {
public:
    // Opens itself, so that the reader can use it at once.
    EndlessLines() { open(QIODevice::ReadOnly); }
    // A sequential device has no size and no position to jump to, so the reader cannot learn a
    // length in advance and has to stop by itself.
    bool isSequential() const override { return true; }
    // Also the position in the endless text, from which readData continues.
    qint64 handedOut = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        static const char pattern[] = "line\r\n";
        // The pattern is six bytes long and goes on across calls: if the first call took 4 bytes,
        // "line", the next starts at 4 % 6 = 4, the carriage return.
        for (qint64 i = 0; i < maxSize; ++i)
            data[i] = pattern[(handedOut + i) % 6];
        handedOut += maxSize;
        // Fills the whole request each time and so never signals an end.
        return maxSize;
    }
    // QIODevice requires this method; -1 reports that writing is not possible.
    qint64 writeData(const char*, qint64) override { return -1; }
};

// A line limit stops the reading, so a small limit on a huge file reads its head only.
TEST(ReadTextLines, ALimitReadsOnlyTheHeadOfAnEndlessSource)
{
    EndlessLines source;
    QStringList lines;
    bool readAny = false;
    ASSERT_TRUE(readTextLines(source, 2, lines, readAny));
    EXPECT_TRUE(readAny);
    EXPECT_EQ(lines, (QStringList { QStringLiteral("line"), QStringLiteral("line") }));
    // Two lines take only 12 bytes. The bound of 1,048,576 leaves room for reading in blocks but
    // fails a reader that goes on far past the limit.
    EXPECT_LE(source.handedOut, 1 << 20);
}

// Adds the permission to change files, the case runner and a sample folder tree to the shared file
// fixture.
class FileCommandsTest : public FileFamilyTest {
protected:
    void SetUp() override
    {
        FileFamilyTest::SetUp();
        // With the grant in place no question box opens, so the tests need no handler for one.
        allowFileChanges();
    }

    // Runs each case in order and checks its result and its script error.
    void runCases(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            QStringList params;
            // "@five.txt" becomes the full path of that file in the test folder; other parameters,
            // such as "yes" or "*.txt", pass unchanged.
            for (const QString& p : c.params)
                params << (p.startsWith(QLatin1Char('@')) ? path(p.mid(1)) : p);
            // The log is not emptied between cases. Counting first and taking the rows after that
            // count leaves the errors of this case only.
            const qsizetype errorsBefore = logRows(QStringLiteral("error")).size();
            const QString trace = QStringLiteral("%1 %2").arg(QString::fromLatin1(c.code), params.join(QLatin1Char(',')));
            EXPECT_EQ(run(QString::fromLatin1(c.code), params), c.result) << trace.toStdString();
            const QStringList errors = logRows(QStringLiteral("error")).mid(errorsBefore);
            if (QString(c.error).isEmpty()) {
                EXPECT_TRUE(errors.isEmpty()) << trace.toStdString() << " " << errors.join(QLatin1Char('|')).toStdString();
            } else {
                // A wrong count leaves runCases, so the remaining cases are skipped, but the
                // calling test goes on after the call.
                ASSERT_EQ(errors.size(), 1) << trace.toStdString();
                EXPECT_TRUE(errors[0].contains(c.error)) << errors[0].toStdString();
            }
        }
    }

    // src/a.txt, src/b.log, src/sub/c.txt, src/sub/deeper/e.txt, src/v1.2/d.txt
    void writeTree()
    {
        // Each file contains its own relative path, so a copy still tells where it came from.
        for (const char* name : {"src/a.txt", "src/b.log", "src/sub/c.txt", "src/sub/deeper/e.txt", "src/v1.2/d.txt"})
            write(QString::fromLatin1(name), QByteArray(name));
    }
};

TEST_F(FileCommandsTest, WriteAndReadTextFiles)
{
    // Used by the first case, where "[$x]" in the text becomes "X".
    pvSetVar(vars, QStringLiteral("x"), QStringLiteral("X"));
    write(QStringLiteral("five.txt"), "l1\r\nl2\r\n\r\nl4\r\nl5\r\n");
    write(QStringLiteral("lead.txt"), "\r\n\r\nfirst\r\n\r\nlast");
    write(QStringLiteral("unix.txt"), "one\ntwo\n");
    write(QStringLiteral("empty.txt"), "");
    // The order matters, since "second" replaces the text read just before. A limit of 2 gives two
    // lines; an empty, negative or non-numeric limit gives all of them. Empty lines at the start
    // are dropped while inner ones stay, lines ending in a bare LF come back joined with CR LF,
    // and reading an empty file is an error.
    runCases({
        {"writefile", {"@out.txt", "  hello [$x]  "}, "1", {}},
        {"readfile", {"@out.txt"}, "hello X", {}},
        {"writefile", {"@out.txt", "second"}, "1", {}},
        {"writefile", {"@no-such-folder/out.txt", "text"}, "0", {}},
        {"readfile", {"@five.txt", "2"}, "l1\r\nl2", {}},
        {"readfile", {"@five.txt", ""}, "l1\r\nl2\r\n\r\nl4\r\nl5", {}},
        {"readfile", {"@five.txt", "-1"}, "l1\r\nl2\r\n\r\nl4\r\nl5", {}},
        {"readfile", {"@five.txt", "two"}, "l1\r\nl2\r\n\r\nl4\r\nl5", {}},
        {"readfile", {"@lead.txt"}, "first\r\n\r\nlast", {}},
        {"readfile", {"@unix.txt"}, "one\r\ntwo", {}},
        {"readfile", {"@missing.txt"}, "", "Error reading file: '" + path("missing.txt") + "' "},
        {"readfile", {"@empty.txt"}, "", "Error reading file: '" + path("empty.txt") + "' 62 Input past end of file"},
    });
    // The whole content is replaced, and the text ends with CR LF.
    EXPECT_EQ(read(QStringLiteral("out.txt")), QByteArray("second\r\n"));
    // Writing does not create a folder that does not exist.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("no-such-folder"))));

    // A full disk answers 0 and leaves the file as it was (it once answered 1 over an empty file).
    {
        // Held in a block of its own, so that the limit does not reach beyond this one write.
        const FileSizeLimit fullDisk(0);
        runCases({{"writefile", {"@out.txt", "third"}, "0", {}}});
    }
    EXPECT_EQ(read(QStringLiteral("out.txt")), QByteArray("second\r\n"));
}

TEST_F(FileCommandsTest, FilePropertiesRenamesAndFolders)
{
    // This is 18 bytes, the size expected below: four lines of 4 bytes with their line ends, and
    // an empty one of 2.
    write(QStringLiteral("five.txt"), "l1\r\nl2\r\n\r\nl4\r\nl5\r\n");
    write(QStringLiteral("taken.txt"), "taken");
    write(QStringLiteral("full/inner.txt"), "x");
    // Width and height differ in both images, so an answer in the wrong order would be noticed.
    QImage(640, 480, QImage::Format_RGB32).save(path(QStringLiteral("pic.png")));
    QImage(30, 20, QImage::Format_RGB32).save(path(QStringLiteral("pic.jpg")));
    QDir().mkpath(path(QStringLiteral("empty")));
    const QFileInfo five(path(QStringLiteral("five.txt")));
    // The expected date is worked out while the table is built, before any case moves the file.
    // The first rename fails because its target exists, the second moves the file, and the third
    // fails because the source has gone. A property may be given by its first three letters, and
    // "exists" is empty for a folder as well as for a missing file.
    runCases({
        {"readfilea", {"@five.txt", ""}, "18", {}},
        {"readfilea", {"@five.txt", "size"}, "18", {}},
        {"readfilea", {"@five.txt", "exists"}, "1", {}},
        {"readfilea", {"@missing.txt", "exi"}, "", {}},
        {"readfilea", {"@empty", "exi"}, "", {}},
        {"readfilea", {"@five.txt", "mdd"}, QLocale::system().toString(five.lastModified().date(), QLocale::ShortFormat), {}},
        {"readfilea", {"@five.txt", "wri"}, "1", {}},
        {"readfilea", {"@five.txt", "zzz"}, "0", {}},
        {"readfilea", {"@pic.png", "ims"}, "640 480", {}},
        {"readfilea", {"@pic.jpg", "ims"}, "30 20", {}},
        {"readfilea", {"@five.txt", "ims"}, "0", {}},
        {"namefile", {"@five.txt", "@taken.txt"}, "", "Error renaming file : 58 File already exists"},
        {"namefile", {"@five.txt", "@empty/moved.txt"}, "0", {}},
        {"namefile", {"@five.txt", "@back.txt"}, "", "Error renaming file : 2 "},
        {"dircreate", {"@made"}, "1", {}},
        {"dircreate", {"@made"}, "0", {}},
        {"dircreate", {"@none/made"}, "0", {}},
        {"dirdelete", {"@made"}, "1", {}},
        {"dirdelete", {"@full"}, "0", {}},
        {"dirdelete", {"@taken.txt"}, "0", {}},
    });
    EXPECT_EQ(read(QStringLiteral("empty/moved.txt")), QByteArray("l1\r\nl2\r\n\r\nl4\r\nl5\r\n"));
    EXPECT_EQ(read(QStringLiteral("taken.txt")), QByteArray("taken"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("full/inner.txt"))));
}

TEST_F(FileCommandsTest, ListCopyAndDeleteFolderTrees)
{
    writeTree();
    // The listing answers with full paths, so the expected lines are built from this one.
    const QString src = path(QStringLiteral("src"));
    // A sub-folder whose name holds a dot is never entered.
    const QString lines = QStringList{src + "/a.txt", src + "/sub/c.txt", src + "/sub/deeper/e.txt"}
                              .join(QStringLiteral("\r\n"));
    // A slash at the end of the folder does not double in the results, and an empty mask lists
    // each file. Without "yes" only the folder itself is searched.
    runCases({
        {"listfiles", {"@src", "*.txt", ""}, src + "/a.txt", {}},
        {"listfiles", {"@src/", "*.txt", "yes"}, lines, {}},
        {"listfiles", {"@src", "", ""}, src + "/a.txt\r\n" + src + "/b.log", {}},
        {"listfiles", {"@gone", "*", "yes"}, "",
            "Error during working with files: -1 Directory doesn't exists: " + path("gone")},
        {"copyfiles", {"@src", "@dst", "*.txt", "yes"}, "1", {}},
        {"copyfiles", {"@src/b.log", "@single.log", "*.txt", "yes"}, "1", {}},
        // A copy into a folder of its own source does not copy itself again.
        {"copyfiles", {"@src", "@src/backup", "*.txt", "yes"}, "1", {}},
    });
    for (const char* name : {"dst/a.txt", "dst/sub/c.txt", "dst/sub/deeper/e.txt", "single.log",
             "src/backup/a.txt", "src/backup/sub/deeper/e.txt"})
        EXPECT_TRUE(QFileInfo::exists(path(QString::fromLatin1(name)))) << name;
    // A file outside the mask and the folder with a dot are left out, and the backup does not
    // contain itself.
    for (const char* name : {"dst/b.log", "dst/v1.2", "src/backup/backup"})
        EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(name)))) << name;

    // Each emptied sub-folder goes; one that keeps a file ends the command with a failure.
    runCases({{"deletefiles", {"@src", "*.txt", "yes"}, "1", {}}});
    // The emptied folders sub and backup have gone as well. What remains is the file outside the
    // mask and the folder that is never entered.
    EXPECT_EQ(QDir(src).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"b.log", "v1.2"}));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("src/v1.2/d.txt"))));
    write(QStringLiteral("src/keep/k.log"), "k");
    write(QStringLiteral("src/keep/k.txt"), "k");
    // The text file in "keep" is deleted before the folder turns out not to be empty, so a failed
    // command can still have removed files.
    runCases({{"deletefiles", {"@src", "*.txt", "yes"}, "0", "Error during working with files: 39 "}});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("src/keep/k.txt"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("src/keep/k.log"))));
    EXPECT_EQ(read(QStringLiteral("dst/sub/c.txt")), QByteArray("src/sub/c.txt"));
}

// With the mask "*" the log file goes too, but the folder named in the command stays, even though
// its sub-folders are removed.
TEST_F(FileCommandsTest, DeletingEmptiesEachSubFolderAndKeepsTheSource)
{
    writeTree();
    EXPECT_EQ(run(QStringLiteral("deletefiles"), {path("src"), "*", "yes"}), QStringLiteral("1"));
    EXPECT_TRUE(QDir(path("src")).exists());
    EXPECT_EQ(QDir(path("src")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"v1.2"});
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("src/v1.2/d.txt")))) << "a folder with a dot is never entered";
}

TEST_F(FileCommandsTest, TheRootAndTopLevelFoldersAreNeverEmptied)
{
    // A mask that matches nothing, so that even a failed guard deletes no file.
    const QString mask = QStringLiteral("korva-no-such-file-*.none");
    // Covers an empty name, the root written in two ways and a top-level folder with a slash at
    // its end. Each must be refused with the same message.
    for (const QString& folder : {QString(), QStringLiteral("/"), QStringLiteral("//"), QStringLiteral("/tmp/")}) {
        const qsizetype before = logRows(QStringLiteral("error")).size();
        EXPECT_EQ(run(QStringLiteral("deletefiles"), {folder, mask, "no"}), QStringLiteral("0")) << folder.toStdString();
        const QStringList errors = logRows(QStringLiteral("error")).mid(before);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors[0], QStringLiteral("Can not delete files in root directory"));
    }
}

TEST_F(FileCommandsTest, ASingleFileIsCopiedWhateverTheMask)
{
    write(QStringLiteral("one.dat"), "data");
    // Calls the routine without the executor. The mask "*.txt" does not fit "one.dat", yet the
    // file is copied because the source is a file and not a folder.
    EXPECT_TRUE(winFileCommand(path("one.dat"), path("copy.bin"), QStringLiteral("*.txt"), FileCommandKind::Copy, true));
    EXPECT_EQ(read(QStringLiteral("copy.bin")), QByteArray("data"));
    write(QStringLiteral("one.dat"), "newer");
    EXPECT_TRUE(winFileCommand(path("one.dat"), path("copy.bin"), {}, FileCommandKind::Copy, false));
    EXPECT_EQ(read(QStringLiteral("copy.bin")), QByteArray("newer"));
}

// Once file changes are granted, no command writes over, moves or deletes the open database.
TEST_F(FileCommandsTest, TheOpenDatabaseIsNeverWrittenMovedOrDeleted)
{
    write(QStringLiteral("db/open.korva"), "database");
    write(QStringLiteral("src/open.korva"), "other");
    // Both globals are put back before the last checks, since the fixture's own database goes on
    // using them.
    const QString pathBefore = gDatabase.head.FilePath;
    const int16_t closedBefore = gDbClosed;
    // Makes the sample file count as the open database, so the commands can be tried on it without
    // touching a real one.
    gDatabase.head.FilePath = path(QStringLiteral("db/open.korva"));
    gDbClosed = 0;
    allowFileChanges(); // the grant is the database's own
    const QString refused = "The file is the open database: " + path("db/open.korva");
    // The second case reaches the same file by a detour through "..", so comparing the path as
    // written would not be enough. The fourth names only folders, but the copied file would land
    // on the database. Copying from the database is allowed, as the last case shows.
    runCases({
        {"writefile", {"@db/open.korva", "text"}, "0", "Error writing file: '" + path("db/open.korva")},
        {"writefile", {"@db/../db/open.korva", "text"}, "0", "Error writing file: "},
        {"copyfiles", {"@src/open.korva", "@db/open.korva", "", ""}, "0", refused},
        {"copyfiles", {"@src", "@db", "*.korva", ""}, "0", refused},
        {"namefile", {"@db/open.korva", "@moved.korva"}, "", "Error renaming file : -1 " + refused},
        {"deletefiles", {"@db", "*", ""}, "0", refused},
        {"copyfiles", {"@db/open.korva", "@copy.korva", "", ""}, "1", {}},
    });
    gDatabase.head.FilePath = pathBefore;
    gDbClosed = closedBefore;
    EXPECT_EQ(read(QStringLiteral("db/open.korva")), QByteArray("database"));
    EXPECT_EQ(read(QStringLiteral("copy.korva")), QByteArray("database"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("moved.korva"))));
}

// Writing, replacing, moving and deleting files need the user's permission; reading and
// listing do not.
TEST_F(FileCommandsTest, CommandsThatChangeFilesAskFirst)
{
    // Takes away the permission that SetUp granted.
    gProgram.settingsPar.clear();
    write(QStringLiteral("src/a.txt"), "a");
    int asked = 0;
    // All six get the same four parameters, whether they need them or not, since the refusal has
    // to come before any of them is used.
    for (const char* code : {"copyfiles", "namefile", "deletefiles", "writefile", "dircreate", "dirdelete"}) {
        // Registered anew in each pass, because a handler serves one box. "No" is not remembered:
        // the next command asks again.
        ui::testing::answerNextModal([&asked](QWidget* w) {
            ++asked;
            ui::testing::clickButton(w, QStringLiteral("No"));
        });
        EXPECT_EQ(run(QString::fromLatin1(code), {path("src"), path("dst"), "*", "yes"}), QStringLiteral("0")) << code;
    }
    EXPECT_EQ(asked, 6);
    EXPECT_EQ(run(QStringLiteral("listfiles"), {path("src"), "*", ""}), path("src/a.txt"));
    EXPECT_EQ(run(QStringLiteral("readfile"), {path("src/a.txt")}), QStringLiteral("a"));
    // Still 6, so neither listing nor reading opened a box.
    EXPECT_EQ(asked, 6);
    EXPECT_FALSE(QFileInfo::exists(path("dst")));
    EXPECT_TRUE(QFileInfo::exists(path("src/a.txt")));
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

} // namespace
