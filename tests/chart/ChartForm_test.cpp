// The chart settings window through its launcher: a new chart asks for its first source, an
// existing one opens as stored; each page writes its keys, the tab set follows the chart type,
// data sets are added, deleted and stepped through; OK hands the edited keys back and Cancel or
// the close box leaves them. Screenshots of every page.
#include "actions/ParValueDescription.h"
#include "base/FontText.h"
#include "base/LanguageTexts.h"
#include "chart/ChartData.h"
#include "chart/ChartForm.h"
#include "chart/ChartState.h"
#include "common/ParamString.h"
#include "dialogs/ChartDialogLaunch.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectRootForm.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/RuleSets.h"
#include "support/DatabaseFixture.h"
#include "support/DialogAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"


#include <gtest/gtest.h>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::answerColour;
using testing::answerFont;
using testing::params;

// Drives the chart settings window as a user would and checks both what it shows and the settings
// it hands back. A test passes a chart string to open(), which queues a callback for the next
// modal window and then calls cdEditChart. The callback clicks, types and chooses, can look at the
// working copy in cdParSS, and the returned ChartDialogAnswer carries the final keys. Pickers,
// message boxes and colour or font dialogs opened along the way need their answers queued before
// the click that brings them up.
const QString chartShots = QStringLiteral(KORVA_SCREENSHOT_DIR);

// SetUp gives the fields exactly these ids, so a stored cd_ds_arg0 of 1 means Product and a
// cd_ds_val0 of 2 means Price.
constexpr int32_t productField = 1, priceField = 2, soldField = 3, photoField = 4;

QString key(const QString& chart, const char* name) { return ParGet(chart, QLatin1String(name)); }

// Must be called before the action that opens the folder picker, because the answer is only queued
// here and runs once the picker is shown.
void answerFolder(int32_t folderId)
{
    driver::answerNextModal([folderId](QWidget* window) {
        // A failed ASSERT leaves only this callback; the test around it goes on.
        auto* picker = qobject_cast<SelectRootForm*>(window);
        ASSERT_NE(picker, nullptr) << "the folder picker";
        // The tree keys its nodes by "root" and the folder id, so folder 12 is found as "root12".
        picker->RootList->setSelectedItem(picker->RootList->Node(QStringLiteral("root") + QString::number(folderId)));
        driver::click(picker->OkButt);
    });
}

// The keys in the order shown, which is what the tests compare. Tabs count from 1, unlike the
// entries of a combo box.
QStringList tabKeys(const cdForm& form)
{
    QStringList keys;
    for (int i = 1; i <= form.MainTab->TabCount(); ++i)
        keys << form.MainTab->TabKey(i);
    return keys;
}

QStringList entries(const ui::ComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.ListCount(); ++i)
        texts << list.List(i);
    return texts;
}

void showTab(cdForm& form, const char* tabKey)
{
    // Looks the tab up by key, since its position shifts with the chart type. A tab that is not in
    // the strip at the moment fails here, and the caller then carries on with the page it was on.
    const int index = form.MainTab->TabIndex(QLatin1String(tabKey));
    ASSERT_GT(index, 0) << tabKey;
    form.MainTab->setSelectedIndex(index);
    driver::runEvents();
}

// Time-based charts need the chart definition's test; without it the date page never shows.
bool timeBasedChartsKnown()
{
    return cdIsDateChart(params({ { "cd_date", "1" } })) != 0;
}

void chooseType(cdForm& form, int32_t type)
{
    // Matches the type stored with each entry, not its position, so the list can be reordered
    // without touching the tests. A type that is not listed leaves the choice as it is.
    for (int i = 0; i < form.cdTypeList->ListCount(); ++i)
        if (form.cdTypeList->ItemData(i) == type)
            driver::choose(form.cdTypeList, i);
}

