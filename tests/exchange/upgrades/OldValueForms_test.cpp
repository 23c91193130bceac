// Reading the marker forms of older values: dates, times, relations and file descriptors, with
// the other texts a date or time field of an older version may hold.
#include "exchange/OldDatabaseUpgrades.h"
#include "store/OldValueForms.h"
#include "support/QStringPrinting.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Feeds texts of older versions to the parsers in memory and compares what comes back with the
// current text form, without a database. Marker forms are a one-character mark followed by
// "*name:value" tokens. The date and time tables send a readable result through oldDateText or
// oldTimeText, while an unreadable one is known by a sentinel in the result. The last test covers
// rule set texts, which are rewritten as text and come back unchanged when they cannot be
// converted.
const QString valueMark = QStringLiteral("\x08");

TEST(OldValueForms, Dates)
{
    // A serial counts days from 30 December 1899. 1 January 2004 is 37987, and 66 days more, with
    // February at 29 days, make 38053 or 7 March.
    const struct {
        const char* name;
        QString value;
        QString text; // "" when no date is read
    } cases[] = {
        { "marker form", valueMark + QStringLiteral("*d:7*m:3*y:2004"), QStringLiteral("2004-03-07") },
        { "date serial", QStringLiteral("38053"), QStringLiteral("2004-03-07") },
        { "date text", QStringLiteral("2004-03-07"), QStringLiteral("2004-03-07") },
        { "marker form with day 0", valueMark + QStringLiteral("*d:0*m:3*y:2004"), QString() },
        { "serial 0", QStringLiteral("0"), QString() },
        { "neither", QStringLiteral("next spring"), QString() },
        { "a token missing", valueMark + QStringLiteral("*d:7*m:3"), QString() },
        { "tokens in another case", valueMark + QStringLiteral("*D:7*M:3*Y:2004"), QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OldDate date = ieParseOldDate(c.value);
        // A day of 0 is the sentinel for "no date", so a value with day 0 gives no text even
        // though its month and year can be read.
        EXPECT_EQ(date.day > 0 ? oldDateText(date) : QString(), c.text);
    }
    // The two rows are picked by position: 0 is the complete marker form and 6 the one without a
    // year. Keep these indexes in step when rows are added or moved.
    EXPECT_TRUE(ieIsOldDateValue(cases[0].value));
    EXPECT_FALSE(ieIsOldDateValue(cases[6].value));
}

TEST(OldValueForms, Times)
{
    const struct {
        const char* name;
        QString value;
        QString text; // "" when no time is read
    } cases[] = {
        { "marker form at midnight and a half", valueMark + QStringLiteral("*h:0*m:30*s:0"),
            QStringLiteral("00:30:00") },
        { "time text", QStringLiteral("9:05"), QStringLiteral("09:05:00") },
        { "neither", QStringLiteral("soon"), QString() },
        { "a token missing", valueMark + QStringLiteral("*h:1*m:2"), QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OldTime time = ieParseOldTime(c.value);
        // Hour 0 is a real hour, so failure has to be negative here. Testing for more than 0, as
        // with the day of a date, would lose the "00:30:00" row.
        EXPECT_EQ(time.hour >= 0 ? oldTimeText(time) : QString(), c.text);
    }
}

TEST(OldValueForms, RelationRecordIds)
{
    EXPECT_EQ(ieOldRelationRecId(valueMark + QStringLiteral("*recid:15*realid:15*name:Bolt")), 15);
    EXPECT_EQ(ieOldRelationRecId(QString()), -1);
    EXPECT_EQ(ieOldRelationRecId(QStringLiteral("15")), -1) << "no tokens: nothing to read";
}

TEST(OldValueForms, FileDescriptors)
{
    // The last value holds colons and a blank of its own, so a value has to run on to the next
    // token or the end and not stop at a colon.
    const QString desc = valueMark
        + QStringLiteral("*comment:Plan*addedfrom:/home/ann/plan.pdf*fileid:77*modified:2004-03-07 10:00:00");
    EXPECT_TRUE(ieIsOldFileDesc(desc));
    const OldFileDesc parts = ieSplitOldFileDesc(desc);
    EXPECT_EQ(parts.comment, QStringLiteral("Plan"));
    EXPECT_EQ(parts.addedFrom, QStringLiteral("/home/ann/plan.pdf"));
    EXPECT_EQ(parts.fileId, QStringLiteral("77"));
    EXPECT_EQ(parts.modified, QStringLiteral("2004-03-07 10:00:00"));
    EXPECT_EQ(ieOldDescFileId(desc), 77);

    const OldFileDesc upper
        = ieSplitOldFileDesc(valueMark + QStringLiteral("*COMMENT:x*AddedFrom:/a*FILEID:5"));
    EXPECT_EQ(upper.addedFrom, QStringLiteral("/a")) << "the split finds tokens in any case";
    EXPECT_EQ(upper.fileId, QStringLiteral("5"));
    EXPECT_EQ(upper.modified, QString()) << "missing parts are empty";
    EXPECT_FALSE(ieIsOldFileDesc(valueMark + QStringLiteral("*comment:x*addedfrom:/a")));
    // A missing file id reads as 0, unlike a missing relation record id, which is -1.
    EXPECT_EQ(ieOldDescFileId(QStringLiteral("no descriptor")), 0);
}

TEST(OldValueForms, RuleSetTextsAreWrittenInTheCurrentForm)
{
    const QString sep(QChar(5));
    // The older form: no version, the all-or flag, four fields a rule.
    const QString old = QStringList { QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("False"),
        QStringLiteral("Cheap"), QStringLiteral("False"), QString(), QStringLiteral("1"), QStringLiteral("2"),
        QStringLiteral("1"), QString(), QStringLiteral("10") }
                            .join(sep);
    const QString current = ieConvertRuleSetText(old);
    EXPECT_TRUE(current.startsWith(QStringLiteral("-10") + sep)) << current;
    EXPECT_EQ(ieConvertRuleSetText(current), current) << "converting twice changes nothing";

    // Fields 0 to 8 are nine of the eleven in the old text, so the single rule it announces has
    // lost its last two.
    const QString cut = old.section(sep, 0, 8); // the rule count promises more than is there
    EXPECT_EQ(ieConvertRuleSetText(cut), cut) << "an incomplete set stays as it is";
    EXPECT_EQ(ieConvertRuleSetText(QString()), QString());
    EXPECT_EQ(ieConvertRuleSetText(QStringLiteral("x > 3")), QStringLiteral("x > 3")) << "no rule set";
}

} // namespace
