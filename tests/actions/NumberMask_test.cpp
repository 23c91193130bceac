/*
 * Checks how a mask lays out a number given as text: grouping, filling zeros, decimals and the
 * text around the number.
 */
#include "actions/NumberMask.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

// Grouping goes on past the places the mask spells out, so ##'##0 turns 10203 into 1'02'03. A star
// keeps the decimals the value has. Surplus decimals are cut under #0.00, where 2.999 gives 2.99,
// while EUR 0.000 rounds 1.2346 to 1.235. Text that is no number counts as 0.
TEST(NumberMask, GroupsZerosPrefixAndSuffix)
{
    const struct {
        const char* mask;
        const char* value;
        const char* out;
    } cases[] = {
        {"###,###0.00", "1234.5", "1,234.50"},
        {"###,###0.00", "-1234.5", "-1,234.50"},
        {"$###,###0.00", "1234567.891", "$1,234,567.89"},
        {"### ###0.00", "1234567", "1 234 567.00"},
        {"##'##0", "10203", "1'02'03"},
        {"###,### pcs", "1234", "1,234 pcs"},
        {"#,###", "1234", "1,2,3,4##"},
        {"#0.00", "2.999", "2.99"},
        {"#0.00", "-0.001", "-0.00"},
        {"#0.00", "abc", "0.00"},
        {"#0.00|NO_ZERO|", "0", ""},
        {"#0.00|no_zero|", "5", "5.00"},
        {"#0.*", "3.14159", "3.14159"},
        {"#0.*", "3", "3"},
        {"#", "1234.5", "1234.5"},
        {"#", "1234,5", "1234.5"},
        {"#0", "1234.5", "1234"},
        {"00000", "42", "00042"},
        {"0.00", "12.5", "12.50"},
        {"#00,*", "5,25", "05,25"},
        {"", "7.5", "7"},
        {"", "-7.5", "-7"},
        {"EUR 0.000", "1.2346", "EUR 1.235"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.value);
        EXPECT_EQ(korva::formatNumberMask(QString::fromUtf8(c.value), QString::fromUtf8(c.mask)), QString::fromUtf8(c.out));
    }
}
