/*
 * Checks the field values that carry more than plain text: formulas, action lists and references
 * to stored files. Formulas and action lists are told by a mark at their start, file values by the
 * entries of a param string. The values are written by hand or made with neMakeFileValue, then put
 * to the functions that recognise and read them.
 */
#include "common/ParamString.h"
#include "store/TypedValues.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace korva {
namespace {

// The formula's text stands between "*math:" and "*opt:". The options hold a zero character, which
// QStringLiteral keeps because it takes the length from the literal.
const QString formula = QStringLiteral("\x08*math:[Price] * 1.5*opt:\x01\x00\x02");

TEST(TypedValues, FormulaValuesAreRecognisedAndGiveBackTheirText)
{
    const struct {
        QString value;
        bool isFormula;
        const char* text;
    } cases[] = {
        {formula, true, "[Price] * 1.5"},
        {QStringLiteral("\x08*math:*opt:"), true, ""},
        {QStringLiteral("3.5"), false, "3.5"},
        {QStringLiteral("3,5"), false, "3"},
        {QStringLiteral("-2.5E3 kg"), false, "-2500"},
        {QStringLiteral("abc*opt:x"), false, "0"},
        {QStringLiteral("*math:x*opt:y"), false, "0"},
        {QString(), false, "0"},
    };
    // A value that is no formula gives the number it begins with, or 0. The German default shows
    // that the program's locale plays no part: "3,5" still stops at the comma and gives 3. The old
    // default is put back below, since it holds for the whole process.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // decimal commas
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(neIsFormulaValue(c.value), c.isFormula);
        EXPECT_EQ(neFormulaText(c.value), QString::fromUtf8(c.text));
    }
    QLocale::setDefault(before);
}

TEST(TypedValues, ActionListsBeginWithTheirMarkAndHoldMore)
{
    // The literals are split after \x08 because the letters A and C are hex digits and would
    // otherwise be read as part of the escape.
    EXPECT_FALSE(neIsActionScript(QStringLiteral("\x08" "ACT")));
    EXPECT_FALSE(neIsActionScript(QStringLiteral("\x08" "ACTx")));
    EXPECT_TRUE(neIsActionScript(QStringLiteral("\x08" "ACTshow\x08" "Hello\x08\x08\x08")));
    EXPECT_FALSE(neIsActionScript(QStringLiteral("ACT\x08" "show\x08")));
}

TEST(TypedValues, FileValuesNameAStoredFileAndWhenItWasTaken)
{
    const QString path = korva::testing::tempPath(QStringLiteral("photo.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpg");
    file.close();
    const QString value = neMakeFileValue(path, 42);
    EXPECT_TRUE(neIsFileValue(value));
    EXPECT_EQ(ParGet(value, QStringLiteral("file_id")), "42");
    EXPECT_EQ(ParGet(value, QStringLiteral("file_addedfrom")), path);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(ParGet(value, QStringLiteral("file_modified")))
                    .hasMatch());

    const QString missing = neMakeFileValue(korva::testing::tempPath(QStringLiteral("gone.jpg")), 7);
    EXPECT_TRUE(neIsFileValue(missing));
    // Called for gParFound alone, which tells an entry that is missing from one that is empty.
    ParGet(missing, QStringLiteral("file_modified"));
    EXPECT_FALSE(gParFound) << "no time for a file that does not exist";

    // A file value needs both an element id other than 0 and the source it was taken from; each of
    // the two cases here lacks one of them.
    QString noElement = value;
    ParSet(noElement, QStringLiteral("file_id"), QStringLiteral("0"));
    EXPECT_FALSE(neIsFileValue(noElement));
    QString noSource;
    ParSet(noSource, QStringLiteral("file_id"), QStringLiteral("5"));
    EXPECT_FALSE(neIsFileValue(noSource));
}

} // namespace
} // namespace korva
