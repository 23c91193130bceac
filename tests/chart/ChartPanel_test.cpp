// The chart panel of a chart folder in the main window: the chart or its failure message, the
// row of date-window controls, and the interval list, date boxes and Update button.
#include "chart/ChartFixture.h"

#include "base/ProgramGlobals.h"
#include "chart/ChartDrawSteps.h"
#include "chart/ChartForm.h"
#include "chart/ChartFormKeys.h"
#include "chart/ChartState.h"
#include "dialogs/DateChooserWindow.h"
#include "folderview/FolderShow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowSetup.h"
#include "platform/chart/ChartLayout.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"

#include <QDir>

namespace korva::testing {

namespace {

namespace driver = ui::testing;

// Each test gets the real main window and a few sales, selects a chart folder and works the
// controls as a user would. What the panel computed is read from gChartState.folderChartData, a
// global, so SetUp and TearDown both clear it; otherwise a date range chosen in one test would
// carry over into the next.
class ChartPanel : public ChartFixture {
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        suInitGlobals();
        gChartState.folderChartData = ChartData {};
        main = &MainForm::load();
        main->resize(1100, 700);
        main->show();
        suInitMainWindow(); // fills the interval list
        // Each amount equals its day, so a point's value names the day it came from. All four days
        // lie in the 30 days before 15 March 2026, the day these tests treat as today.
        for (int d : { 2, 9, 10, 12 })
            addSale(QStringLiteral("x"), n(d), QDate(2026, 3, d).toString(Qt::ISODate));
        // Lies before that 30-day window, so it takes a wider range to reach it. It brings the
        // total to 2 + 9 + 10 + 12 + 4 = 37, which the stock chart test counts on.
        addSale(QStringLiteral("x"), QStringLiteral("4"), QStringLiteral("2026-01-20"));
    }

    void TearDown() override
    {
        main->hide();
        gChartState.folderChartData = ChartData {};
        ChartFixture::TearDown();
    }

    // A chart folder of the sales by day, on the settings a new chart starts with; with user dates
    // unless told otherwise.
    int32_t chartFolder(std::initializer_list<std::pair<const char*, QString>> keys)
    {
        QString par;
        cdWriteNewChartDefaults(par);
        ParMerge(chart({ { "cd_date", "1" }, { "cd_ds_arg0", n(day()) }, { "cd_date_user", "1" } }), par);
        ParSet(par, QStringLiteral("root_content_type"), QStringLiteral("4"));
        // The caller's keys go in last, so they win over the settings above; an empty value
        // switches a flag such as cd_date_user off.
        for (const auto& [key, value] : keys)
            ParSet(par, QString::fromLatin1(key), value);
        return addFolder(mainFolderId, QStringLiteral("Sales chart"), par);
    }

    void show(int32_t folderId)
    {
        // Selecting the folder fills the panel. Queued events are run before returning, so callers
        // can check controls and picture straight away.
        frSetRoot(folderId, 0, true);
        driver::runEvents();
    }

    ui::PictureBox& panel() const { return *main->RootChartPic; }
    ui::TextBox& box(int16_t i) const { return *main->RootChartText(i); }
    ui::Button& update() const { return *main->RootChartButt(0); }

    // Samples one pixel near the right edge, at the height of the date row, to tell whether the
    // light strip is there. The image must be more than 30 pixels high.
    QColor stripPixel() const
    {
        const QImage image = panel().Image();
        return QColor(image.pixel(image.width() - 4, 30));
    }

