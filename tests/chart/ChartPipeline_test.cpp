/*
 * Runs the chart calculation without a window and compares its points with hand-worked ones. A
 * test stores sales or refunds, writes the chart's settings as key text and computes: the stages
 * prepare the data, load records, filter them, extract values per argument, order the arguments
 * and select the points. One ChartData passes through them all, and its Stage says how far it got,
 * so a recomputation can start in the middle. A stage that stops leaves a message there, and the
 * run then ends in demo data. Some tests call single stages or cdAddValue directly.
 */
#include "chart/ChartFixture.h"

#include "base/LanguageTexts.h"
#include "chart/ChartDemo.h"
#include "chart/ChartFormKeys.h"
#include "common/CompiledRules.h"
#include "common/TextHelpers.h"
#include "store/RuleSets.h"

namespace korva::testing {

namespace {

using ChartPipeline = ChartFixture;

using Points = std::vector<ChartPoint>;

// The answer is -1 for yes and 0 for no and rests on the settings text alone, so no stored record
// is needed. Absent keys count as off.
TEST(ChartDefinition, OnlyDatedChartsOtherThanHorizontalBarsAndPiesAreTimeBased)
{
    const struct {
        const char* name;
        QString par;
        int16_t dated;
    } cases[] = {
        { "no keys: a bar chart without dates", QString(), 0 },
        { "dates on a bar chart", params({ { "cd_date", "1" } }), -1 },
        { "dates on a line chart", params({ { "cd_date", "1" }, { "cd_type", "2" } }), -1 },
        { "dates ignored on horizontal bars", params({ { "cd_date", "1" }, { "cd_type", "1" } }), 0 },
        { "dates ignored on a pie", params({ { "cd_date", "1" }, { "cd_type", "4" } }), 0 },
        { "a flag other than 1 is off", params({ { "cd_date", "2" } }), 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cdIsDateChart(c.par), c.dated);
    }
}

TEST_F(ChartPipeline, ValuesOfOneArgumentCombineAsTheOperationSays)
{
    // Tom's 2 and 4 tell the operations apart: 6 is the sum, 2 the smallest, 4 the largest and 3
    // the average, while Ann's single 5 stays 5. An unknown operation such as 9 leaves the values
    // at 0 without failing. Ann comes first although Tom was stored first, since the points are
    // ordered.
    addSale("Tom", "2");
    addSale("Ann", "5");
    addSale("Tom", "4");
    const struct {
        const char* op;
        const char* valueField; // "" the amount, "0" count records
        Points expected;
        double maxValue;
    } cases[] = {
        { "0", "", { { "Ann", 5 }, { "Tom", 6 } }, 6 },
        { "1", "", { { "Ann", 5 }, { "Tom", 2 } }, 5 },
        { "2", "", { { "Ann", 5 }, { "Tom", 4 } }, 5 },
        { "3", "", { { "Ann", 5 }, { "Tom", 3 } }, 6 }, // the running sum counts for the largest value
        { "0", "0", { { "Ann", 1 }, { "Tom", 2 } }, 2 },
        { "9", "", { { "Ann", 0 }, { "Tom", 0 } }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("op ") + c.op + " value field '" + c.valueField + "'");
        QString par = chart({ { "cd_ds_op0", QString::fromLatin1(c.op) } });
        if (*c.valueField)
            ParSet(par, QStringLiteral("cd_ds_val0"), QString::fromLatin1(c.valueField));
        const ChartData data = compute(par);
        EXPECT_EQ(data.Failed, 0) << data.LastMessage.toStdString();
        EXPECT_EQ(data.Stage, chartStagePointsSelected);
        EXPECT_EQ(points(data), c.expected);
        EXPECT_EQ(data.MaxValue, c.maxValue);
    }
}

TEST_F(ChartPipeline, ArgumentsBeyondTheLimitEndInOnePointLabelledOther)
{
    // Met in order P01 .. P25 with the amounts 1 .. 25.
    for (int i = 1; i <= 25; ++i)
        addSale(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), n(i));
    // Order -2 keeps the arguments as met, so P01 to P20 fill the limit of 20 and the last five
    // are summed: 21 + 22 + 23 + 24 + 25 = 115.
    const ChartData data
        = compute(chart({ { "cd_maxval", "20" }, { "cd_order", "-2" }, { "cd_other", "Others" } }));
    ASSERT_EQ(data.PointCount, 21);
    EXPECT_EQ(points(data)[19], (ChartPoint { "P20", 20 }));
    EXPECT_EQ(points(data)[20], (ChartPoint { "Others", 21 + 22 + 23 + 24 + 25 }));

