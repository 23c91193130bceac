// The statistics page: the report compared with what the database holds, the verdict and the
// size, leaving the page during the analysis, and the defragmenting started and stopped there.
#include "MaintenanceFixture.h"
#include "support/QStringPrinting.h"

#include "base/LanguageTexts.h"
#include "dbprops/FileStatistics.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "store/EngineStream.h"
#include "store/HeadLists.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;

// Covers the statistics page at three levels: the verdict and size functions alone, the report
// compared with counts taken from the database, and the buttons while a run is under way. Both
// runs happen inside the button click and let window events through, so tests that act during a
// run queue a zero-delay timer before clicking. Messages are emptied before such a run, so those
// taken afterwards belong to it.
const QString shots = QStringLiteral(KORVA_SCREENSHOT_DIR);

QString reportLine(int16_t group, int16_t item, const QString& value)
{
    // The same ": " separator is used further down to cut the values out of the report.
    return txGetText(group, item) + QStringLiteral(": ") + value;
}

TEST(FileStatisticsVerdict, FreeSlotsAgainstUsedOnesInFilesOfAHundredElementsOrMore)
{
    // The cases sit on both sides of each limit. With 99 elements the verdict stays 1 even for
    // 1000 free slots against 1 used. From 100 elements on, 50 freeB slots against 50 used give 2
    // and 49 give 1, while 100 freeA slots give 2 against 70 used but 1 against 71. A file with
    // nothing used and nothing free stays at 1.
    const struct {
        int32_t n;
        int64_t used, freeA, freeB;
        int16_t verdict;
    } cases[] = { { 99, 1, 500, 500, 1 }, { 100, 50, 0, 50, 2 }, { 100, 50, 0, 49, 1 }, { 1000, 70, 100, 0, 2 },
        { 1000, 71, 100, 0, 1 }, { 1000, 0, 0, 0, 1 } };
    for (const auto& c : cases) {
        FileStatistics stats;
        stats.elementNumber = c.n;
        stats.used = c.used;
        stats.freeA = c.freeA;
        stats.freeB = c.freeB;
        EXPECT_EQ(defragVerdict(stats), c.verdict) << c.n << " " << c.used << " " << c.freeA << " " << c.freeB;
    }
    // The single decimal is cut, not rounded: 1000000 / 1024 is 976.56 and shows 976.5, and 1023 /
    // 1024 is 0.999 and shows 0.9.
    EXPECT_EQ(kilobytesText(1000000), QStringLiteral("976.5 Kb"));
    EXPECT_EQ(kilobytesText(1023), QStringLiteral("0.9 Kb"));
}

class StatPage : public testing::MaintenanceFixture {
protected:
    // Counts what the folder tree holds, from the folder down.
    void countTree(int32_t folderId, int64_t& folders, int64_t& records)
    {
        // Loads each folder from the database itself, so the totals do not depend on the page's
        // own analysis. The starting folder is counted too.
        const FolderInfo folder = folderOnFile(folderId);
        ++folders;
        records += folder.RecordCount;
        for (int32_t i = 0; i < folder.SubFolderCount; ++i)
            countTree(folder.SubFolderIds[size_t(i)], folders, records);
    }

    static ui::Button* button(const char* name) { return driver::find<ui::Button>(QStringLiteral("DBProps.") + QLatin1String(name)); }
    static QString report() { return driver::find<ui::TextBox>(QStringLiteral("DBProps.StatText"))->Text(); }
};

TEST_F(StatPage, TheReportCountsWhatTheDatabaseHolds)
{
    DBProps window;
    openPage(window, QStringLiteral("stat"));
    const auto analyse = [&] {
        driver::click(button("StatButt1"));
        return report().split(QStringLiteral("\r\n"));
    };
    // What the new database holds besides: its stored pictures and any free slots.
    const QStringList first = analyse();
    ASSERT_EQ(first.size(), 13) << report();
    // The first report gives the starting values, so that only the increase is checked later.
    const int64_t filesBefore = first[6].section(QStringLiteral(": "), 1).toLongLong();
    const int64_t freeBefore = first[9].section(QStringLiteral(": "), 1).toLongLong();

    // Shelf lies inside Stock and the twelve records are split six and six between them, so a
    // count that stops at the first level would come out short.
    const int32_t shelf = addFolder(stock, QStringLiteral("Shelf"));
    for (int i = 0; i < 12; ++i)
        addListedRecordOfForm(i % 2 ? stock : shelf, formId, { { 1, QStringLiteral("item %1").arg(i) } });
    const QString source = testing::tempPath(QStringLiteral("manual.txt"));
    QFile manual(source);
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("a stored file");
    manual.close();
    // The same source is stored twice and must count as two files.
    for (int i = 0; i < 2; ++i) {
        int32_t id = 0;
        engine::ffOutFile(id, source);
        ASSERT_GT(id, 0);
    }
    // Storing an element and deleting it at once leaves exactly one more free slot.
    f2DeleteEl(storeBytes(QByteArray(64, 'x')));

    int64_t folders = 0, records = 0;
    countTree(mainFolderId, folders, records);
    int32_t n = 0;
    // Asked after the last change to the file, so the number matches what the second analysis
    // meets.
    engine::ffProGetElN(n);

    const QStringList lines = analyse();
    ASSERT_EQ(lines.size(), 13) << report();
    EXPECT_EQ(lines[0], reportLine(433, 0, txGetText(432, 1)));
    EXPECT_EQ(lines[2], reportLine(430, 7, kilobytesText(frDbFileSize())));
    EXPECT_EQ(lines[4], reportLine(435, 0, QString::number(records)));
    // Ties the tree count to the twelve records added above, so that two equally wrong counts
    // cannot agree.
    EXPECT_EQ(records, 12);
    EXPECT_EQ(lines[5], reportLine(435, 1, QString::number(folders)));
    EXPECT_EQ(lines[6], reportLine(435, 2, QString::number(filesBefore + 2)));
    EXPECT_EQ(lines[9], reportLine(430, 4, QString::number(freeBefore + 1)));
    EXPECT_EQ(lines[12], reportLine(427, 0, QString::number(n)));
    EXPECT_TRUE(button("StatButt1")->isEnabled());
    EXPECT_TRUE(button("StatButt2")->isEnabled());
    EXPECT_TRUE(driver::find<ui::Label>(QStringLiteral("DBProps.StatLab2"))->Caption().isEmpty());
    QDir().mkpath(shots);
    EXPECT_FALSE(driver::screenshot(&window, shots + QStringLiteral("/stat-page-after-analysis.png")).isEmpty());
}

