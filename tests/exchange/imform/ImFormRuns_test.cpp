// Import and export runs of the exchange window against real SQLite and CSV files: what every
// kind of field receives, clearing the target first, the main folder's refusal, the rows an
// export writes, and a run with nothing paired.
#include "ImFormFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/OutsideFileDb.h"
#include "actions/ZipArchive.h"
#include "actions/StoredScript.h"
#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/DatabaseToolLaunchers.h"
#include "platform/engine/WriteRefusal.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/HeadLists.h"
#include "store/RecordCache.h"
#include "store/RecordValues.h"
#include "store/ValueType.h"
#include "support/DialogAnswers.h"
#include "support/FileSizeLimit.h"
#include "support/StoredFolders.h"

#include <QFile>
#include <QScopeGuard>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>

namespace korva {
namespace {

using namespace imform_testing;
namespace driver = ui::testing;

const QString outsideItems = QStringLiteral(
    "CREATE TABLE items (name TEXT, born TEXT, at_time, qty, ok, notes TEXT, extra TEXT)");

class ImportRun : public ImFormFixture {
protected:
    void SetUp() override
    {
        ImFormFixture::SetUp();
        runSql(outside,
            { outsideItems,
                QStringLiteral("INSERT INTO items VALUES ('Bolt', '2021-03-04', 25.5, '12', 'yes', '%1', 'x')")
                    .arg(QString(40000, QLatin1Char('n'))),
                QStringLiteral("INSERT INTO items VALUES ('Nut', 44000, '12:30:00', 'abc', 'FALSE', NULL, 'y')"),
                QStringLiteral("INSERT INTO items VALUES (NULL, NULL, 7, 3.25, 0, '', 'z')") });
    }

    // The window on the outside table, every column but the last paired in order, into the folder.
    ImForm& importWindow(int32_t target)
    {
        ImForm& window = openWindow(true, outside);
        window.WhereButt->setTag(QString::number(target));
        pair(window, itemsForm, { nameField, bornField, atField, qtyField, okField, notesField, 0 });
        window.NoMsgCheck->setValue(1);
        return window;
    }

    // The window on a text file (name) of rows "Item i,i" from i = 0, its two columns paired
    // with the name and the quantity, into the folder.
    ImForm& numberedRowsWindow(const QString& name, int rows)
    {
        const QString csv = tempPath(name);
        QFile file(csv);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("name,qty\n");
        for (int i = 0; i < rows; ++i)
            file.write(QStringLiteral("Item %1,%1\n").arg(i).toUtf8());
        file.close();
        ImForm& window = openWindow(true, csv);
        window.WhereButt->setTag(QString::number(folderId));
        pair(window, itemsForm, { nameField, qtyField });
        window.NoMsgCheck->setValue(1);
        return window;
    }
};

TEST_F(ImportRun, EveryFieldKindReceivesItsStoredForm)
{
    ImForm& window = importWindow(folderId);
    window.ImEx();

    EXPECT_EQ(window.ImportedN, 3);
    const auto records = folderRecords(folderId);
    ASSERT_EQ(records.size(), 3u);
    const std::map<int32_t, QString> expected[] = {
        {},
        // A day number is a date; a flag of FALSE stays off; no number gives 0; Null is left out.
        { { nameField, QStringLiteral("Nut") }, { bornField, QStringLiteral("2020-06-18") },
            { atField, QStringLiteral("12:30:00") }, { qtyField, QStringLiteral("0") } },
        { { atField, QStringLiteral("07:00:00") }, { qtyField, QStringLiteral("3.25") } },
    };
    // The long value is compared by its length and content apart, so a failure prints short.
    std::map<int32_t, QString> first = records[0];
    EXPECT_EQ(first[notesField].size(), 32000);
    EXPECT_EQ(first[notesField].count(QLatin1Char('n')), 32000);
    first.erase(notesField);
    EXPECT_EQ(first, (std::map<int32_t, QString>{ { nameField, QStringLiteral("Bolt") }, { bornField, QStringLiteral("2021-03-04") },
                         { atField, QStringLiteral("01:30:00") }, { qtyField, QStringLiteral("12") }, { okField, QStringLiteral("1") } }));
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i], expected[i]);
    }
    EXPECT_TRUE(takeMessages().isEmpty());
}