    // An absent limit counts as 0, not as unlimited: no argument gets its own point, and 1 to 25
    // add up to 325.
    const ChartData noLimit = compute(chart({ { "cd_maxval", "" }, { "cd_other", "All" } }));
    EXPECT_EQ(points(noLimit), (Points { { "All", 325 } }))
        << "without a limit every argument ends in the one point";
}

TEST_F(ChartPipeline, LongLabelsAreCutAndMarked)
{
    // The mark comes on top of the length: cut to 5, the 15 letters become five and a full stop.
    // At a length of 15 nothing is cut, so there is no mark, and the empty label stays unmarked in
    // all three cases.
    addSale("Abcdefghijklmno", "1");
    addSale("", "1");
    const struct {
        const char* argLen;
        std::vector<QString> labels;
    } cases[] = {
        { "5", { "", "Abcde." } }, { "15", { "", "Abcdefghijklmno" } },
        { "", { "", "." } }, // absent: every non-empty label is cut to nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argLen);
        const ChartData data = compute(chart({ { "cd_arglen", QString::fromLatin1(c.argLen) } }));
        EXPECT_EQ(data.Labels, c.labels);
    }
}

TEST_F(ChartPipeline, PointsFollowTheChosenOrder)
{
    // Stored order, alphabetical order and order by value all differ for these four. Abe's 20
    // shows whether values are compared as numbers, because as text it would sort before 3.
    addSale("Bob", "3");
    addSale("Cid", "1");
    addSale("Abe", "20");
    addSale("Dan", "3");
    const struct {
        const char* order;
        const char* descending;
        std::vector<QString> labels;
    } cases[] = {
        { "-2", "", { "Bob", "Cid", "Abe", "Dan" } }, { "-1", "", { "Abe", "Bob", "Cid", "Dan" } },
        { "-1", "1", { "Dan", "Cid", "Bob", "Abe" } },
        { "0", "1", { "Abe", "Dan", "Bob", "Cid" } }, // by value, numbers compared as numbers (20 > 3)
        { "", "", { "Cid", "Bob", "Dan", "Abe" } }, // absent: by the values of data set 0
        { "7", "", { "Bob", "Cid", "Abe", "Dan" } }, // no such data set: as met
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.order) + " descending '" + c.descending + "'");
        const ChartData data = compute(chart({ { "cd_order", QString::fromLatin1(c.order) },
            { "cd_orderza", QString::fromLatin1(c.descending) } }));
        // Equal values (Bob and Dan) come in the order the sort gives; only distinct ones are pinned.
        if (QByteArray(c.order) == "0" || QByteArray(c.order).isEmpty()) {
            EXPECT_EQ(data.Labels.front(), c.labels.front());
            EXPECT_EQ(data.Labels.back(), c.labels.back());
        } else {
            EXPECT_EQ(data.Labels, c.labels);
        }
    }
}

