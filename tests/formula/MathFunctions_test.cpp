/*
 * Runs formula texts through the checker and the evaluator and compares the numbers that come out;
 * dates, keys and the catalogue reader are also called directly. Formulas without variables go
 * through formulatest::evaluate, those with variables through run, which hangs a VarStore on the
 * context. The catalogue and gFormulaState are global, so the fixture prepares them before each
 * test, and the test that reads its own catalogue file ends by loading the program's again.
 */
#include "FormulaTestSupport.h"

#include "actions/ScriptVars.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaState.h"
#include "formula/MathCatalogue.h"
#include "formula/TextKeys.h"
#include "platform/ui/testing/Driver.h"
#include "store/MathDate.h"
#include "support/InputBoxAnswers.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace korva {
namespace {

class MathFunctions : public ::testing::Test {
protected:
    void SetUp() override { formulatest::prepare(); }

    // The context only points at the caller's variables. A failed check is reported with the
    // formula's text, and the evaluation still goes on.
    double run(const QString& code, const VarStore& vars)
    {
        CompiledFormula f;
        EXPECT_EQ(mathCheckFormula(code, f).ErrCode, -1) << qPrintable(code);
        FormulaContext context;
        context.Vars = &vars;
        return mathEvalCopy(context, f);
    }
};

TEST_F(MathFunctions, NumbersAndLogic)
{
    // Angles are in degrees. Halves round towards the larger number, so 1.25 gives 1.3 but -1.25
    // gives -1.2, and int goes down, so -2.5 gives -3. Roots and logarithms outside their domain
    // answer 0. The middle argument of compare picks the relation.
    const struct {
        const char* code;
        double value;
    } cases[] = {
        {"sin(30)", 0.5},
        {"cos(60)", 0.5},
        {"round(1.25,1)", 1.3},
        {"round(2.6,0)", 3},
        {"round(-2.5,0)", -2},
        {"round(2.5)", 3},
        {"round(1.23456789012345,15)", 1.2345678901}, // digits above 10 act as 10
        {"round(1.26,0.5)", 1.3},                      // digits below 1 act as 1
        {"round(-1.25,1)", -1.2},
        {"sqrt(16)", 4},
        {"sqrt(0)", 0},
        {"sqrt(-4)", 0},
        {"ln(exp(2))", 2},
        {"ln(0)", 0},
        {"ln(-1)", 0},
        {"abs(-3.5)", 3.5},
        {"int(2.7)", 2},
        {"int(-2.5)", -3},
        {"sign(-0.1)", -1},
        {"sign(7)", 1},
        {"pow(2,10)", 1024},
        {"pow(9,0.5)", 3},
        {"compare(2,0,2)", 1},
        {"compare(3,1,2)", 1},
        {"compare(3,2,2)", 0},
        {"compare(2,3,2)", 1},
        {"compare(3,4,2)", 0},
        {"compare(2,7,2)", 0}, // an unknown relation never holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_NEAR(formulatest::evaluate(QString::fromUtf8(c.code)), c.value, 1e-9);
    }
    // The result is random, so a hundred draws test the range: 0 may come up, 10 may not.
    for (int i = 0; i < 100; ++i) {
        const double r = formulatest::evaluate(QStringLiteral("rnd(10)"));
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 10.0);
    }
}

