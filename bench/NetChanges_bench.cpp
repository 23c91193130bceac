// Edits of 20 clients sharing one database, each beginning and saving its own record 1,000
// times. The first benchmark applies them in this process as the server's dispatcher hands them
// on (begin with a sequence number, then the changed record): the server's side of an edit,
// that is the access check and lock, the checks of the changed record, its save as the client's
// user and what goes to the other clients. The second runs the server and the clients as
// processes of their own over the network (built with the sharing peer of the tests). At the end
// every record holds its client's last value and no lock is left.
#include "BenchProgram.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "net/DbChangeApply.h"
#include "net/DbChangeSend.h"
#include "net/NetState.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/HeadStream.h"
#include "store/NetMode.h"
#include "store/PasswordVerifier.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLocks.h"
#include "store/RecordPacking.h"
#include "store/RecordValues.h"
#include "store/UsersGroups.h"
#include "BenchMust.h"
#include "PeerLine.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace korva;

constexpr int32_t clientCount = 20;
constexpr int32_t changesPerClient = 1000;
constexpr int32_t firstFolderId = 4;
constexpr int32_t valueField = 5;
constexpr int32_t firstClientId = 100;

QTemporaryDir& workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

QString joined(std::initializer_list<QString> fields) { return QStringList(fields).join(QChar(8)); }

// The administrator serves; one user of a changing group per client, each logged in.
void serveToClients()
{
    gDatabase.groups = {{1, QStringLiteral("Admins"), 3, {}, {}}, {2, QStringLiteral("Staff"), 2, {}, {}}};
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    gDatabase.users.clear();
    gDatabase.users.push_back({1, 1, 1, QStringLiteral("Admin"), {}, {}, {}, 1, -1});
    for (int32_t c = 0; c < clientCount; ++c)
        gDatabase.users.push_back({2 + c, 1, 2, QStringLiteral("user%1").arg(c), {}, {}, {}, 1, -1});
    gUserCount = int32_t(gDatabase.users.size());
    neRelinkUserGroups();
    gCurUser = 0;
    gNetMode = 1;
    gNetState.netClients.clear();
    for (int32_t c = 0; c < clientCount; ++c)
        gNetState.netClients.push_back({firstClientId + c, {}, 0, {}, int16_t(1 + c)});
}

// One record per client in the first folder.
std::vector<RecordData> clientRecords()
{
    std::vector<RecordData> records;
    for (int32_t c = 0; c < clientCount; ++c) {
        RecordData record;
        int32_t id = 0;
        neCreateElement(id, recordTag);
        record.Id = id;
        record.FolderId = firstFolderId;
        record.FormId = 1;
        int16_t position = -1;
        qePutData(record, valueField, QStringLiteral("0"), position);
        korva::bench::must(neSaveQeRec(record, -1), "neSaveQeRec");
        records.push_back(record);
    }
    return records;
}

void BM_ServerAppliesClientEdits(benchmark::State& state)
{
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString path = workFolder().filePath(QStringLiteral("shared%1.korva").arg(run++));
        neCreateDatabase(path);
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
        serveToClients();
        std::vector<RecordData> records = clientRecords();
        state.ResumeTiming();
        // The clients take turns, as their messages interleave at the server.
        for (int32_t n = 1; n <= changesPerClient; ++n) {
            for (int32_t c = 0; c < clientCount; ++c) {
                RecordData& record = records[size_t(c)];
                const int32_t client = firstClientId + c;
                netApplyDbChange(client, joined({QStringLiteral("rec_change_begin"),
                                             QString::number(record.Id) + QStringLiteral(" -") + QString::number(n)}));
                int16_t position = -2;
                qePutData(record, valueField, QString::number(n), position);
                netApplyDbChange(client, joined({QStringLiteral("rec_changed"), QString::number(record.Id),
                                             QStringLiteral("False"), netPackRecordText(record)}));
            }
        }
        state.PauseTiming();
        for (const RecordData& record : records) {
            RecordData stored;
            korva::bench::must(neLoadQeRec(record.Id, stored, true, true), "neLoadQeRec");
            if (qeGetData(stored, valueField) != QString::number(changesPerClient))
                state.SkipWithError("a change was lost");
        }
        if (gDatabase.recLockCount != 0)
            state.SkipWithError("a lock was left");
        gNetMode = 0;
        gNetState.netClients.clear();
        korva::bench::must(neCloseDb(), "neCloseDb");
        resetLog();
        state.ResumeTiming();
    }
    state.counters["changes/s"] =
        benchmark::Counter(double(clientCount) * changesPerClient, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ServerAppliesClientEdits)->Iterations(3)->Unit(benchmark::kMillisecond);


