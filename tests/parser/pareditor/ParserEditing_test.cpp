// What the parser editor derives from a parser string without its window: the rows of the field
// list, the boundaries a selection gives a new field, keyword lines and the field variables.
#include "base/LanguageTexts.h"
#include "parser/ParserEditing.h"
#include "parser/pareditor/ParserEditorFixture.h"
#include "store/Parsers.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::customerField;
using testing::numberField;
using testing::orderForm;
using testing::params;

// The expected rows are put together from the language texts, so the tests do not depend on their
// wording.
QString T(int16_t group, int16_t item) { return txGetText(group, item); }

using ParserEditingTest = testing::ParserEditorFixture;

// A row names the left boundary, the right boundary and the destination, then shows the value
// found on a second line. The results are keyed by the rule's index, so rule 0 shows 10452 and
// rule 1 an empty value.
TEST_F(ParserEditingTest, RowsNameBoundariesDestinationAndTheValueFound)
{
    const QString twoEmptyLefts = params({ { "field_n", "2" }, { "field_id0", "11" }, { "field_br0", ";" },
        { "field_id1", "12" }, { "field_bl1", "" }, { "field_br1", "" } });
    const QString results = params({ { "0", "10452" }, { "1", "" } });
    const QString intoNumber = T(2075, 2) + QStringLiteral(" [Number]");
    const struct {
        const char* name;
        QString parser;
        int32_t index;
        bool independent;
        QString expected;
    } cases[] = {
        { "first empty left boundary is the start of the text", twoEmptyLefts, 0, false,
            T(2075, 0) + " " + T(3797, 0) + " " + T(2075, 1) + " ';' " + intoNumber + "\r\n" + T(2064, 2) + " 10452" },
        { "a later one is the end of the previous field", twoEmptyLefts, 1, false,
            T(2075, 0) + " " + T(2077, 1) + " " + T(2075, 1) + " " + T(3797, 1) + " " + T(2075, 2) + " [Customer]\r\n"
                + T(2064, 2) + " " },
        { "unless every field searches the whole text", twoEmptyLefts, 1, true,
            T(2075, 0) + " " + T(3797, 0) + " " + T(2075, 1) + " " + T(3797, 1) + " " + T(2075, 2) + " [Customer]\r\n"
                + T(2064, 2) + " " },
        { "field and variable", params({ { "field_n", "1" }, { "field_id0", "11" }, { "field_bl0", "No: " },
                                            { "field_br0", "[BR]" }, { "field_var0", "num" } }),
            0, false,
            T(2075, 0) + " 'No: ' " + T(2075, 1) + " '[BR]' " + intoNumber + T(2075, 3) + T(2075, 4) + " [$num]\r\n"
                + T(2064, 2) + " 10452" },
        { "variables only: no field even when it exists",
            params({ { "new_rec", "2" }, { "field_n", "1" }, { "field_id0", "11" }, { "field_bl0", "a" } }), 0, false,
            T(2075, 0) + " 'a' " + T(2075, 1) + " " + T(3797, 1) + "  to ???\r\n" + T(2064, 2) + " 10452" },
        { "a field the record type lacks shows only the variable",
            params({ { "field_n", "1" }, { "field_id0", "99" }, { "field_bl0", "a" }, { "field_var0", " v " } }), 0,
            false, T(2075, 0) + " 'a' " + T(2075, 1) + " " + T(3797, 1) + " " + T(2075, 4) + " [$ v ]\r\n" + T(2064, 2) + " 10452" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parserFieldRowText(c.parser, c.index, orderForm, c.independent, results), c.expected);
    }
}

// A boundary takes up to ten characters beside the selection, as in "r number: " before 10452. A
// line break within that reach ends it and is kept as "[BR]", so nothing of the next line gets in:
// the "x" of the last sample is left out. At either end of the text the boundary is empty.
TEST_F(ParserEditingTest, ANewFieldsBoundariesStopAtTheNeighbouringLineBreak)
{
    const char* order = "Order number: 10452\r\nCustomer: Mary Jones\r\nTotal";
    const struct {
        const char* name;
        const char* sample;
        const char* selection;
        const char* left;
        const char* right;
    } cases[] = {
        { "inside a line", order, "10452", "r number: ", "[BR]" },
        { "the word behind a line break", order, "Customer", "[BR]", ": Mary Jon" },
        { "the start of the text", order, "Order", "", " number: 1" },
        { "the end of the text", order, "Total", "[BR]", "" },
        { "blanks next to the line break are trimmed", "x\r\n  No: Mary  \r\nz", "Mary", "[BR]No:", "[BR]" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sample = QString::fromUtf8(c.sample);
        // The selection is found by its first occurrence, so a new case needs a word that does not
        // appear earlier in its sample. Its length is counted in bytes, which equals characters
        // only for plain ASCII.
        const int32_t start = int32_t(sample.indexOf(QLatin1String(c.selection)));
        const SelectionBoundaries b = parserSelectionBoundaries(sample, start, int32_t(qstrlen(c.selection)));
        EXPECT_EQ(b.left, QString::fromUtf8(c.left));
        EXPECT_EQ(b.right, QString::fromUtf8(c.right));
    }
}

TEST_F(ParserEditingTest, KeywordLines)
{
    // Lines that are empty or hold only blanks go, and so does the closing line break, but the
    // blank in front of "second" stays.
    EXPECT_EQ(RemoveEmptyLines(QStringLiteral("\r\nfirst\r\n   \r\n second\r\n")), QStringLiteral("first\r\n second"));
    // A last line without a closing line break comes back with one blank behind it.
    EXPECT_EQ(RemoveEmptyLines(QStringLiteral("first\r\n\r\nsecond")), QStringLiteral("first\r\nsecond "));
    EXPECT_EQ(RemoveEmptyLines(QString()), QString());
    // Keywords match whole lines, so "Ord" does not find "Order". A blank behind the last line is
    // tolerated, as in "Total ", but the one behind "New order " in the middle prevents the match.
    const QString box = QStringLiteral("Order\r\nNew order \r\nTotal ");
    EXPECT_TRUE(parserKeywordListed(box, QStringLiteral("Order")));
    EXPECT_TRUE(parserKeywordListed(box, QStringLiteral("Total")));
    EXPECT_FALSE(parserKeywordListed(box, QStringLiteral("New order")));
    EXPECT_FALSE(parserKeywordListed(box, QStringLiteral("Ord")));
}

// The names are joined with blanks. Rule 1 has an empty name and is passed over, and field_var3
// lies beyond field_n=3, which covers rules 0 to 2.
TEST_F(ParserEditingTest, TheScriptGetsTheNamedVariablesInDefinitionOrder)
{
    const QString parser = params({ { "field_n", "3" }, { "field_var0", "first" }, { "field_var1", "" },
        { "field_var2", "third" }, { "field_var3", "beyond_the_count" } });
    EXPECT_EQ(parserFieldVariables(parser), QStringLiteral("first third"));
    // A negative count is read as 0, so a loop over the fields does not run at all.
    EXPECT_EQ(parserFieldCount(params({ { "field_n", "-4" } })), 0);
}

} // namespace
} // namespace korva
