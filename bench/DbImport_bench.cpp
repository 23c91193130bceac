// 100,000 records of a folder of another database of ours imported into a new database: the
// switch to the source, reading the records in one pass, the switch back, and writing them with
// their ids mapped, all in one import step. The folder choices are given as recorded answers.
#include "BenchProgram.h"

#include "base/AnswerRecording.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/RecordImport.h"
#include "platform/engine/Engine.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/NewRecord.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "BenchMust.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

constexpr int32_t recordCount = 100000;
constexpr int32_t folderId = 4;

QTemporaryDir& workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

void put(RecordData& record, int32_t field, const QString& value)
{
    int16_t position = -1;
    qePutData(record, field, value, position);
}

// The source: a new database whose first folder holds the records, each with a title, a
// quantity, a date and a note besides the stamps a new record gets.
QString makeSource()
{
    QString path = workFolder().filePath(QStringLiteral("source.korva"));
    neCreateDatabase(path);
    const int32_t formId = formAt(0).Id;
    const int32_t title = formAt(0).MainFieldId;
    FolderInfo folder;
    neLoadRoot(folderId, folder, true);
    suResizeFolderRecordList(folder, recordCount);
    {
        engine::Batch batch;
        for (int32_t i = 0; i < recordCount; ++i) {
            RecordData record = qeCreateRecord(formId);
            record.FolderId = folderId;
            qeInitNewRecord(record, formId, QString(), gCurUser);
            put(record, title, QStringLiteral("Item %1").arg(i));
            put(record, 9001, QString::number(i * 0.25));
            put(record, 9002, QStringLiteral("2024-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            put(record, 9003, QStringLiteral("A note on item %1 that is a little longer than the rest").arg(i));
            korva::bench::must(neSaveQeRec(record, -1), "neSaveQeRec");
            folder.RecordIds[size_t(folder.RecordCount++)] = record.Id;
        }
        korva::bench::must(neSaveRoot(folderId, folder, true), "neSaveRoot");
        korva::bench::must(batch.commit(), "batch.commit");
    }
    korva::bench::must(neCloseDb(), "neCloseDb");
    return path;
}

void BM_ImportRecordsFromAnotherDatabase(benchmark::State& state)
{
    const QString source = makeSource();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString path = workFolder().filePath(QStringLiteral("target%1.korva").arg(run++));
        neCreateDatabase(path);
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
        txIntMapClear(gImportRecIdMap);
        const QString chosen = QStringLiteral("sele") + QString::number(folderId);
        startAnswerReplay({{QStringLiteral("root"), {}, chosen}, {QStringLiteral("root"), {}, chosen},
            {QStringLiteral("msgbox"), {}, QStringLiteral("1")}});
        state.ResumeTiming();
        ieImportRecords(source, QStringLiteral("recs"));
        state.PauseTiming();
        stopAnswerReplay();
        bench::closeFilledDatabase(state, folderId, recordCount);
        state.ResumeTiming();
    }
    state.counters["records/s"] = benchmark::Counter(double(recordCount), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportRecordsFromAnotherDatabase)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithProgram(argc, argv); }
