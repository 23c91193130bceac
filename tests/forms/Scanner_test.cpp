// Scanning a page into a record through the main window: the source chosen or remembered, the
// strip while the page comes, the JPEG file in the temporary folder, no scanner, a scan
// cancelled from the strip or dropped by closing the database, a scanner that fails.
#include "forms/FormFixture.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "common/TextHelpers.h"
#include "forms/Scanner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WriteRefusal.h"
#include "platform/grid/Grid.h"
#include "platform/scan/Scanner.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/DatabaseClose.h"
#include "store/RecordCache.h"
#include "store/RecordElement.h"
#include "store/RecordLocks.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"
#include "support/SaneTestBackend.h"

#include <QDir>
#include <QWidget>
#include <QImageReader>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::answerMessage;
using testing::useSaneTestBackend;

// Source names as the remember question is expected to quote them. Their positions match the
// source indexes the tests use, so index 1 in the picker belongs to the question about test:1.
const QString firstSource = QStringLiteral("Noname frontend-tester (test:0)");
const QString secondSource = QStringLiteral("Noname frontend-tester (test:1)");

// A page that takes about a quarter of a second to arrive: 64 bytes every 5 ms.
const std::initializer_list<testing::SaneSetting> slowPage = {{"read-limit", "true"}, {"read-limit-size", "64"},
    {"read-delay", "true"}, {"read-delay-duration", "5000"}};

// A page that takes about two seconds, so that it comes after the questions of a loaded machine.
const std::initializer_list<testing::SaneSetting> lateSlowPage = {{"read-limit", "true"},
    {"read-limit-size", "64"}, {"read-delay", "true"}, {"read-delay-duration", "40000"}};

// Each test follows the same path: choose a backend setup, queue the answers for the windows to
// come, call scanBegin, then let events run until the strip goes and look at the files, messages
// or stored record. Answers have to be queued before the call or wait during which their window
// opens.
class Scanning : public testing::FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        record.Id = addRecord(mainFolderId);
        QDir().mkpath(shotDir);
    }
    void TearDown() override
    {
        // A problem the driver noted, such as a window nobody answered, fails the test here even
        // when its own checks passed. A test that expects no picker can therefore simply queue no
        // answer.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        FormFixture::TearDown();
    }

    // The scanned files in the temporary folder.
    static QStringList scannedFiles()
    {
        // The order is by name, not by time of scanning, so with several files the first entry
        // need not be the first page. The tests compare absolute counts, which relies on no scan
        // files being there at the start.
        return QDir(suGetTempFolder()).entryList({QStringLiteral("scan*")}, QDir::Files, QDir::Name);
    }
    scan::Scanner* scanner() const
    {
        // Gives null while the window has no such child; the tests use the result only after a
        // scanBegin.
        return form->findChild<scan::Scanner*>(QStringLiteral("Scanner1"), Qt::FindDirectChildrenOnly);
    }
    bool stripShown() const { return form->scanPic->isVisible(); }
    // The scan timer polls until the strip goes.
    bool waitForStripToGo() const
    {
        // False means the wait ran out. A strip that went says only that the scan is over, whether
        // by success or by failure, so the callers check files, messages or records for the
        // outcome.
        return driver::waitFor([this] { return !stripShown(); });
    }
    // Tests that answer a message box through answerMessage call this first; those that compare
    // the texts from takeMessages leave it out.
    static void showMessages() { ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0")); }
    static QString rememberQuestion(const QString& source)
    {
        return glFillPlaceholder(txGetText(503, 5), source);
    }

    // Chooses the source in the list picker; an index of -1 cancels it.
    static void answerSourcePicker(int index, QStringList* captions = nullptr)
    {
        // The lambda runs later, inside the scanBegin call that opens the picker, so it copies the
        // index and the pointer. The list behind captions must still exist then.
        driver::answerNextModal([index, captions](QWidget* window) {
            auto* picker = qobject_cast<SelectFieldForm*>(window);
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->Caption(), txGetText(503, 3));
            grid::Grid& list = *picker->lv2;
            for (int row = 1; captions && list.rowExists(row); ++row)
                captions->append(list.rowKey(row));
            // The row keys, not the visible texts, have been collected by now, so a caller that
            // cancels could get them too.
            if (index < 0) {
                driver::click(picker->CancelButt);
                return;
            }
            // Rows are found by key and not by position: index 1 looks for "ffff1". If no row
            // matches, the current row stays as it was and OK is still clicked.
            for (int row = 1; list.rowExists(row); ++row)
                if (list.rowKey(row) == QStringLiteral("ffff") + QString::number(index))
                    list.setCurrentRow(row);
            driver::click(picker->OkButt);
        });
    }

    // SetUp fills in just the Id. Tests that check what is stored in a field build their own
    // target with a form that has an image element.
    RecordData record;
    const QString shotDir = QStringLiteral(KORVA_SCREENSHOT_DIR);
};

