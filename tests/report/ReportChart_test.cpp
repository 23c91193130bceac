// Report charts: the settings text, the data as the chart control draws it, its layout, the
// elements in the designer and printed on pages, and the look dialog.
#include "report/ReportChartControl.h"

#include "ReportPdfPrint.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/testing/Driver.h"
#include "report/ElementRender.h"
#include "report/Pagination.h"
#include "report/ReportChartLook.h"
#include "report/ReportChartSettings.h"
#include "report/ReportPipeline.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "report/TextDrawing.h"
#include "store/Database.h"
#include "store/ReportModel.h"
#include "store/SortFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;

// In the older form of a settings text this character stands between keys and values and not in
// front. The startsWith checks further down use that to tell the older form from one that opens
// with the separator.
const QChar chr7(7);

// Keys and values are joined in turn in the order given, so {{"type", "pie"}, {"legend", "0"}}
// becomes type, pie, legend and 0 with three separators between them. An empty list gives an empty
// text, and a repeated key is not merged.
QString legacy(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    QStringList parts;
    for (const auto& [key, value] : pairs)
        parts << QString::fromUtf8(key) << QString::fromUtf8(value);
    return parts.join(chr7);
}

TEST(ReportChartSettings, ReadWithDefaultsAndWrittenBackInTheOlderFormKeepingOtherKeys)
{
    // An empty text holds no keys, so this look shows the defaults. The checks below compare with
    // it instead of repeating default colours and switches.
    const RepChartLook defaults = repReadChartLook({});
    EXPECT_EQ(defaults.type, QStringLiteral("bar"));
    EXPECT_TRUE(defaults.legend);
    EXPECT_EQ(defaults.font.Size, 8);

    // Good and bad values are mixed on purpose of the checks that follow: ser2_col is negative,
    // depth lies above the limit, grid is no switch value and bkcol is no number. A bad value must
    // cost its own key alone, while the good ones beside it still count.
    const QString settings = legacy({{"type", "pie"}, {"own_key", "kept"}, {"ser1_text", "Stock"},
        {"ser1_col", "255"}, {"ser2_col", "-5"}, {"depth", "99"}, {"legend", "0"}, {"grid", "yes"}, {"bkcol", "x"}});
    const RepChartLook look = repReadChartLook(settings);
    EXPECT_TRUE(look.isPie());
    EXPECT_EQ(look.seriesNames[1], QStringLiteral("Stock"));
    EXPECT_EQ(look.seriesColors[1], 255);
    EXPECT_EQ(look.seriesColors[2], defaults.seriesColors[2]) << "a negative colour keeps the series' own";
    EXPECT_EQ(look.depth, repChartDepthMax);
    EXPECT_FALSE(look.legend);
    EXPECT_EQ(look.grid, defaults.grid) << "a switch that is neither 1 nor 0";
    EXPECT_EQ(look.background, defaults.background);

    RepChartLook changed = look;
    changed.type = QStringLiteral("bar");
    changed.horizontal = true;
    changed.title = QStringLiteral("Stock by shelf");
    changed.font = FontSpec{QStringLiteral("Courier New"), 11, true, false};
    // The writer changes the text it is handed, so it starts from the old settings. Begun with an
    // empty text, own_key would be lost, because the look has no member that could carry it.
    QString written = settings;
    repWriteChartLook(changed, written);
    EXPECT_FALSE(written.startsWith(chr7)) << "the chart control keeps the older form";
    EXPECT_EQ(ParGet(written, QStringLiteral("own_key")), QStringLiteral("kept"));
    EXPECT_EQ(ParGet(written, QStringLiteral("bar_orient")), QStringLiteral("1"));
    // Reading the written text again closes the circle. The depth was already limited when 99 was
    // first read, so the limit is what gets stored and what comes back.
    const RepChartLook back = repReadChartLook(written);
    EXPECT_EQ(back.title, changed.title);
    EXPECT_TRUE(back.horizontal);
    EXPECT_EQ(back.font, changed.font);
    EXPECT_EQ(back.depth, repChartDepthMax);
}