    QString shot(const QString& name) const
    {
        const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        return driver::screenshot(main, dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Copies the first PointCount labels, those of the current points, and leaves aside whatever
    // Labels holds after them. Labels must have at least PointCount elements.
    std::vector<QString> labels() const
    {
        return { gChartState.folderChartData.Labels.begin(),
            gChartState.folderChartData.Labels.begin() + gChartState.folderChartData.PointCount };
    }

    // The typed range, after the last 10 days were chosen.
    void typeDates() const
    {
        // Going through entry 1 first puts known dates, 6 and 15 March, into the boxes; entry 0
        // then keeps them and lets the user type. Without the detour the range would still be the
        // 30-day window.
        driver::choose(main->RootChartCombo(0), 1);
        driver::choose(main->RootChartCombo(0), 0);
    }

    MainForm* main = nullptr;
};

TEST_F(ChartPanel, AChartWithUserDatesShowsItsDateRowOverALightStrip)
{
    show(chartFolder({}));
    ASSERT_TRUE(panel().isVisible());
    EXPECT_EQ(gChartState.folderChartData.Failed, 0) << gChartState.folderChartData.LastMessage.toStdString();
    EXPECT_TRUE(box(0).isVisible());
    EXPECT_TRUE(update().isVisible());
    EXPECT_FALSE(update().isEnabled());
    // 15 March less 30 days is 13 February; both ends belong to the window.
    EXPECT_EQ(cdReadDate(box(0).Text()), QDate(2026, 2, 13)) << "the window starts as the last 30 days";
    EXPECT_EQ(cdReadDate(box(1).Text()), QDate(2026, 3, 15));
    EXPECT_EQ(box(0).Width(), 1500);
    // The row, left to right: caption, list, caption, box, caption, box, button.
    const ui::Control* row[] = { main->RootChartLab(0), main->RootChartCombo(0), main->RootChartLab(1),
        &box(0), main->RootChartLab(2), &box(1), &update() };
    // A control may touch the one before it but not overlap it: after a neighbour at 100 that is
    // 50 wide, the next must start at 150 or later.
    for (size_t i = 1; i < std::size(row); ++i)
        EXPECT_GT(row[i]->Left(), row[i - 1]->Left() + row[i - 1]->Width() - 1) << "control " << i;
    EXPECT_EQ(update().Width(), 1200);
    EXPECT_EQ(stripPixel(), QColor(225, 225, 225));
    shot(QStringLiteral("chart_panel_dates"));

    show(chartFolder({ { "cd_date_user", "" } }));
    EXPECT_FALSE(box(0).isVisible());
    EXPECT_FALSE(update().isVisible());
    EXPECT_NE(stripPixel(), QColor(225, 225, 225)) << "no date row, no strip";
}

// A stock chart of a folder's records: 150 articles of 450 pieces, the first 20 on their own and
// the rest summed into "Other" (58,537 with the fixture's sales). Its value labels lost their
// first digit in the chart panel; each stands whole in the panel's picture.
TEST_F(ChartPanel, TheValueLabelsOfAStockChartStandWhole)
{
    for (int article = 1; article <= 150; ++article)
        addSale(QStringLiteral("Article %1").arg(article, 3, 10, QLatin1Char('0')), QStringLiteral("450"));
    show(chartFolder({ { "cd_date", "" }, { "cd_date_user", "" }, { "cd_ds_arg0", n(sale.person) },
        { "cd_maxval", "20" }, { "cd_other", "Other" } }));
    const ChartData& data = gChartState.folderChartData;
    ASSERT_EQ(data.Failed, 0) << data.LastMessage.toStdString();
    ASSERT_EQ(data.PointCount, 21);
    // With the x of SetUp there are 151 arguments. The 131 beyond the limit are 130 articles,
    // making 58,500, and x with its 37.
    EXPECT_EQ(data.Series[0].Values.back(), 130 * 450 + 37);

    const QSize size = panel().Picture().size();
    // The layout is worked out again on a copy, from the same settings and the picture's size, so
    // the global data behind the panel stays as it was drawn.
    ChartData laid = data;
    const QString scaled = cdScaleFonts(gDatabase.curFolder.Params, size.width(), size.height());
    const chart::XYLayout layout
        = chart::layoutXY(cdBuildXY(scaled, laid, cdLayoutFrame(scaled, laid, size.width(), size.height())));
    ASSERT_FALSE(layout.valueAxis.labels.empty());
    EXPECT_EQ(layout.valueAxis.labels.back().text.size(), 5);
    // A full text is not enough: a label that starts left of the picture's edge loses its first
    // characters when painted, so the bounds are checked as well.
    for (const chart::PlacedText& label : layout.valueAxis.labels)
        EXPECT_GE(label.bounds.left(), 1) << label.text.toStdString();
    shot(QStringLiteral("chart_panel_stock"));
}

TEST_F(ChartPanel, AFailedChartShowsItsMessageInPlaceOfTheChart)
{
    // No record type has the number 999, so the run fails. The folder still asks for user dates,
    // which shows that a failure hides the date row regardless.
    show(chartFolder({ { "cd_ds_form0", "999" } }));
    ASSERT_EQ(gChartState.folderChartData.Failed, -1);
    EXPECT_TRUE(panel().Picture().isNull()) << "the chart picture is removed";
    EXPECT_FALSE(box(0).isVisible());
    EXPECT_FALSE(main->RootChartCombo(0)->isVisible());
    // The message lines sit around the middle of the panel, over white.
    const QImage image = panel().Image();
    bool ink = false;
    // Looks for a non-white pixel in the 40 rows above the middle and stops at the first. The mask
    // drops the alpha byte, so white counts as white whatever its alpha.
    for (int y = image.height() / 2 - 40; y < image.height() / 2 && !ink; ++y)
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_TRUE(ink);
    EXPECT_EQ(QColor(image.pixel(image.width() - 3, 3)), QColor(Qt::white));
    shot(QStringLiteral("chart_panel_failed"));
}

TEST_F(ChartPanel, APresetRangeRedrawsTheChartAtOnce)
{
    show(chartFolder({}));
    driver::choose(main->RootChartCombo(0), 1); // the last 10 days
    EXPECT_EQ(cdReadDate(box(0).Text()), QDate(2026, 3, 6));
    EXPECT_EQ(cdReadDate(box(1).Text()), QDate(2026, 3, 15));
    EXPECT_EQ(cdReadDate(gChartState.folderChartData.DateFrom), QDate(2026, 3, 6));
    EXPECT_FALSE(box(0).isEnabled()) << "a preset's dates are not typed";
    EXPECT_FALSE(update().isEnabled()) << "the preset is applied already";
    EXPECT_EQ(labels(), (std::vector<QString> { "2026-03-09", "2026-03-10", "2026-03-12" }));

    driver::choose(main->RootChartCombo(0), 7); // this month
    EXPECT_EQ(labels(), (std::vector<QString> { "2026-03-02", "2026-03-09", "2026-03-10", "2026-03-12" }));

    // The range outlives the folder: another chart folder shows it again.
    show(chartFolder({}));
    // The range is kept in the global chart data and the list, not in the folder, whose settings
    // are new here.
    EXPECT_EQ(cdReadDate(box(0).Text()), QDate(2026, 3, 1));
    EXPECT_EQ(main->RootChartCombo(0)->ListIndex(), 7);
}

TEST_F(ChartPanel, AllDatesReachFromTheYear1000To2500)
{
    show(chartFolder({}));
    driver::choose(main->RootChartCombo(0), 9);
    EXPECT_EQ(cdReadDate(gChartState.folderChartData.DateFrom), QDate(1000, 1, 1));
    EXPECT_EQ(cdReadDate(gChartState.folderChartData.DateTo), QDate(2500, 1, 1));
    EXPECT_EQ(labels().size(), 5u) << "every day with data";
}

TEST_F(ChartPanel, ResizingTheWindowRedrawsTheChartAtTheNewSize)
{
    show(chartFolder({}));
    const QSize before = panel().Picture().size();
    main->resize(1300, 800);
    // The handler is called directly, so the redraw does not depend on when the platform delivers
    // its resize event.
    main->DoFormResize(); // the window's Resize handler
    driver::runEvents();
    const QSize after = panel().Picture().size();
    EXPECT_GT(after.width(), before.width());
    EXPECT_GT(after.height(), before.height());
}

TEST_F(ChartPanel, TypedDatesApplyOnUpdateAndInvalidOnesAreIgnored)
{
    show(chartFolder({}));
    typeDates();
    ASSERT_TRUE(box(0).isEnabled());
    // Unreadable text leaves the window on the date set by the preset and keeps the button off, so
    // it cannot be applied.
    box(0).setText(QStringLiteral("not a date"));
    EXPECT_FALSE(update().isEnabled());
    EXPECT_EQ(cdReadDate(gChartState.folderChartData.DateFrom), QDate(2026, 3, 6));

    box(0).setText(cdDateText(QDate(2026, 3, 10)));
    EXPECT_TRUE(update().isEnabled());
    EXPECT_EQ(labels().size(), 3u) << "nothing is redrawn before Update";
    driver::click(&update());
    EXPECT_FALSE(update().isEnabled());
    EXPECT_EQ(labels(), (std::vector<QString> { "2026-03-10", "2026-03-12" }));
}

TEST_F(ChartPanel, UpdateWidensAMonthlyWindowToWholeMonths)
{
    show(chartFolder({ { "cd_date_interval", "1" }, { "cd_date_format", "yyyy-mm" } }));
    typeDates();
    // With months as intervals a part month is widened: 17 January goes back to the 1st and 3
    // March on to the 31st, in the boxes too.
    box(0).setText(cdDateText(QDate(2026, 1, 17)));
    box(1).setText(cdDateText(QDate(2026, 3, 3)));
    driver::click(&update());
    EXPECT_EQ(cdReadDate(box(0).Text()), QDate(2026, 1, 1));
    EXPECT_EQ(cdReadDate(box(1).Text()), QDate(2026, 3, 31));
    EXPECT_EQ(labels(), (std::vector<QString> { "2026-01", "2026-03" }))
        << "without widening the window would miss 15 January";
}

TEST_F(ChartPanel, ADoubleClickedDateBoxTakesTheChosenDate)
{
    show(chartFolder({}));
    QDate openedOn;
    // The answer has to be in place before the double click, because the modal window holds up the
    // code after it until it is closed. The ASSERT leaves only the lambda, so the checks below
    // still run.
    driver::answerNextModal([&](QWidget* window) {
        auto* chooser = qobject_cast<DateChooserWindow*>(window);
        ASSERT_NE(chooser, nullptr) << "the calendar";
        openedOn = chooser->selectedDate();
        chooser->setSelectedDate(QDate(2026, 3, 9));
        driver::click(chooser->OkButt);
    });
    driver::doubleClick(&box(0));
    EXPECT_EQ(openedOn, QDate(2026, 2, 13)) << "it opens on the window's first day";
    EXPECT_EQ(cdReadDate(box(0).Text()), QDate(2026, 3, 9));
    EXPECT_EQ(cdReadDate(gChartState.folderChartData.DateFrom), QDate(2026, 3, 9));
    EXPECT_TRUE(update().isEnabled());
}

TEST_F(ChartPanel, TheRightButtonOpensTheChartSettings)
{
    show(chartFolder({}));
    QWidget* opened = nullptr;
    // One answer covers both clicks: had the left click opened a window, opened would already be
    // set at the first check.
    driver::answerNextModal([&](QWidget* window) {
        opened = window;
        auto* settings = qobject_cast<cdForm*>(window);
        ASSERT_NE(settings, nullptr) << "the chart settings window";
        driver::click(settings->CancelButt);
    });
    driver::click(&panel(), QPoint(300, 300), Qt::LeftButton);
    EXPECT_EQ(opened, nullptr) << "the left button opens nothing";
    driver::click(&panel(), QPoint(300, 300), Qt::RightButton);
    EXPECT_NE(opened, nullptr);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(ChartPanel, ChoosingAPresetWhileThePanelIsHiddenChangesNothing)
{
    panel().hide();
    // The date serves as a marker: applying a preset would overwrite it.
    gChartState.folderChartData.DateFrom = cdDateText(QDate(2026, 1, 1));
    main->RootChartCombo(0)->setListIndex(2); // the program's own choice: the list is hidden too
    EXPECT_EQ(cdReadDate(gChartState.folderChartData.DateFrom), QDate(2026, 1, 1));
}

} // namespace

} // namespace korva::testing