// Gives each test a new database whose first record type has four known fields, a folder with
// three records of that type, and a saved chart with one data set over that folder.
class ChartForm : public testing::DatabaseFixture {
protected:
    ChartForm()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        // Has to come first: the record type changed below belongs to the database that the base
        // class sets up.
        DatabaseFixture::SetUp();
        FormDef& form = formAt(0);
        formId = form.Id;
        form.Elements.clear();
        // The text types decide what the window offers: Price is the one field the value list
        // shows, and Sold is the one that counts as a date when chosen as argument.
        const struct {
            int32_t id;
            int16_t kind;
            const char* name;
            const char* textType;
        } fields[] = { { productField, ElText, "Product", "0" }, { priceField, ElText, "Price", "5" },
            { soldField, ElText, "Sold", "3" }, { photoField, ElImage, "Photo", "" } };
        for (const auto& f : fields) {
            ElementDef element;
            element.Id = f.id;
            element.Kind = f.kind;
            element.Name = QString::fromUtf8(f.name);
            ParSet(element.Params, QStringLiteral("ttype"), QLatin1String(f.textType));
            form.Elements.push_back(element);
        }
        // The count is held apart from the vector and has to match it after the fields are
        // replaced.
        form.ElementCount = int16_t(form.Elements.size());
        // The former fields are gone, so the main field has to name one of the new ones.
        form.MainFieldId = productField;
        sales = addFolder(mainFolderId, QStringLiteral("Sales"));
        for (const char* product : { "Tea", "Coffee", "Tea" })
            addListedRecordOfForm(sales, formId, { { productField, QLatin1String(product) }, { priceField, "4" } });
        // The source text ends in the folder id, for example "9 F 12" for folder 12.
        source = QStringLiteral("9 F ") + QString::number(sales);
        // The 3D level is 0 on purpose: the stored count of 1 alone makes this a saved chart, so
        // the window opens without asking for a source.
        chart = params({ { "cd_type", "0" }, { "cd_3d", "1" }, { "cd_3dval", "0" }, { "cd_ds_n", "1" },
            { "cd_ds_name0", "Sales" }, { "cd_ds_arg0", "1" }, { "cd_ds_val0", "2" }, { "cd_order", "-1" },
            { "cd_maxval", "20" } });
        ParSet(chart, QStringLiteral("cd_ds_src0"), source);
        ParSet(chart, QStringLiteral("cd_ds_form0"), QString::number(formId));
    }

    void TearDown() override
    {
        // Collects what the driver noted during the test, so a problem inside a callback still
        // fails the test that caused it.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        // The filter test installs an editor that refers to its own local variables, so it must
        // not outlive that test.
        setRuleSetEditorWindow({});
        DatabaseFixture::TearDown();
    }

    // Opens the window on the chart through its launcher; act plays the user and closes it.
    static ChartDialogAnswer open(const QString& chartParams, const std::function<void(cdForm&)>& act)
    {
        // Queued before the launcher is called, because cdEditChart returns only when the window
        // has been closed.
        driver::answerNextModal([act](QWidget* w) {
            auto* form = qobject_cast<cdForm*>(w);
            ASSERT_NE(form, nullptr) << "the chart settings window";
            driver::runEvents();
            act(*form);
            // Confirms with OK if act has left the window open. This also lets the launcher return
            // when act ends early on a failed ASSERT or a skip.
            if (form->isVisible())
                driver::click(form->OkButt);
        });
        return cdEditChart(chartParams);
    }

    // Needed before open() in tests that read a message box, so that the database setting does not
    // suppress it.
    static void letMessagesShow() { ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0")); }

    int32_t formId = 0;
    int32_t sales = 0;
    QString source;
    QString chart;
};

