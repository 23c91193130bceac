/*
 * Checks the trace that error reports are built from: a stack of running procedures and a ring of
 * the latest trace lines, both held in gProgram. Entering a procedure puts it on the stack and
 * writes a B line, leaving it writes an E line, and an error adds an X line and a line with its
 * number before the report text is put together. Because this state is global, tests that trace
 * start with ehInitTrace.
 */
#include "base/ErrorTrace.h"
#include "base/Program.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Empty lines are kept by the split, so the fixed line positions used in the tests hold.
QStringList reportLines(const QString& report)
{
    return report.split(QStringLiteral("\r\n"));
}

} // namespace

TEST(ErrorTrace, StampCarriesMillisecondsAsFourDigits)
{
    // The argument is milliseconds since midnight. The rest below a second is added to 1000, so 5
    // becomes 1005 and 999 becomes 1999, with four digits in every case.
    EXPECT_EQ(traceTimeStamp((13 * 3600 + 5 * 60 + 9) * 1000 + 5), QStringLiteral("13:05:09 1005"));
    EXPECT_EQ(traceTimeStamp(999), QStringLiteral("00:00:00 1999"));
}

TEST(ErrorTrace, ReportListsTheStackAndTheRingOldestFirst)
{
    ehInitTrace();
    ehTraceEnter(QStringLiteral("outer"), QStringLiteral("a=1"));
    ehTraceEnter(QStringLiteral("inner"), QStringLiteral("b=2"));
    ehTraceEnter(QStringLiteral("done"), QString());
    ehTraceLeave(QStringLiteral("DONE"), 12);  // the stack is searched ignoring case
    const ErrorReport report = recordTraceError(QStringLiteral("inner"), QStringLiteral("b=2"), 40, 11, QStringLiteral("Division by zero"));
    EXPECT_EQ(report.errorText, QStringLiteral("Number: 11, Desc: Division by zero"));
    const QStringList lines = reportLines(report.reportText);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Program started: ")));
    EXPECT_EQ(lines[2], QStringLiteral("Ignored errors: 0"));
    EXPECT_EQ(lines[3], QStringLiteral("Stack: "));
    EXPECT_EQ(lines[4], QStringLiteral("outer"));
    EXPECT_EQ(lines[5], QStringLiteral("inner"));
    EXPECT_EQ(lines[6], QString());
    // Seven lines of heading and stack, then six from the ring: three B lines, one E line, the X
    // line and the line with the error number.
    ASSERT_EQ(lines.size(), 7 + 6);
    EXPECT_TRUE(lines[7].endsWith(QStringLiteral(" B outer (a=1)")));
    EXPECT_TRUE(lines[10].endsWith(QStringLiteral(" E DONE, ExTime = 12ms.")));
    EXPECT_TRUE(lines[11].endsWith(QStringLiteral(" X inner (b=2)")));
    EXPECT_EQ(lines[12], QStringLiteral("Line: 40, Error #11 -  Division by zero"));
    // The failed procedure leaves the stack only after the report text is made, which is why the
    // report still lists inner.
    EXPECT_EQ(gProgram.procStack, QStringLiteral(" outer "));
}

TEST(ErrorTrace, WrappedRingReportsExactlyTheLastLines)
{
    ehInitTrace();
    // A pass writes two lines, so half the ring size in passes fills the ring exactly and brings
    // the index back to 0.
    for (int i = 0; i < traceRingSize / 2; ++i) {
        ehTraceEnter(QStringLiteral("p%1").arg(i), QString());
        ehTraceLeave(QStringLiteral("p%1").arg(i), 0);
    }
    EXPECT_TRUE(gProgram.traceWrapped);
    EXPECT_EQ(gProgram.traceIndex, 0);
    const ErrorReport report = recordTraceError(QStringLiteral("p0"), QString(), 1, 5, QStringLiteral("bad"));
    const QStringList lines = reportLines(report.reportText);
    // Skips the heading and the two lines that stand between it and the ring when the stack is
    // empty.
    const QStringList ring = lines.mid(lines.indexOf(QStringLiteral("Stack: ")) + 3);
    ASSERT_EQ(ring.size(), traceRingSize);
    // The error's two lines replace the two oldest, the B and E lines of p0, so the oldest one
    // left is the entry of p1.
    EXPECT_TRUE(ring.front().endsWith(QStringLiteral(" B p1 ()")));
    EXPECT_TRUE(ring[ring.size() - 2].endsWith(QStringLiteral(" X p0 ()")));
    EXPECT_EQ(ring.back(), QStringLiteral("Line: 1, Error #5 -  bad"));
}

TEST(ErrorTrace, IgnoredErrorsAreCountedAndKeepTheirSecondLine)
{
    ehInitTrace();
    for (int i = 0; i < 2; ++i) {
        recordTraceError(QStringLiteral("p"), QString(), 1, 5, QStringLiteral("bad"));
        countIgnoredError();
    }
    // The third error is recorded but not yet counted as ignored, hence three error lines against
    // a count of 2.
    const ErrorReport report = recordTraceError(QStringLiteral("p"), QString(), 1, 5, QStringLiteral("bad"));
    EXPECT_TRUE(report.reportText.contains(QStringLiteral("Ignored errors: 2\r\n")));
    EXPECT_EQ(report.reportText.count(QStringLiteral("Line: 1, Error #5")), 3);
}

TEST(ErrorTrace, ReplaceTextIgnoresCaseAndScansOn)
{
    // In the first row the replacement contains the search text; scanning goes on behind the
    // inserted text, or it would never end. An empty search text changes nothing. The last row
    // removes two matches that stand side by side, one of them in capitals.
    const struct {
        const char* text;
        const char* search;
        const char* replacement;
        bool firstOnly;
        const char* result;
    } cases[] = {
        {"aXa xa", "xa", "xa-xa", false, "axa-xa xa-xa"},
        {"aXa xa", "xa", "", true, "a xa"},
        {"abc", "", "z", false, "abc"},
        {" p  P ", " p ", "", false, ""},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.text);
        ehReplaceText(text, QString::fromUtf8(c.search), QString::fromUtf8(c.replacement), c.firstOnly);
        EXPECT_EQ(text, QString::fromUtf8(c.result)) << c.text << " / " << c.search;
    }
}

TEST(ErrorTrace, SecretsNeverReachTheRingOrTheReport)
{
    ehInitTrace();
    // Registered before the first trace line that contains it. The word then comes in by three
    // ways: the arguments on entry, the arguments of the error and its description.
    addTraceSecret(QStringLiteral("hunter2"));
    ehTraceEnter(QStringLiteral("login"), QStringLiteral("user=anna pass=hunter2"));
    const ErrorReport report = recordTraceError(QStringLiteral("login"), QStringLiteral("hunter2"), 3, 1, QStringLiteral("wrong hunter2"));
    EXPECT_FALSE(report.reportText.contains(QStringLiteral("hunter2")));
    // Five stars stand for a word of seven letters, so the mask does not give away its length.
    EXPECT_TRUE(report.reportText.contains(QStringLiteral("pass=*****")));
}
