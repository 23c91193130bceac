/*
 * Checks the step that turns formula code into a CompiledFormula of codes and numbers, without any
 * form or record. Most tests pass a text to mathCheckFormula and look at the error number, the
 * error text or the arrays it fills. Others hand the compiled result on, to mathConstantText for a
 * plain number or to mathPackFormula and mathUnpackFormula for the stored form. An ErrCode of -1
 * means the text was accepted.
 */
#include "FormulaTestSupport.h"

#include "base/LanguageTexts.h"
#include "formula/FormulaChars.h"
#include "formula/FormulaCompiler.h"
#include "formula/MathCatalogue.h"
#include "store/FormulaPacking.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

class FormulaCompiler : public ::testing::Test {
protected:
    void SetUp() override { formulatest::prepare(); }
};

TEST_F(FormulaCompiler, SyntaxCheckGivesTheErrorNumberOfTheFirstBrokenRule)
{
    // Where several things are wrong, the number shows which is found first: the unknown "max"
    // gives 12 with -2, but 1 with +2, where the sign already stops the compiling. A minus may
    // open the formula or an argument, as in "-5" and "pow(1,-2)", but may not follow another
    // operator, as in "2*-3".
    const struct {
        const char* code;
        int error;
    } cases[] = {
        {"2 * ( 3+4 )\r\n", -1},
        {"-5", -1},
        {"max(1,-2)", 12},           // no function "max" in the catalogue
        {"pow(1,-2)", -1},
        {"2\t+3", 1},                 // a tab is no formula character
        {"2#3", 1},
        {"5)", 2},
        {"sin30(1)", 3},
        {"sin", 3},
        {"2(3)", 4},
        {"*5", 5},
        {"%5", 5},                    // refused: the evaluator could not compute it
        {"pow(2,*3)", 5},             // likewise
        {"5+", 5},
        {"2*-3", 5},
        {"(+5)", 6},
        {"(1+)", 6},
        {"pow(1+,2)", 6},
        {"(2)3", 7},
        {"(2)sin(3)", 7},
        {"(2)(3)", 8},
        {"()", 8},
        {"5.", 9},
        {".5", 9},
        {"1.25.5", 10},
        {"sin(30", 11},
        {"max(1,+2)", 1},             // passes the rules, then "+" after "," fails to compile
        {"pow(1,,2)", 1},
        {"pow(,1)", 1},
        {"sin()", 1},                 // sin needs one argument
        {"today()", -1},
        {"(1,2)", 0},                 // a comma outside a call: found by the check run
        {"sin(1,2)", 0},              // wrong argument count: found by the check run
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A new result for each case, so nothing left by the previous text can influence the next.
        CompiledFormula f;
        EXPECT_EQ(mathCheckFormula(QString::fromUtf8(c.code), f).ErrCode, c.error);
    }
}

TEST_F(FormulaCompiler, ErrorTextsNameWhatIsWrong)
{
    CompiledFormula f;
    // The offending character or name is appended to the message, so a user can find it in the
    // text.
    EXPECT_EQ(mathCheckFormula(QStringLiteral("2#3"), f).ErrText, txGetText(1155, 1) + QStringLiteral("#"));
    EXPECT_EQ(mathCheckFormula(QStringLiteral("nosuch(1)"), f).ErrText, txGetText(1155, 0) + QStringLiteral("nosuch"));
    EXPECT_EQ(mathCheckFormula(QStringLiteral("(1,2)"), f).ErrText, txGetText(1155, 3) + QStringLiteral("-32761"));
    EXPECT_EQ(mathCheckFormula(QStringLiteral("sin(1,2)"), f).ErrText, txGetText(1155, 4) + QStringLiteral("sin"));
    EXPECT_EQ(mathCheckFormula(QStringLiteral("sin()"), f).ErrText, txGetText(1155, 4) + QStringLiteral("sin"));
    EXPECT_EQ(mathCheckFormula(QStringLiteral("max(1,+2)"), f).ErrText, txGetText(1155, 2));
    // The message quotes the text up to the place where compiling stopped, here the second comma.
    EXPECT_TRUE(mathCheckFormula(QStringLiteral("pow(1,,2)"), f).ErrText.contains(QStringLiteral("pow(1,")));
}

