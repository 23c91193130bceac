// Laying a style's record area out for grouping.
#include "report/ReportModelFixture.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "formula/FormulaCompiler.h"
#include "platform/ui/PageCanvas.h"
#include "report/AreaRender.h"
#include "report/ReportElements.h"
#include "report/ReportGrouping.h"
#include "store/Database.h"
#include "store/FormulaValues.h"
#include "store/ReportAreas.h"
#include "support/ListPickerAnswers.h"

#include <QImage>

namespace korva::testing {
namespace {

// Each test starts with one style for the stock form, grouped by the Name field, whose record area
// holds a single element. The tests then call repSetupGrouping and look at what was added to that
// area and to the style's options.
class ReportGrouping : public ReportModelFixture {
protected:
    void SetUp() override
    {
        ReportModelFixture::SetUp();
        repCreateReportStyle(stockFormId, QStringLiteral("Grouped"));
        // The grouping field is not an argument of repSetupGrouping, which takes it from this
        // option. The header element it adds must show this field.
        ParSet(
            gDatabase.reportStyles[0].Options, QStringLiteral("group_by"), QString::number(stockNameField));
        ReportArea& record = areaOf(0, 0);
        repAppendElement(record); // a designed element at (100, 100)
    }
    // The area is looked up again on each call, so tests need not hold a reference across a step
    // that adds elements.
    static ReportArea& record() { return areaOf(0, 0); }
    static QString option(const char* key)
    {
        return ParGet(gDatabase.reportStyles[0].Options, QString::fromUtf8(key));
    }
};

TEST_F(ReportGrouping, HeaderLinesLabelAndGroupSum)
{
    // Both variables are passed so that the function can write to them. A right edge of -1 asks it
    // to work one out, here 10000 - 40 = 9960.
    int32_t sumField = stockAmountField;
    int32_t right = -1;
    repSetupGrouping(0, sumField, right);

    EXPECT_EQ(right, 9960) << "the style's width less 40";
    EXPECT_EQ(option("group_line0"), QStringLiteral("450"));
    ASSERT_EQ(record().ElementCount, 4);
    // The designed element moves from 100 to 650 to make room for the header at 200 and the first
    // line at 450. It keeps index 0, and the new elements follow as header, label and sum.
    EXPECT_EQ(record().Elements[0].Top, 100 + 550);
    const ReportElement& header = record().Elements[1];
    EXPECT_EQ(header.Kind, RepFieldValue);
    EXPECT_EQ(ParGetNum(header.Props, QStringLiteral("field")), stockNameField);
    EXPECT_EQ((std::array{header.Left, header.Top}), (std::array{0, 200}));
    // The second line lies 50 twips below the area as measured before the label and sum came.
    const int32_t line1 = option("group_line1").toInt();
    EXPECT_GE(line1, header.Top + header.Height + 50);

    const ReportElement& label = record().Elements[2];
    EXPECT_EQ(label.Kind, RepStaticText);
    EXPECT_EQ(ParGet(label.Props, QStringLiteral("text")), QStringLiteral("Total Amount:"));
    // The label starts at 6960 and is 2000 wide, so it ends at 8960. That is exactly where the sum
    // begins, and the sum's 1000 reach the right edge.
    EXPECT_EQ((std::array{label.Left, label.Top, label.Width}), (std::array{9960 - 3000, line1 + 50, 2000}));

    const ReportElement& sum = record().Elements[3];
    EXPECT_EQ(sum.Kind, RepFormula);
    EXPECT_EQ((std::array{sum.Left, sum.Top, sum.Width}), (std::array{9960 - 1000, line1 + 50, 1000}));
    EXPECT_EQ(ParGet(sum.Props, QStringLiteral("txtformat")), QStringLiteral("0.00")) << "the field's own format";
    EXPECT_TRUE(sum.Extra.contains(QStringLiteral("subMathOp(|Amount|, |Sum|)")));

    // The group total compiles with the formula engine, and what is stored is that compiled form.
    CompiledFormula compiled;
    // The same formula with numbers for the names: 2 is the Amount field's id and 0 stands where
    // the stored text has |Sum|. An error code of -1 means that it compiled.
    const FormulaCheckResult check = mathCheckFormula(QStringLiteral("subMathOp(2, 0)"), compiled);
    EXPECT_EQ(check.ErrCode, -1) << check.ErrText.toStdString();
    const CompiledFormula stored = neParseFormulaValue(sum.Extra);
    // Two formulas without codes would compare as equal, so the stored one must have some. The
    // comparison stops at the counts, as entries past them are not in use.
    ASSERT_GT(stored.CodeCount, 0);
    EXPECT_EQ(std::vector(stored.Codes.begin(), stored.Codes.begin() + stored.CodeCount),
        std::vector(compiled.Codes.begin(), compiled.Codes.begin() + compiled.CodeCount));
}

TEST_F(ReportGrouping, MarkedElementsAreUsedAndASecondRunAddsNewOnes)
{
    // The sum is marked before the header, the reverse of the order in which new ones are added.
    // The kinds checked below therefore show that elements are found by their mark and not by
    // position.
    for (const char* mark : {"group_sum", "group_header"}) {
        const int32_t index = repAppendElement(record());
        ParSet(record().Elements[size_t(index)].Props, QStringLiteral("specname"), QString::fromUtf8(mark));
    }
    int32_t sumField = stockAmountField;
    // A right edge given by the caller is used as it stands: the sum begins at 5000 - 1000 = 4000
    // and the label at 5000 - 3000 = 2000.
    int32_t right = 5000;
    repSetupGrouping(0, sumField, right);
    ASSERT_EQ(record().ElementCount, 4) << "only the label is new";
    EXPECT_EQ(record().Elements[1].Kind, RepFormula);
    EXPECT_EQ(record().Elements[1].Left, 4000);
    EXPECT_EQ(record().Elements[2].Kind, RepFieldValue);
    EXPECT_EQ(record().Elements[3].Left, 2000);
    EXPECT_EQ(repFindElementByPar(record(), QStringLiteral("specname"), QStringLiteral("group_sum")), -1)
        << "used elements lose their mark";

    // The places are noted before the second run, which makes room at the top once more. Without
    // marks it adds three elements to the four.
    std::vector<int32_t> tops;
    for (int32_t i = 0; i < 4; ++i)
        tops.push_back(record().Elements[size_t(i)].Top);
    repSetupGrouping(0, sumField, right);
    ASSERT_EQ(record().ElementCount, 7) << "a second run finds no marks and adds header, label and sum";
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(record().Elements[size_t(i)].Top, tops[size_t(i)] + 550) << "the first run's elements too, " << i;
}

TEST_F(ReportGrouping, WithoutASumOnlyTheHeaderAndLines)
{
    // A sum field of -1 means that no total is wanted, so label and sum are left out and the right
    // edge is not worked out. The second line is still set.
    int32_t noSum = -1;
    int32_t right = -1;
    repSetupGrouping(0, noSum, right);
    EXPECT_EQ(record().ElementCount, 2);
    EXPECT_EQ(right, -1);
    EXPECT_FALSE(option("group_line1").isEmpty());
}

// Answers the field chooser with the field of that name ("" cancels); keeps what it showed.
void chooseField(const QString& caption, ShownList& shown)
{
    // The answer runs later, when the chooser opens, so the caption is copied into it. The list
    // shown is filled by reference and must outlive the call that opens the chooser.
    ui::testing::answerNextModal([caption, &shown](QWidget* window) {
        auto* picker = qobject_cast<SelectFieldForm*>(window);
        ASSERT_NE(picker, nullptr) << "the field chooser";
        shown = shownList(*picker);
        if (caption.isEmpty()) {
            ui::testing::click(picker->CancelButt);
            return;
        }
        // The captions count from 0 and the chooser's rows from 1. A caption that is not listed
        // gives -1 + 1 = 0, which the next check catches.
        const int row = int(shown.captions.indexOf(caption)) + 1;
        ASSERT_GT(row, 0) << caption.toStdString();
        picker->lv2->setCurrentRow(row);
        ui::testing::click(picker->OkButt);
    });
}

TEST_F(ReportGrouping, TheUserChoosesTheFieldToTotal)
{
    ShownList shown;
    chooseField(QStringLiteral("Amount"), shown);
    // A sum field of 0 asks the user, unlike -1, which means none, or a field's id. The chosen id
    // is written back here.
    int32_t sumField = 0;
    int32_t right = -1;
    repSetupGrouping(0, sumField, right);
    EXPECT_EQ(shown.title, txGetText(1558, 0));
    EXPECT_EQ(shown.label, txGetText(1558, 1));
    // Caption is missing because a label holds no value. Far and Back are offered although one
    // lies beyond the form's width and the other on the second sheet.
    EXPECT_EQ(shown.captions, (QStringList{QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Far"),
                                  QStringLiteral("Back")}))
        << "the fields that hold values";
    EXPECT_EQ(sumField, stockAmountField);
    EXPECT_EQ(record().ElementCount, 4);

    chooseField(QString(), shown);
    int32_t cancelled = 0;
    repSetupGrouping(0, cancelled, right);
    EXPECT_EQ(cancelled, 0);
    // The first run left four elements, and the cancelled one adds its header as the fifth.
    EXPECT_EQ(record().ElementCount, 5) << "a cancelled choice stops after the header and the lines";
}

TEST_F(ReportGrouping, NothingChangesWithoutARecordArea)
{
    // The first slot names the record area. The calls below try a style without one, then the
    // indexes 3 and -1, which name no style as there is just one.
    gDatabase.reportStyles[0].AreaIds[0] = -1;
    const QString options = gDatabase.reportStyles[0].Options;
    int32_t sumField = stockAmountField;
    int32_t right = -1;
    repSetupGrouping(0, sumField, right);
    repSetupGrouping(3, sumField, right);
    repSetupGrouping(-1, sumField, right);
    EXPECT_EQ(gDatabase.reportStyles[0].Options, options);
    // The area is read by its index here, because record() goes through the slot that was just
    // emptied.
    EXPECT_EQ(gDatabase.reportAreas[0].ElementCount, 1);
    EXPECT_EQ(right, -1);
}

} // namespace
} // namespace korva::testing