TEST_F(StatPage, LeavingThePageStopsTheAnalysisWithoutAReport)
{
    for (int i = 0; i < 40; ++i)
        storeBytes(QByteArray(8, 'x'));
    DBProps window;
    DbPropsPage& page = openPage(window, QStringLiteral("stat"));
    takeMessages();
    // Another tab chosen while the analysis lets window events through.
    std::function<void()> leaveWhenRunning = [&] {
        // A disabled StatButt1 is the sign that the analysis is running. Until then the function
        // queues itself again, and once it runs the panel is hidden, as on a change of tab.
        if (button("StatButt1")->isEnabled())
            QTimer::singleShot(0, page.panel(), leaveWhenRunning);
        else
            page.panel()->hide();
    };
    // Has to be queued before the click, which returns only when the analysis has ended.
    QTimer::singleShot(0, page.panel(), leaveWhenRunning);
    driver::click(button("StatButt1"));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(431, 2) });
    EXPECT_TRUE(report().isEmpty());
    // An abandoned analysis must release both buttons, or the page could not be used again.
    EXPECT_TRUE(button("StatButt1")->isEnabled());
    EXPECT_TRUE(button("StatButt2")->isEnabled());
}

TEST_F(StatPage, TheStopButtonEndsARunningDefragmentingAndTheAnalysisFollows)
{
    // Read back at the end to show that a stopped run leaves the data readable.
    const int32_t record = addListedRecordOfForm(stock, formId, { { 1, QStringLiteral("safe") } });
    DBProps window;
    DbPropsPage& page = openPage(window, QStringLiteral("stat"));
    // A setting changed before the run: Apply would store it into the file being compacted.
    window.noteChange();
    // Confirms that a change is pending; without it, the check that Apply is hidden during the run
    // would say little.
    ASSERT_TRUE(window.ApplyButt->isEnabled());
    takeMessages();
    bool busyWhileRunning = false;
    bool windowLockedWhileRunning = false;
    // The second click arrives while the run lets window events through.
    std::function<void()> clickWhenRunning = [&] {
        // busy() turns true only once the run has begun, so the function queues itself again until
        // then.
        if (!page.busy()) {
            QTimer::singleShot(0, page.panel(), clickWhenRunning);
            return;
        }
        // During a run the same button carries the caption for stopping. The state is kept in
        // flags here because it is gone once the outer click returns.
        busyWhileRunning = button("StatButt2")->Caption() == txGetText(434, 0);
        windowLockedWhileRunning = !window.TabStrip1->isVisible() && !window.OkButt->isVisible()
            && !window.HelpButt->isVisible() && !window.ApplyButt->isVisible() && !button("StatButt1")->isVisible();
        // This nested click on the busy button asks the run to stop; the outer click then
        // finishes.
        driver::click(button("StatButt2"));
    };
    QTimer::singleShot(0, page.panel(), clickWhenRunning);
    driver::click(button("StatButt2"));
    EXPECT_TRUE(busyWhileRunning);
    EXPECT_TRUE(windowLockedWhileRunning);
    EXPECT_EQ(takeMessages(), QStringList { txGetText(431, 2) });
    EXPECT_FALSE(page.busy());
    EXPECT_EQ(button("StatButt2")->Caption(), txGetText(430, 2));
    EXPECT_TRUE(window.TabStrip1->isVisible());
    EXPECT_TRUE(window.OkButt->isVisible());
    EXPECT_TRUE(button("StatButt1")->isVisible());
    EXPECT_FALSE(report().isEmpty()) << "the analysis runs after the run";
    // A stopped run leaves no "before_opt" copy beside the database, unlike a finished one, which
    // leaves exactly one.
    EXPECT_TRUE(QDir(QFileInfo(path).absolutePath()).entryList({ QStringLiteral("*before_opt*") }).isEmpty());
    // The run must hand the database back open, or the record below could not be loaded.
    EXPECT_TRUE(engine::isFileOpen());
    RecordData loaded;
    EXPECT_TRUE(neLoadQeRec(record, loaded, true, true));
    EXPECT_EQ(qeGetData(loaded, 1), QStringLiteral("safe"));
}

TEST_F(StatPage, AFinishedDefragmentingSaysSoAndAnalysesAgain)
{
    DBProps window;
    DbPropsPage& page = openPage(window, QStringLiteral("stat"));
    takeMessages();
    driver::click(button("StatButt2"));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(432, 0) });
    EXPECT_FALSE(page.busy());
    EXPECT_FALSE(report().isEmpty());
    // After a finished run the earlier state of the file stays beside the database as a single
    // copy.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList({ QStringLiteral("*before_opt*") }).size(), 1);
}

} // namespace
} // namespace korva
