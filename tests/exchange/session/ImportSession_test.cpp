// The switch to a source database and back, and import steps that keep all of their writes or
// none: a step left without commit, or one whose commit the disk refuses, leaves the open
// database's file and model as they were.
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "exchange/ExchangeState.h"
#include "exchange/ImportState.h"
#include "exchange/ImportStep.h"
#include "exchange/SourceDatabase.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "support/DatabaseFixture.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinting.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace korva;
using korva::testing::DatabaseFixture;
using korva::testing::tempPath;

namespace {

// Switches between a source and a target database and checks that the target comes back as it was,
// or with exactly the writes of a committed step. SetUp makes a source with two nested folders,
// closes it, opens the target and begins an import session, which the switches then share. The
// steps are tested through their scope: commit keeps the writes, and leaving the block without a
// successful commit undoes them in the file and the model.
class ImportSessionTest : public DatabaseFixture {
protected:
    ImportSessionTest()
        : DatabaseFixture(Start::Program)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        source = createDatabase(QStringLiteral("source.korva"));
        outer = addFolder(mainFolderId, QStringLiteral("Outer"));
        inner = addFolder(outer, QStringLiteral("Inner"));
        ASSERT_TRUE(neCloseDb());
        target = createDatabase(QStringLiteral("target.korva"));
        ieImportSessionBegin();
    }

    // Runs before the base class cleans up, so that a test that stopped with the source open still
    // gets the target back first. Usually no source is open by then.
    void TearDown() override
    {
        ieSourceDbClose();
        DatabaseFixture::TearDown();
    }

    QString source, target;
    int32_t outer = 0, inner = 0;
};

TEST_F(ImportSessionTest, TheSwitchReadsTheSourceAndGivesTheOpenDatabaseBackUntouched)
{
    const int32_t forms = gDatabase.head.FormCount;
    // Added in memory and not saved, so it can only be found after the switch if the model was set
    // aside and not read again from the file.
    gDbHead.Params += QStringLiteral("unsaved=1\x01");
    ASSERT_TRUE(ieSourceDbOpen(source));
    EXPECT_TRUE(gImportSourceOpen);
    EXPECT_EQ(gDatabase.head.FilePath, source);
    // The paths are keyed by folder id and hold the names from the top down, each followed by a
    // backslash. The main folder is not part of them and has no path of its own.
    EXPECT_EQ(
        ParGet(gExchangeState.importSourceFolderPaths, QString::number(outer)), QStringLiteral("Outer\\"));
    EXPECT_EQ(ParGet(gExchangeState.importSourceFolderPaths, QString::number(inner)),
        QStringLiteral("Outer\\Inner\\"));
    EXPECT_TRUE(ParGet(gExchangeState.importSourceFolderPaths, QString::number(mainFolderId)).isEmpty());
    ieSourceDbClose();
    EXPECT_FALSE(gImportSourceOpen);
    EXPECT_EQ(gDatabase.head.FilePath, target);
    EXPECT_EQ(gDatabase.head.FormCount, forms);
    EXPECT_TRUE(gDbHead.Params.contains(QStringLiteral("unsaved=1"))) << "the set-aside model is the same";

    // The second switch of the session keeps the folder paths it has.
    ParSet(gExchangeState.importSourceFolderPaths, QStringLiteral("kept"), QStringLiteral("1"));
    ASSERT_TRUE(ieSourceDbOpen(source));
    ieSourceDbClose();
    // "kept" is no folder id, so it would be gone if the second switch had built the paths anew.
    EXPECT_EQ(ParGet(gExchangeState.importSourceFolderPaths, QStringLiteral("kept")), QStringLiteral("1"));
}

TEST_F(ImportSessionTest, AFileThatIsNoSourceIsRefusedAndTheOpenDatabaseStays)
{
    QFile junk(tempPath(QStringLiteral("junk.korva")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database of ours");
    junk.close();
    // The three paths are a file with other content, the database that is already open, and a file
    // that does not exist. Each refusal has to leave the state fit for the next attempt.
    for (const QString& path : { junk.fileName(), target, tempPath(QStringLiteral("missing.korva")) }) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(ieSourceDbOpen(path));
        EXPECT_FALSE(gImportSourceOpen);
        EXPECT_FALSE(ieSourceDbIsOpen());
        EXPECT_EQ(gDatabase.head.FilePath, target);
        EXPECT_EQ(gDbClosed, 0);
    }
}

TEST_F(ImportSessionTest, AStepLeftWithoutCommitLeavesFileAndModelAsTheyWere)
{
    int32_t added = 0;
    {
        ImportStep step;
        ASSERT_TRUE(step.begun());
        ASSERT_TRUE(ieSourceDbOpen(source));
        // The step was left with the source still open: it is closed before going back.
        ieSourceDbClose();
        // Written after the source is closed, so the folder and the parameter go to the target.
        added = addFolder(mainFolderId, QStringLiteral("Imported"));
        ParSet(gDbHead.Params, QStringLiteral("imported"), QStringLiteral("1"));
        // A kind above 0 means the element exists. Without this check, the 0 after the block could
        // also mean that it was never added.
        ASSERT_GT(elementKind(added), 0);
    }
    EXPECT_EQ(elementKind(added), 0);
    EXPECT_TRUE(ParGet(gDbHead.Params, QStringLiteral("imported")).isEmpty());
    ASSERT_TRUE(reopen(target));
    EXPECT_TRUE(ParGet(gDbHead.Params, QStringLiteral("imported")).isEmpty());
}

TEST_F(ImportSessionTest, ACommittedStepIsKeptAndARefusedCommitUndoesTheStep)
{
    int32_t kept = 0;
    {
        ImportStep step;
        ASSERT_TRUE(step.begun());
        kept = addFolder(mainFolderId, QStringLiteral("Kept"));
        ParSet(gDbHead.Params, QStringLiteral("imported"), QStringLiteral("1"));
        ASSERT_TRUE(step.commit());
    }
    // Reopening discards the model, so the folder and the parameter are read from the file.
    ASSERT_TRUE(reopen(target));
    EXPECT_GT(elementKind(kept), 0);
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("imported")), QStringLiteral("1"));

    int32_t refused = 0;
    {
        ImportStep step;
        ASSERT_TRUE(step.begun());
        refused = addFolder(mainFolderId, QStringLiteral("Refused"));
        ParSet(gDbHead.Params, QStringLiteral("refused"), QStringLiteral("1"));
        // Gives the refused commit many more elements to undo than the one folder.
        for (int i = 0; i < 200; ++i)
            addFolder(mainFolderId, QStringLiteral("Filler %1").arg(i));
        // Set after the additions, so that it is the commit that fails. Being declared after the
        // step, it is destroyed before it, and the undo on leaving the block runs with the limit
        // lifted.
        const korva::testing::FileSizeLimit fullDisk(0);
        EXPECT_FALSE(step.commit());
    }
    EXPECT_EQ(elementKind(refused), 0);
    EXPECT_TRUE(ParGet(gDbHead.Params, QStringLiteral("refused")).isEmpty());
    ASSERT_TRUE(reopen(target));
    EXPECT_EQ(elementKind(refused), 0);
    // The undo goes back to the start of its own step only; the folder committed earlier stays.
    EXPECT_GT(elementKind(kept), 0);
}

} // namespace