#ifdef KORVA_SHARE_PEER
// The same over the network: a server and 20 clients, each a copy of the program in its own
// process (the sharing peer of the tests), each client making 1,000 whole edits of its own
// record (begin and wait for the server's consent, change, save) at the same time as the others.
// Measured is the wall time from the first edit to the last answer; afterwards the server holds
// every client's last value and no lock.
using Peer = testing::PeerLine;

constexpr int32_t benchPort = 21490;

// A database whose administrator serves it and whose users 1..clientCount each have a record.
QString peersDatabase(std::vector<int32_t>& recordIds)
{
    QString path = workFolder().filePath(QStringLiteral("peers.korva"));
    QFile::remove(path);
    neCreateDatabase(path);
    gDatabase.groups
        = { { 1, QStringLiteral("Admins"), 3, {}, {} }, { 2, QStringLiteral("Staff"), 2, {}, {} } };
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    gDatabase.users.clear();
    gDatabase.users.push_back(
        { 1, 1, 1, QStringLiteral("Admin"), makePasswordVerifier(QStringLiteral("admin")), {}, {}, 0, -1 });
    for (int32_t c = 0; c < clientCount; ++c)
        gDatabase.users.push_back({ 2 + c, 1, 2, QStringLiteral("user%1").arg(c),
            makePasswordVerifier(QStringLiteral("pw")), {}, {}, 0, -1 });
    gUserCount = int32_t(gDatabase.users.size());
    neRelinkUserGroups();
    gCurUser = 0;
    recordIds.clear();
    for (const RecordData& record : clientRecords())
        recordIds.push_back(record.Id);
    korva::bench::must(neSaveHead(gDbHead), "neSaveHead");
    korva::bench::must(neCloseDb(), "neCloseDb");
    return path;
}

void BM_ClientsEditOverTheNetwork(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<int32_t> records;
        const QString path = peersDatabase(records);
        Peer server(QStringLiteral(KORVA_SHARE_PEER));
        if (server.ask(QStringLiteral("open ") + path + QStringLiteral(" Admin admin")) != u"ok"
            || server.ask(QStringLiteral("share %1").arg(benchPort)) != u"ok") {
            state.SkipWithError("the server did not start");
            break;
        }
        std::vector<std::unique_ptr<Peer>> clients;
        for (int32_t c = 0; c < clientCount; ++c) {
            clients.push_back(std::make_unique<Peer>(QStringLiteral(KORVA_SHARE_PEER)));
            if (!clients.back()->ask(QStringLiteral("connect 127.0.0.1 %1 user%2 pw").arg(benchPort).arg(c)).startsWith(u"ok")) {
                state.SkipWithError("a client did not connect");
                return;
            }
        }
        state.ResumeTiming();
        for (int32_t c = 0; c < clientCount; ++c)
            clients[size_t(c)]->send(QStringLiteral("flood %1 %2 %3").arg(records[size_t(c)]).arg(valueField).arg(changesPerClient));
        bool allStored = true;
        for (auto& client : clients)
            allStored = client->answer().startsWith(QStringLiteral("ok %1 ").arg(changesPerClient)) && allStored;
        // The last save of each client is on its way without an answer: the edits are all
        // applied once the server holds every client's last value.
        bool lost = false;
        for (int32_t c = 0; c < clientCount; ++c) {
            const QString expected = QStringLiteral("ok %1").arg(changesPerClient);
            const QString get = QStringLiteral("get %1 %2").arg(records[size_t(c)]).arg(valueField);
            QElapsedTimer clock;
            clock.start();
            QString got;
            while ((got = server.ask(get)) != expected && clock.elapsed() < 10000)
                QThread::msleep(1);
            lost = lost || got != expected;
        }
        state.PauseTiming();
        if (!allStored)
            state.SkipWithError("an edit was refused");
        if (lost)
            state.SkipWithError("a change was lost");
        for (int32_t c = 0; c < clientCount; ++c)
            if (server.ask(QStringLiteral("holder %1").arg(records[size_t(c)])) != u"ok -1")
                state.SkipWithError("a lock was left");
        clients.clear();
        server.ask(QStringLiteral("quit"));
        state.ResumeTiming();
    }
    state.counters["changes/s"] =
        benchmark::Counter(double(clientCount) * changesPerClient, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ClientsEditOverTheNetwork)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithProgram(argc, argv); }