// Each record starts as a new record of its type does: a column's value takes the place of the
// field's default (a Null leaves the default), and every record takes the next counter number.
TEST_F(ImportRun, ImportedValuesReplaceDefaultsAndCountersRunOn)
{
    constexpr int32_t counterField = 8;
    FormDef& items = formAt(frFormIndex(itemsForm));
    items.Elements.push_back(testing::field(counterField, "No", ElValueButton, "doing", "5"));
    ParSet(items.Elements.back().Params, QStringLiteral("rec_uid"), QStringLiteral("10"));
    items.ElementCount = int16_t(items.Elements.size());
    items.DefaultCount = 1;
    items.DefaultFieldIds = { nameField };
    items.DefaultTexts = { QStringLiteral("unnamed") };
    ieRebuildFieldCache();

    ImForm& window = importWindow(folderId);
    window.ImEx();

    const FolderInfo folder = testing::storedFolder(folderId);
    ASSERT_EQ(folder.RecordCount, 3);
    const QString names[] = { QStringLiteral("Bolt"), QStringLiteral("Nut"), QStringLiteral("unnamed") };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        RecordData record;
        ASSERT_TRUE(neLoadQeRec(folder.RecordIds[i], record, true, true));
        EXPECT_EQ(qeGetData(record, nameField), names[i]);
        EXPECT_EQ(qeGetData(record, counterField), QString::number(11 + int(i)));
        EXPECT_EQ(std::count(record.FieldIds.begin(), record.FieldIds.begin() + record.Count, nameField), 1);
    }
    EXPECT_EQ(ParGet(formAt(frFormIndex(itemsForm)).Elements.back().Params, QStringLiteral("rec_uid")),
        QStringLiteral("13"));
}

TEST_F(ImportRun, ClearingEmptiesTheFolderFirst)
{
    for (const bool clear : { false, true }) {
        SCOPED_TRACE(clear);
        const int32_t target = addFolder(mainFolderId, clear ? QStringLiteral("Cleared") : QStringLiteral("Kept"));
        addListedRecordOfForm(target, itemsForm, { { nameField, QStringLiteral("old") } });
        ImForm& window = importWindow(target);
        window.ClearCheck->setValue(clear ? 1 : 0);
        window.ImEx();
        const auto records = folderRecords(target);
        ASSERT_EQ(records.size(), clear ? 3u : 4u);
        EXPECT_EQ(records.front().at(nameField), clear ? QStringLiteral("Bolt") : QStringLiteral("old"));
        window.ClearCheck->setValue(0);
    }
}

TEST_F(ImportRun, TheMainFolderSendsTheRowsIntoANewSubFolder)
{
    ImForm& window = importWindow(mainFolderId);
    window.ImEx();

    EXPECT_TRUE(takeMessages().contains(txGetText(557, 0)));
    const FolderInfo main = testing::storedFolder(mainFolderId);
    const int32_t subFolder = testing::subFolderNamed(mainFolderId, QStringLiteral("items-1"));
    ASSERT_NE(subFolder, 0);
    EXPECT_EQ(folderRecords(subFolder).size(), 3u);
    EXPECT_EQ(main.RecordCount, 0);
    EXPECT_EQ(window.ImportedN, 3);
}

TEST_F(ImportRun, NothingRunsWithoutAPairedColumn)
{
    ImForm& window = openWindow(true, outside);
    window.WhereButt->setTag(QString::number(folderId));
    window.ImEx();
    EXPECT_EQ(takeMessages(), QStringList{ txGetText(337, 1) });
    EXPECT_TRUE(folderRecords(folderId).empty());
}

