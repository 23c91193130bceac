#include "dialogs/NewDatabaseLaunch.h"

#include "base/AnswerRecording.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// A program folder whose edition holds a blank database of these bytes.
void blankDatabaseOf(const QByteArray& bytes)
{
    gProgram.appPath = korva::testing::tempPath(QStringLiteral("program/"));
    gProgram.editionFolder = QStringLiteral("edition/");
    QDir().mkpath(gProgram.appPath + gProgram.editionFolder);
    ASSERT_TRUE(korva::testing::writeTestFile(
        gProgram.appPath + gProgram.editionFolder + QStringLiteral("empty.korva"), bytes));
}

} // namespace

TEST(NewDatabaseLaunch, TheBlankDatabaseIsCopiedWhole)
{
    const QByteArray blank(100 * 1024, 'b');
    blankDatabaseOf(blank);
    const QString path = korva::testing::tempPath(QStringLiteral("new.korva"));
    ASSERT_TRUE(copyBlankDatabase(path));
    EXPECT_EQ(korva::testing::readTestFile(path), blank);
}

// A full disk gives neither an empty new database nor a replaced old file, and the user is told.
// The blank is smaller than a buffered file's write buffer, whose refused flush went unnoticed.
TEST(NewDatabaseLaunch, FullDiskLeavesNoEmptyDatabaseAndSaysSo)
{
    blankDatabaseOf(QByteArray(8000, 'b'));
    const QString fresh = korva::testing::tempPath(QStringLiteral("fresh.korva"));
    const QString existing = korva::testing::tempPath(QStringLiteral("existing.korva"));
    ASSERT_TRUE(korva::testing::writeTestFile(existing, "kept"));
    startAnswerReplay(QList<RecordedAnswer>(2, {QStringLiteral("msgbox"), {}, QStringLiteral("1")}));
    {
        const korva::testing::FileSizeLimit fullDisk(0);
        EXPECT_FALSE(copyBlankDatabase(fresh));
        EXPECT_FALSE(copyBlankDatabase(existing));
    }
    EXPECT_FALSE(ieAnswerReplay(QStringLiteral("msgbox")));  // both failures were told
    stopAnswerReplay();
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_EQ(korva::testing::readTestFile(existing), QByteArray("kept"));
}
