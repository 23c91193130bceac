// 100,000 rows of a SQLite table imported by the exchange window into a folder of a new
// database: reading the rows, building and normalising each record (a text, a number and a
// date field), writing it, and the folder written once at the end.
#include "BenchProgram.h"

#include "exchange/ImForm.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "common/ParamString.h"
#include "shell/LanguageTexts.h"
#include "shell/ProgramFolders.h"
#include "shell/ProgramGlobals.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

constexpr int32_t rowCount = 100000;
constexpr int32_t targetFolderId = 4;
constexpr int32_t benchFormId = 950;

QTemporaryDir& workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// The outside table: a name, a quantity and a date in each row.
QString makeOutsideFile()
{
    const QString file = workFolder().filePath(QStringLiteral("rows.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("CREATE TABLE stock (name TEXT, qty REAL, born TEXT)"));
        db.transaction();
        query.prepare(QStringLiteral("INSERT INTO stock VALUES (?, ?, ?)"));
        for (int32_t i = 0; i < rowCount; ++i) {
            query.bindValue(0, QStringLiteral("Item %1").arg(i));
            query.bindValue(1, i * 0.25);
            query.bindValue(2, QStringLiteral("2024-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            query.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return file;
}

void addBenchForm()
{
    FormDef form;
    form.Id = benchFormId;
    form.Name = QStringLiteral("Stock");
    const std::tuple<int32_t, const char*, const char*> fields[]
        = { { 1, "Name", "1" }, { 2, "Qty", "5" }, { 3, "Born", "3" } };
    for (const auto& [id, name, type] : fields) {
        ElementDef element;
        element.Id = id;
        element.Kind = ElText;
        element.Name = QString::fromUtf8(name);
        ParSet(element.Params, QStringLiteral("ttype"), QString::fromUtf8(type));
        form.Elements.push_back(element);
    }
    form.ElementCount = int16_t(form.Elements.size());
    formAt(gFormCount++) = form;
    ieRebuildFieldCache();
}

void BM_ImportRowsFromSqlite(benchmark::State& state)
{
    const QString outside = makeOutsideFile();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString path = workFolder().filePath(QStringLiteral("import%1.korva").arg(run++));
        neCreateDatabase(path);
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
        addBenchForm();
        ImForm& window = gImForm();
        window.IsImport = -1;
        window.load();
        window.Init(outside, 0);
        window.WhereButt->setTag(QString::number(targetFolderId));
        window.FormsCombo->setListIndex(window.FormsCombo->ListCount() - 1);
        for (int32_t i = 0; i < 3; ++i)
            window.ColumnMap[size_t(i)] = i + 1;
        window.NoMsgCheck->setValue(1);
        state.ResumeTiming();
        window.ImEx();
        state.PauseTiming();
        window.CloseExtDB();
        bench::closeFilledDatabase(state, targetFolderId, rowCount);
        state.ResumeTiming();
    }
    state.counters["records/s"] = benchmark::Counter(double(rowCount), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportRowsFromSqlite)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithProgram(argc, argv); }