TEST(ReportChartSettings, DefaultsComeFromTheFirstLineOfTheProgramsChartFile)
{
    // The program folder is shared by the whole test run, and the dialog test below loads its
    // texts from it. It is therefore kept here and put back in the last step.
    const QString programFolder = gProgram.appPath;
    const QString defaults = repChartDefaultSettings();
    EXPECT_EQ(ParGet(defaults, QStringLiteral("type")), QStringLiteral("bar"));
    EXPECT_FALSE(defaults.contains(u'\n'));

    // The slash at the end is needed because file names are simply appended to this folder.
    gProgram.appPath = testing::tempDir() + u'/';
    QDir().mkpath(gProgram.appPath + QStringLiteral("data"));
    // Two lines with carriage returns show that both the second line and the line ending are
    // dropped: the expected answer ends right after "line".
    ASSERT_TRUE(testing::writeTestFile(gProgram.appPath + QStringLiteral("data/chart.txt"),
        QStringLiteral("type\x07line\r\nsecond\x07line\r\n").toUtf8()));
    EXPECT_EQ(repChartDefaultSettings(), QStringLiteral("type\x07line"));
    // Removing the file between two calls shows that it is read anew for each call. An answer
    // remembered from the call above would still hold the type.
    QFile::remove(gProgram.appPath + QStringLiteral("data/chart.txt"));
    EXPECT_EQ(repChartDefaultSettings(), QString()) << "a missing file leaves every key at its default";
    gProgram.appPath = programFolder;
}

// A control fed like the print pipeline feeds it: two series, three points.
RepChartControl fedControl()
{
    RepChartControl control;
    // Two series are announced, and four points to come. Calling this without the third argument
    // also drops points held from before, so it has to come ahead of the first addPoint.
    control.setDimensions(2, 4);
    // The second text decides which points belong together and the first is what the chart shows.
    // "pear" and "Pear" share the key PEAR, so they become one point under the spelling met first.
    control.addPoint(QStringLiteral("pear"), QStringLiteral("PEAR"), {4, 1});
    control.addPoint(QStringLiteral("fig"), QStringLiteral("FIG"), {1, 1});
    control.addPoint(QStringLiteral("Pear"), QStringLiteral("PEAR"), {3, 1});
    control.addPoint(QStringLiteral("kiwi"), QStringLiteral("KIWI"), {2, 1});
    // With the third argument true the call keeps the points just added. Without it the control
    // would be returned empty, as the last step of the next test shows.
    control.setDimensions(2, 4, true);
    return control;
}

