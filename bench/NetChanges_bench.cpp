// A sharing server applying its clients' edits: 20 clients, each beginning and saving one record
// 1,000 times, applied as the server's dispatcher hands them on (begin with a sequence number,
// then the changed record). What is measured is the server's side of an edit: the access check
// and lock, the checks of the changed record, its save as the client's user and what goes to
// the other clients. At the end every record holds its client's last value and no lock is left.
#include "common/ParamString.h"
#include "net/DbChangeApply.h"
#include "net/DbChangeSend.h"
#include "net/NetMode.h"
#include "net/NetState.h"
#include "net/RecordPacking.h"
#include "shell/LanguageTexts.h"
#include "shell/Log.h"
#include "shell/ProgramFolders.h"
#include "shell/ProgramGlobals.h"
#include "store/CurrentUser.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLocks.h"
#include "store/RecordValues.h"
#include "store/UsersGroups.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
    gGroups = {{1, QStringLiteral("Admins"), 3, {}, {}}, {2, QStringLiteral("Staff"), 2, {}, {}}};
    gGroupCount = int32_t(gGroups.size());
    gUsers.clear();
    gUsers.push_back({1, 1, 1, QStringLiteral("Admin"), {}, {}, {}, 1, -1});
    for (int32_t c = 0; c < clientCount; ++c)
        gUsers.push_back({2 + c, 1, 2, QStringLiteral("user%1").arg(c), {}, {}, {}, 1, -1});
    gUserCount = int32_t(gUsers.size());
    neRelinkUserGroups();
    gCurUser = 0;
    gNetMode = 1;
    gNetClients.clear();
    for (int32_t c = 0; c < clientCount; ++c)
        gNetClients.push_back({firstClientId + c, {}, 0, {}, int16_t(1 + c)});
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
        neSaveQeRec(record, -1);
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
            neLoadQeRec(record.Id, stored, true, true);
            if (qeGetData(stored, valueField) != QString::number(changesPerClient))
                state.SkipWithError("a change was lost");
        }
        if (gRecLockCount != 0)
            state.SkipWithError("a lock was left");
        gNetMode = 0;
        gNetClients.clear();
        neCloseDb();
        resetLog();
        state.ResumeTiming();
    }
    state.counters["changes/s"] =
        benchmark::Counter(double(clientCount) * changesPerClient, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ServerAppliesClientEdits)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    setUserDataHome(home.path());
    suInitGlobals();
    txLoadTextFile(korva::gAppPath + QStringLiteral("Texts/main_eng.txt"), false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
