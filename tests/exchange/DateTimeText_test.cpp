/*
 * Checks the functions that turn loosely written dates and times into the stored forms
 * "2024-03-05" and "12:30:45". The builders join ready parts and pad them with zeros, while the
 * normalizers take free text, write the result to an output string and report whether the text was
 * accepted. The two results are independent: a date can be written although the answer is false.
 */
#include "store/DateTimeText.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace korva;

TEST(DateTimeText, BuildersPadWithoutCutting)
{
    EXPECT_EQ(ieMakeDateText(QStringLiteral("800"), QStringLiteral("1"), QStringLiteral("2")), QStringLiteral("0800-01-02"));
    // The widths are minimums: a part that is too long stays whole, and nothing checks that a
    // month 123 exists.
    EXPECT_EQ(ieMakeDateText(QStringLiteral("12345"), QStringLiteral("123"), QStringLiteral("5")),
        QStringLiteral("12345-123-05"));
    EXPECT_EQ(ieMakeTimeText(QStringLiteral("8"), QStringLiteral("5"), QStringLiteral("0")), QStringLiteral("08:05:00"));
    EXPECT_EQ(ieZeroPad(QStringLiteral("12345"), 4), QStringLiteral("12345"));
    EXPECT_EQ(ieZeroPad(QString(), 2), QStringLiteral("00"));
}

// A bare number is read as days from 1899-12-30 with the fraction dropped, so 1.75 gives
// 1899-12-31, yet it is reported as not a date.
TEST(DateTimeText, NormalizesDates)
{
    const struct {
        const char* in;
        const char* out;
        bool ok;
    } cases[] = {
        {"2024-03-05", "2024-03-05", true},
        {"abcd-ef-gh", "abcd-ef-gh", true},  // the stored shape is taken as it stands
        {"2024-3-5", "2024-03-05", true},
        {"5 March 2024", "2024-03-05", true},
        {"March 5, 2024 10:00", "2024-03-05", true},
        {"45000", "2023-03-15", false},
        {"1.75", "1899-12-31", false},
        {"-1", "1899-12-29", false},
        {"", "", false},
        {"   ", "", false},
        {"not a date", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // Filled beforehand so that a rejected text is seen to empty the output and not leave it
        // alone.
        QString out = QStringLiteral("junk");
        EXPECT_EQ(ieNormalizeDate(QString::fromUtf8(c.in), out), c.ok);
        EXPECT_EQ(out, QString::fromUtf8(c.out));
    }
    QString same = QStringLiteral("2024-3-5");
    // Input and output may be the same string, so the input must not be needed after the output is
    // written.
    EXPECT_TRUE(ieNormalizeDate(same, same));
    EXPECT_EQ(same, QStringLiteral("2024-03-05"));
}

// A bare number is read as hours and wrapped to one day: 25.25 gives 01:15:00 and -1.5 gives
// 22:30:00. The accepted numbers end at 48 and stop short of -24.
TEST(DateTimeText, NormalizesTimes)
{
    const struct {
        const char* in;
        const char* out;
        bool ok;
    } cases[] = {
        {"12:30:45", "12:30:45", true},
        {"ab:cd:ef", "ab:cd:ef", true},
        {"8:05", "08:05:00", true},
        {"2:05:09 PM", "14:05:09", true},
        {"1.5", "01:30:00", true},
        {"25.25", "01:15:00", true},
        {"-1.5", "22:30:00", true},
        {"24", "00:00:00", true},
        {"48", "00:00:00", true},
        {"0.9999", "01:00:00", true},   // the seconds round to 60 and carry into the hour
        {"23.99999", "00:00:00", true},
        {"abc", "00:00:00", true},
        {"0,25", "00:15:00", true},
        {"48.01", "", false},
        {"100", "", false},
        {"-24", "", false},
        {"25:00", "", false},
        {"", "", false},
        {" ", "", false},
        {"\t", "00:00:00", true}, // only blanks make an empty time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        QString out = QStringLiteral("junk");
        EXPECT_EQ(ieNormalizeTime(QString::fromUtf8(c.in), out), c.ok);
        EXPECT_EQ(out, QString::fromUtf8(c.out));
    }
}
