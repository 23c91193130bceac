#include "common/VarFormat.h"

#include "support/QStringPrinting.h"

#include <QLocale>

#include <gtest/gtest.h>

using korva::varFormat;

namespace {

struct Case {
    const char* value;
    const char* format;
    const char* out;
};

void expectAll(std::initializer_list<Case> cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " | " + c.format);
        EXPECT_EQ(varFormat(QString::fromUtf8(c.value), QString::fromUtf8(c.format)), QString::fromUtf8(c.out));
    }
}

} // namespace

TEST(VarFormat, NumberSections)
{
    expectAll({
        {"1234.5", "#,##0.00", "1,234.50"},
        {"-1234.5", "#,##0.00", "-1,234.50"},
        {"1234567", "#,##0", "1,234,567"},
        {"0.5", "0", "1"},             // halves round away from zero
        {"2.5", "0", "3"},
        {"-2.5", "0", "-3"},
        {"0.125", "0.00", "0.13"},
        {"1.005", "0.00", "1.01"},     // from the 15 significant digits, not the binary value
        {"5", "#.##", "5."},
        {"0.5", "#.##", ".5"},
        {"0.5", ".00", ".50"},
        {"1.5", ".00", "1.50"},
        {"42", "00000", "00042"},
        {"5551234567", "(###) ###-####", "(555) 123-4567"},
        {"123456", "##", "123456"},    // extra digits join the leftmost placeholder
        {"0.256", "0.0%", "25.6%"},
        {"1234567", "#,##0,", "1,235"},  // a comma before the end scales by 1,000
        {"12345", "0.00E+00", "1.23E+04"},
        {"0.00012", "0.0E-0", "1.2E-4"},
        {"99999", "0.00E+00", "1.00E+05"},
        {"-5", "0;(0)", "(5)"},
        {"0", "0;(0);\\Z\\e\\r\\o", "Zero"},
        {"0", "0.00;;\"nil\"", "nil"},
        {"-5", "0;", "-5"},
        {"1234", "#,### \"pcs\"", "1,234 pcs"},
        {"1234", "#,### pcs", "1,234 pcs"},
        {"-0.001", "0.00", "-0.00"},
        {"1", "000###", "000001"},        // after a "0" every "#" shows a digit
        {"1", "#0#", "01"},
        {"1234", "0##,###", "001,234"},
        {"123456789", "###, ###, ###", "123, 456, 789"},  // a comma before a blank is text
        {"12345", "0.00E+", "1.23E+4"},   // an exponent without placeholders still shows
        {"0.00012", "0.0e-", "1.2e-4"},
        {"12345", ".0000E+0", ".1235E+5"},
        {"0.5", ".00E+00", ".50E+00"},
    });
}

TEST(VarFormat, TextsAreNumbersInTheUsersLocale)
{
    expectAll({
        {"6,90", "0.00", "690.00"},  // never a date
        {"1,234.5", "0.0", "1234.5"},
    });
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    expectAll({
        {"6,90", "0.00", "6,90"},
        {"1234.5", "0.0", "1234,5"},
        {"1.5.2024", "yyyy-mm-dd", "2024-05-01"},  // two group separators: a date
    });
    QLocale::setDefault(before);
}

TEST(VarFormat, NamedFormats)
{
    expectAll({
        {"1234.5", "General Number", "1234.5"},
        {"1234.5", "Fixed", "1234.50"},
        {"1234.5", "standard", "1,234.50"},
        {"0.5", "Percent", "50.00%"},
        {"12345", "Scientific", "1.23E+04"},
        {"3", "Yes/No", "Yes"},
        {"0", "True/False", "False"},
        {"-1", "On/Off", "On"},
        {"2024-01-31", "Short Date", "1/31/2024"},
        {"2024-01-31", "Long Date", "Wednesday, January 31, 2024"},
        {"2024-01-31", "Medium Date", "31-Jan-24"},
        {"2024-01-31 15:04:05", "General Date", "1/31/2024 3:04:05 PM"},
        {"2024-01-31", "General Date", "1/31/2024"},
        {"15:04:05", "Long Time", "3:04:05 PM"},
        {"15:04:05", "Medium Time", "03:04 PM"},
        {"15:04:05", "Short Time", "15:04"},
    });
}