TEST_F(FormulaCompiler, NumbersUpTo35CharactersCompile)
{
    CompiledFormula f;
    const QString n35(35, u'9');
    EXPECT_EQ(mathCheckFormula(n35, f).ErrCode, -1);
    // One digit more makes 36 and is refused, with the accepted 35 digits quoted in the message.
    const FormulaCheckResult r = mathCheckFormula(n35 + QStringLiteral("9"), f);
    EXPECT_EQ(r.ErrCode, 1);
    EXPECT_TRUE(r.ErrText.contains(n35));
}

TEST_F(FormulaCompiler, CodesFollowTheTextInOrder)
{
    CompiledFormula f;
    // An empty text compiles as if it were 0: an opening bracket, one number and a closing
    // bracket, which makes three codes.
    ASSERT_EQ(mathCheckFormula(QString(), f).ErrCode, -1);
    EXPECT_EQ(f.CodeCount, 3);
    EXPECT_EQ(f.ValueCount, 1);
    EXPECT_EQ(f.Codes[1], codeOpen);
    // Codes and Values are filled from index 1, but a number's code counts from 0, so code 0
    // stands for Values[1].
    EXPECT_EQ(f.Codes[2], 0);
    EXPECT_EQ(f.Values[1], 0.0);

    ASSERT_EQ(mathCheckFormula(QStringLiteral("2 * ( 3+4 )"), f).ErrCode, -1);
    // Seven tokens plus the bracket pair put around every formula make nine codes. The numbers 2,
    // 3 and 4 get the codes 0, 1 and 2, so the 4 is found in Values[3].
    const int16_t expected[] = {codeOpen, 0, codeTimes, codeOpen, 1, codePlus, 2, codeClose, codeClose};
    ASSERT_EQ(f.CodeCount, 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f.Codes[size_t(i + 1)], expected[i]) << i;
    EXPECT_EQ(f.Values[3], 4.0);

    CompiledFormula upper;
    ASSERT_EQ(mathCheckFormula(QStringLiteral("SIN(30)"), upper).ErrCode, -1);
    ASSERT_EQ(mathCheckFormula(QStringLiteral("sin(30)"), f).ErrCode, -1);
    // Function names compile to the same code in either case. It stands at index 2, behind the
    // outer bracket.
    EXPECT_EQ(upper.Codes[2], -32700);
    EXPECT_EQ(f.Codes[2], -32700);
}

TEST_F(FormulaCompiler, OversizedFormulasAreRefused)
{
    // Builds 201 ones joined by 200 plus signs, 401 tokens in all, which is more than a compiled
    // formula takes.
    QString many = QStringLiteral("1");
    for (int i = 0; i < 200; ++i)
        many += QStringLiteral("+1");
    CompiledFormula f;
    EXPECT_EQ(mathCheckFormula(many, f).ErrText, txGetText(1156, 2));
    EXPECT_EQ(mathCheckFormula(QStringLiteral("pow(1,2,3,4,5,6,7,8,9,10)"), f).ErrCode, 1);
    // A single number of 40,000 digits, far over the 35 allowed and also past the range of a
    // signed 16-bit length.
    EXPECT_EQ(mathCheckFormula(QString(40000, u'1'), f).ErrCode, 1);
}

