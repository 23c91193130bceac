// The stored text of one action: reading, writing and which texts count as actions.
#include "store/ActionLine.h"
#include "store/TypedValues.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Character 8 is the field mark: it opens a stored action and also stands before each parameter.
QString mark() { return QString(QChar(8)); }

// Spells the stored form by hand, so the expected texts do not depend on pvBuildActionLine. An
// empty parameter still gets its mark: a code with four empty parameters ends in four bare marks.
QString line(const QString& code, const QStringList& params)
{
    QString text = mark() + QStringLiteral("ACT") + code;
    for (const QString& p : params)
        text += mark() + p;
    return text;
}

} // namespace

TEST(ActionLine, BuildsFourParameterFieldsAndReadsThemBack)
{
    ActionLine action;
    action.Code = QStringLiteral("writefile");
    action.P[0] = QStringLiteral("c:\\a.txt");
    action.P[1] = QStringLiteral("[Name]");
    // The fifth slot and FormId are filled only to show that neither is stored. The text carries
    // four parameter fields, so reading it back leaves P[4] empty and FormId 0.
    action.P[4] = QStringLiteral("not stored");
    action.FormId = 7;
    const QString text = pvBuildActionLine(action);
    EXPECT_EQ(text, line(QStringLiteral("writefile"), {QStringLiteral("c:\\a.txt"), QStringLiteral("[Name]"), {}, {}}));

    const ActionLine back = pvParseActionLine(text);
    EXPECT_EQ(back.Code, QStringLiteral("writefile"));
    EXPECT_EQ(back.P[0], QStringLiteral("c:\\a.txt"));
    EXPECT_EQ(back.P[1], QStringLiteral("[Name]"));
    EXPECT_TRUE(back.P[2].isEmpty() && back.P[3].isEmpty() && back.P[4].isEmpty());
    EXPECT_EQ(back.FormId, 0);

    const QString empty = line(QStringLiteral("script"), {{}, {}, {}, {}});
    EXPECT_EQ(pvParseActionLine(empty).Code, QStringLiteral("script"));
    // Reading and building again must give the same text, marks of the empty parameters included.
    EXPECT_EQ(pvBuildActionLine(pvParseActionLine(empty)), empty);
    // Parameters keep their blanks and any other characters but the field mark.
    const ActionLine spaced = pvParseActionLine(line(QStringLiteral("x"), {QStringLiteral("  a \"b\"\r\n")}));
    EXPECT_EQ(spaced.P[0], QStringLiteral("  a \"b\"\r\n"));
}

// The length rule counts the whole text, not the code. The mark, ACT and a one-letter code make
// five characters and are refused, yet the code x in the test above is read because its parameter
// makes the text longer.
TEST(ActionLine, OnlyTextsLongerThanFiveCharactersWithTheMarkAreActions)
{
    const struct {
        const char* name;
        QString text;
        bool action;
    } cases[] = {
        {"mark, ACT and a code", mark() + QStringLiteral("ACTab"), true},
        {"exactly five characters", mark() + QStringLiteral("ACTa"), false},
        {"mark and ACT only", mark() + QStringLiteral("ACT"), false},
        {"ACT before the mark", QStringLiteral("ACT") + mark() + QStringLiteral("script"), false},
        {"lower-case act", mark() + QStringLiteral("actscript"), false},
        {"plain text", QStringLiteral("hello world"), false},
        {"empty", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(neIsActionScript(c.text), c.action);
        // The reader applies the same rule as the check: a refused text leaves Code empty, so an
        // empty Code marks a text that is no action.
        const ActionLine parsed = pvParseActionLine(c.text);
        EXPECT_EQ(parsed.Code.isEmpty(), !c.action);
        if (!c.action) {
            EXPECT_TRUE(parsed.P[0].isEmpty());
        }
    }
}

// Reading accepts one field more than pvBuildActionLine writes. The value 5 lands in P[4], 6 is
// lost, and fields absent from a short line stay empty.
TEST(ActionLine, ExtraFieldsFillTheFifthSlotAndBeyondAreDropped)
{
    const ActionLine a = pvParseActionLine(line(QStringLiteral("ufunction"),
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
            QStringLiteral("6")}));
    EXPECT_EQ(a.P[4], QStringLiteral("5"));
    const ActionLine shortLine = pvParseActionLine(line(QStringLiteral("exit"), {QStringLiteral("only")}));
    EXPECT_EQ(shortLine.P[0], QStringLiteral("only"));
    EXPECT_TRUE(shortLine.P[1].isEmpty());
}

// The rewrite happens on reading and touches only the second parameter of the exact code moverec:
// cur becomes 1, sel and an empty text become 3. Code and value are compared with case, so Moverec
// and Cur pass through unchanged, as does a value that is already a number.
TEST(ActionLine, OlderMoveLinesGetTheirRecordChoiceRewritten)
{
    const struct {
        const char* code;
        const char* p2;
        const char* expected;
    } cases[] = {
        {"moverec", "cur", "1"},
        {"moverec", "sel", "3"},
        {"moverec", "", "3"},
        {"moverec", "2", "2"},
        {"moverec", "Cur", "Cur"},
        {"Moverec", "cur", "cur"},
        {"clonerec", "cur", "cur"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.p2);
        const ActionLine a = pvParseActionLine(
            line(QString::fromLatin1(c.code), {QStringLiteral("9"), QString::fromLatin1(c.p2), {}, {}}));
        EXPECT_EQ(a.P[1], QString::fromLatin1(c.expected));
        EXPECT_EQ(a.P[0], QStringLiteral("9"));
    }
}

TEST(ActionLine, VariableReferenceIsTheTextFormulaForm)
{
    EXPECT_EQ(pvMakeVarRef(QStringLiteral("total")), QStringLiteral("[$total]"));
}
