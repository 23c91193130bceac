// A whole import from another database of ours, as the wizard's import page runs it and as an
// update replays it: a record type, a folder with its records and script, and the relations
// restored at the end, between databases whose ids overlap; a step that fails leaves the open
// database as it was.
#include "actions/ActionCatalogue.h"
#include "base/AnswerRecording.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "exchange/ExchangeState.h"
#include "exchange/FormImport.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportState.h"
#include "exchange/ImportedValues.h"
#include "exchange/RecordImport.h"
#include "exchange/RelationRestore.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLinks.h"
#include "store/RecordValues.h"
#include "support/DatabaseFixture.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinting.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace korva;
using korva::testing::DatabaseFixture;
using korva::testing::linkList;
using korva::testing::selectAll;

namespace {

FolderInfo storedFolder(int32_t id)
{
    FolderInfo folder;
    neLoadRoot(id, folder, true);
    return folder;
}

RecordData storedRecord(int32_t id)
{
    RecordData record;
    EXPECT_TRUE(neLoadQeRec(id, record, true, true)) << id;
    return record;
}

class ImportWhole : public DatabaseFixture {
protected:
    ImportWhole()
        : DatabaseFixture(Start::Program)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        pvLoadActionCommands();
        source = createDatabase(QStringLiteral("source.korva"));
        form = formAt(0).Id;
        title = formAt(0).MainFieldId;
        stock = addFolder(mainFolderId, QStringLiteral("Stock"));
        changeFolder(stock, [this](FolderInfo& f) { ParSet(f.Params, QStringLiteral("root_script"), selectAll(stock)); });
        saw = addListedRecordOfForm(stock, form, { { title, QStringLiteral("Saw") } });
        hammer = addListedRecordOfForm(stock, form,
            { { title, QStringLiteral("Hammer") }, { linkListFieldId(0, form), linkList({ saw }) } });
        ASSERT_TRUE(neCloseDb());

        // The target's own folders and records take the ids the source's have.
        target = createDatabase(QStringLiteral("target.korva"));
        mine = addFolder(mainFolderId, QStringLiteral("Mine"));
        changeFolder(mine, [this](FolderInfo& f) { ParSet(f.Params, QStringLiteral("root_script"), selectAll(mine)); });
        for (const char* name : { "One", "Two", "Three" })
            addListedRecordOfForm(mine, form, { { title, QString::fromLatin1(name) } });
        ASSERT_EQ(mine, stock) << "the fixture wants overlapping ids";
        formsBefore = gDatabase.head.FormCount;
        takeMessages();
    }

    void TearDown() override
    {
        stopAnswerReplay();
        DatabaseFixture::TearDown();
    }

    // The wizard's presses of "Record Type" (added as a new one) and "Records" (the source's
    // folder copied under the main folder), with the answers a user gave, replayed.
    void importFormAndRecords()
    {
        ieImportSessionBegin();
        ASSERT_TRUE(ieFormIdMapBuild(source));
        startAnswerReplay({ { QStringLiteral("tval"), QString(), QStringLiteral("0") } });
        ieImportForm(source, form, true, false, false, false);
        startAnswerReplay({ { QStringLiteral("root"), QString(), QStringLiteral("sele%1").arg(stock) },
            { QStringLiteral("root"), QString(), QStringLiteral("sele%1").arg(mainFolderId) } });
        ieImportRecords(source, QStringLiteral("root"));
        stopAnswerReplay();
    }

    QString source, target;
    int32_t form = 0, title = 0, stock = 0, saw = 0, hammer = 0, mine = 0, formsBefore = 0;
};

TEST_F(ImportWhole, FormsFoldersRecordsAndScriptsArriveNamingWhatTheyBecameHere)
{
    importFormAndRecords();
    EXPECT_EQ(gDatabase.head.FormCount, formsBefore + 1) << "the record type was added as a new one";
    const int32_t copy = txIntMapGet(gExchangeState.importFolderIdMap, stock, false);
    ASSERT_GT(copy, 0);
    ASSERT_NE(copy, mine);
    const int32_t sawHere = txIntMapGet(gImportRecIdMap, saw, false);
    const int32_t hammerHere = txIntMapGet(gImportRecIdMap, hammer, false);
    ASSERT_GT(sawHere, 0);
    ASSERT_GT(hammerHere, 0);

    korvaImportRestoreRelations();

    EXPECT_EQ(ParGet(storedFolder(copy).Params, QStringLiteral("root_script")), selectAll(copy))
        << "the imported folder's script names the folder it became";
    EXPECT_EQ(ParGet(storedFolder(mine).Params, QStringLiteral("root_script")), selectAll(mine))
        << "the target's own folder of the same id is left alone";
    const RecordData hammerCopy = storedRecord(hammerHere);
    int32_t count = 0;
    std::vector<int32_t> linked;
    neReadLinkList(hammerCopy, 0, hammerCopy.FormId, count, linked, RecordData {});
    linked.resize(size_t(std::max(count, 0)));
    EXPECT_EQ(linked, std::vector<int32_t> { sawHere }) << "the link names the copy of the linked record";
    EXPECT_EQ(storedFolder(mine).RecordCount, 3);

    // What was imported is in the file.
    ASSERT_TRUE(reopen(target));
    EXPECT_EQ(gDatabase.head.FormCount, formsBefore + 1);
    EXPECT_EQ(storedFolder(copy).RecordCount, 2);
}

TEST_F(ImportWhole, AStepThatFailsHalfWayLeavesTheOpenDatabaseAsItWas)
{
    const FolderInfo mainBefore = storedFolder(mainFolderId);
    {
        // No file may grow beyond half the open database's size: the source still opens, but
        // the import's journal (the old pages it changes, beside the database) is refused part
        // way. Limited to the database's own size, the import fits in its free pages.
        const korva::testing::FileSizeLimit fullDisk(QFileInfo(target).size() / 2);
        importFormAndRecords();
    }
    EXPECT_EQ(gDatabase.head.FormCount, formsBefore);
    EXPECT_EQ(storedFolder(mainFolderId).SubFolderIds, mainBefore.SubFolderIds);
    EXPECT_EQ(txIntMapGet(gExchangeState.importFolderIdMap, stock, false), -1);
    ASSERT_TRUE(reopen(target));
    EXPECT_EQ(gDatabase.head.FormCount, formsBefore);
    EXPECT_EQ(storedFolder(mainFolderId).SubFolderIds, mainBefore.SubFolderIds);
    EXPECT_EQ(storedFolder(mine).RecordCount, 3);
}

} // namespace
