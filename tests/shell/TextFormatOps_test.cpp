/*
 * Runs formatTextOps over a table of operation strings, each with a value and the text expected
 * from it. An operation string holds steps separated by semicolons, and each step works on the
 * result of the one before. The second test covers only the padding operations, with widths far
 * larger than any real text.
 */
#include "store/TextFormatOps.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

TEST(TextFormatOps, OperationsInTheirMatchingOrder)
{
    // Some rows in steps: "FROM-user:;UPTO#" first cuts "x -user:Ann#y" to "Ann#y", then to "Ann".
    // A negative count drops characters, so LEFT-1 turns "Hello" into "ello" and RIGHT-2 into
    // "Hel". REPM replaces every match and REPO the first one. Blanks count: "FROM o" looks for a
    // blank and an o, which "Hello World" does not have. An unknown step such as XYZ leaves the
    // value alone, and the steps after it still run.
    const struct {
        const char* ops;
        const char* value;
        const char* out;
    } cases[] = {
        {"LEFT3", "Hello", "Hel"},
        {"left 3", "Hello", "Hel"},
        {"LEFT-1;UCASE", "Hello", "ELLO"},
        {"RIGHT-2", "Hello", "Hel"},
        {"RIGHT2", "Hello", "lo"},
        {"LEFT0", "Hello", "Hello"},
        {"LEFT-9", "Hello", ""},
        {"SYMB0", "Hello", "H"},
        {"SYMB5", "Hello", ""},
        {"SYMB-1", "Hello", ""},
        {"FROM=", "key=value", "value"},
        {"UPTO=", "key=value", "key"},
        {"FROM#", "key=value", ""},
        {"FROM-user:;UPTO#", "x -user:Ann#y", "Ann"},
        {"FROMo", "Hello World", " World"},
        {"FROM o", "Hello World", ""},
        {"REPM\r\n->, ", "a\r\nb", "a,b"},
        {"REPM\r\n->, ;", "a\r\nb", "a, b"},
        {"LSTR 0 5", "x", "0000x"},
        {"REPMa->o", "banana", "bonono"},
        {"REPOa->o", "banana", "bonana"},
        {"REPMA->o", "banana", "bonono"},
        {"REPM:':->,", "a;b", "a,b"},
        {"REPMa:>:o", "banana", "bonono"},
        {"REPMa->o->x", "banana", "bonono"},
        {"REPMa", "banana", "banana"},
        {"LZRO5", "42", "00042"},
        {"LZRO1", "42", "42"},
        {"LSPC4", "7", "   7"},
        {"FSPC3", "7", "7  "},
        {"LSTR*6", "42", "****42"},
        {"FSTRx4", "ab", "abXX"},
        {"FSTR", "ab", "ab"},
        {"LSTRx", "ab", "ab"},
        {"LZRO3", "", "000"},
        {"SIZE", "", ""},
        {"SIZE", "Hello", "5"},
        {"CAPI", "hello big world", "Hello Big World"},
        {"CAPI", "hELLO", "HELLO"},
        {"CAPI", "a  b ", "A  B "},
        {"WORD1", "Hello, big world!", "big"},
        {"WORD1", "Hello,  big", ""},
        {"WORD-1", "Hello big", ""},
        {"LINE1", "a\r\nb\r\nc", "b"},
        {"LINE3", "a\r\nb\r\nc", ""},
        {"LINE1", "a\nb", ""},
        {"LINEN", "a\r\nb\r\n", "3"},
        {"TRIMS", "One. Two", "One."},
        {"TRIMS", "One? Two! x", "One? Two!"},
        {"TRIMW", "Hello big wor", "Hello big "},
        {"TRIMBR", "\r\nHi\r\n", "Hi"},
        {"TRIMBR", "\r\n\r\n", "\r\n\r\n"},
        {"TRIM", "  Hi  ", "Hi"},
        {"NOTAGS", "<b>Hi</b>", " Hi "},
        {"FILE", "C:\\docs\\a.txt", "a.txt"},
        {"FLDR", "C:\\docs\\a.txt", "C:\\docs\\"},
        {"MD5", "abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"XYZ;UCASE", "ab", "AB"},
        {"", "ab", "ab"},
        {"LINEN;LEFT", "x", "1"},
        // Only blanks are trimmed off the argument: a final line break or tab is the operand.
        {"REPM,->\r\n", "a,b", "a\r\nb"},
        {"UPTO\r\n", "a\r\nb", "a"},
        {"FROM\r\n", "a\r\nb", "b"},
        {"FROM\t", "a\tb", "b"},
        {"  UCASE  ", "ab", "AB"},
        {"TRIM", "\t Hi \r\n", "\t Hi \r\n"},
    };
    for (const auto& c : cases) {
        // Names the operation string in a failure, since every row fails at the same line.
        SCOPED_TRACE(c.ops);
        EXPECT_EQ(korva::formatTextOps(QString::fromUtf8(c.value), QString::fromUtf8(c.ops)), QString::fromUtf8(c.out));
    }
}

// A padding width beyond any real text stops at a mebicharacter rather than asking for
// gigabytes; a text already longer is left as it is.
TEST(TextFormatOps, PaddingStopsAtItsLongestWidth)
{
    // 2 to the power of 20, which is 1048576 characters.
    const qsizetype longest = qsizetype(1) << 20;
    // One width for each padding operation. All are too large for 32 bits, and 1e300 is too large
    // for any integer type, so the limit has to apply before the number becomes an integer.
    for (const char* ops : {"LSTR*99999999999", "FSTR*99999999999", "LZRO99999999999", "LSPC1e300"}) {
        SCOPED_TRACE(ops);
        EXPECT_EQ(korva::formatTextOps(QStringLiteral("ab"), QString::fromUtf8(ops)).size(), longest);
    }
    // Five characters over the limit, to show that the limit bounds the padding and never shortens
    // the value.
    const QString longer(longest + 5, u'x');
    EXPECT_EQ(korva::formatTextOps(longer, QStringLiteral("LZRO99999999999")), longer);
}