TEST_F(ImportRun, RunsAddUpUntilTheNextInit)
{
    ImForm& window = importWindow(folderId);
    window.ImEx();
    window.ImEx();
    EXPECT_EQ(window.ImportedN, 6);
    openWindow(true, outside);
    EXPECT_EQ(window.ImportedN, 0);
}

// A text file is imported in batches of rows, its records written but not kept in the record
// cache. One that cannot be read to its end (a quote never closed, far past the first batch)
// leaves the folder as it was and says which row.
TEST_F(ImportRun, ATextFileIsImportedWholeOrNotAtAll)
{
    for (const bool broken : { false, true }) {
        SCOPED_TRACE(broken);
        const QString csv = tempPath(broken ? QStringLiteral("broken.csv") : QStringLiteral("many.csv"));
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("name,qty\n");
        for (int i = 0; i < 2500; ++i)
            file.write(QStringLiteral("Item %1,%1\n").arg(i).toUtf8());
        if (broken)
            file.write("Last,\"7\n");
        file.close();
        const int32_t target = addFolder(mainFolderId, broken ? QStringLiteral("Broken") : QStringLiteral("Many"));
        ImForm& window = openWindow(true, csv);
        window.WhereButt->setTag(QString::number(target));
        pair(window, itemsForm, { nameField, qtyField });
        window.NoMsgCheck->setValue(1);
        window.ImEx();

        // Written, not cached: an import of a million rows must not fill the record cache.
        const FolderInfo folder = testing::storedFolder(target);
        for (int32_t i = 0; i < folder.RecordCount; ++i)
            ASSERT_EQ(recordCacheSlot(folder.RecordIds[size_t(i)]), -1) << i;
        const auto records = folderRecords(target);
        const QStringList messages = takeMessages();
        if (broken) {
            EXPECT_TRUE(records.empty());
            EXPECT_EQ(window.ImportedN, 0);
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].contains(QStringLiteral("row 2502 "))) << messages[0].toStdString();
        } else {
            ASSERT_EQ(records.size(), 2500u);
            EXPECT_EQ(records[2499].at(nameField), QStringLiteral("Item 2499"));

            EXPECT_EQ(window.ImportedN, 2500);
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        }
        window.CloseExtDB();
    }
}

// Rows are written several to a write: a refused write loses its own rows, told, and neither
// lists nor counts them; the rows before and after it are stored and listed as the file has them.
TEST_F(ImportRun, ARefusedWriteLosesItsOwnRowsOnly)
{
    constexpr int rows = 100;
    ImForm& window = numberedRowsWindow(QStringLiteral("groups.csv"), rows);
    takeMessages();
    engine::refuseWrites(2, false); // the second write of rows
    window.ImEx();
    engine::refuseWrites(0, false);
    window.CloseExtDB();

    EXPECT_FALSE(takeMessages().isEmpty()) << "the failure is reported";
    const auto records = folderRecords(folderId);
    EXPECT_GT(window.ImportedN, 0);
    EXPECT_LT(window.ImportedN, rows);
    ASSERT_EQ(int(records.size()), window.ImportedN);
    const FolderInfo stored = testing::storedFolder(folderId);
    ASSERT_EQ(stored.RecordCount, window.ImportedN);
    // The rows missing are one run, the refused write's.
    std::vector<int> taken;
    for (const auto& record : records)
        taken.push_back(record.at(qtyField).toInt());
    const auto gap = std::adjacent_find(taken.cbegin(), taken.cend(), [](int a, int b) { return b != a + 1; });
    ASSERT_NE(gap, taken.cend()) << "rows are missing";
    EXPECT_EQ(taken.front(), 0);
    EXPECT_EQ(taken.back(), rows - 1);
    EXPECT_EQ(*(gap + 1) - *gap - 1, rows - window.ImportedN) << "the missing rows are one run";
}

