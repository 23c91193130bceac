// Reading catalogue files and looking codes up.
#include "actions/ActionCatalogue.h"
#include "actions/ActionsState.h"
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Opening a file for writing does not create its folders, so they are made first; an existing file
// is emptied. A failed ASSERT_TRUE leaves only this helper, not the calling test. The local QFile
// is flushed and closed on return, so a reader called next sees the whole content.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A header, then entries that show every item form the reader must handle.
const QByteArray sample = "Catalogue of test actions\r\n"
                          "NeedsRecord, Group, Note, Code, DisplayText, ParamCount\r\n"
                          "***\r\n"
                          "1,\"b\",\"writefile\",\"writefile\",\"*FST  Write file\",2\r\n"
                          "  !Done: 1 or 0  \r\n"
                          "101,\"!Folder, or path\",\"(none)\"\r\n"
                          "200,Mode,\"(all)\",\"yes*no\"\r\n"
                          "----\r\n"
                          "0,\"b\",\"sep\",\"sep1\",\"-*SEP  Both marks\",0\r\n"
                          "Result of a separator\r\n"
                          "----\r\n"
                          "0,\"v1\",\"x\",\"star\",\"*-VAR  Star then minus\",0\r\n"
                          "plain result\r\n"
                          "----\r\n"
                          "0, b , spread , spread,\r\n"
                          "\"COM  Items over lines\",\r\n"
                          "1\r\n"
                          "102,Record,\r\n"
                          "\"\"\r\n"
                          "\r\n"  // an empty line between entries is dropped like any other
                          "0,\"b\",\"dup\",\"WriteFile\",\"FST  Same code, other case\",0\r\n";

// These tests change process-wide state: the loaded catalogue, the program folder, the language
// code and the log. TearDown resets all four, so a test may point appPath at a temporary folder
// without sending later tests there.
class ActionCatalogueFile : public ::testing::Test {
protected:
    void TearDown() override
    {
        setActionCommands({});
        gProgram.appPath = findProgramFolder();
        gProgram.langCode.clear();
        resetLog();
    }
};

} // namespace

TEST_F(ActionCatalogueFile, ReadsHeadsResultsParametersAndChoices)
{
    const QString path = korva::testing::tempPath(QStringLiteral("ubact.dat"));
    writeFile(path, sample);
    std::vector<ActionCommandDef> entries;
    const CatalogueReadResult read = readActionCatalogue(path, entries);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    // Fatal on a mismatch, because the checks below index into the list.
    ASSERT_EQ(entries.size(), 5u);

    // The star in "*FST  Write file" announces a result line and is cut from the text. That line,
    // "  !Done: 1 or 0  ", loses its outer spaces, and its exclamation mark turns into
    // ResultMarked.
    const ActionCommandDef& w = entries[0];
    EXPECT_EQ(w.NeedsRecord, 1);
    EXPECT_EQ(w.Group, QStringLiteral("b"));
    EXPECT_EQ(w.Note, QStringLiteral("writefile"));
    EXPECT_EQ(w.Code, QStringLiteral("writefile"));
    EXPECT_EQ(w.DisplayText, QStringLiteral("FST  Write file"));
    EXPECT_EQ(w.HasResult, 1);
    EXPECT_EQ(w.ResultText, QStringLiteral("Done: 1 or 0"));
    EXPECT_EQ(w.ResultMarked, 1);
    EXPECT_FALSE(w.Separator);
    ASSERT_EQ(w.ParamCount, 2);
    // A parameter starts with its type number, here 101 and then 200. The comma inside the quotes
    // stays part of the label, while the leading exclamation mark is cut off and kept as
    // ParamBold.
    EXPECT_EQ(w.ParamType[0], DT_ROOT_ID);
    EXPECT_EQ(w.ParamLabel[0], QStringLiteral("Folder, or path"));
    EXPECT_EQ(w.ParamBold[0], 1);
    EXPECT_EQ(w.ParamEmptyText[0], QStringLiteral("(none)"));
    EXPECT_EQ(w.ParamType[1], DT_CHOICE);
    EXPECT_EQ(w.ParamLabel[1], QStringLiteral("Mode"));
    EXPECT_EQ(w.ParamBold[1], 0);
    // A choice carries a fourth item, which is stored unsplit with the star still between the
    // choices.
    EXPECT_EQ(w.ParamChoices[1], QStringLiteral("yes*no"));

    // The minus is read before the star, so "-*SEP" sets both marks and loses both characters.
    EXPECT_TRUE(entries[1].Separator);
    EXPECT_EQ(entries[1].HasResult, 1);
    EXPECT_EQ(entries[1].DisplayText, QStringLiteral("SEP  Both marks"));
    EXPECT_EQ(entries[1].ResultText, QStringLiteral("Result of a separator"));

    // In "*-VAR" the star comes first; the minus after it is then plain text and makes no
    // separator.
    EXPECT_FALSE(entries[2].Separator);
    EXPECT_EQ(entries[2].DisplayText, QStringLiteral("-VAR  Star then minus"));
    EXPECT_EQ(entries[2].ResultMarked, 0);

    // Items may run over several lines, so the entry ends by its parameter count and not at a line
    // end. No dashes follow this one either: after the single parameter 102 the next head begins.
    // Unquoted items such as " b " are trimmed.
    const ActionCommandDef& s = entries[3];
    EXPECT_EQ(s.Group, QStringLiteral("b"));
    EXPECT_EQ(s.Note, QStringLiteral("spread"));
    EXPECT_EQ(s.DisplayText, QStringLiteral("COM  Items over lines"));
    ASSERT_EQ(s.ParamCount, 1);
    EXPECT_EQ(s.ParamType[0], DT_REC_ID);
    EXPECT_EQ(s.ParamLabel[0], QStringLiteral("Record"));
    EXPECT_TRUE(s.ParamEmptyText[0].isEmpty());
    EXPECT_EQ(s.HasResult, 0);
}

