// Update batches: queued changes, one entry per record, spread when the outermost batch closes
// or when a flush is forced.
#include "TextFormFixture.h"

#include "forms/FieldChange.h"
#include "forms/FormsState.h"
#include "forms/RecordViews.h"
#include "store/Database.h"

using namespace korva;

namespace {

// Field changes made while a batch is open must merge in gFormsState.updateQueue and reach the
// main window's result list at the right close. Each test starts from one listed record named Saw,
// changes it in gDatabase.curRecord and asks for a spread. The list row was filled at set-up, so a
// text in it other than Saw shows that a spread has run, while the queue and the depth show what
// still waits.
class UpdateBatch : public korva::testing::TextFormFixture {
protected:
    void SetUp() override
    {
        TextFormFixture::SetUp();
        // The base set-up has to run first, as it makes the form; the element's id then keys the
        // record's value.
        name = formAt(formIndex).Elements[0].Id;
        showRecord({{name, QStringLiteral("Saw")}});
    }

    // Changes the field in memory and asks for the change to be spread.
    void change(const char* text, bool reShow)
    {
        int16_t position = -2;
        qePutData(gDatabase.curRecord, name, QString::fromUtf8(text), position);
        frPropagateFieldChange(gDatabase.curRecord, name, reShow);
    }

    int32_t name = 0;
};

TEST_F(UpdateBatch, NestedBatchesQueueOneEntryPerRecordAndSpreadItWhenTheOutermostCloses)
{
    frBeginUpdateBatch();
    frBeginUpdateBatch();
    change("Plane", false);
    change("Chisel", true);
    change("Rasp", false);
    frRefreshRecordViews(gDatabase.curRecord, true);
    frRefreshRecordViews(gDatabase.curRecord, false);
    ASSERT_EQ(gFormsState.updateQueue.size(), 1u);
    // A reference into the queue, so it is good only until the outermost close empties the queue.
    const QueuedChange& entry = gFormsState.updateQueue[0];
    EXPECT_EQ(entry.FieldIds, std::vector<int32_t>{name});
    EXPECT_EQ(entry.ReShow, std::vector<bool>{true}) << "a raised re-show is never lowered";
    EXPECT_TRUE(entry.WholeRecord);
    EXPECT_FALSE(entry.Reload) << "the reload flag of the last request";
    EXPECT_EQ(qeGetData(entry.Record, name), QStringLiteral("Rasp")) << "the newest copy of the record";

    frEndUpdateBatch();
    EXPECT_EQ(listed(name), QStringLiteral("Saw")) << "an inner close spreads nothing";
    frEndUpdateBatch();
    EXPECT_EQ(listed(name), QStringLiteral("Rasp"));
    EXPECT_TRUE(gFormsState.updateQueue.empty());
    EXPECT_EQ(gFormsState.updateBatchDepth, 0);

    frEndUpdateBatch(); // unmatched
    EXPECT_EQ(gFormsState.updateBatchDepth, 0);
    change("File", false);
    EXPECT_EQ(listed(name), QStringLiteral("File")) << "outside a batch a change spreads at once";
}

TEST_F(UpdateBatch, AForcedFlushSpreadsNowAndTheCallersLaterClosesFindNothingToDo)
{
    frBeginUpdateBatch();
    frBeginUpdateBatch();
    change("Plane", false);
    frFlushUpdateBatch();
    EXPECT_EQ(listed(name), QStringLiteral("Plane"));
    EXPECT_EQ(gFormsState.updateBatchDepth, 0);
    // The flush brought the depth from 2 to 0 while two closes are still to come, so this change
    // finds no batch to wait for.
    change("Chisel", false);
    EXPECT_EQ(listed(name), QStringLiteral("Chisel")) << "the rest spreads one by one";
    frEndUpdateBatch();
    frEndUpdateBatch();
    EXPECT_EQ(gFormsState.updateBatchDepth, 0);
    EXPECT_TRUE(gFormsState.updateQueue.empty());
}

TEST_F(UpdateBatch, ALinkListChangeOfARecordWithoutRelationGridsSpreadsNothingAndQueuesNothing)
{
    frBeginUpdateBatch();
    // A link list is named by a negative number made from the form's id: form 7 gives -300007.
    frPropagateFieldChange(gDatabase.curRecord, -200000 - 100000 - formId, true);
    EXPECT_TRUE(gFormsState.updateQueue.empty());
    frEndUpdateBatch();
}

} // namespace