TEST_F(ImportRun, TheWaitPanelsCancelStopsTheRunBetweenRowsKeepingWhatWasTaken)
{
    ImForm& window = numberedRowsWindow(QStringLiteral("long.csv"), 2500);
    window.show();

    // A clock that runs a second a reading: each progress update lets window events through.
    // At the third, the user clicks the wait panel's Cancel.
    double now = 0;
    int readings = 0;
    bool onlyCancelUsable = false;
    setProgressClock([&] {
        if (++readings == 3) {
            onlyCancelUsable = window.WaitCancelButt->isVisible() && window.WaitCancelButt->isEnabled()
                && !window.ImExButt->isEnabled() && !window.MainTab->isEnabled();
            driver::screenshot(&window, QStringLiteral(KORVA_SCREENSHOT_DIR "/imform/import-wait.png"));
            QTimer::singleShot(0, &window, [&window] { driver::click(window.WaitCancelButt); });
        }
        return now += 1;
    });
    window.ImEx();
    setProgressClock({});
    EXPECT_TRUE(onlyCancelUsable);
    const auto records = folderRecords(folderId);
    EXPECT_GT(window.ImportedN, 0);
    EXPECT_LT(window.ImportedN, 2500) << "the run stopped between rows";
    EXPECT_EQ(int(records.size()), window.ImportedN) << "the rows taken are stored and listed";
    EXPECT_FALSE(window.WaitFrame->isVisible());
    EXPECT_TRUE(window.ImExButt->isEnabled() && window.MainTab->isEnabled());

    // The next run goes on unstopped.
    window.ImEx();
    EXPECT_EQ(int(folderRecords(folderId).size()), int(records.size()) + 2500);
    window.CloseExtDB();
}

TEST_F(ImportRun, CancellingTheShownWindowMovesNothing)
{
    driver::answerNextModal([](QWidget* shown) {
        auto* window = qobject_cast<ImForm*>(shown);
        ASSERT_NE(window, nullptr);
        driver::click(window->CancelButt);
    });
    EXPECT_EQ(pvImportOutsideDb(outside, 0, true), 0);
    EXPECT_FALSE(gImForm().isVisible());
    EXPECT_TRUE(folderRecords(folderId).empty());
}

TEST_F(ImportRun, ALowDiskRefusedOrAFullDiskLeavesTheFolderAsItWas)
{
    const int32_t kept = addListedRecordOfForm(folderId, itemsForm, { { nameField, QStringLiteral("old") } });
    ImForm& window = importWindow(folderId);

    // Unattended, the low-disk question answers Cancel: the run stops before writing.
    setFreeSpaceProbe([](const QString&) { return int64_t(1000); });
    window.ImEx();
    setFreeSpaceProbe({});
    EXPECT_EQ(window.ImportedN, 0);
    ASSERT_EQ(folderRecords(folderId).size(), 1u);

    // A disk that refuses the run's writes keeps none of its records and counts none.
    takeMessages();
    {
        const korva::testing::FileSizeLimit fullDisk(0);
        window.ImEx();
    }
    EXPECT_EQ(window.ImportedN, 0);
    const auto records = folderRecords(folderId);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().at(nameField), QStringLiteral("old"));
    EXPECT_GT(elementKind(kept), 0);
    EXPECT_FALSE(takeMessages().isEmpty()) << "the failure is reported";
}

TEST_F(ImportRun, AScriptRunsAPresetWithoutTheWindow)
{
    gDbHead.ImExPresets[size_t(gDbHead.ImExPresetCount++)] = testing::params({ { "isimport", "True" },
        { "id", "12" }, { "file", outside.toUtf8().constData() }, { "table", "items" },
        { "root", QByteArray::number(folderId).constData() }, { "form", "901" }, { "no_complete_msg", "1" },
        { "from_to_idn", "2" }, { "from_to_id0", "1" }, { "from_to_id1", "0" } });

    // Without the right to import, the launcher opens nothing and moves nothing.
    gProgram.rightEnabled.fill(1);
    gUserRights[1] = 0;
    EXPECT_EQ(pvImportOutsideDb(QString(), 12, false), 0);
    EXPECT_TRUE(folderRecords(folderId).empty());

    gUserRights[1] = 1;
    EXPECT_EQ(pvImportOutsideDb(QString(), 12, false), 3);
    EXPECT_FALSE(gImForm().isVisible());
    const auto records = folderRecords(folderId);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1], (std::map<int32_t, QString>{ { nameField, QStringLiteral("Nut") } }));
    EXPECT_TRUE(takeMessages().isEmpty()); // the preset asks for no closing message
}