TEST(VarFormat, DateAndTimeLetters)
{
    expectAll({
        {"2024-01-05 07:08:09", "yyyy-mm-dd hh:nn:ss", "2024-01-05 07:08:09"},
        {"2024-01-05 07:08:09", "d/m/yy h:m:s", "5/1/24 7:8:9"},  // m after h is minutes
        {"2024-01-05 07:08:09", "hh:mm", "07:08"},
        {"2024-01-05 07:08:09", "mm:ss", "01:09"},                 // m before s is still the month
        {"2024-01-05 07:08:09", "nn:ss", "08:09"},
        {"2024-01-05", "ddd dddd mmm mmmm", "Fri Friday Jan January"},
        {"2024-01-05", "q y w ww", "1 5 6 1"},
        {"2024-12-31", "ww", "53"},  // Sunday weeks, the week of 1 January is week 1
        {"2024-01-05 13:30:00", "h:nn AM/PM", "1:30 PM"},
        {"2024-01-05 00:30:00", "h:nn am/pm", "12:30 am"},
        {"2024-01-05 13:30:00", "h A/P", "1 P"},
        {"2024-01-05 13:30:00", "hh \"o'clock\" \\h", "13 o'clock h"},
        {"2024-01-31", "ddddd", "1/31/2024"},
        {"2024-01-31 06:00:00", "c", "1/31/2024 6:00:00 AM"},
        {"45322", "yyyy-mm-dd", "2024-01-31"},  // a number read as a date serial
        {"2024-02-05", "yyy", "2436"},          // "yy" then "y", the day of the year
        {"2024-02-05", "yyyyy", "202436"},
        {"2024-01-05 07:08:09", "mm :ss:mm", "01 :09:01"},
        {"2024-01-05 07:08:09", "h:mm:ss mm", "7:08:09 01"},
        {"2024-01-05 07:08:09", "hh \\m", "07 m"},
        {"2024-01-31", "0", "45322"},           // a date written as a number
    });
}

TEST(VarFormat, TextPlaceholders)
{
    expectAll({
        {"abc", ">", "ABC"},
        {"ABC", "<", "abc"},
        {"abc", "@@@@@", "  abc"},
        {"abc", "&&&&&", "abc"},
        {"abc", "!@@@@@", "abc  "},
        {"abcdef", "@@@", "abcdef"},
        {"5551234", "@@@-@@@@", "555-1234"},
        {"1234567890", "@@@-@@@-@@@", "123-456-7890"},  // one each from the left, the excess at the end
        {"12345", "(@@@)", "(123)45"},
        {"12", "(@@@)", "( 12)"},
        {"12", "!(@@@)", "(12 )"},
        {"1234", "!@@@", "1234"},
        {"aBc", "<>", "abc"},                         // the first case mark counts
        {"aBc", "><@@@", "ABC"},
        {"hello", "0.00", "hello"},  // a text is left alone by a number format
        {"", "@;\"empty\"", "empty"},
        {"x", "", "x"},
    });
}

TEST(VarFormat, MalformedFormatsEndWithAText)
{
    const char* formats[] = {"\"", "\\", "0.0.0", ",,,", "E+", "0E+", "#,", ";;;;", "@\"", "yyyy\"", "%%%", "0.00E"};
    for (const char* f : formats) {
        SCOPED_TRACE(f);
        (void)varFormat(QStringLiteral("1234.5"), QString::fromUtf8(f));
        (void)varFormat(QStringLiteral("2024-01-31"), QString::fromUtf8(f));
        (void)varFormat(QStringLiteral("abc"), QString::fromUtf8(f));
    }
}
