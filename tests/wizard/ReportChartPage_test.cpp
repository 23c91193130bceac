// The report-chart pages: a new chart's defaults and types, editing a stored chart (a pie, the
// count entry, fields that are gone), the sort choice, and what Finish and Cancel hand back.
#include "ReportStyleFixture.h"

#include "base/LanguageTexts.h"
#include "dialogs/WizardLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"
#include "support/QStringPrinting.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardState.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Runs the chart pages on the "Article" record type and compares three views of the same choices:
// the controls, the wizard's working string ChartParSS, and gWizardState.chartWizardSettings. A
// test puts the starting settings into gWizardState, open shows the page, and the lambda works the
// controls while ChartParSS follows them. The settings are read after open has returned, when
// Finish has handed the result back or Cancel has left them alone. Sort numbers are one lower than
// their options: option 0 is the argument, stored as -1, and options 1 to 4 are the values 0 to 3.
class ReportChartPageTest : public ReportStyleFixture {
protected:
    void SetUp() override
    {
        ReportStyleFixture::SetUp();
        // gWizardState is global, so the record type and the settings are set afresh; otherwise a
        // chart left by one test would be the starting chart of the next.
        gWizardState.chartWizardRecordType = QString::number(articleForm);
        gWizardState.chartWizardSettings.clear();
    }

    // Opens the page; work runs in the shown wizard, which Finish then ends (Cancel when Finish
    // left it open, or when finish is false).
    static bool open(int16_t page, const std::function<void(WizardForm&)>& work, bool finish = true)
    {
        driver::answerNextModal([&, finish](QWidget* window) {
            auto* wizard = qobject_cast<WizardForm*>(window);
            ASSERT_NE(wizard, nullptr);
            work(*wizard);
            if (finish)
                driver::click(wizard->FinButt);
            // Without this second way out a wizard that Finish left open would keep the modal call
            // from returning. With finish false it is the only click, as the window is still
            // visible then.
            if (wizard->isVisible())
                driver::click(wizard->CancelButt);
        });
        QString input;
        QString tag;
        return suOpenWizardPage(page, input, tag);
    }

    // Gives the value alone; where a missing key matters, has is the one to ask.
    static QString key(const QString& par, const char* name)
    {
        return ParGet(par, QString::fromLatin1(name));
    }

    static bool has(const QString& par, const char* name)
    {
        // The value is dropped on purpose: ParGet leaves in gParFound whether the key was there,
        // so it must be read before another ParGet.
        ParGet(par, QString::fromLatin1(name));
        return gParFound;
    }

    // The captions of the five sort options.
    static QStringList sortMarks(const WizardForm& wizard)
    {
        QStringList marks;
        for (int16_t i = 0; i <= 4; ++i)
            marks << wizard.ChartSortOpt(i)->Caption();
        return marks;
    }
};

TEST_F(ReportChartPageTest, ANewChartStartsAsBarsCountingRecordsByTheFirstField)
{
    ASSERT_TRUE(open(wizardNewChartPage, [&](WizardForm& wizard) {
        EXPECT_TRUE(wizard.ChartFrame(1)->isVisible());
        EXPECT_TRUE(wizard.ChartTypeOpt(0)->Value());
        EXPECT_FALSE(wizard.GetHelpButt->isVisible());
        EXPECT_EQ(wizard.Caption(), txGetText(1910, 12));
        driver::screenshot(&wizard, shot("report-chart-type.png"));
        // The type frame comes first and the data frame second, so the field lists are checked
        // only after Next.
        driver::click(wizard.NextButt);
        EXPECT_TRUE(wizard.ChartFrame(0)->isVisible());
        EXPECT_EQ(wizard.chartFormCombo->Text(), QStringLiteral("Article"));
        EXPECT_EQ(wizard.chartArgCombo->Text(), QStringLiteral("Name"));
        EXPECT_EQ(wizard.ChartValCombo(0)->Text(), txGetText(1875, 2));
        // Price and Weight are the two fields that qualify; with the count entry that makes 3.
        // Name, Notes and Photo are left out.
        EXPECT_EQ(wizard.ChartValCombo(0)->ListCount(), 3) << "the number and formula fields and the count";
        for (int16_t i = 1; i <= 3; ++i) {
            EXPECT_EQ(wizard.ChartValCombo(i)->Text(), QString()) << i;
            // The option for value i is i + 1, because option 0 belongs to the argument. An empty
            // value has nothing to sort by, so its option is hidden.
            EXPECT_FALSE(wizard.ChartSortOpt(int16_t(i + 1))->isVisible()) << i;
        }
        EXPECT_EQ(sortMarks(wizard),
            (QStringList { QString(), QStringLiteral("A-Z"), QString(), QString(), QString() }));
        driver::screenshot(&wizard, shot("report-chart-data.png"));
    }));
    const QString& par = gWizardState.chartWizardSettings;
    EXPECT_EQ(key(par, "chart_arg"), QString::number(nameField));
    // 777 is how the count entry is stored in place of a field id; an empty value is stored as 0.
    EXPECT_EQ(key(par, "chart_val0"), QStringLiteral("777"));
    for (const char* blank : { "chart_val1", "chart_val2", "chart_val3" })
        EXPECT_EQ(key(par, blank), QStringLiteral("0")) << blank;
    EXPECT_EQ(key(par, "chart_type"), QStringLiteral("bar"));
    EXPECT_EQ(key(par, "chart_bar_orient"), QStringLiteral("0"));
    // The A-Z mark seen on option 1 is only the displayed default; it does not put a key into the
    // settings.
    EXPECT_FALSE(has(par, "chart_sort")) << "no sort key until the user sorts";
}

