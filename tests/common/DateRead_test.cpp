/*
 * Checks how free text is read as a date, a time or both. Accepted texts go through readDateTime
 * to a serial, which dateParts splits again so that cases can be compared as plain text. The order
 * of day and month comes from the locale passed in, English (United States) unless a case names
 * another. Rejected texts are checked on the optional result itself.
 */
#include "common/DateRead.h"

#include "common/DateSerial.h"

#include <QDate>
#include <QLocale>

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Fixed rather than taken from the system, so that the expected month-first order does not depend
// on the machine running the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Gives the serial in one fixed form, or "-" for a rejected text, so that a failure shows up as a
// readable difference.
QString readText(const char* text, const QLocale& locale = english)
{
    const auto serial = readDateTime(QString::fromUtf8(text), locale);
    if (!serial)
        return QStringLiteral("-");
    const DateParts p = dateParts(*serial);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

} // namespace

TEST(DateRead, ReadsTheUsualDateAndTimeForms)
{
    // A date without a year, such as 3/5, is read in the current year, so its expected text has to
    // be built at run time.
    const QString thisYear = QString::number(QDate::currentDate().year());
    // Under this locale the month comes first even with points, so 5.3.2024 is 3 May. Two-digit
    // years fall in two centuries: 24 is 2024 but 45 is 1945. A time alone lands on 1899-12-30,
    // the day of serial 0, and a month with a year gives the first of that month.
    const struct {
        const char* in;
        QString out;
    } cases[] = {
        {"2024-03-05", "2024-03-05 00:00:00"},
        {"2024-3-5", "2024-03-05 00:00:00"},
        {"2024/03/05 14:05:09", "2024-03-05 14:05:09"},
        {"3/5/2024", "2024-03-05 00:00:00"},
        {"13/5/2024", "2024-05-13 00:00:00"},  // no 13th month: day first
        {"3/5/24", "2024-03-05 00:00:00"},
        {"3/5/45", "1945-03-05 00:00:00"},
        {"5.3.2024", "2024-05-03 00:00:00"},
        {"3/2024", "2024-03-01 00:00:00"},
        {"3/5", thisYear + "-03-05 00:00:00"},
        {"5 March 2024", "2024-03-05 00:00:00"},
        {"March 5, 2024", "2024-03-05 00:00:00"},
        {"Tuesday, March 5, 2024", "2024-03-05 00:00:00"},
        {"5-Mar-2024", "2024-03-05 00:00:00"},
        {"Sept 30 1999", "1999-09-30 00:00:00"},
        {"March 2024", "2024-03-01 00:00:00"},
        {"2024 March 5", "2024-03-05 00:00:00"},
        {"14:05", "1899-12-30 14:05:00"},
        {"8:05", "1899-12-30 08:05:00"},
        {"2:05 PM", "1899-12-30 14:05:00"},
        {"12:00 am", "1899-12-30 00:00:00"},
        {"12 PM", "1899-12-30 12:00:00"},
        {"3/5/2024 2:30:15 pm", "2024-03-05 14:30:15"},
        {"0800-01-02", "0800-01-02 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(readText(c.in), c.out);
    }
}

TEST(DateRead, RejectsWhatIsNoDate)
{
    // A lone number is refused even where it could be a serial (45000) or a year (2024). The years
    // 0099 and 10000 lie just outside the range of 100 to 9999, and 13:00 PM mixes a 24-hour time
    // with a half-day mark.
    for (const char* text : {"", "   ", "45000", "1.75", "2024", "abc", "not a date", "2024-02-30", "25:00",
             "13:00 PM", "12:60", "1:2:3:4", "3/5/2024/1", "abcd-ef-gh", "5 Foo 2024", "0099-01-01",
             "10000-01-01", "2024-03-05 x", "1 2 3 4", "March", "$5", "2024-13-01", "2024-00-10"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(readDateTime(QString::fromUtf8(text), english).has_value());
    }
}

TEST(DateRead, FollowsTheLocaleOrderOfDayAndMonth)
{
    // The same text, 4/5/2024, is read under both locales, so the differing results can come from
    // the order alone.
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(localeDateOrder(english), DateOrder::MonthDayYear);
    EXPECT_EQ(readText("4/5/2024"), QStringLiteral("2024-04-05 00:00:00"));
    EXPECT_EQ(localeDateOrder(german), DateOrder::DayMonthYear);
    EXPECT_EQ(readText("4/5/2024", german), QStringLiteral("2024-05-04 00:00:00"));
    EXPECT_EQ(readText("5. März 2024", german), QStringLiteral("2024-03-05 00:00:00"));
    EXPECT_EQ(localeDateOrder(QLocale(QLocale::Chinese, QLocale::China)), DateOrder::YearMonthDay);
}

TEST(DateRead, TimeTestAcceptsTimesAndDates)
{
    EXPECT_TRUE(glIsTime(QStringLiteral("12:30")));
    EXPECT_TRUE(glIsTime(QStringLiteral("2024-03-05")));
    // Digits around a point do not make a date by themselves: 48 can be neither a month nor a day.
    EXPECT_FALSE(glIsTime(QStringLiteral("48.01")));
    EXPECT_FALSE(glIsTime(QStringLiteral("abc")));
}
