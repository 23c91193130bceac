// Showing 1,000 records one after another on the main window's form of 60 elements: each record
// made current, its values put into the element controls and the form drawn.
#include "BenchElements.h"
#include "MainWindowBench.h"

#include "base/Log.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "folderview/FolderShow.h"
#include "forms/ElementControls.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/MainForm.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/NewObjects.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "BenchMust.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;
using bench::makeFolder;
using bench::newElement;

// Times the walk through all records of one folder on a single form, from making each current to
// drawing it. The set-up defines the form in the global database head, then writes a main folder,
// a sub-folder and the records to a temporary file in one batch. The form comes first because the
// record loop reads element kinds and ids from it. Values depend only on kind, record number and
// element index, so the text expected in a control can be computed again at the end and compared.
constexpr int32_t recordCount = 1000;
constexpr int16_t elementCount = 60;

// The directory is deleted when this object is destroyed, so it has to live as long as the file is
// in use. The ids are kept in the order stored, which is also the order shown.
struct Database {
    QTemporaryDir dir;
    int32_t folder = 0;
    std::vector<int32_t> records;
};

// Kinds of a typical data-entry form: mostly text fields with their labels, a few flags, combos,
// notes, lists and relational buttons.
int16_t kindOf(int16_t index)
{
    static const int16_t pattern[10] = {ElLabel, ElText, ElText, ElText, ElLabel, ElText, ElFlag, ElCombo,
        ElMultiLine, ElText};
    // Both tests must come before the table, which would give multi-line for 18 and text for 19.
    // Of 60 elements, 18, 38 and 58 become buttons and 19, 39 and 59 lists.
    if (index % 20 == 19)
        return ElList;
    if (index % 20 == 18)
        return ElValueButton;
    return pattern[index % 10];
}

void defineForm()
{
    // Slot 0 is reset before it is initialised, so nothing from an earlier form remains in it.
    gDatabase.head.FormCount = 1;
    formAt(0) = FormDef{};
    neInitNewForm(0);
    FormDef& form = formAt(0);
    form.Id = 1;
    form.SizeMode = 0;
    for (int16_t i = 0; i < elementCount; ++i) {
        neInitElement(0, i, kindOf(i));
        // Indexed without a bounds check: the form must already hold entry i at this point.
        ElementDef& element = form.Elements[size_t(i)];
        element.Name = QStringLiteral("Field %1").arg(i);
        // Three columns, filled row by row: element 7 is in column 1 of row 2, so it gets Left
        // 3800 and Top 1040. The heights stay below the row step of 420, so rows do not overlap.
        element.Left = 200 + (i % 3) * 3600;
        element.Top = 200 + (i / 3) * 420;
        element.Width = 3400;
        element.Height = element.Kind == ElMultiLine || element.Kind == ElList ? 400 : 330;
        if (element.Kind == ElCombo)
            ParSet(element.Params, QStringLiteral("liststr"), QStringLiteral("Red\r\nGreen\r\nBlue"));
    }
    form.ElementCount = elementCount;
    form.Width = 11200;
    // 60 elements in three columns make 20 rows. The last one starts at 8180 and is at most 400
    // high, which fits in 8600; a larger elementCount needs a larger height here.
    form.Height = 200 + 20 * 420;
    ieRebuildFieldCache();
}

// The value a record holds in an element of that kind.
QString valueFor(int16_t kind, int32_t record, int16_t element)
{
    // Labels and buttons hold no value, and neither does a flag in an even record. Record 3 has
    // flag "1", combo "Blue" and list "Item 3". The combo texts must be among the choices set in
    // defineForm().
    switch (kind) {
    case ElText: return QStringLiteral("Value %1.%2").arg(record).arg(element);
    case ElFlag: return record % 2 ? QStringLiteral("1") : QString();
    case ElCombo: return record % 3 ? QStringLiteral("Green") : QStringLiteral("Blue");
    case ElMultiLine: return QStringLiteral("Line one of %1\r\nLine two").arg(record);
    case ElList: return QStringLiteral("Item %1").arg(record % 4);
    default: return {};
    }
}