TEST_F(Scanning, OneSourceScansStraightIntoAJpegFileOfThePageSize)
{
    useSaneTestBackend({{"number_of_devices", "1"}});
    scanBegin(0, form, record);
    EXPECT_TRUE(stripShown()) << "no picker with a single source";
    EXPECT_EQ(form->scanPic->Left(), double(gProgram.twipsPerPixelX)) << "one pixel in from the left";
    EXPECT_EQ(form->scanPic->Top() + form->scanPic->Height(), form->ScaleHeight() - gProgram.twipsPerPixelY)
        << "one pixel above the bottom";
    // Both pictures are taken before the wait, as the strip is gone after it.
    driver::screenshot(form->scanPic, shotDir + QStringLiteral("/scan-strip.png"));
    driver::screenshot(form, shotDir + QStringLiteral("/scan-main-window.png"));

    ASSERT_TRUE(waitForStripToGo());
    const QStringList files = scannedFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^scan\\d{1,5}_\\d{1,5}\\.jpg$")).match(files[0]).hasMatch())
        << files[0];
    // The name is appended directly, so this works because the temporary folder's path ends with a
    // separator.
    QImageReader reader(suGetTempFolder() + files[0]);
    EXPECT_EQ(reader.format(), "jpeg");
    // 40 mm / 25.4 * 25 dpi is 39.37 and 30 mm / 25.4 * 25 dpi is 29.53; the fractions are
    // dropped, which gives 39 x 29 pixels.
    EXPECT_EQ(reader.size(), QSize(39, 29)) << "40 x 30 mm at 25 dpi";
    EXPECT_EQ(takeMessages(), QStringList{rememberQuestion(firstSource)})
        << "asked once; unanswered, the source is not remembered";
    EXPECT_EQ(scanner()->acquisition().state, scan::AcquireState::Idle) << "the acquisition ended";

    scanBegin(0, form, record);
    ASSERT_TRUE(waitForStripToGo());
    EXPECT_EQ(scannedFiles().size(), 2) << "a file of its own for each page";
    EXPECT_EQ(takeMessages(), QStringList()) << "the question is asked once a run";
}

// The page goes into the record by its id when the window that asked has closed.
TEST_F(Scanning, APageForAWindowClosedMeanwhileIsStoredInItsRecord)
{
    useSaneTestBackend({{"number_of_devices", "1"}});
    const int16_t pictures = addForm({ElImage});
    const int32_t fieldId = formAt(pictures).Elements[0].Id;
    RecordData target;
    target.FormId = formAt(pictures).Id;
    target.Id = addListedRecordOfForm(mainFolderId, target.FormId, {});
    auto asking = std::make_unique<QWidget>();
    scanBegin(0, asking.get(), target);
    // The window goes right after the scan has begun and before the wait lets events run, so the
    // page has to find its record without it.
    asking.reset();
    ASSERT_TRUE(waitForStripToGo());
    // Discards the question about remembering the source, which is not the subject here.
    takeMessages();
    RecordData stored;
    // The third argument makes the load read what is stored instead of the cached copy, so the
    // check proves that the page reached the file.
    ASSERT_TRUE(neLoadQeRec(target.Id, stored, true, true));
    EXPECT_TRUE(neIsFileValue(qeGetData(stored, fieldId))) << qeGetData(stored, fieldId);
}