TEST_F(ChartForm, ASavedChartOpensAsStoredWhateverIts3DLevel)
{
    // A number the list does not offer is kept until the user chooses one.
    ParSet(chart, QStringLiteral("cd_maxval"), QStringLiteral("77"));
    const ChartDialogAnswer cancelled = open(chart, [](cdForm& form) {
        // 77 matches no entry, so nothing is selected; the confirmed run below checks that the
        // number is still handed back.
        EXPECT_EQ(form.cdMaxValCombo->ListIndex(), -1);
        EXPECT_EQ(form.cdNameText->Text(), QStringLiteral("Sales"));
        // The label counts from 1 and shows position and total, while CurDS counts from 0.
        EXPECT_EQ(form.cdLab(2)->Caption(), QStringLiteral("1/1"));
        EXPECT_EQ(form.cd3DSlider->Text(), QStringLiteral("0%"));
        EXPECT_EQ(form.cdArgCombo->Text(), QStringLiteral("Product"));
        EXPECT_EQ(form.cdValCombo->Text(), QStringLiteral("Price"));
        EXPECT_FALSE(form.NoDSPic->isVisible());
        // The keys are not in numerical order: the order page, cdop6, comes third, before the
        // pages cdop2 to cdop5.
        EXPECT_EQ(tabKeys(form), (QStringList { "cdop0", "cdop1", "cdop6", "cdop2", "cdop3", "cdop4", "cdop5" }));
        ui::PictureBox& preview = *form.cdPic(0);
        // The first and the last pixel are both checked, so an outline drawn one pixel too wide or
        // too high would be noticed at the far corner.
        EXPECT_EQ(driver::pixel(&preview, 0, 0), QColor(150, 150, 150)) << "the preview's outline";
        EXPECT_EQ(driver::pixel(&preview, preview.width() - 1, preview.height() - 1), QColor(150, 150, 150));
        showTab(form, "cdop1");
        // Makes an edit that Cancel has to throw away; without it the comparison after closing
        // would prove little.
        driver::type(form.cdNameText, QStringLiteral(" 2026"));
        driver::click(form.CancelButt);
    });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.params, chart) << "Cancel hands back the settings as they were";

    // Opens the same settings a second time. The text typed before must not have survived, so the
    // name is still "Sales" in the result.
    const ChartDialogAnswer confirmed = open(chart, [](cdForm& form) {
        EXPECT_EQ(form.CurDS, 0);
        driver::click(form.OkButt);
    });
    ASSERT_FALSE(confirmed.cancelled);
    EXPECT_EQ(key(confirmed.params, "cd_3dval"), QStringLiteral("0"));
    EXPECT_EQ(key(confirmed.params, "cd_ds_name0"), QStringLiteral("Sales"));
    EXPECT_EQ(key(confirmed.params, "cd_ds_n"), QStringLiteral("1"));
    EXPECT_EQ(key(confirmed.params, "cd_maxval"), QStringLiteral("77"));
}

TEST_F(ChartForm, ANewChartAsksForItsFirstSourceBeforeTheWindowShows)
{
    testing::ShownList shown;
    // An empty answer cancels the list. The launcher then returns without the settings window, so
    // no answer is queued for one.
    testing::answerList(QString(), &shown);
    const ChartDialogAnswer abandoned = cdEditChart(QString());
    EXPECT_FALSE(abandoned.hasDataSource);
    EXPECT_TRUE(abandoned.cancelled);
    EXPECT_EQ(shown.label, txGetText(3315, 2));
    // The launcher's window is shared between calls, so its working copy can be inspected after
    // the abandoned attempt.
    EXPECT_EQ(key(sharedChartForm().cdParSS, "cd_ds_src0"), QString()) << "the cancelled first choice";

    // The source is chosen in two steps, list first and folder second, before the settings window
    // appears. The folder answer is therefore queued ahead of the one that open() adds.
    testing::answerList(QStringLiteral("ffff9"));
    answerFolder(sales);
    const ChartDialogAnswer made = open(QString(), [this](cdForm& form) {
        EXPECT_EQ(key(form.cdParSS, "cd_ds_src0"), source);
        // The record type is filled in from the chosen folder, whose records are all of this type;
        // no further question is answered for it.
        EXPECT_EQ(key(form.cdParSS, "cd_ds_form0"), QString::number(formId));
        EXPECT_FALSE(form.NoDSPic->isVisible());
        EXPECT_EQ(form.cdArgCombo->Text(), QStringLiteral("Product"));
        // Product, Sold and Photo are left out as values; the record count follows the fields as
        // the last entry.
        EXPECT_EQ(entries(*form.cdValCombo), (QStringList { "Price", txGetText(3320, 0) }));
        EXPECT_EQ(form.cdValCombo->ListIndex(), 1) << "no value field yet: the record count";
        driver::screenshot(&form, chartShots + QStringLiteral("/new-chart.png"));
    });
    ASSERT_FALSE(made.cancelled);
    EXPECT_TRUE(made.hasDataSource);
    EXPECT_EQ(made.chartType, QStringLiteral("Bars"));
    EXPECT_EQ(made.argument, QStringLiteral("Product"));
    // Mixes keys from the new-chart defaults, such as the 3D level of 10, with those that follow
    // from the chosen source. The record count is stored as value field 0.
    const std::pair<const char*, QString> written[] = { { "cd_ds_n", QStringLiteral("1") },
        { "cd_ds_name0", QStringLiteral("Dataset 1") }, { "cd_3dval", QStringLiteral("10") },
        { "cd_other", txGetText(3385, 1) }, { "cd_ds_arg0", QString::number(productField) },
        { "cd_ds_val0", QStringLiteral("0") }, { "cd_order", QStringLiteral("-1") } };
    for (const auto& [name, value] : written)
        EXPECT_EQ(key(made.params, name), value) << name;
}

