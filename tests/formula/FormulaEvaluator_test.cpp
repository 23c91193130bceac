/*
 * Feeds formulas to the compiler and the evaluator and compares the value, both error codes and
 * the date flag. A text takes one of two routes: through mathCheckFormula, which can refuse it, or
 * through mathCompile straight to ccCalculate2. The two stages report differently: a check that
 * succeeds gives -1, while a run that succeeds gives 0 and a failed one 1. The last tests leave
 * ordinary text behind and evaluate damaged values, random texts and random packed strings.
 */
#include "FormulaTestSupport.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaEvaluator.h"
#include "store/FormulaPacking.h"

#include <QRandomGenerator>

#include <limits>

#include <gtest/gtest.h>

namespace korva {
namespace {

class FormulaEvaluator : public ::testing::Test {
protected:
    void SetUp() override { formulatest::prepare(); }
};

// Builds a 1 inside the given number of bracket pairs, so nested(2) is ((1)).
QString nested(int levels)
{
    return QString(levels, u'(') + QStringLiteral("1") + QString(levels, u')');
}

TEST_F(FormulaEvaluator, OperatorsBindAndAssociateAsWritten)
{
    const struct {
        const char* code;
        double value;
    } cases[] = {
        {"2+3*4", 14},
        {"2*3+4", 10},
        {"8/4/2", 1},
        {"10-2-3", 5},
        {"2-3*4*5", -58},
        {"2*3*4", 24},
        {"1-8/4+6%4", 1},
        {"7%3", 1},
        {"-7%3", -1},
        {"7.6%3", 2},        // 8 remainder 3
        {"6.5%4", 2},        // halves round to even: 6 remainder 4
        {"5+7/0", 5},
        {"7%0.3", 0},
        {"(2+3)*4", 20},
        {"-(2+3)", -5},
        {"2*(-3)", -6},
        {"", 0},
        {"0.1+0.2", 0.30000000000000004},
        {"pow(10,99)*100", 1e100},
        {"pow(10,99)*(-100)", -1e100},
        {"pow(10,100)+pow(10,100)", 1e100},
        {"1/pow(10,-99)/pow(10,-99)", 1e100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // 99 is a code that neither stage is expected to give, so an output left unset fails the
        // test.
        int check = 99;
        int run = 99;
        EXPECT_DOUBLE_EQ(formulatest::evaluate(QString::fromUtf8(c.code), &check, &run), c.value);
        EXPECT_EQ(check, -1);
        EXPECT_EQ(run, 0);
    }
}

// Rows are chosen so that swapped arguments show: pow(2,pow(2,3)) is 2 to the 8th, 256, while
// pow(pow(2,3),2) is 64. Angles are in degrees, as sin(30)+cos(60) must make 1. int rounds down,
// so int(-2.5)+sign(-7)+sign(0) is -3-1+0 = -4.
TEST_F(FormulaEvaluator, NestedCallsTakeTheirArgumentsInTextOrder)
{
    const struct {
        const char* code;
        double value;
    } cases[] = {
        {"pow(2,pow(2,3))", 256},
        {"pow(pow(2,3),2)", 64},
        {"round(sqrt(pow(3,2)+pow(4,2)),0)", 5},
        {"compare(5,1,3)", 1},
        {"compare(3,1,5)", 0},
        {"compare(2,0,2)+compare(1,2,2)*10", 11},
        {"abs(-(sin(30)+cos(60)))*2", 2},
        {"int(-2.5)+sign(-7)+sign(0)", -4},
        {"round(pow(2,0.5)*pow(2,0.5),2)", 2},
        {"datepart(makedate(2021,3,4),1)*100+datepart(makedate(2021,3,4),0)", 304},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Roots and sines carry rounding errors, hence a tolerance here instead of the near-exact
        // comparison used for the plain operators.
        EXPECT_NEAR(formulatest::evaluate(QString::fromUtf8(c.code)), c.value, 1e-9);
    }
}

// Calls run from right to left, so the leftmost of several separate calls is made last. In
// sin(0)+today() that is the sine, and the date flag is lost although a date was added.
TEST_F(FormulaEvaluator, TheCallMadeLastDecidesWhetherTheResultIsADate)
{
    const struct {
        const char* code;
        bool isDate;
    } cases[] = {
        {"today()+5", true},
        {"5+today()", true},
        {"today()+sin(0)", true},   // the sine, further right, is computed first
        {"sin(0)+today()", false},
        {"makedate(2020,13,1)", true},
        {"datediff(today(),makedate(2020,1,1),0)", false},
        {"5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Starting from the opposite of the expected flag makes the row fail if the evaluator
        // never sets it.
        bool isDate = !c.isDate;
        formulatest::evaluate(QString::fromUtf8(c.code), nullptr, nullptr, &isDate);
        EXPECT_EQ(isDate, c.isDate);
    }
}

TEST_F(FormulaEvaluator, NestingStopsAtFiftyPassesWithAnError)
{
    int check = 0;
    int run = 99;
    EXPECT_EQ(formulatest::evaluate(nested(49), &check, &run), 1.0); // 50 with the wrapping brackets
    EXPECT_EQ(check, -1);
    EXPECT_EQ(run, 0);

    // The check refuses one level more...
    CompiledFormula f;
    const FormulaCheckResult r = mathCheckFormula(nested(50), f);
    EXPECT_EQ(r.ErrCode, 0);
    EXPECT_EQ(r.ErrText, txGetText(1156, 3));

    // ... and a compiled formula that gets past it fails instead of giving 0 as a value.
    FormulaCheckResult compiled;
    // mathCompile does not apply the depth limit, which is how the formula with 51 levels reaches
    // the evaluator.
    CompiledFormula deep = mathCompile(nested(50), compiled);
    ASSERT_EQ(compiled.ErrCode, -1);
    FormulaContext context;
    // Emptying the log first ensures that the row found below comes from this evaluation.
    resetLog();
    EXPECT_EQ(ccCalculate2(context, deep), 0.0);
    EXPECT_EQ(context.ErrCode, 1);
    bool logged = false;
    for (const LogRow& row : logWindowRows())
        logged = logged || row.text.contains(QStringLiteral("too many iterations"));
    EXPECT_TRUE(logged);
}

// Packing the formula before and after gives a full comparison of its stored content. The second
// evaluation would also differ from 7 if the first had used up the codes or values.
TEST_F(FormulaEvaluator, EvaluatingACopyLeavesTheFormulaAsItWas)
{
    CompiledFormula f;
    ASSERT_EQ(mathCheckFormula(QStringLiteral("1+2*3"), f).ErrCode, -1);
    const QString before = mathPackFormula(f);
    FormulaContext context;
    EXPECT_EQ(mathEvalCopy(context, f), 7.0);
    EXPECT_EQ(mathEvalCopy(context, f), 7.0);
    EXPECT_EQ(mathPackFormula(f), before);
}

// These texts are well formed, so the check accepts them and the failure comes only at run time:
// an overflow, a root that is not real, a division by zero inside pow, a number too large for a
// date and a remainder beyond the integer range.
TEST_F(FormulaEvaluator, FailedFunctionsStopTheEvaluationWithTheirError)
{
    const char* failing[] = {"exp(1000)", "pow(-8,1/3)", "pow(0,-1)", "datepart(pow(10,20),0)", "pow(10,99)%3"};
    for (const char* code : failing) {
        SCOPED_TRACE(code);
        int check = 0;
        int run = 0;
        EXPECT_EQ(formulatest::evaluate(QString::fromUtf8(code), &check, &run), 0.0);
        EXPECT_EQ(check, -1);
        EXPECT_EQ(run, 1);
    }
}

// A damaged stored formula: operands of the remainder that are no numbers or lie
// beyond the integer range stop the evaluation with an error; NaN % -1 used to trap.
TEST_F(FormulaEvaluator, TheRemainderOfNonNumbersOrHugeOperandsStopsWithAnError)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // -9.3e18 lies just below the smallest 64-bit integer, about -9.22e18, so it tests the edge of
    // the range where 1e300 is far outside.
    const double operands[][2] = {{nan, -1}, {-1, nan}, {nan, nan}, {inf, 3}, {-inf, -1}, {3, -inf}, {1e300, -1},
        {-9.3e18, -1}};
    CompiledFormula compiled;
    ASSERT_EQ(mathCheckFormula(QStringLiteral("7%3"), compiled).ErrCode, -1);
    // Values are counted from 1: 7 sits in slot 1 and 3 in slot 2. The two slots overwritten below
    // are the operands only while this count holds.
    ASSERT_EQ(compiled.ValueCount, 2);
    for (const auto& o : operands) {
        SCOPED_TRACE(testing::Message() << o[0] << " % " << o[1]);
        CompiledFormula damaged = compiled;
        damaged.Values[1] = o[0];
        damaged.Values[2] = o[1];
        // Through the packed form the store keeps, as a damaged file delivers it.
        CompiledFormula stored = mathUnpackFormula(mathPackFormula(damaged));
        FormulaContext context;
        EXPECT_EQ(ccCalculate2(context, stored), 0.0);
        EXPECT_EQ(context.ErrCode, 1);
    }
}

// Random and truncated texts, and random code lists, never crash or hang the compiler or the
// evaluator. The cases are bounded and the generator seeded, so a failure repeats.
TEST_F(FormulaEvaluator, RandomAndTruncatedFormulasNeverCrashOrHang)
{
    // Both random loops draw from this one generator, so adding a piece or an extra draw changes
    // every case that follows.
    QRandomGenerator random(20261216);
    const QStringList pieces = {QStringLiteral("("), QStringLiteral(")"), QStringLiteral(","), QStringLiteral("+"),
        QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"), QStringLiteral("%"), QStringLiteral("."),
        QStringLiteral("1"), QStringLiteral("25"), QStringLiteral("0"), QStringLiteral("sin("),
        QStringLiteral("pow("), QStringLiteral("round("), QStringLiteral("today()"), QStringLiteral("makedate("),
        QStringLiteral("f("), QStringLiteral("V("), QStringLiteral("folderagg("), QStringLiteral(" "),
        QStringLiteral("x"), QStringLiteral("#"), QStringLiteral("datediff(")};
    const QStringList valid = {QStringLiteral("round(sqrt(pow(3,2)+pow(4,2)),0)*-1"),
        QStringLiteral("datediff(makedate(2020,1,31),dateadd(today(),-3,1),1)%7"),
        QStringLiteral("compare(1,2,(3+4)*5)/(2-2)")};
    int checked = 0;
    // Sends one text down both routes. The checked route evaluates only what was accepted, the
    // other evaluates whatever mathCompile produced, even from a text with errors.
    const auto exercise = [&](const QString& text) {
        CompiledFormula f;
        const FormulaCheckResult r = mathCheckFormula(text, f);
        FormulaContext context;
        if (r.ErrCode == -1) {
            ++checked;
            mathEvalCopy(context, f);
            // An accepted formula may still fail on its values, but it must not end with this
            // particular error.
            EXPECT_NE(context.ErrText, QStringLiteral("Error: ccDo")) << qPrintable(text);
        }
        FormulaCheckResult raw;
        CompiledFormula unchecked = mathCompile(text, raw);
        FormulaContext rawContext;
        ccCalculate2(rawContext, unchecked);
    };
    for (int n = 0; n < 20000; ++n) {
        QString text;
        // The upper bound is exclusive, so a text has 1 to 15 pieces.
        const int length = int(random.bounded(1, 16));
        for (int i = 0; i < length; ++i)
            text += pieces[random.bounded(int(pieces.size()))];
        exercise(text);
    }
    for (const QString& v : valid)
        for (qsizetype cut = 0; cut <= v.size(); ++cut) {
            // The cut runs from 0 up to and including the full length, so the empty text and the
            // whole formula are tried as well as each head and tail.
            exercise(v.left(cut));
            exercise(v.mid(cut));
        }
    for (int n = 0; n < 5000; ++n) {
        QString bytes;
        const int length = int(random.bounded(0, 64));
        for (int i = 0; i < length; ++i)
            bytes += QChar(char16_t(random.bounded(256)));
        if (bytes.size() >= 4) {
            // The first and third characters are kept small, 0 to 23 and 0 to 5, each followed by
            // a zero; the rest stay random. Strings shorter than four characters are left as
            // drawn.
            bytes[0] = QChar(char16_t(random.bounded(24)));
            bytes[1] = QChar(0);
            bytes[2] = QChar(char16_t(random.bounded(6)));
            bytes[3] = QChar(0);
        }
        CompiledFormula f = mathUnpackFormula(bytes);
        FormulaContext context;
        mathEvalCopy(context, f);
        // The same codes run again in check-only mode, with the error code of the first run
        // replaced.
        context.CheckOnly = -1;
        context.ErrCode = -1;
        mathEvalCopy(context, f);
    }
    // Guards against a test that proves nothing: if the check refused nearly every text, the
    // checked route would hardly have run.
    EXPECT_GT(checked, 100);
}

} // namespace
} // namespace korva