// Storing a page with every write allowed counts its writes (run 0); then the file refuses each
// of them in turn: the refusal is told once, the record whose copy the scan kept is not left
// being changed, and what the cache holds is what the file holds.
TEST_F(Scanning, APageTheFileRefusesLeavesItsRecordFreeAndAsStored)
{
    useSaneTestBackend({{"number_of_devices", "1"}});
    const int16_t pictures = addForm({ElImage});
    const int32_t fieldId = formAt(pictures).Elements[0].Id;
    // Starts at 1 only to let the loop go past run 0, which replaces it with the real count. With
    // 3 writes counted, the runs are 0, 1, 2 and 3, and the last three refuse the first, second
    // and third write.
    int64_t writes = 1;
    for (int64_t nth = 0; nth <= writes; ++nth) {
        SCOPED_TRACE(nth);
        RecordData target;
        target.FormId = formAt(pictures).Id;
        target.Id = addListedRecordOfForm(mainFolderId, target.FormId, {});
        auto asking = std::make_unique<QWidget>();
        // Set after the target was added, so that the writes for adding it are neither counted nor
        // refused.
        engine::refuseWrites(nth, false);
        scanBegin(0, asking.get(), target);
        asking.reset();
        ASSERT_TRUE(waitForStripToGo());
        if (nth == 0)
            writes = engine::writesCounted();
        // Lifted before the records are compared and before the next run adds its own target.
        engine::refuseWrites(0, false);
        const QStringList told = takeMessages();
        // Run 0 is left out because the question about remembering the source may be among its
        // messages. It is asked once, so in later runs the refusal is the one text expected.
        if (nth > 0) {
            EXPECT_EQ(told.size(), 1) << "the refusal is told once: " << told.join(u'|');
        }
        EXPECT_FALSE(neRecBeingChanged(target.Id)) << "nobody holds the change";
        RecordData cached;
        RecordData stored;
        // The cached copy is fetched before the forced read, so that read cannot influence it.
        ASSERT_TRUE(neLoadQeRec(target.Id, cached, false, true));
        ASSERT_TRUE(neLoadQeRec(target.Id, stored, true, true));
        EXPECT_EQ(qeGetData(cached, fieldId), qeGetData(stored, fieldId));
    }
}

// A page for a record deleted meanwhile goes nowhere: no empty record is written under its id.
TEST_F(Scanning, APageForARecordDeletedMeanwhileIsNotStored)
{
    useSaneTestBackend({{"number_of_devices", "1"}});
    const int16_t pictures = addForm({ElImage});
    RecordData target;
    target.FormId = formAt(pictures).Id;
    target.Id = addListedRecordOfForm(mainFolderId, target.FormId, {});
    auto asking = std::make_unique<QWidget>();
    scanBegin(0, asking.get(), target);
    asking.reset();
    ASSERT_TRUE(engine::ffDeleteEl(target.Id));
    // The element was deleted directly in the engine, so the cached copy is dropped separately;
    // otherwise the record could still be found in memory when the page comes.
    neUncacheRecord(target.Id);
    ASSERT_TRUE(waitForStripToGo());
    EXPECT_EQ(takeMessages(), QStringList{rememberQuestion(firstSource)}) << "no refused write is told";
    RecordData stored;
    EXPECT_FALSE(neLoadQeRec(target.Id, stored, true, true));
}