class ExportRun : public ImFormFixture {
protected:
    void SetUp() override
    {
        ImFormFixture::SetUp();
        addListedRecordOfForm(folderId, itemsForm,
            { { nameField, QStringLiteral("Bolt") }, { qtyField, QStringLiteral("12") },
                { notesField, QStringLiteral("steel") } });
        addListedRecordOfForm(folderId, otherForm, { { 1, QStringLiteral("not an item") } });
        addListedRecordOfForm(folderId, itemsForm, { { nameField, QStringLiteral("Nut") }, { qtyField, QStringLiteral("3.5") } });
    }

    ImForm& exportWindow(const QString& file)
    {
        ImForm& window = openWindow(false, file);
        window.WhereButt->setTag(QString::number(folderId));
        pair(window, itemsForm, { nameField, qtyField, notesField });
        window.NoMsgCheck->setValue(1);
        return window;
    }
    // Exports the record type's records into a file not there yet, chosen with the file button.
    ImForm& exportIntoNewFile(const QString& file)
    {
        ImForm& window = openWindow(false, QString());
        for (int i = 0; i < window.FormsCombo->ListCount(); ++i)
            if (window.FormsCombo->ItemData(i) == itemsForm)
                window.FormsCombo->setListIndex(i);
        window.WhereButt->setTag(QString::number(folderId));
        window.NoMsgCheck->setValue(1);
        window.Show(false, nullptr);
        testing::answerFileDialog(file);
        driver::click(window.DBButt);
        EXPECT_EQ(window.DBText->Tag(), file);
        EXPECT_EQ(window.FormsCombo->ItemData(window.FormsCombo->ListIndex()), itemsForm);
        EXPECT_TRUE(window.ImExButt->isEnabled()) << window.ErrLab->Caption().toStdString();
        EXPECT_EQ(rowTexts(window).value(0), QStringLiteral("Name  <->  Name"));
        window.ImEx();
        window.CloseExtDB();
        window.Hide();
        return window;
    }
};

TEST_F(ExportRun, RecordsOfTheTypeBecomeRowsAndEmptyFieldsKeepTheDefault)
{
    runSql(outside, { QStringLiteral("CREATE TABLE parts (name TEXT, qty REAL, note TEXT DEFAULT 'none')") });
    ImForm& window = exportWindow(outside);
    window.ImEx();

    EXPECT_EQ(window.ExportedN, 2) << takeMessages().join(QLatin1Char('|')).toStdString();
    const std::vector<QStringList> expected
        = { { QStringLiteral("Bolt"), QStringLiteral("12"), QStringLiteral("steel") },
              { QStringLiteral("Nut"), QStringLiteral("3.5"), QStringLiteral("none") } };
    EXPECT_EQ(selectRows(outside, QStringLiteral("SELECT name, qty, note FROM parts")), expected);

    // Clearing first replaces the rows and, unlike a stray update after each deletion, reports
    // no error.
    window.ClearCheck->setValue(1);
    window.ImEx();
    EXPECT_EQ(selectRows(outside, QStringLiteral("SELECT name, qty, note FROM parts")), expected);
    EXPECT_EQ(window.ExportedN, 4);
    EXPECT_TRUE(takeMessages().isEmpty());
    window.ClearCheck->setValue(0);
}

