// The formats list: groups of four lines, the format a file's ending picks, and the shipped list.
#include "actions/ActionsState.h"
#include "actions/DataFormats.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Loads lists of file formats into the global gActionsState and checks what the lookups make of
// them. Hand-written lists go through writeList into a temporary folder. Each load replaces what
// the one before it left, so the cases of a test can share one path. The last test reads the list
// of the program folder instead, so gProgram.appPath has to be set before the load.
void writeList(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(DataFormats, GroupsOfFourLinesWhateverTheSeparatorHolds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dataformats.ini"));
    const struct {
        const char* name;
        QByteArray text;
        int count;
    } cases[] = {
        {"empty separators", "Own\r\n\r\n*.db\r\n\r\nSheets\r\nxlsx\r\n*.xlsx\r\n\r\n", 2},
        {"separators with text, line feeds only", "Own\n\n*.db\n----\nSheets\nxlsx\n*.xlsx\nwhatever\n", 2},
        {"no last separator", "Own\r\n\r\n*.db\r\n\r\nSheets\r\nxlsx\r\n*.xlsx", 2},
        {"an incomplete last group is dropped", "Own\r\n\r\n*.db\r\n\r\nSheets\r\nxlsx\r\n", 1},
        {"an empty file", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeList(path, c.text);
        ieDataFormatsLoadFrom(path);
        ASSERT_EQ(gActionsState.dataFormatCount, c.count);
        // The counter and the list are kept separately and must agree. This stops the test on a
        // mismatch, since the lines below index the list.
        ASSERT_EQ(gActionsState.dataFormats.size(), size_t(c.count));
        if (c.count == 0)
            continue;
        EXPECT_EQ(gActionsState.dataFormats[0].Name, QStringLiteral("Own"));
        // The blank second line counts as a line of its group and gives an empty Connect; skipping
        // it would shift the lines after it.
        EXPECT_EQ(gActionsState.dataFormats[0].Connect, QString());
        EXPECT_EQ(gActionsState.dataFormats[0].Extension, QStringLiteral("*.db"));
        if (c.count == 2) {
            EXPECT_EQ(gActionsState.dataFormats[1].Connect, QStringLiteral("xlsx"));
        }
    }
    ieDataFormatsLoadFrom(dir.filePath(QStringLiteral("missing.ini")));
    EXPECT_EQ(gActionsState.dataFormatCount, 0);
    // With no formats there is no first one to fall back on, so the answer is -1 and not 0.
    EXPECT_EQ(ieDataFormatOfFile(QStringLiteral("a.xlsx")), -1);
    EXPECT_EQ(ieDataFormatsFilter(), QString());
}

TEST(DataFormats, AFileTakesTheLastFormatOfItsEndingElseTheFirst)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dataformats.ini"));
    writeList(path, "Own\r\n\r\n*.db\r\n\r\nComma\r\ncsv\r\n*.csv\r\n\r\nSemicolon\r\ncsv;sep=;\r\n*.CSV\r\n\r\n");
    ieDataFormatsLoadFrom(path);
    // "list.csv" fits formats 1 and 2 whatever the case of the pattern, and the later one wins.
    // "x.unknown" and the bare name "db" fit none and get 0.
    const struct {
        const char* file;
        int format;
    } cases[] = {{"/data/list.csv", 2}, {"/data/LIST.Csv", 2}, {"/data/x.db", 0}, {"/data/x.unknown", 0}, {"db", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ieDataFormatOfFile(QString::fromLatin1(c.file)), c.format) << c.file;
    EXPECT_EQ(ieDataFormatsFilter(), QStringLiteral("Own (*.db);;Comma (*.csv);;Semicolon (*.CSV)"));
}

TEST(DataFormats, TheShippedListLoadsAtStartUp)
{
    gProgram.appPath = findProgramFolder();
    ieDataFormatsLoad();
    ASSERT_GT(gActionsState.dataFormatCount, 4);
    // The fallback, format 0, connects as "sqlite", so an ending missing from the list would fail
    // here.
    EXPECT_EQ(gActionsState.dataFormats[size_t(ieDataFormatOfFile(QStringLiteral("a.xlsx")))].Connect,
        QStringLiteral("xlsx"));
    EXPECT_EQ(gActionsState.dataFormats[size_t(ieDataFormatOfFile(QStringLiteral("a.ods")))].Connect,
        QStringLiteral("ods"));
    EXPECT_EQ(gActionsState.dataFormats[size_t(ieDataFormatOfFile(QStringLiteral("a.csv")))].Connect,
        QStringLiteral("csv"));
    EXPECT_EQ(gActionsState.dataFormats[0].Connect, QStringLiteral("sqlite"));
}

} // namespace