// The set-up runs once, on the first call; later calls return the same object.
Database& database()
{
    static Database db = [] {
        Database out;
        QString path = out.dir.filePath(QStringLiteral("form.korva"));
        engine::ffCreate(path);
        bench::logInOnlyUser(QStringLiteral("Administrators"), 1, QStringLiteral("Admin"));
        defineForm();
        // Everything saved from here on belongs to this batch, up to the commit at the end.
        engine::Batch batch;
        newElement(); // the head
        newElement(); // the forms
        FolderInfo main = makeFolder(newElement(), -1, QStringLiteral("Main"));
        FolderInfo folder = makeFolder(newElement(), main.Id, QStringLiteral("Records"));
        // The loop appends record ids, so the list has to start empty for the first record to be
        // entry 0.
        folder.RecordIds.clear();
        const FormDef& form = formAt(0);
        for (int32_t n = 0; n < recordCount; ++n) {
            RecordData record;
            record.Id = newElement();
            record.FolderId = folder.Id;
            record.FormId = form.Id;
            for (int16_t i = 0; i < elementCount; ++i) {
                const QString value = valueFor(form.Elements[size_t(i)].Kind, n, i);
                // Starts at -1 for each value, so that no position is carried over from the
                // element before.
                int16_t position = -1;
                if (!value.isEmpty())
                    qePutData(record, form.Elements[size_t(i)].Id, value, position);
            }
            korva::bench::must(neSaveQeRec(record, -1), "neSaveQeRec");
            folder.RecordIds.push_back(record.Id);
            out.records.push_back(record.Id);
        }
        folder.RecordCount = recordCount;
        // The list is longer than the number of records: spare zero entries follow the ids.
        // RecordCount, not the list's size, says how many are real.
        folder.RecordIds.resize(size_t(recordCount + folderRecordSpare), 0);
        korva::bench::must(neSaveRoot(folder.Id, folder, true), "neSaveRoot");
        main.SubFolderIds = {folder.Id};
        main.SubFolderCount = 1;
        korva::bench::must(neSaveRoot(main.Id, main, true), "neSaveRoot");
        korva::bench::must(batch.commit(), "batch.commit");
        gDbClosed = 0;
        out.folder = folder.Id;
        return out;
    }();
    return db;
}

// Each iteration shows every record once; the time per record is the iteration's time / 1,000.
void BM_ShowRecordsOnForm(benchmark::State& state)
{
    Database& db = database();
    MainForm& window = MainForm::load();
    frSetRoot(db.folder, db.records.front(), false);
    // Handles the events left by opening the folder before the timing starts.
    QApplication::processEvents();
    for (auto _ : state) {
        for (int32_t id : db.records) {
            frSetRecord(id, false, false, true);
            // Lets each record's pending paints happen before the next is set; otherwise Qt could
            // merge them and draw fewer records than are counted.
            QApplication::processEvents();
        }
        benchmark::DoNotOptimize(window.MainPic->grab());
    }
    // Element 1 is a text field, so after the last record it must read "Value 999.1". A control of
    // another type gives null and fails the check.
    const auto* text = dynamic_cast<ui::TextBox*>(frGetElementObj(&window, 1));
    if (gDatabase.curRecord.Id != db.records.back() || !text || text->isHidden()
        || text->Text() != valueFor(ElText, recordCount - 1, 1))
        state.SkipWithError("the last record was not shown on its form");
    state.counters["records"] = double(recordCount);
    // Rate and invert together give seconds per record: 3 iterations show 3,000 records, so 6
    // seconds would be reported as 0.002.
    state.counters["per record"] = benchmark::Counter(double(recordCount) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    resetLog();
}

BENCHMARK(BM_ShowRecordsOnForm)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithMainWindow(argc, argv); }