TEST_F(ExportRun, RowsGoIntoACsvFile)
{
    const QString csv = tempPath(QStringLiteral("parts.csv"));
    QFile header(csv);
    ASSERT_TRUE(header.open(QIODevice::WriteOnly));
    header.write("name,qty,note\r\n");
    header.close();

    ImForm& window = exportWindow(csv);
    ASSERT_TRUE(window.ImExButt->isEnabled()) << window.ErrLab->Caption().toStdString();
    window.ImEx();
    window.CloseExtDB();

    EXPECT_EQ(window.ExportedN, 2);
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(written.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    EXPECT_EQ(lines, (QStringList{ QStringLiteral("name,qty,note"), QStringLiteral("Bolt,12,steel"), QStringLiteral("Nut,3.5,") }));
}

// A new file is what an export is usually for: it was refused as not found. It is
// made with the record type's fields as its columns, paired with them.
TEST_F(ExportRun, ANewCsvFileGetsTheFieldsOfTheRecordTypeAsItsColumns)
{
    const QString csv = tempPath(QStringLiteral("new parts.csv"));
    EXPECT_EQ(exportIntoNewFile(csv).ExportedN, 2);
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(written.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Name,Born,At,Qty,Ok,Notes"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Bolt,"))) << lines[1].toStdString();
}

// A date field was written as the locale's text: a text cell in a spreadsheet, and in a text
// file with a two-digit year where the locale's short form has one. A spreadsheet takes a date
// cell (a day number with a date style, an ODF date value) that reads back as the same day; a
// text file the short form with the year whole.
TEST_F(ExportRun, ADateFieldBecomesADateCellOfASpreadsheetAndAWholeDateInAText)
{
    addListedRecordOfForm(folderId, itemsForm, { { nameField, QStringLiteral("Washer") }, { bornField, QStringLiteral("2024-02-29") } });
    const QLocale before;
    const auto restoreLocale = qScopeGuard([before] { QLocale::setDefault(before); });
    const struct {
        const char* locale;
        const char* text;
    } locales[] = { { "de_DE", "29.02.2024" }, { "en_US", "2/29/2024" }, { "C", "29 Feb 2024" } };
    for (const auto& l : locales) {
        SCOPED_TRACE(l.locale);
        QLocale::setDefault(QLocale(QLatin1String(l.locale)));
        const QString prefix = tempPath(QLatin1String(l.locale));
        for (const char* kind : { "xlsx", "ods" }) {
            SCOPED_TRACE(kind);
            const QString file = prefix + QLatin1Char('.') + QLatin1String(kind);
            EXPECT_EQ(exportIntoNewFile(file).ExportedN, 3);
            OutsideDbErrors errors;
            const auto db = openOutsideDb(file, QLatin1String(kind), errors);
            ASSERT_TRUE(db);
            std::vector<OutsideRow> rows;
            ASSERT_TRUE(db->readRows(QLatin1String(l.locale), rows, errors));
            ASSERT_EQ(rows.size(), 3u);
            EXPECT_EQ(rows[2][0], QVariant(QStringLiteral("Washer")));
            EXPECT_EQ(rows[2][1].typeId(), QMetaType::QDate) << rows[2][1].toString().toStdString();
            EXPECT_EQ(rows[2][1].toDate().toString(Qt::ISODate), QStringLiteral("2024-02-29"));
            ZipReader zip(file);
            const std::optional<QByteArray> sheet
                = zip.read(QLatin1String(kind) == QLatin1String("xlsx") ? QStringLiteral("xl/worksheets/sheet1.xml") : QStringLiteral("content.xml"));
            ASSERT_TRUE(sheet);
            const char* cell = QLatin1String(kind) == QLatin1String("xlsx")
                ? R"(<c r="B4" s="1"><v>45351</v></c>)"
                : R"(office:value-type="date" office:date-value="2024-02-29")";
            EXPECT_TRUE(sheet->contains(cell)) << sheet->toStdString();
        }
        const QString csv = prefix + QStringLiteral(".csv");
        EXPECT_EQ(exportIntoNewFile(csv).ExportedN, 3);
        QFile written(csv);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(written.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 4);
        EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Washer,") + QLatin1String(l.text) + QLatin1Char(','))) << lines[3].toStdString();
    }
}

