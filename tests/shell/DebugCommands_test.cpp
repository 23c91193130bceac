// The developer console's commands: only an administrator runs them, a new empty database at
// the path typed, the main folder's settings emptied, and unknown commands named as such.
#include "dialogs/DebugFrame.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "support/DatabaseFixture.h"
#include "support/FileSizeLimit.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"

#include <QFile>
#include <QFileInfo>

namespace korva {
namespace {

using namespace korva::testing;
namespace driver = korva::ui::testing;

class DebugCommandsTest : public DatabaseFixture {
protected:
    DebugCommandsTest()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        takeMessages();
    }
    static QString mainFolderSettings()
    {
        FolderInfo folder;
        neLoadRoot(mainFolderId, folder, true);
        return folder.Params;
    }
};

TEST_F(DebugCommandsTest, AUserWithoutFullRightsRunsNoCommand)
{
    gDatabase.groups.push_back({ 50, QStringLiteral("Staff"), 2, {}, {} });
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    addUser(50, QStringLiteral("Clerk"), 50);
    loginAs(int32_t(gDatabase.users.size()) - 1);
    changeFolder(mainFolderId, [](FolderInfo& folder) { folder.Params = QStringLiteral("kept"); });
    for (const char* command : { "new database", "nopdb", "whatever" })
        suRunDebugCommand(QString::fromLatin1(command));
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "nothing was asked";
    EXPECT_EQ(takeMessages(), QStringList(3, txGetText(2548, 0)));
    EXPECT_EQ(mainFolderSettings(), QStringLiteral("kept"));
}

TEST_F(DebugCommandsTest, NewDatabaseMakesAnEmptyDatabaseAtThePathTypedAndOpensIt)
{
    const QString target = tempPath(QStringLiteral("fresh.korva"));
    QString proposed;
    answerInputBox(target, [&proposed](InputForm& box) { proposed = box.Text1->Text(); });
    suRunDebugCommand(QStringLiteral("  New DATABASE "));
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("newdb.korva"))) << proposed.toStdString();
    ASSERT_EQ(gDbClosed, 0);
    EXPECT_EQ(gDatabase.head.FilePath, target);
    EXPECT_NE(elementKind(5), 0) << "the recycle bin is element 5";
    silenceMessages();

    // A name that is taken is refused: the file stays as it was.
    const qint64 size = QFileInfo(path).size();
    answerInputBox(path);
    suRunDebugCommand(QStringLiteral("new database"));
    EXPECT_EQ(gDatabase.head.FilePath, target) << "the new database stays open";
    EXPECT_EQ(QFileInfo(path).size(), size);
    EXPECT_EQ(takeMessages().size(), 1);

    answerInputBox(std::nullopt);
    suRunDebugCommand(QStringLiteral("new database"));
    EXPECT_EQ(gDatabase.head.FilePath, target) << "cancelling makes nothing";
}

TEST_F(DebugCommandsTest, NopdbEmptiesTheMainFolderSettingsAfterShowingThem)
{
    changeFolder(mainFolderId, [](FolderInfo& folder) { folder.Params = QStringLiteral("old settings"); });
    suRunDebugCommand(QStringLiteral("NOPDB"));
    EXPECT_EQ(takeMessages(), QStringList { QStringLiteral("Was: old settings") });
    EXPECT_EQ(mainFolderSettings(), QString());

    // Settings the file refuses to empty are told, not left for the log alone.
    changeFolder(mainFolderId, [](FolderInfo& folder) { folder.Params = QStringLiteral("kept"); });
    {
        const FileSizeLimit fullDisk(0);
        suRunDebugCommand(QStringLiteral("nopdb"));
    }
    EXPECT_EQ(takeMessages().size(), 2);
    EXPECT_EQ(mainFolderSettings(), QStringLiteral("kept"));
}

// The settings reset closes the database; when the disk refuses its save, the database stays
// open with its edits, and nothing takes it for closed.
TEST_F(DebugCommandsTest, NopKeepsTheDatabaseOpenWhenItsSaveIsRefused)
{
    const QString note(20'000, u'n');
    ParSet(gDbHead.Params, QStringLiteral("note"), note);
    {
        const FileSizeLimit fullDisk(0);
        suRunDebugCommand(QStringLiteral("nop"));
    }
    EXPECT_EQ(gDbClosed, 0);
    EXPECT_TRUE(engine::isFileOpen());
    EXPECT_GE(gCurUser, 0);
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("note")), note);
    EXPECT_FALSE(takeMessages().isEmpty());
}

TEST_F(DebugCommandsTest, AnUnknownCommandIsNamedAsSuch)
{
    suRunDebugCommand(QStringLiteral("format c:"));
    suRunDebugCommand(QStringLiteral("   "));
    EXPECT_EQ(takeMessages(), QStringList { QStringLiteral("Unknown Command") });
}

} // namespace
} // namespace korva