TEST(ReportChartControl, PointsOfOneArgumentAddUpAndSortAsAsked)
{
    RepChartControl control = fedControl();
    RepChartSeries data = control.series();
    EXPECT_EQ(data.labels, (QStringList{"pear", "fig", "kiwi"})) << "in the order first met";
    ASSERT_EQ(data.values.size(), 2u);
    // The two pears add up to 4 + 3 = 7, while fig stays 1 and kiwi 2. In the second series each
    // record brought a 1, so pear counts 2.
    EXPECT_EQ(data.values[0], (std::vector<double>{7, 1, 2}));
    EXPECT_EQ(data.values[1], (std::vector<double>{2, 1, 1})) << "a counting series counts the records";

    // The cases run one after another on the same control, so an earlier sort must not show in a
    // later result. Before the tie case the order is pear, kiwi, fig, yet fig is expected ahead of
    // kiwi although both count 1. Series -1 means the argument, and a number past the last series
    // gives that same order instead of leaving the points as they were.
    const struct {
        const char* name;
        int16_t series;
        bool descending;
        QStringList labels;
    } cases[] = {
        {"by the first series", 0, false, {"fig", "kiwi", "pear"}},
        {"by the first series, Z-A", 0, true, {"pear", "kiwi", "fig"}},
        {"by the second series keeps ties in order", 1, false, {"fig", "kiwi", "pear"}},
        {"by the argument", -1, false, {"fig", "kiwi", "pear"}},
        {"by the argument, Z-A", -1, true, {"pear", "kiwi", "fig"}},
        {"a series the chart has not", 5, false, {"fig", "kiwi", "pear"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        control.sort(c.series, c.descending);
        EXPECT_EQ(control.series().labels, c.labels);
    }

    // The shape is set again without the keeping argument, which throws the points away. One
    // series without values is expected, not an empty list of series.
    control.setDimensions(1, 0);
    data = control.series();
    EXPECT_TRUE(data.labels.isEmpty()) << "a new run starts empty";
    EXPECT_EQ(data.values, (std::vector<std::vector<double>>{{}}));
}

TEST(ReportChartControl, ElementPropertiesNameTheSeriesAboveZero)
{
    // The answer is a count of keys with a number above zero, not the highest key in use:
    // chart_val0 and chart_val2 give 2, although chart_val1 between them is absent. Zero, negative
    // numbers and text do not count. Of five filled keys four are counted, as the chart takes
    // chart_val0 to chart_val3.
    const struct {
        std::initializer_list<std::pair<const char*, const char*>> props;
        int16_t series;
    } cases[] = {
        {{}, 0},
        {{{"chart_val0", "11"}, {"chart_val2", "12"}}, 2},
        {{{"chart_val0", "11"}, {"chart_val1", "0"}, {"chart_val2", "-3"}, {"chart_val3", "x"}}, 1},
        {{{"chart_val0", "1"}, {"chart_val1", "2"}, {"chart_val2", "3"}, {"chart_val3", "4"}, {"chart_val4", "5"}}, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repChartSeriesInUse(testing::params(c.props)), c.series);
}

TEST(ReportChartLayout, SettingsShapeTheChartDescription)
{
    RepChartSeries data = repChartSampleSeries(3, 5);
    ASSERT_EQ(data.values.size(), 3u);
    ASSERT_EQ(data.labels.size(), 5);
    RepChartLook look;
    // There are four places for names but three series in the data, so the last name stays empty
    // and has nothing to label.
    look.seriesNames = {QStringLiteral("In"), QStringLiteral("Out"), QStringLiteral("Left"), {}};
    look.seriesColors[0] = 0x0000FF; // red as a colour number

    RepChartPicture bars = repChartPicture(look, data, 400, 300);
    ASSERT_FALSE(bars.pie);
    EXPECT_EQ(bars.xy.layer, chart::LayerKind::Bar);
    EXPECT_FALSE(bars.xy.swapXY);
    ASSERT_EQ(bars.xy.dataSets.size(), 3u);
    // A colour number keeps red in its lowest byte, while the chart description wants it in the
    // highest. The outer bytes change places, so 0x0000FF turns into 0xFF0000.
    EXPECT_EQ(bars.xy.dataSets[0].color, 0xFF0000u);
    EXPECT_EQ(bars.xy.dataSets[1].name, QStringLiteral("Out"));
    EXPECT_EQ(bars.xy.x.labels, data.labels);
    EXPECT_TRUE(bars.xy.legend.shown);
    const QRectF box(0, 0, 400, 300);
    EXPECT_TRUE(box.contains(bars.xy.plot)) << "the plot lies inside the chart";
    EXPECT_LT(bars.xy.plot.right(), bars.xy.legend.pos.x()) << "the legend beside the plot";
    EXPECT_GT(bars.xy.plot.width(), 150);

    // From here one look gathers settings. The title, the horizontal switch and the depth stay set
    // for the line and pie pictures below, which is how the line picture can show that it ignores
    // the switch.
    look.title = QStringLiteral("Stock");
    look.horizontal = true;
    look.depth = 10;
    const RepChartPicture titled = repChartPicture(look, data, 400, 300);
    EXPECT_TRUE(titled.xy.swapXY);
    EXPECT_EQ(titled.xy.depth, 10);
    // Depth draws the bars' back faces above the plot, so its 10 units must be free between the
    // title and the plot's top edge.
    EXPECT_GE(titled.xy.plot.top(), titled.titleBox.bottom() + 10) << "below the title and the depth";

    look.type = QStringLiteral("line");
    // The legend switch is still on, so it is the missing names alone that hide the legend.
    look.seriesNames = {};
    const RepChartPicture lines = repChartPicture(look, data, 400, 300);
    EXPECT_EQ(lines.xy.layer, chart::LayerKind::Line);
    EXPECT_FALSE(lines.xy.swapXY) << "only bars lie down";
    EXPECT_FALSE(lines.xy.legend.shown) << "no series has a name";
    look.dataLabels = true;
    // This look differs from the one before by its data labels only, so the lower top edge of the
    // plot can be put down to them.
    const RepChartPicture labelled = repChartPicture(look, data, 400, 300);
    EXPECT_TRUE(labelled.xy.dataLabels);
    EXPECT_GT(labelled.xy.plot.top(), lines.xy.plot.top()) << "room for the labels over the highest points";

    look.type = QStringLiteral("pie");
    const RepChartPicture pie = repChartPicture(look, data, 400, 300);
    ASSERT_TRUE(pie.pie);
    EXPECT_EQ(pie.sectors.values, data.values[0]) << "a pie shows the first series";
    EXPECT_EQ(pie.sectors.labels, data.labels);
    // The circle has to fit between the title and the bottom edge at 300 without shrinking to
    // nothing. The title box of the earlier picture serves as the upper bound because title and
    // chart size have not changed.
    EXPECT_GT(pie.sectors.radius, 50);
    EXPECT_LE(pie.sectors.center.y() + pie.sectors.radius, 300);
    EXPECT_GE(pie.sectors.center.y() - pie.sectors.radius, titled.titleBox.bottom());
}

// The dark pixels' bounding box inside the rectangle (pixels).
QRect darkBox(const QImage& image, const QRect& within)
{
    // The box starts out null, and uniting a null rectangle with another gives the other, so the
    // first dark pixel sets it. Without a dark pixel it stays null, which callers find with
    // isEmpty. The rectangle searched must lie inside the image, as pixel() gives no defined
    // answer outside it.
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

constexpr int32_t itemsForm = 5;
// The chart element below names these fields in its properties by the texts "10" and "11", so the
// numbers must be changed in both places.
constexpr int32_t nameField = 10, numberField = 11;
// The title area's id is also part of the key under which a run files its chart, which the first
// print test looks up.
constexpr int32_t recordAreaId = 100, titleAreaId = 103;

// A style of the items form whose title holds a chart of the numbers by name, and a chart in
// the record area; the records are the report's.
class ReportChartPrint : public testing::SortFixture {
protected:
    void SetUp() override
    {
        SortFixture::SetUp();
        addForm(itemsForm, {{nameField, ElText, "ttype=0"}, {numberField, ElText, "ttype=5"}});
        // Both resets come before the areas and styles are filled in, since resetting the model
        // takes its entries out of use. Clearing the run state keeps an earlier test's charts from
        // being found here.
        repResetReportModel();
        repResetRunState();
        ReportArea record;
        record.Id = recordAreaId;
        record.FormId = itemsForm;
        record.Height = 400;
        record.Elements = {chartElement(1, 0)};
        record.ElementCount = 1;
        // The title starts as a copy of the record area and so keeps its form and its element
        // count of 1. Its height of 3400 twips holds the chart, which ends at 200 + 3000 = 3200.
        ReportArea title = record;
        title.Id = titleAreaId;
        title.Height = 3400;
        title.Elements = {chartElement(2, 200)};
        gDatabase.reportAreas = {record, title};
        // The counts are kept apart from the lists and say how many entries are in use, so they
        // must be set along with them.
        gDatabase.reportAreaCount = 2;
        ReportStyle style;
        style.Id = 1;
        // The place in this list decides an area's role: the record area comes first and the title
        // fourth. -1 marks a role without an area.
        style.AreaIds = {recordAreaId, -1, -1, titleAreaId, -1, -1};
        ParSet(style.Options, QStringLiteral("formid"), QString::number(itemsForm));
        gDatabase.reportStyles = {style};
        gDatabase.reportStyleCount = 1;

        repClearRecordSet();
        // Bolts come twice, so the chart has three points from four records: bolts 40 + 12 = 52,
        // nuts 25 and pins 7.
        for (const auto& [name, number] : {std::pair{"bolts", "40"}, {"nuts", "25"}, {"bolts", "12"}, {"pins", "7"}})
            repAddRecord(addRecordOf(itemsForm, mainFolderId,
                {{nameField, QString::fromUtf8(name)}, {numberField, QString::fromUtf8(number)}}));
        repSelectRecordType(itemsForm);
        // The records and their type must be in place before these two steps, because building the
        // values is what feeds the charts. A test that changes a stored element has to repeat
        // both.
        repPrepareStyle(0);
        repBuildValues(false);
    }

    // The element is 6000 by 3000 twips, 300 from the left. Its properties say which fields feed
    // the chart and how it sorts, while Extra holds the look in the older form. Other tests
    // replace one of the two and leave the other alone.
    static ReportElement chartElement(int32_t id, int32_t top)
    {
        ReportElement e;
        e.Id = id;
        e.Kind = 6;
        e.Left = 300;
        e.Top = top;
        e.Width = 6000;
        e.Height = 3000;
        e.Props = testing::params({{"chart_arg", "10"}, {"chart_val0", "11"}, {"chart_sort_za", "1"}});
        e.Extra = legacy({{"type", "bar"}, {"title", "Stock by item"}, {"ser0_text", "Count"}});
        return e;
    }

    // The title area's chart printed on a white page of the resolution (dots per inch).
    static QImage printedChart(int dpi)
    {
        // An inch has 1440 twips, so a pixel is 15 twips at 96 dpi and 7.5 at 192. The page of
        // 7000 by 4000 twips then measures 466 by 266 or 933 by 533 pixels, with room for a chart
        // that ends at 6300 and 3200.
        const double twipsPerPixel = 1440.0 / dpi;
        QImage page(int(7000 / twipsPerPixel), int(4000 / twipsPerPixel), QImage::Format_RGB32);
        // An image keeps its resolution in dots per metre, so 96 dpi becomes 96 / 0.0254, rounded
        // to 3780. The canvas needs it to turn twips into pixels.
        page.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        page.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        page.fill(Qt::white);
        ui::PageCanvas canvas(page);
        gReportState.repDrawingRecords = false;
        ReportArea& title = gReportState.repAreas[RepSlot::Title];
        const ReportElement& e = title.Elements[0];
        repRenderElement(canvas, title, 0, e.Left, e.Top, e.Width, e.Height, {}, false, false);
        // The canvas paints onto the page, so painting is ended before the picture is handed out.
        canvas.end();
        return page;
    }
};

TEST_F(ReportChartPrint, TheTitlesChartHoldsTheReportsDataAndTheRecordAreasNone)
{
    // The key is made of the area's id and the element's index. The value 1 goes with the first
    // entry of repCharts, so it counts from one and an empty answer can mean that the element has
    // no chart.
    EXPECT_EQ(ParGet(gReportState.repChartIndex, QStringLiteral("ocx_index%1_0").arg(titleAreaId)),
        QStringLiteral("1"));
    EXPECT_EQ(
        ParGet(gReportState.repChartIndex, QStringLiteral("ocx_index%1_0").arg(recordAreaId)), QString());
    const RepChartSeries data = gReportState.repCharts[0].series();
    EXPECT_EQ(data.labels, (QStringList{"bolts", "nuts", "pins"}));
    EXPECT_EQ(data.values, (std::vector<std::vector<double>>{{52, 25, 7}}));

    // Drawing sorts as the element asks: by the first series, Z-A.
    printedChart(96);
    // Falling order and the order of the records agree here, 52, 25, 7. It is the second half of
    // the test, where the same data must come out with pins first, that shows the sort at work.
    EXPECT_EQ(gReportState.repCharts[0].series().labels, (QStringList{"bolts", "nuts", "pins"}));
    // The change is made in the stored area, not in the run's copy, so the style is prepared and
    // its values built again before printing. Leaving out chart_sort_za asks for rising order.
    gDatabase.reportAreas[1].Elements[0].Props = testing::params({{"chart_arg", "10"}, {"chart_val0", "11"}});
    repPrepareStyle(0);
    repBuildValues(false);
    printedChart(96);
    EXPECT_EQ(gReportState.repCharts[0].series().labels, (QStringList{"pins", "nuts", "bolts"}));
}

TEST_F(ReportChartPrint, APrinterPageGrowsTheChartAsTheScreenShowsIt)
{
    // The chart's own title is drawn dark on its background whatever else the chart shows.
    const QImage twice = printedChart(192);
    const QImage screen = printedChart(96);
    // The element's place in screen pixels at 15 twips each: 300 and 200 twips give 20 and 13, and
    // 6000 by 3000 give 400 by 200. At 192 dpi the same element takes up twice these numbers,
    // which is the rectangle searched on the page.
    const QRect element(20, 13, 400, 200);
    const QRect onScreen = darkBox(screen, element);
    const QRect onPage = darkBox(twice, QRect(element.topLeft() * 2, element.size() * 2));
    ASSERT_FALSE(onScreen.isEmpty());
    // Size and position are compared separately, so a chart that grows but shifts is noticed as
    // well. The four pixels allow for rounding and for text that does not scale exactly.
    EXPECT_NEAR(onPage.width(), 2 * onScreen.width(), 4);
    EXPECT_NEAR(onPage.height(), 2 * onScreen.height(), 4);
    EXPECT_NEAR(onPage.left(), 2 * onScreen.left(), 4);
    EXPECT_NEAR(onPage.top(), 2 * onScreen.top(), 4);
}

// The record area's chart drawn at the top of a white picture of the screen's resolution.
QImage recordAreaChart(bool design)
{
    QImage picture(500, 300, QImage::Format_RGB32);
    // 3780 dots per metre are 96 dpi, so the chart's 300 twips from the left come out as 20
    // pixels. The tests below search from there.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    picture.fill(Qt::white);
    ui::PageCanvas canvas(picture);
    // The area comes from the state that the fixture's SetUp prepared, so this works inside those
    // tests only. The place and size passed in are what counts for drawing, with the top at 0.
    repRenderElement(
        canvas, gReportState.repAreas[RepSlot::Record], 0, 300, 0, 6000, 3000, {}, design, false);
    canvas.end();
    return picture;
}

int darkPixels(const QImage& image)
{
    // A pixel counts as dark by the same limit as in darkBox, a grey value below 128. White paper
    // adds nothing, so 0 means that nothing dark was drawn.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

TEST_F(ReportChartPrint, DesignerShowsASampleUnderTheCaptionAndTheRecordAreaPrintsNoChart)
{
    const QImage titled = recordAreaChart(true);
    EXPECT_FALSE(darkBox(titled, QRect(20, 0, 30, 14)).isEmpty()) << "the caption";
    // This changes the run's own copy of the area, which the drawing reads directly, so nothing
    // has to be prepared again. The title and the series name go away and the type stays.
    gReportState.repAreas[RepSlot::Record].Elements[0].Extra = legacy({{"type", "bar"}});
    const QImage untitled = recordAreaChart(true);
    EXPECT_FALSE(darkBox(untitled, QRect(20, 0, 30, 14)).isEmpty()) << "the caption";
    EXPECT_FALSE(darkBox(untitled, QRect(20, 20, 400, 180)).isEmpty()) << "the sample under the caption";
    EXPECT_NE(darkPixels(titled), darkPixels(untitled)) << "the sample follows the settings";

    // The flag is shared state, so it is taken back right after the one drawing that needs it.
    gReportState.repGreyMode = true; // the designer draws the areas of another style
    const QImage grey = recordAreaChart(true);
    gReportState.repGreyMode = false;
    int coloured = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = grey.pixel(x, y);
            // A pixel is grey when red, green and blue are equal, so one difference is enough to
            // count it as coloured.
            coloured += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p) ? 1 : 0;
        }
    EXPECT_EQ(coloured, 0) << "in grey mode";
    // A blank white picture would pass the colour check too, so something dark must have been
    // drawn as well.
    EXPECT_GT(darkPixels(grey), 0);

    // Outside the designer nothing dark may appear, which agrees with the record area having no
    // entry in the chart index.
    EXPECT_EQ(darkPixels(recordAreaChart(false)), 0);
}

TEST_F(ReportChartPrint, PrintsToAPdfPage)
{
    const QString file = QDir(testing::tempDir()).filePath(QStringLiteral("chart.pdf"));
    ASSERT_EQ(testing::printReportToPdf(file, 600), 1);
    // Skipping leaves the test at this point. The report is printed first, so writing the PDF is
    // checked even where the tools that look inside it are absent.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "the PDF tools are not installed";
    const QStringList rows = testing::pdfToolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file})
                                 .split(u'\n', Qt::SkipEmptyParts);
    // A header of two lines, then one image: the chart at 600 dpi, 6000 by 3000 twips.
    ASSERT_EQ(rows.size(), 3) << rows.join(u'\n').toStdString();
    // The tool pads its columns with blanks, and simplified() reduces each run to one so that the
    // split gives one entry per column. The fourth and fifth columns are the image's width and
    // height.
    const QStringList columns = rows[2].simplified().split(u' ');
    // At 1440 twips to the inch and 600 dpi, 6000 twips are 2500 pixels and 3000 twips are 1250.
    EXPECT_NEAR(columns[3].toInt(), 2500, 2);
    EXPECT_NEAR(columns[4].toInt(), 1250, 2);

    // The page picture is made for people to look at, and its making is not checked. The folder
    // has to exist first, because pdftoppm does not create it.
    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
        QStringLiteral("-singlefile"), file, QStringLiteral(KORVA_SCREENSHOT_DIR "/report-chart-printed")});
}

