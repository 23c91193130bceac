// Key names from the program's file and the texts of hot keys.
#include "actions/ActionsState.h"
#include "actions/KeyNames.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// The program folder and the key names are shared by the whole process. They are put back after
// each test, so the made-up key file of one test cannot reach the next.
class KeyNames : public ::testing::Test {
protected:
    void TearDown() override
    {
        gProgram.appPath = findProgramFolder();
        gActionsState.keyNames.fill({});
    }
};

} // namespace

TEST_F(KeyNames, TheProgramFileNamesTheUsualKeys)
{
    gProgram.appPath = findProgramFolder();
    pvLoadKeyNames();
    EXPECT_EQ(gActionsState.keyNames[65], QStringLiteral("A"));
    EXPECT_EQ(gActionsState.keyNames[112], QStringLiteral("F1"));
    EXPECT_EQ(gActionsState.keyNames[188], QStringLiteral(","));
    EXPECT_EQ(gActionsState.keyNames[220], QStringLiteral("\\"));
    EXPECT_TRUE(gActionsState.keyNames[0].isEmpty());

    // A hot key is one number: the low byte is the key code, 256 adds Shift and 2048 adds Ctrl. So
    // 113 + 256 is key 113, F2, with Shift.
    const struct {
        int32_t hotKey;
        const char* text;
    } cases[] = {
        {2369, "Shift+Ctrl+A"},  // 65 + 256 + 2048: Shift always before Ctrl
        {65 + 2048, "Ctrl+A"},
        {113 + 256, "Shift+F2"},
        {65, "A"},
        {7 + 2048, "Ctrl+"},   // a code without a name gives only the modifiers
        {7, ""},
        {65 + 0x200 + 0x400, "A"},  // other bits of the high byte add nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(pvGetShortcutText(c.hotKey), QString::fromLatin1(c.text)) << c.hotKey;
}

TEST_F(KeyNames, LaterRecordsReplaceEarlierOnesAndBadCodesAreSkipped)
{
    const QString folder = korva::testing::tempPath(QStringLiteral("program/"));
    QDir().mkpath(folder + QStringLiteral("data"));
    QFile file(folder + QStringLiteral("data/keys.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Code 65 comes twice and the later record wins, with the blanks around its unquoted name
    // removed. Quotes protect the comma in "B, the key". The codes 300 and -1 are outside the
    // table and skipped, while 256 is still accepted, even as a last line without a line end.
    file.write("65,\"First\"\r\n65, Second \r\n300,\"Too big\"\r\n-1,Negative\r\n66,\"B, the key\"\r\n256,Top");
    file.close();
    gProgram.appPath = folder;
    pvLoadKeyNames();
    EXPECT_EQ(gActionsState.keyNames[65], QStringLiteral("Second"));
    EXPECT_EQ(gActionsState.keyNames[66], QStringLiteral("B, the key"));
    EXPECT_EQ(gActionsState.keyNames[256], QStringLiteral("Top"));

    // Loading without a file must empty the table; otherwise the names of the previous folder
    // would remain.
    gProgram.appPath = korva::testing::tempPath(QStringLiteral("missing/"));
    pvLoadKeyNames();
    EXPECT_TRUE(gActionsState.keyNames[65].isEmpty());
}