TEST_F(ChartPipeline, DataSetsOfOneSourceShareItsRecordsAndEachKeepsItsOwnForm)
{
    addSale("Tom", "5");
    addRefund("Tom", "7");
    addSale("Ann", "2");
    addRefund("Bea", "1");
    QString par = chart({ { "cd_ds_n", "2" } });
    // The same source as data set 0, so data set 1 refers to it by SourceIndex 0 instead of
    // loading again. The record type differs, so each data set takes its own records from the
    // shared list.
    ParSet(par, QStringLiteral("cd_ds_src1"), QStringLiteral("9 F %1").arg(folder));
    ParSet(par, QStringLiteral("cd_ds_form1"), n(refund.id));
    ParSet(par, QStringLiteral("cd_ds_arg1"), n(refund.person));
    ParSet(par, QStringLiteral("cd_ds_val1"), n(amountOf(refund)));
    ParSet(par, QStringLiteral("cd_ds_op1"), QStringLiteral("1"));
    const ChartData data = compute(par);
    ASSERT_EQ(data.Failed, 0) << data.LastMessage.toStdString();
    EXPECT_EQ(data.DataSets[1].SourceIndex, 0);
    EXPECT_TRUE(data.DataSets[1].Records.empty()) << "the records are loaded once, into data set 0";
    EXPECT_EQ(data.DataSets[0].Records.size(), 5u);
    // One argument list: a person only one data set met is a point of both, 0 in the other.
    EXPECT_EQ(points(data, 0), (Points { { "Ann", 2 }, { "Bea", 0 }, { "Tom", 5 } }));
    EXPECT_EQ(points(data, 1), (Points { { "Ann", 0 }, { "Bea", 1 }, { "Tom", 7 } }));
}

TEST_F(ChartPipeline, AMinimumStartsWithTheFirstValueEvenWhenAnotherDataSetMetTheArgumentFirst)
{
    ChartData data;
    // DataSets has one element more than there are data sets, hence 3 for two.
    data.DataSets.resize(3);
    const QString par = params({ { "cd_ds_op1", "1" } });
    // Preparing must come before the first value: cdAddValue is not given the settings, so the
    // operation has to be known from the data by then.
    cdPrepareValues(par, data);
    // The 9 creates Tom for both data sets, leaving data set 1 with value 0 and count 0. The 5
    // must replace that 0 rather than be compared with it, or the minimum would stay 0; the 7 is
    // larger and changes just the count, to 2.
    cdAddValue(data, 0, QStringLiteral("Tom"), 9);
    cdAddValue(data, 1, QStringLiteral("Tom"), 5);
    cdAddValue(data, 1, QStringLiteral("Tom"), 7);
    EXPECT_EQ(data.DataSets[1].Values[0], 5);
    EXPECT_EQ(data.DataSets[1].Counts[0], 2);
}

TEST_F(ChartPipeline, MoreThanFiveHundredArgumentsAreAllKept)
{
    ChartData data;
    data.DataSets.resize(2);
    cdPrepareValues(QString(), data);
    // Each name is new, so each call adds an argument; index 650 lies well past 500.
    for (int i = 0; i < 700; ++i)
        cdAddValue(data, 0, QStringLiteral("A%1").arg(i), i);
    EXPECT_EQ(data.ArgCount, 700);
    EXPECT_EQ(data.Args[650], QStringLiteral("A650"));
    EXPECT_EQ(data.DataSets[0].Values[650], 650);
    EXPECT_EQ(data.MaxValue, 699);
}

TEST_F(ChartPipeline, AFilterCountsOnlyWithTwoRulesOrMore)
{
    addSale("Tom", "5", {}, "cash");
    addSale("Ann", "2", {}, "card");
    // Builds the filter as the text a chart stores. The cash rule is in it either way; the
    // parameter adds the head rule, which carries just a comment setting. The head still counts as
    // a rule, so with it there are two and the cash rule takes effect.
    const auto filter = [&](bool withCondition) {
        RuleSet set;
        frInitRuleSet(set, sale.id, -1);
        Rule head;
        ParSet(head.Params, QStringLiteral("comment"), QStringLiteral("1"));
        Rule cashOnly;
        cashOnly.Field = kind();
        cashOnly.Operator = opEqual;
        cashOnly.Right = QStringLiteral("0cash");
        set.Rules = withCondition ? std::vector<Rule> { head, cashOnly } : std::vector<Rule> { cashOnly };
        set.RuleCount = int16_t(set.Rules.size());
        return frRuleSetToText(set);
    };
    EXPECT_EQ(points(compute(chart({ { "cd_ds_filter0", filter(true) } }))), (Points { { "Tom", 5 } }));
    EXPECT_EQ(points(compute(chart({ { "cd_ds_filter0", filter(false) } }))),
        (Points { { "Ann", 2 }, { "Tom", 5 } }))
        << "a single rule is not applied";
}