TEST_F(ActionCatalogueFile, ReportsBrokenFilesWithTheirLine)
{
    const struct {
        const char* name;
        QByteArray content;
        const char* inError;
    } cases[] = {
        {"no header end", "1,\"b\",\"n\",\"c\",\"FST  x\",0\r\n", "***"},
        {"count not a number", "***\r\n1,\"b\",\"n\",\"c\",\"FST  x\",two\r\n", "line 2"},
        {"too many parameters", "***\r\n1,\"b\",\"n\",\"c\",\"FST  x\",6\r\n", "at most 5"},
        {"entry cut short", "***\r\n0,\"b\",\"n\",\"c\",\"FST  x\",1\r\n101,\"label\"\r\n", "ends before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = korva::testing::tempPath(QStringLiteral("bad.dat"));
        writeFile(path, c.content);
        std::vector<ActionCommandDef> entries;
        const CatalogueReadResult read = readActionCatalogue(path, entries);
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.error.contains(QLatin1String(c.inError))) << read.error.toStdString();
    }
}

// Two codes of the sample differ only in case, "writefile" at 0 and "WriteFile" at 4, which is
// what tells the two lookups apart.
TEST_F(ActionCatalogueFile, LookupsCompareExactlyOrIgnoringCase)
{
    const QString path = korva::testing::tempPath(QStringLiteral("ubact.dat"));
    writeFile(path, sample);
    std::vector<ActionCommandDef> entries;
    ASSERT_TRUE(readActionCatalogue(path, entries).ok);
    // The list is moved from here on, so the count below is read from the shared state.
    setActionCommands(std::move(entries));
    EXPECT_EQ(gActionsState.actionCommandCount, 5);

    EXPECT_EQ(pvGetActionIndex(QStringLiteral("spread")), 3);
    EXPECT_EQ(pvFindActionCode(QStringLiteral("spread")), 3);
    // A miss reads as entry 0 for the exact lookup, -1 for the other.
    EXPECT_EQ(pvGetActionIndex(QStringLiteral("nothing")), 0);
    EXPECT_EQ(pvFindActionCode(QStringLiteral("nothing")), -1);
    // The first entry of a code wins; capitals are found only ignoring case.
    EXPECT_EQ(pvFindActionCode(QStringLiteral("WRITEFILE")), 0);
    // This 0 is a miss, not a match. A caller of the exact lookup cannot tell the two apart by the
    // index alone.
    EXPECT_EQ(pvGetActionIndex(QStringLiteral("WRITEFILE")), 0);
    // The exact lookup passes over entry 0 and reaches the later spelling; the lookup ignoring
    // case would stop at 0.
    EXPECT_EQ(pvGetActionIndex(QStringLiteral("WriteFile")), 4);
}

TEST_F(ActionCatalogueFile, TheLanguageFileWinsAndTheGeneralFileStandsIn)
{
    // The trailing slash is needed, because file names are appended directly to the folder.
    const QString folder = korva::testing::tempPath(QStringLiteral("program/"));
    writeFile(folder + QStringLiteral("data/ubact.dat"), "***\r\n0,\"b\",\"g\",\"general\",\"SOF  General\",0\r\n");
    gProgram.appPath = folder;
    gProgram.langCode = QStringLiteral("deu");
    pvLoadActionCommands();
    EXPECT_EQ(pvFindActionCode(QStringLiteral("general")), 0);

    writeFile(folder + QStringLiteral("data/ubact_deu.dat"), "***\r\n0,\"b\",\"l\",\"local\",\"SOF  Local\",0\r\n");
    pvLoadActionCommands();
    // Loading replaces the catalogue and does not merge the two files, so the general entry is
    // gone although its file still exists.
    EXPECT_EQ(pvFindActionCode(QStringLiteral("general")), -1);
    EXPECT_EQ(pvFindActionCode(QStringLiteral("local")), 0);

    // Neither file readable: an empty catalogue and an error in the log.
    gProgram.appPath = korva::testing::tempPath(QStringLiteral("nowhere/"));
    // Emptied first, so that the error row found below comes from this load.
    resetLog();
    pvLoadActionCommands();
    EXPECT_EQ(gActionsState.actionCommandCount, 0);
    // Calling last() on an empty list is undefined, hence the fatal check before it.
    ASSERT_FALSE(logWindowRows().isEmpty());
    EXPECT_EQ(logWindowRows().last().kind, QStringLiteral("error"));
}

// The three letters are compared with their case, so "fld" has no icon although "FLD" has one.
// Unknown letters and a text shorter than three, such as "FO", give an empty name and no failure.
TEST_F(ActionCatalogueFile, CategoryIconsComeFromTheFirstThreeLetters)
{
    const struct {
        const char* display;
        const char* icon;
    } cases[] = {
        {"FLD  Set field", "act_field"}, {"FOR  Cycle", "cycle"}, {"SCR  Script", "act2"},
        {"REC  Add", "rec"}, {"fld  lower case", ""}, {"XYZ  Other", ""}, {"FO", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pvGetActionCategoryIcon(QString::fromLatin1(c.display)), QString::fromLatin1(c.icon)) << c.display;
}