TEST_F(ChartForm, TheTabsFollowTheChartType)
{
    open(chart, [](cdForm& form) {
        showTab(form, "cdop0");
        // Type 4 is the pie. It has no axes or legend page, so cdop2, cdop3 and cdop4 leave the
        // strip.
        chooseType(form, 4);
        EXPECT_EQ(tabKeys(form), (QStringList { "cdop0", "cdop1", "cdop6", "cdop5" }));
        // Text numbers of the captions in strip order, matching the four keys above. The strip
        // counts from 1, hence i + 1 below.
        const int16_t captions[] = { 0, 7, 8, 6 };
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(form.MainTab->TabCaption(i + 1), txGetText(3300, captions[i]));
        EXPECT_FALSE(form.cdCheck(1)->Visible()) << "a pie is never time-based";
        showTab(form, "cdop5");
        EXPECT_TRUE(form.PiePic->isVisible());

        showTab(form, "cdop0");
        // Back from the pie, the time-based box has to return, and the special options shown are
        // those of type 2.
        chooseType(form, 2);
        EXPECT_TRUE(form.cdSpecPic(1)->Visible());
        EXPECT_FALSE(form.cdSpecPic(0)->Visible());
        EXPECT_TRUE(form.cdCheck(1)->Visible());
    });
}

TEST_F(ChartForm, TheTimeBasedBoxSwapsTheOrderPageForTheDatePage)
{
    if (!timeBasedChartsKnown())
        GTEST_SKIP() << "no chart is time-based yet";
    open(chart, [](cdForm& form) {
        showTab(form, "cdop0");
        // Ticking the box puts cdop7 in the place cdop6 had; the other tabs keep their order.
        driver::click(form.cdCheck(1));
        EXPECT_EQ(key(form.cdParSS, "cd_date"), QStringLiteral("1"));
        EXPECT_EQ(tabKeys(form), (QStringList { "cdop0", "cdop1", "cdop7", "cdop2", "cdop3", "cdop4", "cdop5" }));
        // Shows the date page once, then goes back to the page that holds the box, so the next
        // click can untick it.
        showTab(form, "cdop7");
        showTab(form, "cdop0");
        driver::click(form.cdCheck(1));
        EXPECT_EQ(tabKeys(form), (QStringList { "cdop0", "cdop1", "cdop6", "cdop2", "cdop3", "cdop4", "cdop5" }));
        // Tab 1 is cdop0: the strip was changed while this page was showing, and it has to stay
        // selected.
        EXPECT_EQ(form.MainTab->SelectedIndex(), 1);
    });
}

