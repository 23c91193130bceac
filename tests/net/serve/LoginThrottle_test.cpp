// The waits that repeated wrong passwords impose on a login.
#include "net/LoginThrottle.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// The clock is passed in as plain milliseconds, so nothing here sleeps. The first test compares
// each returned wait with a table, at the start and at the end of that wait, and then checks that
// a forgotten key counts from zero again. The second floods the throttle with more names than it
// keeps.
TEST(LoginThrottle, WaitsGrowFromTheFourthFailureUpToTheLimitAndEndWithTheirTime)
{
    LoginThrottle throttle;
    const QString key = QStringLiteral("name clerk");
    const int64_t expected[] = { 0, 0, 0, 1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000 };
    int64_t now = 0;
    for (const int64_t wait : expected) {
        SCOPED_TRACE(wait);
        EXPECT_EQ(throttle.noteFailure(key, now), wait);
        EXPECT_EQ(throttle.waitMs(key, now), wait);
        EXPECT_EQ(throttle.waitMs(key, now + wait), 0);
        // The next failure comes just as the wait ends, so an ended wait does not reset the count:
        // 32000 would double to 64000 and is cut to 60000.
        now += wait;
    }
    EXPECT_EQ(throttle.waitMs(QStringLiteral("name other"), now), 0) << "keys are apart";
    throttle.noteFailure(key, now);
    throttle.forget(key);
    EXPECT_EQ(throttle.waitMs(key, now), 0);
    EXPECT_EQ(throttle.noteFailure(key, now), 0) << "a success starts the count again";
}

TEST(LoginThrottle, ManyNamesKeepTheWaitingOnesAndABoundedCount)
{
    LoginThrottle throttle;
    const QString waiting = QStringLiteral("name target");
    for (int i = 0; i < 4; ++i)
        throttle.noteFailure(waiting, 0);
    ASSERT_GT(throttle.waitMs(waiting, 0), 0);
    for (size_t i = 0; i < 3 * LoginThrottle::maxKeys; ++i)
        throttle.noteFailure(QStringLiteral("name ") + QString::number(i), 0);
    EXPECT_GT(throttle.waitMs(waiting, 0), 0) << "names still waiting are kept before names that do not";
}

} // namespace