TEST_F(Scanning, WithSeveralSourcesTheUserChoosesAndMayHaveTheChoiceRemembered)
{
    showMessages();
    const struct {
        QMessageBox::StandardButton answer;
        bool remembered;
    } cases[] = {{QMessageBox::Yes, true}, {QMessageBox::No, false}, {QMessageBox::Cancel, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // Forgets the remembered source and that the question was asked, so each answer is tried
        // as if in a first scan.
        resetScanState();
        useSaneTestBackend();
        QStringList keys;
        // The picker opens and closes within scanBegin, so the keys are complete as soon as that
        // call returns.
        answerSourcePicker(1, &keys);
        scanBegin(0, form, record);
        EXPECT_EQ(keys, (QStringList{QStringLiteral("ffff0"), QStringLiteral("ffff1")}));
        ASSERT_TRUE(stripShown());
        EXPECT_EQ(scanner()->selectedSource(), 1);
        QString asked;
        // Queued after scanBegin because the question comes while the page is awaited, with the
        // strip already shown.
        answerMessage(&asked, c.answer);
        ASSERT_TRUE(waitForStripToGo());
        EXPECT_EQ(asked, rememberQuestion(secondSource));

        // The next scan: the remembered source, or the picker again; never the question again.
        if (!c.remembered)
            answerSourcePicker(0);
        scanBegin(0, form, record);
        // The second choice is deliberately a different index: 1 can only come from the remembered
        // source and 0 only from a new picker.
        EXPECT_EQ(scanner()->selectedSource(), c.remembered ? 1 : 0);
        ASSERT_TRUE(waitForStripToGo());
        EXPECT_TRUE(driver::takeProblems().isEmpty()) << "no further question or picker";
    }
    // The last page's file is written after its strip went: it is waited for.
    driver::waitFor([] { return scannedFiles().size() >= 6; });
    // Three answers with two scans each make six files. The wait before this gives up without
    // failing, so a missing file is reported here.
    EXPECT_EQ(scannedFiles().size(), 6);
}

TEST_F(Scanning, ARememberedSourceNoLongerListedIsPassedOver)
{
    showMessages();
    useSaneTestBackend();
    answerSourcePicker(1);
    scanBegin(0, form, record);
    QString asked;
    answerMessage(&asked, QMessageBox::Yes);
    ASSERT_TRUE(waitForStripToGo());

    // Replaces the two sources by one without resetting the scan state, so the remembered second
    // source is still known but no longer listed.
    useSaneTestBackend({{"number_of_devices", "1"}});
    scanBegin(0, form, record);
    EXPECT_TRUE(stripShown()) << "the one source left is used";
    EXPECT_EQ(scanner()->selectedSource(), 0);
    ASSERT_TRUE(waitForStripToGo());
    EXPECT_EQ(scannedFiles().size(), 2);
}

TEST_F(Scanning, ACancelledChoiceStartsNothing)
{
    useSaneTestBackend();
    answerSourcePicker(-1);
    scanBegin(0, form, record);
    EXPECT_FALSE(stripShown());
    EXPECT_EQ(scanner()->acquisition().state, scan::AcquireState::Idle);
}

TEST_F(Scanning, WithNoScannerTheUserIsToldAndNothingStarts)
{
    showMessages();
    useSaneTestBackend({}, false);
    QString told;
    answerMessage(&told);
    scanBegin(0, form, record);
    EXPECT_EQ(told, txGetText(503, 2));
    EXPECT_FALSE(stripShown());
    // Polling with no scan under way must do nothing; it is called by hand here instead of waiting
    // for the timer.
    scanPoll();
    EXPECT_EQ(scannedFiles(), QStringList());
}

TEST_F(Scanning, APageArrivingAfterTheStripWasCancelledIsNotStored)
{
    showMessages();
    useSaneTestBackend(lateSlowPage);
    answerSourcePicker(0);
    scanBegin(0, form, record);
    ASSERT_TRUE(stripShown());

    QString asked;
    answerMessage(&asked, QMessageBox::No);
    // The click opens the question and returns once it is answered, so the text can be checked at
    // once.
    driver::click(form->scanPic);
    EXPECT_EQ(asked, txGetText(503, 4));
    EXPECT_TRUE(stripShown()) << "No keeps the scan";

    answerMessage(&asked, QMessageBox::Yes);
    driver::click(form->scanPic);
    EXPECT_FALSE(stripShown());
    // Waits until the page has really arrived. Without this, the missing file could merely mean
    // that the scanner was still busy.
    ASSERT_TRUE(driver::waitFor([this] { return scanner()->acquiredCount() > 0; }))
        << "the scanner is not told to stop";
    driver::waitFor([] { return false; }, 300); // a few polls of the scan timer
    EXPECT_EQ(scannedFiles(), QStringList());
}

TEST_F(Scanning, ClosingTheDatabaseDropsTheScan)
{
    useSaneTestBackend(slowPage);
    answerSourcePicker(0);
    scanBegin(0, form, record);
    ASSERT_TRUE(stripShown());
    ASSERT_TRUE(neCloseDb());
    // Unlike cancelling from the strip, which lets the scanner finish, closing ends the
    // acquisition itself, so it is idle at once.
    EXPECT_EQ(scanner()->acquisition().state, scan::AcquireState::Idle) << "the scanner was stopped";
    // The condition is never met, so this just runs events for 300 ms, time in which a leftover
    // poll could still write a file.
    driver::waitFor([] { return false; }, 300);
    EXPECT_EQ(scannedFiles(), QStringList());
}

TEST_F(Scanning, AScannerThatFailsEndsTheScanWithItsReason)
{
    showMessages();
    // The inner quotes are part of the setting's value, as the backend's configuration takes this
    // status as a string.
    useSaneTestBackend({{"number_of_devices", "1"}, {"read-status-code", "\"SANE_STATUS_JAMMED\""}});
    QString told;
    answerMessage(&told);
    scanBegin(0, form, record);
    ASSERT_TRUE(waitForStripToGo());
    // The reason is the SANE library's own text for the jammed status, placed into the program's
    // message.
    EXPECT_EQ(told, glFillPlaceholder(txGetText(503, 6), QStringLiteral("Document feeder jammed")));
    EXPECT_EQ(scannedFiles(), QStringList());
    EXPECT_EQ(scanner()->acquisition().state, scan::AcquireState::Idle);
}

} // namespace
} // namespace korva