TEST_F(ReportChartPageTest, EachTypeWritesItsKeysAndAPieShowsOneValue)
{
    // Option 0 is chosen when the page opens, so it comes last: ticking it then is a real change,
    // and it also proves that the value lists hidden by the pie come back.
    const struct {
        int16_t option;
        const char* type;
        const char* orient;
        bool allValues;
    } cases[] = { { 1, "bar", "1", true }, { 2, "line", "0", true }, { 3, "pie", "0", false },
        { 0, "bar", "0", true } };
    ASSERT_TRUE(open(wizardNewChartPage, [&](WizardForm& wizard) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.option);
            tick(wizard.ChartTypeOpt(c.option));
            EXPECT_EQ(key(wizard.ChartParSS, "chart_type"), QString::fromLatin1(c.type));
            EXPECT_EQ(key(wizard.ChartParSS, "chart_bar_orient"), QString::fromLatin1(c.orient));
            for (int16_t i = 1; i <= 3; ++i)
                EXPECT_EQ(wizard.ChartValCombo(i)->isHidden(), !c.allValues) << i;
            EXPECT_TRUE(has(wizard.ChartParSS, "chart_val3")) << "hidden value fields keep their keys";
        }
        // The loop ended on bars, the default, so a pie is chosen again to make the stored result
        // tell.
        tick(wizard.ChartTypeOpt(3));
        driver::click(wizard.NextButt);
    }));
    EXPECT_EQ(key(gWizardState.chartWizardSettings, "chart_type"), QStringLiteral("pie"));
}

TEST_F(ReportChartPageTest, EditingAStoredPieKeepsItsChoicesAndFindsTheCountInEveryList)
{
    gWizardState.chartWizardSettings
        = params({ { "chart_type", "pie" }, { "chart_sort", "0" }, { "chart_sort_za", "1" } });
    // The field ids are known only at run time, so these keys are added after the literal ones.
    ParSet(gWizardState.chartWizardSettings, QStringLiteral("chart_arg"), QString::number(priceField));
    ParSet(gWizardState.chartWizardSettings, QStringLiteral("chart_val0"), QString::number(weightField));
    // A pie shows only value 0, so values 1 and 2 test what happens to stored choices behind
    // hidden lists: the count survives, the unknown field becomes 0.
    ParSet(gWizardState.chartWizardSettings, QStringLiteral("chart_val1"), QStringLiteral("777"));
    ParSet(gWizardState.chartWizardSettings, QStringLiteral("chart_val2"),
        QStringLiteral("99999")); // a field that is gone
    // Unlike the new-chart page, this one opens straight on the data frame, so no Next is needed.
    ASSERT_TRUE(open(wizardChartPage, [&](WizardForm& wizard) {
        EXPECT_TRUE(wizard.ChartFrame(0)->isVisible());
        EXPECT_TRUE(wizard.GetHelpButt->isVisible());
        EXPECT_EQ(wizard.chartArgCombo->Text(), QStringLiteral("Price"));
        EXPECT_EQ(wizard.ChartValCombo(0)->Text(), QStringLiteral("Weight"));
        EXPECT_EQ(wizard.ChartValCombo(1)->Text(), txGetText(1875, 2))
            << "see the count entry kept in value 1";
        EXPECT_EQ(wizard.ChartValCombo(2)->Text(), QString());
        EXPECT_FALSE(wizard.ChartValCombo(0)->isHidden());
        for (int16_t i = 1; i <= 3; ++i)
            EXPECT_TRUE(wizard.ChartValCombo(i)->isHidden()) << i;
        // chart_sort 0 is the first value, option 1, and chart_sort_za 1 turns its mark to Z-A.
        EXPECT_EQ(sortMarks(wizard),
            (QStringList { QString(), QStringLiteral("Z-A"), QString(), QString(), QString() }));
    }));
    const QString& par = gWizardState.chartWizardSettings;
    EXPECT_EQ(key(par, "chart_type"), QStringLiteral("pie"));
    EXPECT_EQ(key(par, "chart_val1"), QStringLiteral("777"));
    EXPECT_EQ(key(par, "chart_val2"), QStringLiteral("0"));
    EXPECT_EQ(key(par, "chart_sort"), QStringLiteral("0"));
    EXPECT_EQ(key(par, "chart_sort_za"), QStringLiteral("1"));
}

