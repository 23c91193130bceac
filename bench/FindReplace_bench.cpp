// The find window replacing a word in all 1,000 records it found, as the user does it (the
// replace menu, the confirmation, the progress, the refresh of the views, the closing count):
// in a folder of 1,000 records, and in one of 50,000 shown in the main window, whose list shows
// each record changed. Beside plain SQLite reading 1,000 rows of a
// file in the same folder by their ids and writing each back changed, in one transaction. Both
// sides take wall time, so that the file's syncs count; "ratio" is the replacement's fastest run
// over SQLite's fastest, so that a run slowed by a busy machine does not decide it.
#include "MainWindowBench.h"
#include "StockDatabase.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "dialogs/DialogLaunchers.h"
#include "folderview/FolderShow.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "records/FindForm.h"
#include "store/ClearCaches.h"
#include "store/UserRights.h"
#include "PlainSqlite.h"

#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>

namespace {

using namespace korva;
namespace driver = ui::testing;

constexpr int32_t folderSize = 1000;
constexpr int32_t shownFolderSize = 50000;

// Plain SQLite with the settings the engine uses for its files.
struct Plain {
    sqlite3* db = nullptr;
    explicit Plain(const QString& path)
    {
        QFile::remove(path);
        db = bench::openPlainSqlite(path,
            "CREATE TABLE r(id INTEGER PRIMARY KEY, item TEXT);"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999)"
            " INSERT INTO r SELECT i + 1, 'Item ' || i FROM n;");
    }
    ~Plain() { sqlite3_close_v2(db); }

    void replaceEach(const char* from, const char* to)
    {
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* write = nullptr;
        sqlite3_prepare_v2(db, "SELECT item FROM r WHERE id = ?1", -1, &read, nullptr);
        sqlite3_prepare_v2(db, "UPDATE r SET item = replace(?2, ?3, ?4) WHERE id = ?1", -1, &write, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int32_t id = 1; id <= folderSize; ++id) {
            sqlite3_bind_int(read, 1, id);
            if (sqlite3_step(read) == SQLITE_ROW) {
                sqlite3_bind_int(write, 1, id);
                sqlite3_bind_text(write, 2, reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), -1,
                    SQLITE_TRANSIENT);
                sqlite3_bind_text(write, 3, from, -1, SQLITE_STATIC);
                sqlite3_bind_text(write, 4, to, -1, SQLITE_STATIC);
                sqlite3_step(write);
                sqlite3_reset(write);
            }
            sqlite3_reset(read);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(read);
        sqlite3_finalize(write);
    }
};

// Finds the word in the folder and replaces it in all records found; the seconds of the
// replacement alone (the menu choice to the closing count).
double searchAndReplace(FindForm& find, int32_t folderId, const QString& from, const QString& to)
{
    suShowFindDialog(folderId, from);
    // The search stops at its 1,000th row with a message.
    driver::answerNextModal([](QWidget* box) { driver::clickButton(box, QStringLiteral("OK")); });
    find.StartButt->click();
    find.ReplaceCheck->setValue(1);
    find.ReplaceText->setText(to);
    neClearCaches();
    driver::answerNextModal([](QWidget* box) { driver::clickButton(box, QStringLiteral("Yes")); });
    driver::answerNextModal([](QWidget* box) { driver::clickButton(box, QStringLiteral("OK")); });
    driver::answerNextPopup(txGetText(452, 2));
    QElapsedTimer timer;
    timer.start();
    driver::click(find.ReplaceButt);
    const double seconds = double(timer.nsecsElapsed()) * 1e-9;
    driver::dropAnswers();
    return seconds;
}

// The search stops at 1,000 records found: in the folder of 50,000, at its last 1,000.
void replaceInAThousandRecords(benchmark::State& state, int32_t searchedFolderSize)
{
    // The menu item is chosen by its caption.
    gProgram.appPath = findProgramFolder();
    txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false);
    const bench::StockDatabase& db = bench::stockDatabase({folderSize, shownFolderSize});
    // The main window shows the large folder searched, as when the user opens the find window
    // on it.
    if (searchedFolderSize == shownFolderSize)
        frSetRoot(db.big.at(searchedFolderSize), 0, false);
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    // Rights to change records and to replace.
    gUserRights.fill(1);
    FindForm& find = gFindForm();
    Plain plain(db.dir.filePath(QStringLiteral("plain.db")));
    double bestReplace = 1e300;
    double bestPlain = 1e300;
    bool forth = true;
    for (auto _ : state) {
        const QString from = forth ? QStringLiteral("Item") : QStringLiteral("Thing");
        const QString to = forth ? QStringLiteral("Thing") : QStringLiteral("Item");
        const double replace = searchAndReplace(find, db.big.at(searchedFolderSize), from, to);
        if (find.changedCount() != folderSize)
            state.SkipWithError(QStringLiteral("%1 of %2 records found changed, %3 expected")
                                    .arg(find.changedCount())
                                    .arg(find.foundCount())
                                    .arg(folderSize)
                                    .toUtf8()
                                    .constData());
        QElapsedTimer timer;
        timer.start();
        plain.replaceEach(forth ? "Item" : "Thing", forth ? "Thing" : "Item");
        bestPlain = std::min(bestPlain, double(timer.nsecsElapsed()) * 1e-9);
        bestReplace = std::min(bestReplace, replace);
        state.SetIterationTime(replace);
        forth = !forth;
    }
    if (const QStringList problems = driver::takeProblems(); !problems.isEmpty())
        state.SkipWithError(QStringLiteral("a window showed that nobody answered: %1").arg(problems.join(QStringLiteral("; "))).toUtf8().constData());
    state.counters["records"] = double(folderSize);
    state.counters["sqlite_s"] = bestPlain;
    state.counters["ratio"] = bestReplace / bestPlain;
    find.Hide();
    resetLog();
}

void BM_ReplaceInAThousandRecords(benchmark::State& state) { replaceInAThousandRecords(state, folderSize); }
void BM_ReplaceInAThousandOfFiftyThousandShown(benchmark::State& state)
{
    replaceInAThousandRecords(state, shownFolderSize);
}

BENCHMARK(BM_ReplaceInAThousandRecords)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceInAThousandOfFiftyThousandShown)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithMainWindow(argc, argv); }