TEST_F(FormulaCompiler, ConstantFormulasGiveTheirNumber)
{
    CompiledFormula f;
    mathCheckFormula(QStringLiteral("7"), f);
    // The second argument is the text to fall back on: numbers with signs and simple arithmetic
    // give their result, as 2.5-0.25 gives 2.25, but a function call returns the fallback even
    // when its argument is constant.
    EXPECT_EQ(mathConstantText(f, QStringLiteral("t")), QStringLiteral("7"));
    mathCheckFormula(QStringLiteral("-3"), f);
    EXPECT_EQ(mathConstantText(f, QStringLiteral("t")), QStringLiteral("-3"));
    mathCheckFormula(QStringLiteral("2.5-0.25"), f);
    EXPECT_EQ(mathConstantText(f, QStringLiteral("t")), QStringLiteral("2.25"));
    mathCheckFormula(QStringLiteral("sin(30)"), f);
    EXPECT_EQ(mathConstantText(f, QStringLiteral("t")), QStringLiteral("t"));
}

TEST_F(FormulaCompiler, PackedTextRoundTripsAndBadTextGivesAnEmptyFormula)
{
    CompiledFormula f;
    ASSERT_EQ(mathCheckFormula(QStringLiteral("round(1.25,1)*(-3)+today()"), f).ErrCode, -1);
    const QString packed = mathPackFormula(f);
    // Four characters of head, two for each code and eight for each number. The empty formula,
    // with three codes and one number, would take 4 + 6 + 8 = 18.
    EXPECT_EQ(packed.size(), 4 + f.CodeCount * 2 + f.ValueCount * 8);
    // Each character carries one byte, so none may exceed 255.
    for (const QChar c : packed)
        EXPECT_LE(c.unicode(), 255);
    const CompiledFormula back = mathUnpackFormula(packed);
    ASSERT_EQ(back.CodeCount, f.CodeCount);
    ASSERT_EQ(back.ValueCount, f.ValueCount);
    for (int i = 1; i <= f.CodeCount; ++i)
        EXPECT_EQ(back.Codes[size_t(i)], f.Codes[size_t(i)]);
    for (int i = 1; i <= f.ValueCount; ++i)
        EXPECT_EQ(back.Values[size_t(i)], f.Values[size_t(i)]);
    // With one character missing, the length no longer fits the counts and the result is an empty
    // formula instead of a partial one.
    EXPECT_EQ(mathUnpackFormula(packed.left(packed.size() - 1)).CodeCount, 0);
    // Three characters are fewer than the head alone needs.
    EXPECT_EQ(mathUnpackFormula(QStringLiteral("\xff\xff\x01")).CodeCount, 0);
    QString wide = packed;
    // The length is right here, but 0x100 does not fit into a byte, so the whole text is refused.
    wide[5] = QChar(0x100);
    EXPECT_EQ(mathUnpackFormula(wide).CodeCount, 0);
}

TEST_F(FormulaCompiler, CharacterPredicates)
{
    EXPECT_TRUE(mathIsDigit(QStringLiteral("7")));
    // The character tests take a string and accept just one character, so "77" is no digit and an
    // empty string is no name character.
    EXPECT_FALSE(mathIsDigit(QStringLiteral("77")));
    EXPECT_TRUE(mathIsNameChar(QStringLiteral("a")));
    EXPECT_TRUE(mathIsNameChar(QStringLiteral("[")));
    EXPECT_FALSE(mathIsNameChar(QStringLiteral("%")));
    EXPECT_FALSE(mathIsNameChar(QString()));
    EXPECT_TRUE(mathIsArithChar(QStringLiteral("%")));
    EXPECT_FALSE(mathIsCallDelimiter(QStringLiteral("%")));
    EXPECT_TRUE(mathIsCallDelimiter(QStringLiteral(",")));
    EXPECT_TRUE(mathIsBlankChar(QStringLiteral("\r")));
    // Blanks outside the bars are ignored, but a lone bar cannot be both the opening and the
    // closing one.
    EXPECT_TRUE(mathIsBarQuoted(QStringLiteral(" |Stock| ")));
    EXPECT_FALSE(mathIsBarQuoted(QStringLiteral("|")));
    EXPECT_TRUE(mathIsNumberLiteral(QStringLiteral("12.75")));
    EXPECT_FALSE(mathIsNumberLiteral(QStringLiteral("1.2.3")));
}

} // namespace
} // namespace korva
