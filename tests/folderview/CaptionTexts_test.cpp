// The main window's caption and the record count on the folder information bar.
#include "base/LanguageTexts.h"
#include "folderview/MainCaption.h"
#include "folderview/RecordCount.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::DatabaseFixture;

// Checks two functions that turn a small struct of facts into a line of text, each with a table of
// facts and the text expected. The caption needs nothing but its facts, so its test runs without a
// fixture. The record count takes its words from the language texts, so its test runs on a started
// program and builds the expected lines from the same texts.
TEST(MainCaption, NamesTheDatabaseItsSharingAndTheProduct)
{
    // The fourth fact decides the form: 0 gives the file name with its label, 1 adds the client
    // count and the text after the colon, 2 puts the server's address in place of file name and
    // label. The first fact, when true, leaves the title alone. With no title either, there is no
    // first letter to raise and the result stays empty.
    const struct {
        const char* name;
        CaptionFacts facts;
        const char* caption;
    } cases[] = {
        {"no database", {true, "/data/stock.korva", "3", 1, 2, "T", "", "Title"}, "Title"},
        {"alone: the file's name as it is", {false, "/data/stock.korva", "", 0, 0, "", "", "Title"}, "stock.korva - Title"},
        {"with update label", {false, "/data/stock.korva", "3", 0, 0, "", "", "Title"}, "stock.korva (3) - Title"},
        {"served to two clients", {false, "/data/stock.korva", "3", 1, 2, "T", "", "Title"},
            "stock.korva (3) - Server(2):T - Title"},
        {"served to none", {false, "/data/stock.korva", "", 1, 0, "", "", "Title"}, "stock.korva - Server(0): - Title"},
        {"client of a server", {false, "/data/stock.korva", "3", 2, 0, "", "host.example:4000", "Title"},
            "Host.example:4000 - Title"},
        {"client of an unnamed server", {false, "/data/stock.korva", "3", 2, 0, "", "", "Title"}, "Localhost - Title"},
        {"a server's address gets a capital", {false, "/data/stock.korva", "3", 2, 0, "", "host", "title"}, "Host - title"},
        {"only the first letter is raised", {true, "", "", 0, 0, "", "", "tITLE"}, "TITLE"},
        {"a file name keeps its case", {false, "C:\\data\\sTOCK.korva", "", 0, 0, "", "", "Title"},
            "sTOCK.korva - Title"},
        {"no title and no database", {true, "", "", 0, 0, "", "", ""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mainCaptionText(c.facts), QString::fromUtf8(c.caption));
    }
}

class RecordCount : public DatabaseFixture {
protected:
    RecordCount()
        : DatabaseFixture(Start::Program)
    {
    }
};

TEST_F(RecordCount, CountsRecordsPositionRowsAndSubFolders)
{
    const QString records = txGetText(90, 1);
    const QString folders = txGetText(90, 0);
    ASSERT_EQ(records, QStringLiteral("Records:"));
    ASSERT_EQ(folders, QStringLiteral("Folders:"));
    // The facts are: unreadable, records, sub-folders, current position from 0 (-1 for none), grid
    // rows. So {120, 3, 4, 37} reads 5/120(37) and 3 folders. The bracket goes when the rows equal
    // the records, and the folder part goes at 0 unless there are no records.
    const struct {
        const char* name;
        RecordCountFacts facts;
        QString text;
    } cases[] = {
        {"current record, filtered grid, sub-folders", {false, 120, 3, 4, 37}, records + " 5/120(37), " + folders + " 3"},
        {"no current record", {false, 120, 0, -1, 120}, records + " 120"},
        {"grid lists every record", {false, 7, 0, 0, 7}, records + " 1/7"},
        {"empty folder", {false, 0, 0, -1, 0}, folders + " 0"},
        {"only sub-folders", {false, 0, 4, -1, 0}, folders + " 4"},
        {"unreadable folder", {true, 120, 3, 4, 37}, txGetText(253, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recordCountText(c.facts), c.text);
    }
    // Two empty texts would compare equal, so the unreadable case proves something only if its
    // message exists.
    EXPECT_FALSE(txGetText(253, 0).isEmpty());
}

} // namespace
} // namespace korva
