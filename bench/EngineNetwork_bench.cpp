// Remote reads through the engine's network layer beside the same reads of the file itself, in
// one run: a client session reading 100,000 records of a server session in the same process over
// the loopback address record by record (read ahead as a folder walk plans it, and without a
// plan, one request per record) and as one query. Times are wall-clock: the round trips are what
// is measured; "ratio" is the remote time over the local one.
#include "common/CompiledRules.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Network.h"
#include "BenchMust.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace korva;
using namespace korva::engine;

constexpr int32_t recordCount = 100000;
constexpr int32_t port = 21190;

QByteArray recordBytes(int32_t id, const QByteArray& name)
{
    QByteArray out;
    auto put32 = [&](int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    put32(0x30000003);
    put32(id);
    put32(5);
    put32(4);
    const int16_t count = 1;
    out.append(reinterpret_cast<const char*>(&count), 2);
    put32(10);
    put32(int32_t(name.size()));
    out.append(name);
    return out;
}

// A served file of records and a client connected to it at level 1.
struct Link {
    QTemporaryDir dir;
    Session server, client;
    std::vector<int32_t> ids;
    int32_t clientId = 0;

    Link()
    {
        server.makeCurrent();
        QString path = dir.filePath(QStringLiteral("served.korva"));
        ffCreate(path);
        {
            Batch batch;
            for (int32_t i = 0; i < recordCount; ++i) {
                ffCreateElBegin();
                const QByteArray bytes = recordBytes(0, "record number " + QByteArray::number(i));
                xffOutS(bytes.constData(), int32_t(bytes.size()));
                int32_t id = 0;
                ffCreateElEnd(id);
                ids.push_back(id);
            }
            korva::bench::must(batch.commit(), "batch.commit");
        }
        ffnSetCallBack([this](int32_t handle, int32_t) {
            int32_t code = 0, id = 0;
            QString text;
            (void)ffnGetCallBackParams(handle, code, id, text); // every event the callback is told of has its parameters
            if (code == NetEvent::ClientConnected)
                clientId = id;
        });
        int32_t error = 0;
        ffnShare(QStringLiteral("korva_v6"), port, error);
        client.makeCurrent();
        ffnConnect(QStringLiteral("127.0.0.1"), QStringLiteral("korva_v6"), port, error);
        const QDeadlineTimer deadline(5000);
        while (clientId == 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ffnSetAccessLevel(clientId, 1, 0, 0);
    }
    ~Link()
    {
        int32_t error = 0;
        ffnDisConnect(error);
        ffnDisShare(error);
        ffnSetCallBack({});
        server.makeCurrent();
        ffClose();
    }
};

// Seconds to read every record one by one in the current session; false when one was not read.
bool readOneByOne(const std::vector<int32_t>& ids, double& seconds)
{
    QElapsedTimer timer;
    timer.start();
    int64_t readable = 0;
    for (const int32_t id : ids) {
        int32_t result = 0;
        ffReadRecBegin(id, result, 0, 0);
        int32_t kind = 0;
        ffIn4(kind);
        korva::bench::must(ffReadElEnd() == korva::engine::StreamError::None, "ffReadElEnd");
        readable += result == RecordRead::Readable ? 1 : 0;
    }
    seconds = double(timer.nsecsElapsed()) / 1e9;
    return readable == int64_t(ids.size());
}

void BM_RecordReadsOneByOneRemoteAndLocal(benchmark::State& state)
{
    Link link;
    if (link.clientId == 0) {
        state.SkipWithError("the client did not connect");
        return;
    }
    bool allRead = true;
    double local = 0, planned = 0, unplanned = 0;
    for (auto _ : state) {
        link.server.makeCurrent();
        allRead = readOneByOne(link.ids, local) && allRead;
        link.client.makeCurrent();
        ffReadAhead(link.ids.data(), int32_t(link.ids.size()));
        allRead = readOneByOne(link.ids, planned) && allRead;
        ffReadAhead(nullptr, 0);
        allRead = readOneByOne(link.ids, unplanned) && allRead;
        state.SetIterationTime(planned);
    }
    if (!allRead)
        state.SkipWithError("not every record was read");
    state.counters["local_s"] = local;
    state.counters["ratio"] = planned / local;
    state.counters["unplanned_ratio"] = unplanned / local;
}

void BM_QueryOfEveryRecordRemoteAndLocal(benchmark::State& state)
{
    Link link;
    CompiledRuleSet everything;
    everything.Groups.resize(1);
    RecordQuery query;
    query.candidates = link.ids;
    query.formId = 5;
    query.rules = &everything;
    std::vector<int32_t> localHits, remoteHits;
    double local = 0, remote = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        link.server.makeCurrent();
        timer.start();
        korva::bench::must(ffQuery(query, localHits), "ffQuery");
        local = double(timer.nsecsElapsed()) / 1e9;
        link.client.makeCurrent();
        timer.start();
        korva::bench::must(ffQuery(query, remoteHits), "ffQuery");
        remote = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(remote);
    }
    if (localHits.size() != size_t(recordCount) || remoteHits != localHits)
        state.SkipWithError("the query missed records");
    state.counters["local_s"] = local;
    state.counters["ratio"] = remote / local;
}

} // namespace

BENCHMARK(BM_RecordReadsOneByOneRemoteAndLocal)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_QueryOfEveryRecordRemoteAndLocal)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