// The rows of an owner-only database stay owner-only in every file format, in a new file and
// in one that others could read before.
TEST_F(ExportRun, AnExportKeepsTheDatabasesOwnerOnlyMode)
{
    const auto restoreUmask = qScopeGuard([before = ::umask(022)] { ::umask(before); });
    ASSERT_TRUE(QFile::setPermissions(gDatabase.head.FilePath, QFile::ReadOwner | QFile::WriteOwner));
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    for (const char* name : { "new.csv", "new.xlsx", "new.ods" }) {
        SCOPED_TRACE(name);
        const QString file = tempPath(QLatin1String(name));
        EXPECT_EQ(exportIntoNewFile(file).ExportedN, 2);
        EXPECT_EQ(QFile::permissions(file) & others, QFileDevice::Permissions());
    }
    const QString csv = tempPath(QStringLiteral("shared.csv"));
    QFile header(csv);
    ASSERT_TRUE(header.open(QIODevice::WriteOnly));
    header.write("name,qty,note\r\n");
    header.close();
    ASSERT_TRUE(QFile::setPermissions(csv, header.permissions() | QFile::ReadOther | QFile::ReadGroup));
    ImForm& window = exportWindow(csv);
    window.ImEx();
    window.CloseExtDB();
    EXPECT_EQ(window.ExportedN, 2);
    EXPECT_EQ(QFile::permissions(csv) & others, QFileDevice::Permissions());
}

// A new data file the disk cannot take is not left behind empty.
TEST_F(ExportRun, ANewFileTheDiskCannotTakeIsNotLeftBehind)
{
    for (const char* format : { "csv", "xlsx", "ods" }) {
        SCOPED_TRACE(format);
        const QString file = tempPath(QStringLiteral("full.") + QLatin1String(format));
        OutsideDbErrors errors;
        {
            const korva::testing::FileSizeLimit fullDisk(0);
            EXPECT_FALSE(createOutsideFile(file, QLatin1String(format), { QStringLiteral("Name") }, errors));
        }
        EXPECT_FALSE(errors.empty());
        EXPECT_FALSE(QFile::exists(file));
    }
}

TEST_F(ExportRun, ARecordSetTargetTakesOnlyRecordsOfTheType)
{
    runSql(outside, { QStringLiteral("CREATE TABLE parts (name TEXT, qty REAL, note TEXT)") });
    ImForm& window = exportWindow(outside);
    window.WhereButt->setTag(QStringLiteral("rg9 F %1").arg(folderId));
    window.ImEx();
    EXPECT_EQ(window.ExportedN, 2);
    EXPECT_EQ(selectRows(outside, QStringLiteral("SELECT name FROM parts")).size(), 2u);
}

TEST_F(ExportRun, AScriptWritesInsteadOfTheRecords)
{
    runSql(outside, { QStringLiteral("CREATE TABLE parts (name TEXT, qty REAL, note TEXT)") });
    pvLoadActionCommands();
    const auto line = [](std::initializer_list<QString> p) {
        ActionLine action;
        action.Code = QStringLiteral("export_op");
        size_t i = 0;
        for (const QString& value : p)
            action.P[i++] = value;
        return pvBuildActionLine(action);
    };
    const std::vector<ScriptLine> lines{
        { ScriptLineKind::Action, line({ QStringLiteral("add") }), {} },
        { ScriptLineKind::Action, line({ QStringLiteral("set"), QStringLiteral("0"), QString(), QStringLiteral("Scripted") }), {} },
    };
    ActionLine script;
    script.Code = QStringLiteral("script");
    script.P[0] = pvBuildScript(int32_t(lines.size()), lines);

    ImForm& window = exportWindow(outside);
    window.ScriptCheck->setValue(1);
    window.ScriptButt->setTag(pvBuildActionLine(script));
    window.ImEx();

    // The script's row is in the table, no record became a row, and nothing was counted.
    EXPECT_EQ(selectRows(outside, QStringLiteral("SELECT name FROM parts")), std::vector<QStringList>{ { QStringLiteral("Scripted") } });
    EXPECT_EQ(window.ExportedN, 0);
    EXPECT_TRUE(takeMessages().isEmpty());
    window.ScriptCheck->setValue(0);
}

} // namespace
} // namespace korva