TEST(ChartLookForm, EditsTheLookAndKeepsTheSettingsWhenCancelled)
{
    ASSERT_TRUE(txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false));
    const QString before = legacy({{"type", "bar"}, {"ser0_text", "Count"}, {"own_key", "kept"}});
    QString settings = before;
    // The answer is set up before the dialog opens, because repEditChartLook does not return until
    // the dialog is closed. Both buttons used in this test close it, OK here and Cancel in the
    // second round.
    driver::answerNextModal([](QWidget* w) {
        auto* form = qobject_cast<ChartLookForm*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->TypeOpt(0)->Value());
        EXPECT_EQ(form->SerNameText(0)->Text(), QStringLiteral("Count"));
        // Option 0 stands for bars and option 3 for the pie, which the stored type confirms below.
        driver::click(form->TypeOpt(3));
        driver::type(form->TitleText, QStringLiteral("Share of stock"));
        // The settings have no legend key, so the box starts ticked by default and one click
        // clears it.
        driver::click(form->LegendCheck);
        driver::screenshot(form, QStringLiteral(KORVA_SCREENSHOT_DIR "/report-chart-look.png"));
        driver::click(form->OkButt);
    });
    EXPECT_TRUE(repEditChartLook(settings));
    EXPECT_FALSE(settings.startsWith(chr7));
    EXPECT_EQ(ParGet(settings, QStringLiteral("type")), QStringLiteral("pie"));
    EXPECT_EQ(ParGet(settings, QStringLiteral("title")), QStringLiteral("Share of stock"));
    EXPECT_EQ(ParGet(settings, QStringLiteral("legend")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(settings, QStringLiteral("own_key")), QStringLiteral("kept"));

    const QString edited = settings;
    driver::answerNextModal([](QWidget* w) {
        auto* form = qobject_cast<ChartLookForm*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->TypeOpt(3)->Value());
        // The typed text would show in the title if it were stored. Comparing the whole settings
        // text afterwards also covers the other keys.
        driver::type(form->TitleText, QStringLiteral(" changed"));
        driver::click(form->CancelButt);
    });
    EXPECT_FALSE(repEditChartLook(settings));
    EXPECT_EQ(settings, edited);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

} // namespace
} // namespace korva
