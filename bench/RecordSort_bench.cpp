// Sorting a million records on three keys (a name, a number descending, a date): the engine
// reading record elements itself, and the in-memory sort loading each record through the store
// and keying its display texts. Both must give the same order ("orders_differ" 0).
#include "base/Log.h"
#include "base/ProgramGlobals.h"
#include "platform/engine/Engine.h"
#include "store/ClearCaches.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordElement.h"
#include "store/RecordSort.h"
#include "BenchMust.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace korva;
using Clock = std::chrono::steady_clock;

constexpr int32_t recordCount = 1000000;
// recordCount must be a multiple of this, because the inner loop always stores a full batch:
// 1,000,000 / 10,000 gives 100 commits.
constexpr int32_t batchSize = 10000;
constexpr int32_t formId = 5;
// The sort text in the benchmark repeats these ids and the form's as literals, so a change here
// has to be made there too.
constexpr int32_t nameField = 10, numberField = 11, dateField = 12;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

int32_t storeBytes(const QByteArray& bytes)
{
    engine::ffCreateElBegin();
    engine::xffOutS(bytes.constData(), int32_t(bytes.size()));
    int32_t id = 0;
    engine::ffCreateElEnd(id);
    return id;
}

// A record element as the store writes it: tag, id, form, folder, count, field ids, end offsets,
// values.
QByteArray recordBytes(int32_t id, const std::vector<std::pair<int32_t, std::string>>& values)
{
    // Numbers go out as raw bytes in the machine's own order, with no padding. For three values
    // the part before the texts is 16 + 2 + 12 + 12 = 42 bytes.
    QByteArray out;
    auto put32 = [&](int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    put32(recordTag);
    put32(id);
    put32(formId);
    put32(mainFolderId);
    const int16_t count = int16_t(values.size());
    out.append(reinterpret_cast<const char*>(&count), 2);
    for (const auto& v : values)
        put32(v.first);
    // Each offset is the running total of the lengths, so a value starts where the one before it
    // ended. Lengths 6, 4 and 10 give 6, 10 and 20.
    int32_t end = 0;
    for (const auto& v : values)
        put32(end += int32_t(v.second.size()));
    for (const auto& v : values)
        out.append(v.second.data(), qsizetype(v.second.size()));
    return out;
}

// A database with a main folder, form 5 and a million records of random names, numbers and dates.
struct Database {
    // The destructor's body closes the engine file first. Only then is this member destroyed,
    // which removes the directory with the file in it.
    QTemporaryDir dir;
    std::vector<int32_t> ids;

    Database()
    {
        gDbClosed = 0;
        neClearCaches();
        QString path = dir.filePath(QStringLiteral("sort.korva"));
        engine::ffCreate(path);
        storeBytes(QByteArray(4, '\0')); // the head
        storeBytes(QByteArray(4, '\0')); // the forms
        FolderInfo folder;
        // A four-byte element is stored first just to obtain an id, and neSaveRoot then saves the
        // folder under it. The records name mainFolderId instead of this id, so the two must
        // agree, and the order of the elements stored before it matters.
        folder.Id = storeBytes(QByteArray(4, '\0'));
        folder.ParentId = -1;
        folder.Name = QStringLiteral("Main");
        // The folder gets only zero entries. The million records are never listed in it, as the
        // sorts take their ids straight from the ids member.
        folder.RecordIds.assign(size_t(folderRecordSpare), 0);
        korva::bench::must(neSaveRoot(folder.Id, folder, true), "neSaveRoot");

        // The form is set up only in the global head in memory. The forms element in the file
        // keeps its four zero bytes.
        gDatabase.head.FormCount = 1;
        FormDef& form = formAt(0);
        form = FormDef{};
        form.Id = formId;
        // The first entry is written as std::pair because the list's element type is deduced from
        // it, and the bare braces after it convert to that type.
        for (const auto& [id, type] : {std::pair{nameField, "0"}, {numberField, "5"}, {dateField, "3"}}) {
            ElementDef element;
            element.Id = id;
            element.Kind = ElText;
            element.Params = QStringLiteral("\7\6ttype\7") + QString::fromLatin1(type) + u'\7';
            form.Elements.push_back(element);
        }
        form.ElementCount = 3;
        form.MainFieldId = nameField;
        // This comes after the elements and their types are filled in, since the cache is rebuilt
        // from the form as it stands.
        ieRebuildFieldCache();

        // The fixed seed gives the same records in every run, so times can be compared between
        // runs.
        std::mt19937 random(11);
        // Three syllables out of eight make 512 names, so about 2,000 records share each name and
        // the second key decides often. The mixed case also makes both sorts agree on how letters
        // compare.
        const char* syllables[] = {"ka", "Lo", "mi", "Ne", "ru", "so", "Ti", "va"};
        ids.reserve(recordCount);
        for (int32_t done = 0; done < recordCount; done += batchSize) {
            engine::Batch batch;
            for (int32_t i = 0; i < batchSize; ++i) {
                std::string name;
                for (int s = 0; s < 3; ++s)
                    name += syllables[random() % 8];
                // The whole part runs from -100000 to 99999, and the fraction has no leading zero:
                // a draw of 7 is written ".7", not ".07".
                const std::string number = std::to_string(int(random() % 200000) - 100000) + "." + std::to_string(random() % 100);
                // Ten characters and the ending zero. Days stop at 28, so each date exists in
                // whatever month is drawn.
                char date[11];
                std::snprintf(date, sizeof date, "%04d-%02d-%02d", 1990 + int(random() % 40), 1 + int(random() % 12),
                    1 + int(random() % 28));
                // The record's bytes contain its own id, which is known only once an element
                // exists. So a small element is created first and then updated with the full
                // record.
                const int32_t id = storeBytes(QByteArray(4, '\0'));
                engine::ffUpdateElBegin();
                const QByteArray bytes = recordBytes(id, {{nameField, name}, {numberField, number}, {dateField, date}});
                engine::xffOutS(bytes.constData(), int32_t(bytes.size()));
                korva::bench::must(engine::ffUpdateElEnd(id), "engine::ffUpdateElEnd");
                ids.push_back(id);
            }
            korva::bench::must(batch.commit(), "batch.commit");
        }
    }
    ~Database()
    {
        // The file is closed first, then the globals the constructor set are put back, so no form
        // or open state remains.
        engine::ffClose();
        neClearCaches();
        gDatabase.head.FormCount = 0;
        gDbClosed = -1;
    }
};

void BM_SortMillionRecordsOnThreeKeys(benchmark::State& state)
{
    Database db;
    // The form id comes first, then the fields in order of weight. The "z" after 11 makes the
    // number descend.
    SortSpec spec = neParseSortSpec(QStringLiteral("5;10;11z;12"));
    const QString engineText = engineSortText(spec);
    const int32_t count = int32_t(db.ids.size());
    for (auto _ : state) {
        std::vector<int32_t> byEngine(size_t(count) + 1);
        auto start = Clock::now();
        // The sort takes the count as a variable of its own, so count stays as it was for the
        // second sort and the comparison.
        int32_t sorted = count;
        engine::ffSortRecs(engineText, db.ids.data(), sorted, byEngine.data());
        const double engineSeconds = seconds(start);

        // The caches are emptied between the two timings, so the in-memory sort starts with
        // nothing loaded and the clearing counts for neither.
        neClearCaches();
        std::vector<int32_t> inMemory;
        start = Clock::now();
        sortRecordsInMemory(db.ids, count, spec, inMemory, false);
        const double memorySeconds = seconds(start);
        resetLog();

        // Positions are compared one by one, so two swapped records count as 2. Records equal on
        // all three keys must also come out in the same order.
        int32_t differ = 0;
        for (int32_t i = 0; i < count; ++i)
            differ += byEngine[size_t(i)] != inMemory[size_t(i)] ? 1 : 0;
        // The reported time is the sum of both sorts, and the two counters give the parts.
        // Building the database, clearing caches and comparing stay outside it.
        state.SetIterationTime(engineSeconds + memorySeconds);
        state.counters["engine_s"] = engineSeconds;
        state.counters["memory_s"] = memorySeconds;
        if (differ != 0 || inMemory.size() < size_t(count)) {
            state.SkipWithError("the engine and the store sort differently");
            break;
        }
    }
}

BENCHMARK(BM_SortMillionRecordsOnThreeKeys)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