TEST_F(MathFunctions, Dates)
{
    // Dates are day numbers: 1 January 2021 is 44197, so day 0 of March is 44197 + 31 + 28 - 1 =
    // 44255, the last of February. The last argument of datediff, dateadd and datepart picks day
    // (0), month (1) or year (2); another unit gives 0. Month differences count calendar months,
    // so 31 January to 1 February is already 1.
    const struct {
        const char* code;
        double value;
    } cases[] = {
        {"makedate(2021,1,1)", 44197},
        {"makedate(2020,13,1)", 44197},      // months roll over into the next year
        {"makedate(2021,2,29)", 44256},      // 1 March 2021
        {"makedate(2021,3,0)", 44255},
        {"makedate(70000,1,1)", 0},
        {"makedate(2021.4,1,1)", 44197},
        {"datediff(makedate(2021,1,31),makedate(2021,1,1),1)", 0},
        {"datediff(makedate(2021,2,1),makedate(2021,1,31),1)", 1},
        {"datediff(makedate(2021,2,1),makedate(2021,1,31),0)", 1},
        {"datediff(makedate(2021,1,1),makedate(2022,12,31),2)", -1},
        {"datediff(makedate(2021,1,1)+0.9,makedate(2021,1,1)+0.1,0)", 0},
        {"datediff(makedate(2021,1,1),makedate(2021,1,1),3)", 0},
        {"dateadd(makedate(2021,1,31),1,1)", 44255},   // 28 February
        {"dateadd(makedate(2021,1,1)+0.75,1.5,0)", 44199}, // time dropped, 1.5 rounds to 2
        {"dateadd(makedate(2021,1,1),1,2)", 44562},
        {"dateadd(makedate(2021,1,1),1,9)", 0},
        {"dateadd(makedate(9999,12,31),1,0)", 0},
        {"datepart(makedate(2021,3,4)+0.5,0)", 4},
        {"datepart(makedate(2021,3,4),1)", 3},
        {"datepart(makedate(2021,3,4),2)", 2021},
        {"datepart(makedate(2021,3,4),5)", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Starts at a value that is no success code. The 0 expected below shows that bad units and
        // years past the range are answered with 0, not reported as run errors.
        int run = 99;
        EXPECT_DOUBLE_EQ(formulatest::evaluate(QString::fromUtf8(c.code), nullptr, &run), c.value);
        EXPECT_EQ(run, 0);
    }
    EXPECT_EQ(formulatest::evaluate(QStringLiteral("today()")), todayDayNumber());
    EXPECT_EQ(mathDateOnly(1.75), 1.0);
    // A number far past the year 9999 becomes today here, not 0.
    EXPECT_EQ(mathDateOnly(1e9), todayDayNumber());
}

TEST_F(MathFunctions, VariableKeys)
{
    // Formulas name a variable by this key: 13 digits, padded with zeros, the same for either
    // case. A long name must fit the same width and still differ from one with a letter more.
    EXPECT_EQ(mathTextDigest13(QStringLiteral("x")), QStringLiteral("0000000000960"));
    EXPECT_EQ(mathTextDigest13(QStringLiteral("X")), QStringLiteral("0000000000960"));
    EXPECT_EQ(mathTextDigest13(QString()), QStringLiteral("0000000000000"));
    const QString longName = QStringLiteral("a rather long variable name with many letters");
    EXPECT_EQ(mathTextDigest13(longName).size(), 13);
    EXPECT_NE(mathTextDigest13(longName), mathTextDigest13(longName + QStringLiteral("s")));
    const QString hash = mathTextHash(QStringLiteral("Quantity"));
    EXPECT_EQ(hash, mathTextHash(QStringLiteral("quantity")));
    EXPECT_NE(hash, mathTextHash(QStringLiteral("quantities")));
    EXPECT_FALSE(hash.contains(u'E'));
    EXPECT_FALSE(mathTextHash(QString()).isEmpty());
}

TEST_F(MathFunctions, VariablesAndIdListsAreFoundByKey)
{
    VarStore vars;
    pvSetVar(vars, QStringLiteral("x"), QStringLiteral("21"), true);
    pvSetVar(vars, QStringLiteral("ids"), QStringLiteral("5 7 9"), true);
    const QString idsKey = mathTextDigest13(QStringLiteral("ids"));
    // The key is the digest of "x", so the stored text "21" is read as a number and doubled to 42.
    EXPECT_EQ(run(QStringLiteral("V(0000000000960)*2"), vars), 42.0);
    EXPECT_EQ(run(QStringLiteral("V(960)"), vars), 21.0); // the key may lose its leading zeros
    EXPECT_EQ(run(QStringLiteral("listcount(") + idsKey + QStringLiteral(")"), vars), 3.0);
    // A key without a variable still passes the check, which run expects, and reads as 0.
    EXPECT_EQ(run(QStringLiteral("V(1234)"), vars), 0.0);
}

TEST_F(MathFunctions, AskValueAsksUntilTheUserCancels)
{
    VarStore vars;
    pvSetVar(vars, QStringLiteral("x"), QStringLiteral("How many?"), true);
    QString prompt;
    // The first argument of ask is the value already in the box; the second is the key of the
    // variable whose text becomes the prompt.
    korva::testing::answerInputBox(QStringLiteral("42"), [&](InputForm& box) {
        prompt = box.Label1->Caption();
        EXPECT_EQ(box.Text1->Text(), QStringLiteral("3"));
    });
    EXPECT_EQ(run(QStringLiteral("ask(3,0000000000960)"), vars), 42.0);
    EXPECT_EQ(prompt, QStringLiteral("How many?"));
    // No value stands for Cancel. Just one answer is queued, and the empty problem list below
    // confirms that no second box came up unanswered.
    korva::testing::answerInputBox(std::nullopt);
    EXPECT_EQ(run(QStringLiteral("ask(3)+ask(4)"), vars), 0.0); // the second ask is not shown
    EXPECT_EQ(gFormulaState.formulaAskCancelled, -1);
    EXPECT_EQ(ui::testing::takeProblems(), QStringList());
}

TEST_F(MathFunctions, CatalogueHasEveryComputedCode)
{
    // These are 37 codes, the same number as the count expected at the end, so a function added to
    // the catalogue needs its code here and a higher count.
    const int codes[] = {-32700, -32699, -32698, -32693, -32692, -32691, -32690, -32689, -32687, -32686, -32685,
        -32684, -32683, -32682, -32681, -32680, -32679, -32678, -32677, -32676, -32675, -32672, -32671, -32670,
        -32669, -32668, -32667, -32666, -32665, -32664, -32663, -32662, -32661, -32660, -32599, -32598, -32597};
    for (const int code : codes) {
        SCOPED_TRACE(code);
        const MathFuncDef& def = formulaFunctionDef(code);
        EXPECT_FALSE(def.Name.isEmpty());
        EXPECT_FALSE(def.Caption.isEmpty());
        EXPECT_FALSE(def.Description.isEmpty());
        EXPECT_LE(def.MinArgs, def.MaxArgs);
        EXPECT_LE(def.MaxArgs, 9);
    }
    EXPECT_EQ(formulaFunctionDef(mathFieldFuncCode).Name, QStringLiteral("f"));
    EXPECT_EQ(formulaFunctionDef(mathFieldFuncCode).NeedsRecord, -1);
    EXPECT_EQ(formulaFunctionDef(mathVariableFuncCode).Name, QStringLiteral("V"));
    EXPECT_EQ(formulaFunctionDef(-32679).Choices.split(u';').size(), 8);
    EXPECT_EQ(formulaFunctionDef(-32679).ArgKinds[0], ArgFolder);
    EXPECT_EQ(gFormulaState.mathFuncCount, 37);
}

TEST_F(MathFunctions, CatalogueFileSyntax)
{
    const QString path = korva::testing::tempPath(QStringLiteral("math.dat"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Reading starts after the line of asterisks. The lines below it try spaces around values,
    // commas inside quotes, a blank line, both line endings, unquoted texts and an empty last
    // value.
    file.write("header line\n***\n"
               "\"*sum\", -32700 , 1, 3, 2, 7,5, 6, 9 ,0,0, \"Sum, with a comma\", \"Adds\", \"a;b\"\r\n"
               "\n"
               "\"\",-32699,0,0,0,0,0,0,0,0,0,\"skipped\",\"\",\"\"\n"
               "late,-32700,0,1,3,0,0,0,0,0,0,Later,replaces the first,\n");
    file.close();
    ASSERT_TRUE(readFormulaFunctionFile(path));
    // Both lines for -32700 count, though the later one replaces the first; the line with an empty
    // name does not.
    EXPECT_EQ(gFormulaState.mathFuncCount, 2);
    EXPECT_EQ(formulaFunctionDef(-32700).Name, QStringLiteral("late"));
    EXPECT_EQ(formulaFunctionDef(-32700).Caption, QStringLiteral("Later"));
    EXPECT_TRUE(formulaFunctionDef(-32699).Name.isEmpty());
    QFile second(path);
    ASSERT_TRUE(second.open(QIODevice::WriteOnly));
    // The starred line alone this time, since "late" had replaced its entry in the first file. The
    // star is not part of the name.
    second.write("***\n\"*sum\",-32700,1,3,2,7,5,6,9,0,0,\"Sum, with a comma\",\"Adds\",\"a;b\"\n");
    second.close();
    ASSERT_TRUE(readFormulaFunctionFile(path));
    const MathFuncDef& sum = formulaFunctionDef(-32700);
    EXPECT_EQ(sum.Name, QStringLiteral("sum"));
    EXPECT_EQ(sum.NeedsRecord, -1);
    EXPECT_EQ(sum.MaxArgs, 3);
    // The kinds begin at the 7, so index 3 holds the 9 even though the function takes at most
    // three arguments.
    EXPECT_EQ(sum.ArgKinds[3], 9);
    EXPECT_EQ(sum.Caption, QStringLiteral("Sum, with a comma"));
    EXPECT_EQ(sum.Choices, QStringLiteral("a;b"));
    QFile headless(path);
    ASSERT_TRUE(headless.open(QIODevice::WriteOnly));
    headless.write("\"sin\",-32700,1,1,3,0,0,0,0,0,0,\"\",\"\",\"\"\n");
    headless.close();
    EXPECT_FALSE(readFormulaFunctionFile(path));
    // Needed because prepare loads the catalogue only once and would leave later tests with this
    // file's entries.
    EXPECT_TRUE(mathLoadFunctionTable()); // the program's own catalogue again
}

} // namespace
} // namespace korva
