/*
 * Checks how pvFormatValue turns a value and a format string into text, and how pvEscapeFormat
 * hides the characters that have a meaning in such strings. A table of format, value and expected
 * result covers the kinds, the chains and the record lists. Separate tests cover the random pick,
 * the escape round trip and thousands of random formats. The tests share no state, and no database
 * is open in them.
 */
#include "store/FormatValue.h"

#include "support/QStringPrinting.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using korva::pvEscapeFormat;
using korva::pvFormatValue;

namespace {

struct Case {
    const char* format;
    const char* value;
    const char* out;
};

// The trace shows format and value, because a failed comparison inside the loop would otherwise
// not tell which row it was.
void expectAll(std::initializer_list<Case> cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " <- " + c.value);
        EXPECT_EQ(pvFormatValue(QString::fromUtf8(c.value), QString::fromUtf8(c.format)), QString::fromUtf8(c.out));
    }
}

} // namespace

// A ^ passes the result of one step to the next: "text UCASE^text LEFT2" makes abc into ABC and
// then AB. A ^ meant as text must be written :/\: or it would split the chain, so "REPM:/\:->+"
// replaces ^ by + and a^b gives a+b. The math kind cuts digits off, so 2.999 gives 2.99. The date
// number counts days from 1899-12-30, so 2024-01-31 is 45322.
TEST(FormatValue, KindsChainsAndEscapes)
{
    expectAll({
        {"", "12", "12"},
        {"   ", "12", "12"},
        {"Text UCASE", "abc", "abc"},  // kind names are lower case only
        {"text UCASE^text LEFT2", "abc", "AB"},
        {"text REPM:/\\:->+", "a^b", "a+b"},
        {"  text:UCASE", "abc", "ABC"},  // any fifth character separates
        {"text LEFT2^^text UCASE", "abc", "AB"},
        {"bool Yes/No", "1", "Yes"},
        {"bool Yes/No", "FALSE", "No"},
        {"bool Yes/No", "  ", "No"},
        {"bool Yes/No", "-", "No"},
        {"bool Yes", "0", ""},
        {"bool Yes", "x", "Yes"},
        {"bool A[BR]B/C", "1", "A\r\nB"},
        {"date numb", "2024-01-31", "45322"},
        {"date numb", "hello", "0"},
        {"date", "hello", ""},
        {"date", "2024-01-31", "1/31/2024"},
        {"date yyyy/mm/dd", "2024-01-31", "2024/01/31"},
        {"main 0.00", "3.14159", "3.14"},
        {"main #,##0", "1234567", "1,234,567"},
        {"time hh:nn", "7:05", "07:05"},
        {"xxxx whatever", "abc", "abc"},
        {"spfr", "abc", ""},
        {"rrec", "", ""},
        {"rrec", "solo", "solo"},
        {"math #0.00", "2.999", "2.99"},
        {"text REPM,->[BR]", "a,b", "a\r\nb"},
        {"text UPTO[BR]", "a\r\nb", "a"},
        {"text FROM[BR]", "a\r\nb", "b"},
        {"date yyyy[BR]", "2024-01-31", "2024\r\n"},
    });
}

// The | signs must come in pairs. One sign gives the error text as the result, while none, two or
// four pass the check.
TEST(FormatValue, RecordListPatterns)
{
    // No database is open here: every record is skipped, so only the pattern checks show.
    expectAll({
        {"rset |Name", "12", "Error in format string. Incorrect number of |"},
        {"rset Name", "12", ""},
        {"rset |Name|, ", "", ""},
        {"rset |Name|, ", "12 15", ""},
        {"rset |NO_LAST||Name|, ", "12", ""},
    });
}

TEST(FormatValue, RandomPickStaysInsideTheList)
{
    // The two spaces enclose an empty item, so an empty pick is valid too. The pick is random,
    // hence the repeats.
    for (int i = 0; i < 50; ++i) {
        const QString picked = pvFormatValue(QStringLiteral("a b  c"), QStringLiteral("rrec"));
        EXPECT_TRUE(picked == u"a" || picked == u"b" || picked == u"" || picked == u"c") << picked;
    }
}

TEST(FormatValue, EscapeRoundTripAndTab)
{
    QString text = QStringLiteral("a;b[c]d->e^f");
    pvEscapeFormat(text, true);
    EXPECT_EQ(text, QStringLiteral("a:':b:{:c:}:d:>:e:/\\:f"));
    pvEscapeFormat(text, false);
    EXPECT_EQ(text, QStringLiteral("a;b[c]d->e^f"));

    // The tab is checked in the decoding direction only. Its mark :>>: must not be taken for :>:,
    // which stands for ->.
    QString tab = QStringLiteral("x:>>:y");
    pvEscapeFormat(tab, false);
    EXPECT_EQ(tab, QStringLiteral("x\ty"));
}

TEST(FormatValue, MalformedChainsNeverFailOrHang)
{
    const QString pieces[] = {QStringLiteral("text "), QStringLiteral("math "), QStringLiteral("main "),
        QStringLiteral("date "), QStringLiteral("bool "), QStringLiteral("rset "), QStringLiteral("time "),
        QStringLiteral("^"), QStringLiteral(";"), QStringLiteral("#"), QStringLiteral("0"), QStringLiteral("."),
        QStringLiteral(","), QStringLiteral("|"), QStringLiteral("\""), QStringLiteral("\\"), QStringLiteral("->"),
        QStringLiteral(":"), QStringLiteral("[BR]"), QStringLiteral("LEFT"), QStringLiteral("LSTR"),
        QStringLiteral("E+"), QStringLiteral("@"), QStringLiteral("yyyy"), QStringLiteral("*"), QStringLiteral("-9"),
        QStringLiteral("99999999999"), QStringLiteral("|NO_ZERO|"), QStringLiteral("WORD"), QStringLiteral("CODE")};
    const QString values[] = {QString(), QStringLiteral("12.5"), QStringLiteral("-0"), QStringLiteral("2024-01-31"),
        QStringLiteral("a b;c"), QStringLiteral("1e308"), QStringLiteral("\r\n\r\n")};
    // A fixed seed gives the same formats on every run, so a failure can be repeated.
    QRandomGenerator random(20261216);
    for (int i = 0; i < 4000; ++i) {
        QString format;
        const int length = int(random.bounded(8));
        for (int k = 0; k < length; ++k)
            format += pieces[random.bounded(int(std::size(pieces)))];
        // Cuts anywhere from nothing to the full length, so a piece may end in the middle, such as
        // "[B" or "|NO_". There is no expected text: the test passes when every call returns.
        format.truncate(random.bounded(format.size() + 1));
        const QString& value = values[random.bounded(int(std::size(values)))];
        (void)pvFormatValue(value, format);
    }
}
