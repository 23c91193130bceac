/*
 * Checks the functions that split, extend and shorten paths, mostly with tables of input and
 * expected text, and the readability test with real temporary files. The path functions work on
 * the text alone, so the table paths need not exist.
 */
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "common/WinServices.h"

#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace korva;

TEST(Paths, NamesFoldersAndExtensions)
{
    // Both slashes separate folders. The name is cut at its first dot, so archive.tar.gz gives
    // archive and tar.gz, while a name without a dot is its own extension.
    const struct {
        const char* path;
        const char* name;
        const char* dir;
        const char* noExt;
        const char* ext;
    } cases[] = {
        {"a/b\\c.txt", "c.txt", "a/b\\", "c", "txt"},
        {"noseparator", "noseparator", "", "noseparator", "noseparator"},
        {"C:\\x\\archive.tar.gz", "archive.tar.gz", "C:\\x\\", "archive", "tar.gz"},
        {"/home/u/README", "README", "/home/u/", "README", "README"},
        {"/home/u/", "", "/home/u/", "", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(glFileName(c.path), c.name);
        EXPECT_EQ(glFileDir(c.path), c.dir);
        EXPECT_EQ(glFileNameNoExt(c.path), c.noExt);
        EXPECT_EQ(glFileExt(c.path), c.ext);
    }
}

// Only the last dot counts, even when it lies in a folder name; without a dot the text is
// appended.
TEST(Paths, InsertBeforeTheLastDotOfTheWholeText)
{
    EXPECT_EQ(glInsertBeforeExt("report.pdf", "_1"), "report_1.pdf");
    EXPECT_EQ(glInsertBeforeExt("C:\\old.files\\report", "_1"), "C:\\old_1.files\\report");
    EXPECT_EQ(glInsertBeforeExt("report", "_1"), "report_1");
    EXPECT_EQ(glInsertBeforeExt("a.b.c", "X"), "a.bX.c");
}

TEST(Paths, DisplayFormFitsTheMaximum)
{
    // The first three characters and the last folders that fit are kept around the dots:
    // "C:\...\Stock\parts.txt" has 22 characters, and adding "\Projects" would make 31, over the
    // limit of 30. If the name alone is too long it is cut, 17 characters plus three dots for a
    // limit of 20.
    const struct {
        const char* path;
        int max;
        const char* shown;
    } cases[] = {
        {"c:\\Data\\Projects\\Stock\\parts.txt", 30, "C:\\...\\Stock\\parts.txt"},
        {"c:\\short.txt", 30, "C:\\short.txt"},
        {"/srv/data/projects/stock/parts.txt", 25, "/sr.../stock/parts.txt"},
        {"/a/verylongfilenamethatdoesnotfit.txt", 20, "Verylongfilenamet..."},
        {"abcdefghijklmnopqrstuvwxyz.txt", 24, "Abcdefghijklmnopqrstu..."},
        {"", 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString shown = glPathForDisplay(c.path, c.max);
        EXPECT_EQ(shown, c.shown);
        EXPECT_LE(shown.size(), c.max);
    }
}

TEST(Paths, DisplayFormNamesTheDocumentsFolder)
{
    resetTexts();
    const QString documents = winSpecialFolder(5);
    ASSERT_FALSE(documents.isEmpty());
    // Without a language file the folder's caption is empty: the path starts at "/".
    EXPECT_EQ(glPathForDisplay(documents + "stock/parts.txt", 100), "/stock/parts.txt");
    // The documents folder is recognised whatever the case of its letters.
    EXPECT_EQ(glPathForDisplay(documents.toUpper() + "x.txt", 100), "/x.txt");
}

TEST(Paths, CanReadAnExistingFileOnly)
{
    const QString path = korva::testing::tempPath("r.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    EXPECT_TRUE(glCanReadFile(path));
    EXPECT_FALSE(glCanReadFile(korva::testing::tempPath("none.txt")));
    // A folder exists but is not a readable file, and an empty path is refused too.
    EXPECT_FALSE(glCanReadFile(korva::testing::tempDir()));
    EXPECT_FALSE(glCanReadFile(QString()));
}
