// Reading ahead for passes over records in a known order, on a client of a sharing server: this
// process serves its open database and reads it back through a client session over the
// loopback address; the server's read filter shows which records the client fetched, and when.
#include "MovesFixture.h"

#include "platform/engine/Network.h"
#include "store/ClearCaches.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordReadPlan.h"
#include "store/RecordWalk.h"
#include "support/Patience.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace korva;
using namespace korva::testing;

namespace {

using Ids = std::vector<int32_t>;

// Ports of this test (21950 to 21979).
constexpr int32_t firstPort = 21950;
constexpr int32_t lastPort = 21979;

class RecordReadPlanOnClient : public MovesFixture {
protected:
    void SetUp() override
    {
        MovesFixture::SetUp();
        folder = addFolder(mainFolderId, QStringLiteral("Passes"));
        records = addListedRecords(folder, recordCount);
        int32_t clientId = 0;
        engine::ffnSetCallBack([&clientId](int32_t handle, int32_t) {
            int32_t code = 0, id = 0;
            QString text;
            if (engine::ffnGetCallBackParams(handle, code, id, text) && code == engine::NetEvent::ClientConnected)
                clientId = id;
        });
        int32_t error = 1;
        int32_t port = firstPort;
        for (; port <= lastPort && error != 0; ++port)
            engine::ffnShare(QStringLiteral("korva_v6"), port, error);
        ASSERT_EQ(error, 0) << "no free port";
        client.emplace();
        client->makeCurrent();
        engine::ffnConnect(QStringLiteral("127.0.0.1"), QStringLiteral("korva_v6"), port - 1, error);
        ASSERT_EQ(error, 0);
        const QDeadlineTimer deadline(eventWaitMs);
        while (clientId == 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_GT(clientId, 0);
        engine::ffnSetAccessLevel(clientId, 1, 0, 0);
        engine::ffnSetReadFilter([this](int32_t, int32_t id, int32_t kind, QByteArray* bytes) {
            if (bytes && kind == recordTag)
                fetched.push_back(id);
            return true;
        });
        // What the records' saves left in the caches is read from the server.
        neClearCaches();
    }
    void TearDown() override
    {
        int32_t error = 0;
        engine::ffnDisConnect(error);
        client.reset();
        engine::ffnDisShare(error);
        engine::ffnSetReadFilter({});
        engine::ffnSetCallBack({});
        MovesFixture::TearDown();
    }

    static bool read(int32_t id)
    {
        RecordData record;
        return neLoadQeRec(id, record, false, false) && record.Id == id;
    }
    Ids fetchedSorted() const
    {
        Ids ids = fetched;
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static Ids sorted(Ids ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    int recordCount = 12;
    int32_t folder = 0;
    Ids records;
    Ids fetched; // the records the server read for the client, in the order it read them
    std::optional<engine::Session> client;
};

TEST_F(RecordReadPlanOnClient, APassFetchesItsRecordsInOneBatchLeavingOutTheCachedOnes)
{
    ASSERT_TRUE(read(records[4]));
    ASSERT_EQ(fetched, Ids{records[4]});
    fetched.clear();
    Ids order(records.rbegin(), records.rend());
    {
        const RecordReadPlan plan(order);
        ASSERT_TRUE(read(order[0]));
        Ids expected = records;
        expected.erase(expected.begin() + 4);
        EXPECT_EQ(fetchedSorted(), expected) << "the whole pass at its first read, without the cached record";
        for (const int32_t id : order)
            EXPECT_TRUE(read(id));
        EXPECT_EQ(fetchedSorted(), expected) << "no record fetched twice";
    }
    // After the pass, a record is read alone again.
    neClearCaches();
    fetched.clear();
    ASSERT_TRUE(read(records[0]));
    EXPECT_EQ(fetched, Ids{records[0]});
}

// A pass longer than a batch gets the batch after the one it reads asked for ahead, and still
// gets each record once.
class LongPassOnClient : public RecordReadPlanOnClient {
protected:
    LongPassOnClient() { recordCount = engine::readAheadBatch + 12; }
};

TEST_F(LongPassOnClient, APassLongerThanABatchGetsTheNextOneAheadAndEachRecordOnce)
{
    const RecordReadPlan plan(records);
    ASSERT_TRUE(read(records[0]));
    const QDeadlineTimer deadline(eventWaitMs);
    while (fetched.size() < records.size() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(fetched.size(), records.size()) << "the second batch asked for at the first read";
    for (const int32_t id : records)
        ASSERT_TRUE(read(id));
    EXPECT_EQ(fetchedSorted(), records) << "no record fetched twice";
}

// A pass that reads many records from the caches before it comes to one they do not hold still
// reads ahead from there, and a record outside the plan is read alone.
TEST_F(RecordReadPlanOnClient, RecordsReadFromTheCachesOrOutsideThePlanKeepTheRestAhead)
{
    for (size_t i = 0; i < 8; ++i)
        ASSERT_TRUE(read(records[i]));
    fetched.clear();
    const Ids planned(records.begin(), records.begin() + 10);
    const RecordReadPlan plan(planned);
    for (size_t i = 0; i < 8; ++i)
        ASSERT_TRUE(read(planned[i]));
    EXPECT_TRUE(fetched.empty());
    ASSERT_TRUE(read(records[11]));
    EXPECT_EQ(fetched, Ids{records[11]});
    fetched.clear();
    ASSERT_TRUE(neRecordVisible(planned[8]));
    EXPECT_EQ(fetchedSorted(), sorted({planned[8], planned[9]}));
    ASSERT_TRUE(read(planned[8]));
    ASSERT_TRUE(read(planned[9]));
    EXPECT_EQ(fetchedSorted(), sorted({planned[8], planned[9]}));
}

// The folder walk, a report, an export and a script's loop all go through the plan: the walk
// stands for them here.
TEST_F(RecordReadPlanOnClient, TheFolderWalkReadsAFolderAheadAndEndsItsPlanWithTheWalk)
{
    FolderWalker walker;
    RecordData record;
    glWalkNextRecord(record, walker, folder, false);
    glWalkNextRecord(record, walker, 0, false);
    ASSERT_EQ(record.Id, records.back());
    EXPECT_EQ(fetchedSorted(), records);
    size_t walked = 1;
    for (glWalkNextRecord(record, walker, 0, false); record.Id != -1; glWalkNextRecord(record, walker, 0, false))
        ++walked;
    EXPECT_EQ(walked, records.size());
    EXPECT_EQ(fetched.size(), records.size());
    neClearCaches();
    fetched.clear();
    ASSERT_TRUE(read(records[2]));
    EXPECT_EQ(fetched, Ids{records[2]}) << "the walk's plan ended with it";
}

} // namespace