TEST_F(ChartPipeline, AStageThatStopsLeavesItsMessageAndDemoData)
{
    // This text is no date. In the last case the sale is loaded but cannot be placed on a day, so
    // the chart stops with the message about dates.
    addSale("Tom", "5", QStringLiteral("no date"));
    const struct {
        const char* name;
        QString par;
        QString message;
    } cases[] = {
        { "no data set", params({ { "cd_maxval", "40" } }), txGetText(3420, 1) },
        { "no such record type", chart({ { "cd_ds_form0", "999" } }),
            glFillPlaceholder(txGetText(3420, 0), 1) },
        { "an empty folder", chart({ { "cd_ds_src0", "9 F 999999" } }), txGetText(3420, 1) },
        { "a dated chart without dates", chart({ { "cd_date", "1" }, { "cd_ds_arg0", n(day()) } }),
            txGetText(3420, 2) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartData data = compute(c.par);
        EXPECT_EQ(data.Failed, -1);
        EXPECT_EQ(data.LastMessage, c.message);
        // Two empty texts would be equal too, so the expected message must be shown to exist.
        EXPECT_FALSE(c.message.isEmpty());
    }
}

TEST_F(ChartPipeline, DemoDataShowsTwoDataSetsForOne)
{
    // The record type does not exist: the run fails and shows the demo.
    const ChartData data = compute(chart({ { "cd_ds_form0", "999" } }));
    ASSERT_EQ(data.Failed, -1);
    EXPECT_EQ(data.DataSetCount, 2);
    EXPECT_EQ(points(data, 0), (Points { { "Bill", 13 }, { "Martin", 12 }, { "Mary", 6 }, { "Tom", 4 } }));
    EXPECT_EQ(points(data, 1), (Points { { "Bill", 8 }, { "Martin", 7 }, { "Mary", 12 }, { "Tom", 11 } }));

    const ChartData none = compute(params({ { "cd_maxval", "40" } }));
    EXPECT_EQ(none.PointCount, 0) << "a chart without data sets has no demo points either";
    // LastMessage holds the failure of the run itself. Message here is the text the ordering stage
    // leaves when no values were extracted before it.
    EXPECT_EQ(none.Message, QStringLiteral("Records not filtered"));
}

// A damaged data-set count sizes nothing beyond the most data sets a chart has.
TEST_F(ChartPipeline, AHugeStoredDataSetCountIsCapped)
{
    for (const char* count : { "2000000000", "-5" }) {
        SCOPED_TRACE(count);
        const QString damaged = params({ { "cd_ds_n", count } });
        ChartData data;
        cdInitChartData(damaged, data, VarStore {});
        // A count below 0 becomes 0 and one above the limit becomes the limit; the vector gets one
        // element more than that.
        const int32_t expected = count[0] == '-' ? 0 : maxChartDataSets;
        EXPECT_EQ(data.DataSetCount, expected);
        EXPECT_EQ(data.DataSets.size(), size_t(expected) + 1);
        ChartData demo;
        cdFillDemoData(damaged, demo);
        EXPECT_LE(demo.DataSets.size(), size_t(maxChartDataSets) + 1);
    }
}

TEST_F(ChartPipeline, StagesRunOnlyAboveWhatIsKept)
{
    addSale("Tom", "5");
    const QString par = chart();
    ChartData data = compute(par);
    ASSERT_EQ(data.Stage, chartStagePointsSelected);
    addSale("Ann", "2");
    // The last argument names the highest stage to keep. With 6 nothing runs; with 2 filtering and
    // what follows run again on the records already loaded; with 1 loading runs again as well and
    // finds Ann.
    recompute(par, data, 6);
    EXPECT_EQ(points(data), (Points { { "Tom", 5 } })) << "keeping every stage recomputes nothing";
    recompute(par, data, 2);
    EXPECT_EQ(points(data), (Points { { "Tom", 5 } })) << "the loaded records are kept";
    recompute(par, data, 1);
    EXPECT_EQ(points(data), (Points { { "Ann", 2 }, { "Tom", 5 } }));

    // A failed run is never built upon: the next run starts over, whatever it keeps.
    ChartData failed = compute(chart({ { "cd_ds_form0", "999" } }));
    ASSERT_EQ(failed.Failed, -1);
    recompute(par, failed, 6);
    EXPECT_EQ(failed.Failed, 0);
    EXPECT_TRUE(failed.LastMessage.isEmpty());
    EXPECT_EQ(points(failed), (Points { { "Ann", 2 }, { "Tom", 5 } }));
}

TEST_F(ChartPipeline, AStageCalledOutOfTurnSaysWhatIsMissing)
{
    const QString par = chart();
    // Every case sets Stage one below what its stage needs: extracting needs 3, filtered records,
    // and gets 2. Loading and filtering take a third argument, so lambdas without captures bring
    // them to the common function pointer type.
    const struct {
        const char* name;
        void (*stage)(const QString&, ChartData&);
        int16_t stageBefore;
        const char* message;
    } cases[] = {
        { "load", [](const QString& p, ChartData& d) { cdLoadRecords(p, d, RecordData {}); }, 0,
            "Data for chart not inited" },
        { "filter", [](const QString& p, ChartData& d) { cdFilterRecords(p, d, RecordData {}); }, 1,
            "Records not inited" },
        { "extract", cdExtractValues, 2, "Records not filled" },
        { "order", cdOrderArguments, 3, "Records not filtered" },
        { "select", cdSelectPoints, 4, "Records not sorted" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChartData data;
        data.Stage = c.stageBefore;
        c.stage(par, data);
        EXPECT_EQ(data.Message, QString::fromLatin1(c.message));
        // The first message stands: a later stage sees it and does nothing, so the cause of a
        // failure is not overwritten by what follows from it.
        data.Message = QStringLiteral("earlier");
        c.stage(par, data);
        EXPECT_EQ(data.Message, QStringLiteral("earlier")) << "a stage after a message changes nothing";
    }
}

// --- Time-based charts ---

class DatedChart : public ChartFixture {
protected:
    // Sales on the days given (as day of March 2026), amount = the day.
    void addSalesInMarch(std::initializer_list<int> days)
    {
        for (int d : days)
            addSale(QStringLiteral("x"), n(d), QDate(2026, 3, d).toString(Qt::ISODate));
    }

    QString datedChart(std::initializer_list<std::pair<const char*, QString>> keys) const
    {
        QString par = chart({ { "cd_date", "1" }, { "cd_ds_arg0", n(day()) } });
        for (const auto& [key, value] : keys)
            ParSet(par, QString::fromLatin1(key), value);
        return par;
    }
};

TEST_F(DatedChart, AutomaticModeDrawsTheMostRecentIntervalsWithDataOldestFirst)
{
    addSalesInMarch({ 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 });
    // Of the fourteen days the ten latest are kept, 5 to 14 March. They run from oldest to newest
    // although cd_orderza asks for descending order.
    const ChartData data = compute(datedChart({ { "cd_date_intervaln", "10" }, { "cd_orderza", "1" } }));
    ASSERT_EQ(data.PointCount, 10);
    EXPECT_EQ(points(data).front(), (ChartPoint { "2026-03-05", 5 }));
    EXPECT_EQ(points(data).back(), (ChartPoint { "2026-03-14", 14 }));
    EXPECT_EQ(data.UserDates, 0);
}

TEST_F(DatedChart, MonthsAndYearsGroupTheirDaysUnderTheirFormat)
{
    // January holds 2 + 3 = 5 and 2026 holds 2 + 3 + 4 = 9. A format finer than the interval loses
    // its letters for the smaller units but keeps the separators, hence 2025// for a year.
    // February has no data and gets no point.
    addSale("x", "1", "2025-12-31");
    addSale("x", "2", "2026-01-05");
    addSale("x", "3", "2026-01-20");
    addSale("x", "4", "2026-03-01");
    const struct {
        const char* interval;
        const char* format;
        Points expected;
    } cases[] = {
        { "1", "", { { "Dec, 2025", 1 }, { "Jan, 2026", 5 }, { "Mar, 2026", 4 } } },
        { "1", "yyyy-mm-dd",
            { { "2025-12-", 1 }, { "2026-01-", 5 }, { "2026-03-", 4 } } }, // the days are removed
        { "2", "", { { "2025", 1 }, { "2026", 9 } } },
        { "2", "yyyy/mm/dd", { { "2025//", 1 }, { "2026//", 9 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.interval) + " " + c.format);
        const ChartData data = compute(datedChart({ { "cd_date_interval", QString::fromLatin1(c.interval) },
            { "cd_date_format", QString::fromLatin1(c.format) }, { "cd_date_intervaln", "12" } }));
        EXPECT_EQ(points(data), c.expected);
    }
}

TEST_F(DatedChart, WeekdaysComeInWeekdayOrderWithTheirFullNamesWhateverTheWindow)
{
    // Weeks begin on Monday there; 2 March 2026 is a Monday.
    const struct LocaleGuard {
        // Members are built before the constructor's body runs, so this holds the earlier default
        // locale, which the destructor puts back however the test ends.
        QLocale before;
        LocaleGuard() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
        ~LocaleGuard() { QLocale::setDefault(before); }
    } ukWeeks;
    // 2 and 9 March are Mondays and share one point, 11. 28 March lies after the default window,
    // which ends on the 15th, and still counts.
    addSalesInMarch({ 8, 3, 2, 9, 28 });
    const ChartData data = compute(datedChart({ { "cd_date_interval", "3" }, { "cd_date_user", "1" } }));
    EXPECT_EQ(data.UserDates, -1);
    EXPECT_EQ(points(data),
        (Points { { "Monday", 2 + 9 }, { "Tuesday", 3 }, { "Saturday", 28 }, { "Sunday", 8 } }));
}

TEST_F(DatedChart, TheUserWindowKeepsOnlyTheDaysInsideIt)
{
    addSalesInMarch({ 5, 10, 12, 20, 21 });
    const QString par = datedChart({ { "cd_date_user", "1" } });
    ChartData data;
    // Set before the first run, the dates are used as they are rather than replaced by the last
    // thirty days. Both ends belong to the window: 10 and 20 March stay, 5 and 21 March go.
    data.DateFrom = cdDateText(QDate(2026, 3, 10));
    data.DateTo = cdDateText(QDate(2026, 3, 20));
    recompute(par, data, 0);
    EXPECT_EQ(data.UserDates, -1);
    EXPECT_EQ(points(data), (Points { { "2026-03-10", 10 }, { "2026-03-12", 12 }, { "2026-03-20", 20 } }));
    EXPECT_EQ(data.NoData, 0);

    // A window without data: one empty point; the window survives the recomputation.
    data.DateFrom = cdDateText(QDate(2026, 3, 13));
    data.DateTo = cdDateText(QDate(2026, 3, 19));
    // Keeping 5 stages repeats just the selection of points, the step that applies the window, so
    // a change of dates needs no reload.
    recompute(par, data, 5);
    EXPECT_EQ(points(data), (Points { { "", 0 } }));
    EXPECT_EQ(data.NoData, -1);
    EXPECT_EQ(data.IntervalCount, 0);
    EXPECT_EQ(cdReadDate(data.DateFrom), QDate(2026, 3, 13));
}

TEST_F(DatedChart, AnEmptyWindowStartsAsTheLastThirtyDays)
{
    addSalesInMarch({ 1 });
    const ChartData data = compute(datedChart({ { "cd_date_user", "1" } }));
    EXPECT_EQ(cdReadDate(data.DateFrom), QDate(2026, 2, 13));
    EXPECT_EQ(cdReadDate(data.DateTo), QDate(2026, 3, 15));
}

TEST_F(DatedChart, DemoDataOfATimeBasedChartShowsTheMostRecentDays)
{
    // The demo days count back from 15 March, and the limit of 3 applies to them as it does to
    // stored records.
    const ChartData data = compute(datedChart({ { "cd_ds_form0", "999" }, { "cd_date_intervaln", "3" } }));
    ASSERT_EQ(data.Failed, -1);
    EXPECT_EQ(data.Labels, (std::vector<QString> { "2026-03-13", "2026-03-14", "2026-03-15" }));
}

} // namespace

} // namespace korva::testing