// A damaged sort number chooses no sort option; 65536 would wrap onto the first one.
TEST_F(ReportChartPageTest, AStoredSortNumberBeyondTheOptionsChoosesNone)
{
    // Cut to 16 bits, 65536 becomes 0, the number of the first value, and 40000 becomes -25536. -7
    // lies below -1, the lowest number in use, which stands for the argument.
    for (const char* stored : { "65536", "40000", "-7" }) {
        gWizardState.chartWizardSettings = params({ { "chart_type", "pie" }, { "chart_sort", stored } });
        ASSERT_TRUE(open(wizardChartPage, [&](WizardForm& wizard) {
            EXPECT_EQ(sortMarks(wizard), QStringList(5, QString())) << stored;
        }));
    }
}

TEST_F(ReportChartPageTest, SortingFlipsOnEachClickAndFallsBackToTheArgumentWhenItsValueGoes)
{
    ASSERT_TRUE(open(wizardNewChartPage, [&](WizardForm& wizard) {
        driver::click(wizard.NextButt);
        // Value 1 is empty in a new chart; giving it a field is what brings up its sort option,
        // number 2.
        driver::choose(wizard.ChartValCombo(1), QStringLiteral("Price"));
        ASSERT_TRUE(wizard.ChartSortOpt(2)->isVisible());
        // The first click moves the sort to this option and starts it at A-Z, taking the mark from
        // option 1. Only a second click on the same option turns the direction.
        tick(wizard.ChartSortOpt(2));
        EXPECT_EQ(sortMarks(wizard),
            (QStringList { QString(), QString(), QStringLiteral("A-Z"), QString(), QString() }));
        EXPECT_EQ(key(wizard.ChartParSS, "chart_sort"), QStringLiteral("1"));
        EXPECT_EQ(key(wizard.ChartParSS, "chart_sort_za"), QStringLiteral("0"));
        tick(wizard.ChartSortOpt(2));
        EXPECT_EQ(wizard.ChartSortOpt(2)->Caption(), QStringLiteral("Z-A"));
        EXPECT_EQ(key(wizard.ChartParSS, "chart_sort_za"), QStringLiteral("1"));
        // Clearing the value removes the field being sorted by. The sort goes to the argument, and
        // the direction goes back to A-Z as well, though it was Z-A just before.
        driver::choose(wizard.ChartValCombo(1), QString());
        EXPECT_FALSE(wizard.ChartSortOpt(2)->isVisible());
        EXPECT_EQ(sortMarks(wizard),
            (QStringList { QStringLiteral("A-Z"), QString(), QString(), QString(), QString() }));
    }));
    EXPECT_EQ(key(gWizardState.chartWizardSettings, "chart_sort"), QStringLiteral("-1"));
    EXPECT_EQ(key(gWizardState.chartWizardSettings, "chart_sort_za"), QStringLiteral("0"));
    EXPECT_EQ(key(gWizardState.chartWizardSettings, "chart_val1"), QStringLiteral("0"));
}

TEST_F(ReportChartPageTest, AnUnknownRecordTypeWritesNoFieldKeysAndCancelKeepsTheSettings)
{
    gWizardState.chartWizardRecordType = QStringLiteral("99999");
    // Not a real settings string, just a mark that would be lost if the page wrote anything back.
    gWizardState.chartWizardSettings = QStringLiteral("kept");
    EXPECT_FALSE(open(
        wizardNewChartPage,
        [&](WizardForm& wizard) {
            driver::click(wizard.NextButt);
            // -1 means no entry is chosen, as no form has this id. Without a form there are no
            // fields to pick from, so the field keys are missing rather than 0.
            EXPECT_EQ(wizard.chartFormCombo->ListIndex(), -1);
            EXPECT_FALSE(has(wizard.ChartParSS, "chart_arg"));
            EXPECT_FALSE(has(wizard.ChartParSS, "chart_val0"));
        },
        false));
    EXPECT_EQ(gWizardState.chartWizardSettings, QStringLiteral("kept"));
}

} // namespace
