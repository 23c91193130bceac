/*
 * Runs a table of expressions through GroupExpression with one fixed caption, value and list of
 * calculations, and compares each resulting text, including those for input that does not parse.
 */
#include "platform/grid/GroupExpression.h"

#include <gtest/gtest.h>

using korva::grid::GroupExpression;

TEST(GroupExpression, BuildsTextsFromItsPieces)
{
    // GroupCalc counts from 1: GroupCalc(1) gives "12" and GroupCalc(2) gives "7.5", so
    // GroupCalc(3) is past the end and adds nothing.
    const QStringList calcs{QStringLiteral("12"), QStringLiteral("7.5")};
    const struct {
        const char* expression;
        const char* out;
    } cases[] = {
        {"GroupColCaption & ': ' & GroupingValue", "Town: Oslo"},
        {"' ' & ' Sum' & GroupCalc(1) & ' Max' & GroupCalc(2)", "  Sum12 Max7.5"},
        {"GroupColCaption & ': ' & GroupingValue & ','&' ' & ' Sum' & GroupCalc(1)", "Town: Oslo,  Sum12"},
        {"'it''s' & groupingvalue", "it'sOslo"},
        {"GroupCalc( 2 )", "7.5"},
        {"GroupCalc(3) & 'x'", "x"}, // a calculation the group does not have
        {"", ""},
        {"Totals", "Totals"},                   // not an expression: shown as it stands
        {"'open", "'open"},                     // unterminated literal
        {"GroupingValue GroupingValue", "GroupingValue GroupingValue"}, // missing "&"
        {"'a' &", "'a' &"},
    };
    for (const auto& c : cases) {
        // All rows share one assertion, so the trace tells which expression failed.
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(GroupExpression(QString::fromUtf8(c.expression))
                      .evaluate(QStringLiteral("Town"), QStringLiteral("Oslo"), calcs),
            QString::fromUtf8(c.out));
    }
}
