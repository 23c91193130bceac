// The find window searching a folder of 100,000 records for two words joined by OR, whole
// words, in every field: the folder walk, each record's field texts and the matching, with the
// few rows found added to the results grid.
#include "MainWindowBench.h"
#include "StockDatabase.h"

#include "base/Log.h"
#include "dialogs/DialogLaunchers.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "records/FindForm.h"
#include "store/ClearCaches.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

constexpr int32_t folderSize = 100000;

void BM_FindInBigFolder(benchmark::State& state)
{
    const bench::StockDatabase& db = bench::stockDatabase({folderSize});
    suShowFindDialog(db.big.at(folderSize), QStringLiteral("Item 77777 OR Item 12345"));
    FindForm& find = gFindForm();
    find.WholeCheck->setValue(1);
    for (auto _ : state) {
        state.PauseTiming();
        neClearCaches();
        state.ResumeTiming();
        find.StartButt->click();
    }
    if (find.foundCount() != 2)
        state.SkipWithError(QStringLiteral("%1 records found, 2 expected (%2; %3)")
                                .arg(find.foundCount())
                                .arg(find.FindNLab->Caption(), find.FolderButt->Caption())
                                .toUtf8()
                                .constData());
    state.counters["records"] = double(folderSize);
    state.counters["hits"] = double(find.hitCount());
    find.Hide();
    resetLog();
}

BENCHMARK(BM_FindInBigFolder)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithMainWindow(argc, argv); }
