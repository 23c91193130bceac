// Saving and loading the head and forms elements of a large database: 256 forms of 60
// elements each, 200 saved queries with their rule sets, 50 users.
#include "base/CurrentUser.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"
#include "store/NewObjects.h"
#include "store/RuleSets.h"
#include "store/UsersGroups.h"
#include "BenchMust.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

// Times saving and loading of a database head and of all forms against one database that is built
// on first use and kept for the whole run. The builder fills the global head, form table and user
// list, then writes head and forms once, so a load benchmark finds stored data even when a filter
// runs it alone. All four benchmarks work on these same globals and the same open file. The two
// that load compare counts after their loop, outside the measured time.
constexpr int32_t formCount = formLimit;
constexpr int16_t elementsPerForm = 60;
constexpr int16_t queryCount = 200;
constexpr int32_t userCount = 50;

struct Database {
    QTemporaryDir dir;
};

Database& database()
{
    // The lambda runs on the first call only; later calls return at once. The object returned just
    // keeps the temporary folder alive until the program exits, as the data itself is in the
    // globals.
    static Database db = [] {
        Database out;
        QString path = out.dir.filePath(QStringLiteral("bench.korva"));
        engine::ffCreate(path);
        for (int i = 0; i < 5; ++i) {
            engine::ffCreateElBegin();
            engine::ffOut4(0);
            int32_t id = 0;
            engine::ffCreateElEnd(id);
        }
        neInitHead(gDbHead);
        for (int32_t n = 0; n < formCount; ++n) {
            neInitNewForm(n);
            FormDef& form = formAt(n);
            // Element 0 stays as neInitNewForm leaves it, yet it counts in ElementCount: 59 are
            // set up here for a count of 60. The type runs from 0 to ElHtml and then starts at 0
            // again, so each form mixes element types.
            for (int16_t c = 1; c < elementsPerForm; ++c) {
                neInitElement(n, c, int16_t(c % (ElHtml + 1)));
                ParSet(form.Elements[size_t(c)].Params, QStringLiteral("tip"), QStringLiteral("Element %1").arg(c));
            }
            form.ElementCount = elementsPerForm;
        }
        gDbHead.FormCount = formCount;
        // Query 0 is likewise left as neInitHead made it and is included in the 200.
        for (int16_t k = 1; k < queryCount; ++k)
            neInitSavedQuery(gDbHead, k, 1);
        gDbHead.SavedQueryCount = queryCount;
        gDatabase.users.assign(size_t(userCount), UserDef{});
        gUserCount = userCount;
        gDatabase.groups.assign(1, GroupDef{1, QStringLiteral("All"), 3, QString(), QString()});
        gDatabase.groupCount = 1;
        for (int32_t u = 0; u < userCount; ++u)
            gDatabase.users[size_t(u)] = UserDef { u + 1, 1, 1, QStringLiteral("User %1").arg(u), QString(),
                QString(), QString(), 0, 0 };
        korva::bench::must(neSaveHead(gDbHead), "neSaveHead");
        korva::bench::must(neSaveAllFR(), "neSaveAllFR");
        return out;
    }();
    return db;
}

void BM_SaveHead(benchmark::State& state)
{
    database();
    for (auto _ : state)
        korva::bench::must(neSaveHead(gDbHead), "neSaveHead");
}
BENCHMARK(BM_SaveHead)->Unit(benchmark::kMillisecond);

void BM_LoadHead(benchmark::State& state)
{
    database();
    for (auto _ : state)
        benchmark::DoNotOptimize(neLoadHead(gDbHead));
    if (gDbHead.FormCount != formCount || gDbHead.SavedQueryCount != queryCount)
        state.SkipWithError("the head reads back otherwise");
}
BENCHMARK(BM_LoadHead)->Unit(benchmark::kMillisecond);

void BM_SaveForms(benchmark::State& state)
{
    database();
    for (auto _ : state)
        korva::bench::must(neSaveAllFR(), "neSaveAllFR");
}
BENCHMARK(BM_SaveForms)->Unit(benchmark::kMillisecond);

void BM_LoadForms(benchmark::State& state)
{
    database();
    bool loaded = true;
    // The load stands left of && so that it runs in each pass. The other way round, one failure
    // would skip all later loads and the loop would time nothing.
    for (auto _ : state)
        loaded = neLoadAllFR(true, true) && loaded;
    if (!loaded || formAt(formCount - 1).ElementCount != elementsPerForm)
        state.SkipWithError("the forms read back otherwise");
}
BENCHMARK(BM_LoadForms)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // QApplication picks its platform while it is constructed, so the variable must be set before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