TEST_F(ChartForm, PageControlsWriteTheirKeys)
{
    const ChartDialogAnswer answer = open(chart, [](cdForm& form) {
        showTab(form, "cdop0");
        // Chosen before the 3D box is cleared, since that disables the list. The level is stored
        // without the percent sign and outlives the clearing: cd_3d ends as 0 and cd_3dval as 14.
        driver::choose(form.cd3DSlider, QStringLiteral("14%"));
        driver::click(form.cdCheck(0));
        EXPECT_FALSE(form.cd3DSlider->isEnabled());

        showTab(form, "cdop2");
        driver::choose(form.cdLegPosCombo, 2);
        // The colour and font answers are each queued right before the click that opens their
        // dialog.
        answerColour(QColor(10, 20, 30));
        driver::click(form.cdColPic(1));
        answerFont(QFont(QStringLiteral("Liberation Serif"), 12));
        driver::click(form.cdFontButt(0));

        // Both axis pages share their controls; the suffix decides the keys.
        showTab(form, "cdop4");
        // cdop4 writes keys ending in y and cdop3 those ending in x, so "Units" must end up in
        // cd_axis_titley and "Month" in cd_axis_titlex.
        EXPECT_TRUE(form.axisFormatText->isVisible());
        EXPECT_FALSE(form.cdMaxLenCombo->isVisible());
        driver::type(form.AxisTitleText, QStringLiteral("Units"));
        showTab(form, "cdop3");
        // The shared box has to be reloaded on the page change; otherwise the title of one axis
        // would be carried over to the other.
        EXPECT_EQ(form.AxisTitleText->Text(), QString());
        EXPECT_FALSE(form.axisFormatText->isVisible());
        driver::type(form.AxisTitleText, QStringLiteral("Month"));
        // Positions and stored values differ: entry 17 is stored as 20, and the angle's entry 3 as
        // 45.
        driver::choose(form.cdMaxLenCombo, 17);
        driver::choose(form.axisAngleCombo, 3);

        showTab(form, "cdop5");
        // This key holds the text of the entry, not its position.
        driver::choose(form.LabelFormatCombo, 1);
        showTab(form, "cdop0");
        // The pie controls are on cdop5 only while the type is a pie, so the type changes first.
        chooseType(form, 4);
        showTab(form, "cdop5");
        // Location 2 disables box 16 and location 1 enables it again; the later choice is the one
        // stored.
        driver::choose(form.pieLocationCombo, 2);
        EXPECT_FALSE(form.cdCheck(16)->isEnabled());
        driver::choose(form.pieLocationCombo, 1);
        EXPECT_TRUE(form.cdCheck(16)->isEnabled());
        driver::choose(form.pieSlider(1), QStringLiteral("80%"));

        showTab(form, "cdop6");
        driver::choose(form.cdMaxValCombo, QStringLiteral("5"));
        driver::type(form.cdOtherText, QStringLiteral("Rest"));
    });
    ASSERT_FALSE(answer.cancelled);
    // The legend background is 10 + 5120 + 1966080 = 1971210. cd_axis_angley is expected to be 0
    // although only the x angle was chosen, which shows that the two pages do not mix their keys.
    const std::pair<const char*, QString> written[] = {
        { "cd_3dval", QStringLiteral("14") },
        { "cd_3d", QStringLiteral("0") },
        { "cd_legend_pos", QStringLiteral("2") },
        { "cd_legend_back", QString::number(10 + 256 * 20 + 65536 * 30) },
        { "cd_axis_titley", QStringLiteral("Units") },
        { "cd_axis_titlex", QStringLiteral("Month") },
        { "cd_arglen", QStringLiteral("20") },
        { "cd_axis_anglex", QStringLiteral("45") },
        { "cd_axis_angley", QStringLiteral("0") },
        { "cd_label_format", txGetText(3360, 1) },
        { "cd_type", QStringLiteral("4") },
        { "cd_pie_location", QStringLiteral("1") },
        { "cd_pie_size", QStringLiteral("80") },
        { "cd_maxval", QStringLiteral("5") },
        { "cd_other", QStringLiteral("Rest") },
    };
    for (const auto& [name, value] : written)
        EXPECT_EQ(key(answer.params, name), value) << name;
    const FontSpec legend = suTextToFont(key(answer.params, "cd_legend_font"));
    EXPECT_EQ(legend.Name, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(legend.Size, 12);
}

TEST_F(ChartForm, DateGroupingSetsItsLabelFormat)
{
    if (!timeBasedChartsKnown())
        GTEST_SKIP() << "no chart is time-based yet";
    // Stored before opening, with a format that no grouping sets, so a load that acted like a
    // choice by the user would overwrite it visibly.
    ParSet(chart, QStringLiteral("cd_date"), QStringLiteral("1"));
    ParSet(chart, QStringLiteral("cd_date_format"), QStringLiteral("dd.mm."));
    const ChartDialogAnswer answer = open(chart, [](cdForm& form) {
        showTab(form, "cdop7");
        EXPECT_EQ(form.cdDateText(0)->Text(), QStringLiteral("dd.mm.")) << "loading keeps the stored format";
        // Groupings 1 and 2 each replace the label format; the one for 2 starts with a space.
        // Grouping 3 changes only the interval.
        driver::choose(form.cdDateCombo(0), 1);
        EXPECT_EQ(key(form.cdParSS, "cd_date_format"), QStringLiteral("mmm, yyyy"));
        driver::choose(form.cdDateCombo(0), 2);
        EXPECT_EQ(key(form.cdParSS, "cd_date_format"), QStringLiteral(" yyyy"));
        driver::choose(form.cdDateCombo(0), 3);
        EXPECT_EQ(key(form.cdParSS, "cd_date_interval"), QStringLiteral("3"));
        EXPECT_EQ(key(form.cdParSS, "cd_date_format"), QStringLiteral(" yyyy")) << "weekdays keep the format";
        // The second option locks the combo box and the first frees it. The last click decides
        // what is stored, so cd_date_user ends as 1.
        driver::click(form.cdDateOpt(1));
        EXPECT_FALSE(form.cdDateCombo(1)->isEnabled());
        driver::click(form.cdDateOpt(0));
        EXPECT_TRUE(form.cdDateCombo(1)->isEnabled());
        driver::click(form.cdDateOpt(1));
    });
    EXPECT_EQ(key(answer.params, "cd_date_user"), QStringLiteral("1"));
}

TEST_F(ChartForm, DataSetsAreAddedSteppedThroughAndDeleted)
{
    letMessagesShow();
    const ChartDialogAnswer answer = open(chart, [this](cdForm& form) {
        showTab(form, "cdop1");
        // Adds a data set and steps to it at once, so the label jumps from 1/1 to 2/2 and the new
        // set has the source of the first.
        driver::click(form.cdButt(2));
        EXPECT_EQ(form.cdLab(2)->Caption(), QStringLiteral("2/2"));
        EXPECT_EQ(form.cdNameText->Text(), QStringLiteral("Dataset 2"));
        EXPECT_EQ(key(form.cdParSS, "cd_ds_src1"), source);
        // The order list grows with the data sets; its entry 3 sorts by the values of the second
        // one.
        EXPECT_EQ(form.cdOrderCombo->ListCount(), 4);
        EXPECT_EQ(form.cdOrderCombo->List(3), txGetText(3410, 2) + QStringLiteral(" Dataset 2"));
        // The list entry has to follow the name while it is typed. The comparison uses the text in
        // the box, so it does not matter where the driver inserts the character.
        driver::type(form.cdNameText, QStringLiteral("!"));
        EXPECT_EQ(form.cdOrderCombo->List(3), txGetText(3410, 2) + QLatin1Char(' ') + form.cdNameText->Text());
        EXPECT_NE(form.cdNameText->Text(), QStringLiteral("Dataset 2"));
        // Button 1 steps forward and button 0 back; each is disabled at its end of the row.
        EXPECT_FALSE(form.cdButt(1)->isEnabled());
        testing::ShownList shown;
        testing::answerList(QString(), &shown);
        driver::click(form.cdButt(4));
        EXPECT_EQ(shown.label, txGetText(3315, 0)) << "the title for a data set after the first";
        EXPECT_EQ(key(form.cdParSS, "cd_ds_src1"), source) << "a cancelled choice keeps the source";
        driver::click(form.cdButt(0));
        EXPECT_EQ(form.cdLab(2)->Caption(), QStringLiteral("1/2"));
        EXPECT_EQ(form.cdNameText->Text(), QStringLiteral("Sales"));
        EXPECT_FALSE(form.cdButt(0)->isEnabled());

        // Ordered by the values of the second data set, which then goes.
        showTab(form, "cdop6");
        // Entry 3 is stored as 1, the index of the second data set counted from 0.
        driver::choose(form.cdOrderCombo, 3);
        showTab(form, "cdop1");
        EXPECT_EQ(key(form.cdParSS, "cd_order"), QStringLiteral("1"));
        // Steps to the second data set and deletes it. The window falls back to the remaining one,
        // and cd_order, which pointed at index 1, is reset to -2.
        driver::click(form.cdButt(1));
        driver::click(form.cdButt(3));
        EXPECT_EQ(form.cdLab(2)->Caption(), QStringLiteral("1/1"));
        EXPECT_EQ(key(form.cdParSS, "cd_order"), QStringLiteral("-2")) << "the order by a deleted data set";

        // Deleting the only data set brings up a message and leaves the count at 1.
        QString message;
        testing::answerMessage(&message);
        driver::click(form.cdButt(3));
        EXPECT_EQ(message, txGetText(3315, 1));
        EXPECT_EQ(key(form.cdParSS, "cd_ds_n"), QStringLiteral("1"));
    });
    EXPECT_EQ(key(answer.params, "cd_ds_n"), QStringLiteral("1"));
    EXPECT_EQ(key(answer.params, "cd_ds_name0"), QStringLiteral("Sales"));
}

TEST_F(ChartForm, TheArgumentAndValueListsFollowTheRecordType)
{
    letMessagesShow();
    // The stored value field is no longer on the form: the record count takes its place.
    ParSet(chart, QStringLiteral("cd_ds_val0"), QStringLiteral("99"));
    const ChartDialogAnswer answer = open(chart, [](cdForm& form) {
        EXPECT_EQ(form.cdValCombo->Text(), txGetText(3320, 0));
        // The replacement is already in the working copy when the window opens, before the user
        // has changed a thing.
        EXPECT_EQ(key(form.cdParSS, "cd_ds_val0"), QStringLiteral("0"));

        // A date field as argument offers a time-based chart; the data-set page stays.
        showTab(form, "cdop1");
        QString question;
        testing::answerMessage(&question, QMessageBox::Yes);
        // Answering Yes sets cd_date, which changes the tab strip while the user is on cdop1; the
        // selection must not jump to another page.
        driver::choose(form.cdArgCombo, QStringLiteral("Sold"));
        EXPECT_EQ(question, txGetText(3440, 0));
        EXPECT_EQ(key(form.cdParSS, "cd_date"), QStringLiteral("1"));
        EXPECT_EQ(form.MainTab->TabKey(form.MainTab->SelectedIndex()), QStringLiteral("cdop1"));

        // Going from a date field to another one asks the opposite question. No keeps cd_date, but
        // the new argument is still stored, as the check after closing shows.
        testing::answerMessage(&question, QMessageBox::No);
        driver::choose(form.cdArgCombo, QStringLiteral("Product"));
        EXPECT_EQ(question, txGetText(3440, 1));
        EXPECT_EQ(key(form.cdParSS, "cd_date"), QStringLiteral("1")) << "No keeps the chart time-based";
    });
    EXPECT_EQ(key(answer.params, "cd_ds_arg0"), QString::number(productField));
}

TEST_F(ChartForm, ADataSetWithoutAUsableSourceShowsTheNotice)
{
    ParSet(chart, QStringLiteral("cd_ds_form0"), QStringLiteral("4711"));
    open(chart, [](cdForm& form) {
        showTab(form, "cdop1");
        EXPECT_TRUE(form.NoDSPic->isVisible());
        EXPECT_EQ(form.cdButt(4)->Caption(), QStringLiteral("???"));
        EXPECT_EQ(form.cdButt(5)->Caption(), txGetText(3400, 0)) << "no filter";
        driver::screenshot(&form, chartShots + QStringLiteral("/no-source.png"));
    });
}

TEST_F(ChartForm, TheFilterIsEditedForTheDataSetsRecordType)
{
    // The editor gives the set the number of rules asked for (the head rule counts).
    int16_t rules = 2;
    int32_t editedForm = 0;
    bool confirm = true;
    // Stands in for the rule editor. It refers to the local variables above, so the test steers it
    // by changing rules and confirm between clicks.
    setRuleSetEditorWindow([&](QString& text) {
        RuleSet set;
        EXPECT_TRUE(frRuleSetFromText(set, text, false));
        editedForm = set.FormId;
        // The vector and RuleCount have to agree before the set is turned back into text.
        set.Rules.resize(size_t(rules));
        set.RuleCount = rules;
        for (Rule& rule : set.Rules) {
            rule.Field = productField;
            rule.Right = QStringLiteral("0Tea");
        }
        text = frRuleSetToText(set);
        return confirm;
    });
    const ChartDialogAnswer answer = open(chart, [&](cdForm& form) {
        showTab(form, "cdop1");
        driver::click(form.cdButt(5));
        EXPECT_EQ(editedForm, formId) << "a new filter is made for the record type";
        const QString twoRules = key(form.cdParSS, "cd_ds_filter0");
        // With a rule besides the head rule, the button shows the same description as the shared
        // function for parameter values.
        EXPECT_EQ(form.cdButt(5)->Caption(), pvDescribeParValue(162, twoRules));

        confirm = false;
        driver::click(form.cdButt(5));
        EXPECT_EQ(key(form.cdParSS, "cd_ds_filter0"), twoRules) << "a cancelled editor leaves the filter";

        confirm = true;
        // Only the head rule is left. The button then reads as if there were no filter, yet the
        // rule set itself is still stored.
        rules = 1;
        driver::click(form.cdButt(5));
        EXPECT_EQ(form.cdButt(5)->Caption(), txGetText(3400, 0)) << "one rule filters nothing";
    });
    RuleSet stored;
    EXPECT_TRUE(frRuleSetFromText(stored, key(answer.params, "cd_ds_filter0"), false));
    EXPECT_EQ(stored.RuleCount, 1);
}

TEST_F(ChartForm, APipelineMessageShowsAboveThePreview)
{
    ParSet(chart, QStringLiteral("cd_ds_form0"), QStringLiteral("4711"));
    open(chart, [](cdForm& form) {
        // The preview's computation leaves its message in shared state, so the expected text is
        // read from there and not spelled out.
        const QString message = gChartState.chartPreviewData.LastMessage;
        if (message.isEmpty())
            GTEST_SKIP() << "the chart's computation leaves no message yet";
        EXPECT_TRUE(form.cdPic(1)->isVisible());
        EXPECT_EQ(form.cdPicLab->Caption(), txGetText(3430, 0) + QStringLiteral("\r\n") + message);
        // The preview moves down to start right below the message box, so neither covers the
        // other.
        EXPECT_DOUBLE_EQ(form.cdPic(0)->Top(), form.cdPic(1)->Top() + form.cdPic(1)->Height());
        driver::screenshot(&form, chartShots + QStringLiteral("/message.png"));
    });
}

TEST_F(ChartForm, TheCloseBoxCancelsAndOnlyHides)
{
    const ChartDialogAnswer answer = open(chart, [](cdForm& form) {
        showTab(form, "cdop1");
        driver::type(form.cdNameText, QStringLiteral("x"));
        // Closes the window without any button. It is hidden but stays loaded, and because it is
        // no longer visible, open() does not click OK on top.
        form.close();
        driver::runEvents();
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(form.isLoaded());
    });
    EXPECT_TRUE(answer.cancelled);
    // Same outcome as Cancel: the typed character is dropped.
    EXPECT_EQ(answer.params, chart);
}

TEST_F(ChartForm, ScreenshotsOfEveryPage)
{
    ParSet(chart, QStringLiteral("cd_type"), QStringLiteral("2"));
    open(chart, [](cdForm& form) {
        // Tabs count from 1, and each file is named after its tab key, for example page-cdop0.png.
        for (int i = 1; i <= form.MainTab->TabCount(); ++i) {
            form.MainTab->setSelectedIndex(i);
            driver::runEvents();
            driver::screenshot(&form, chartShots + QStringLiteral("/page-") + form.MainTab->TabKey(i) + QStringLiteral(".png"));
        }
        showTab(form, "cdop0");
        // The pie gets its own picture because cdop5 shows different controls for it than for the
        // type used in the loop.
        chooseType(form, 4);
        showTab(form, "cdop5");
        driver::screenshot(&form, chartShots + QStringLiteral("/page-pie.png"));
    });
}

} // namespace
} // namespace korva
