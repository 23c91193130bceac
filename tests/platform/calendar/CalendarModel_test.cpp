/*
 * Checks the event store behind the calendar, and how an event works out the days it covers.
 * Events are kept by id: adding a known id replaces the event, while changing or deleting an
 * unknown one returns false and leaves the store as it was. Each real change emits the changed
 * signal, which the first test counts over its whole run. Labels are looked up by number, with a
 * plain colour and an empty name for unknown ones.
 */
#include "platform/calendar/CalendarModel.h"

#include "CalendarFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace korva::calendar;
using namespace korva::calendar::fixture;

TEST(CalendarModel, AddChangeDeleteByIdAndTellTheView)
{
    CalendarModel model;
    // Listens from before the first change, since the count at the end covers all of them.
    QSignalSpy changed(&model, &CalendarModel::changed);
    CalendarEvent e = model.createEvent(42);
    EXPECT_EQ(e.id, 42);
    EXPECT_EQ(model.count(), 0) << "a created event is not shown until added";

    e.subject = QStringLiteral("Stock take");
    model.addEvent(e);
    model.addEvent(timedEvent(7, at(5, 1, 9), at(5, 1, 10)));
    // e is the test's own copy. Editing it does not touch the stored event until it is passed to
    // the model again.
    e.subject = QStringLiteral("Second stock take");
    model.addEvent(e);
    ASSERT_EQ(model.count(), 2) << "an id names one event: adding it again replaces it";
    EXPECT_EQ(model.eventById(42)->subject, QStringLiteral("Second stock take"));

    e.label = 5;
    EXPECT_TRUE(model.changeEvent(e));
    EXPECT_EQ(model.eventById(42)->label, 5);
    // Changing an event that was never added does not add it, as the null pointer on the next line
    // confirms.
    EXPECT_FALSE(model.changeEvent(model.createEvent(99)));
    EXPECT_EQ(model.eventById(99), nullptr);

    EXPECT_TRUE(model.deleteEvent(7));
    EXPECT_FALSE(model.deleteEvent(7));
    EXPECT_EQ(model.count(), 1);
    model.removeAll();
    EXPECT_EQ(model.count(), 0);
    // Three adds, one change, one delete and removeAll. createEvent and the two calls that
    // returned false emit nothing.
    EXPECT_EQ(changed.count(), 6);
}

TEST(CalendarModel, LabelsColourEventsAndUnknownLabelsArePlain)
{
    CalendarModel model;
    // Read before any label is added, so it is the colour that unknown labels have to fall back
    // to.
    const QColor plain = model.labelColor(0);
    // Label numbers are keys, not positions: 0x0000ff is 255, though only two labels exist.
    model.addLabel(0x0000ff, QColor(255, 0, 0), {});
    model.addLabel(2, QColor(0, 128, 0), QStringLiteral("Done"));
    EXPECT_EQ(model.labelColor(0x0000ff), QColor(255, 0, 0));
    EXPECT_EQ(model.labelName(2), QStringLiteral("Done"));
    EXPECT_EQ(model.labelColor(3), plain);
    EXPECT_EQ(model.labelName(3), QString());
}

TEST(CalendarEvent, DaysCovered)
{
    // The end of a timed event is exclusive, so one that ends at midnight does not reach the next
    // day, while an all-day event does cover the day its end names. An end that is missing or
    // before the start leaves the start day alone. The strip takes all-day events and timed ones
    // that cover more than one day.
    const struct {
        const char* name;
        CalendarEvent event;
        QDate first;
        QDate last;
        bool inStrip;
    } cases[] = {
        {"timed within a day", timedEvent(1, at(5, 3, 10), at(5, 3, 11)), {2026, 5, 3}, {2026, 5, 3}, false},
        {"timed to midnight", timedEvent(1, at(5, 3, 22), at(5, 4)), {2026, 5, 3}, {2026, 5, 3}, false},
        {"timed over two days", timedEvent(1, at(5, 3, 22), at(5, 4, 1)), {2026, 5, 3}, {2026, 5, 4}, true},
        {"all day, one day", allDayEvent(1, {2026, 5, 3}, {2026, 5, 3}), {2026, 5, 3}, {2026, 5, 3}, true},
        {"all day, three days", allDayEvent(1, {2026, 5, 3}, {2026, 5, 5}), {2026, 5, 3}, {2026, 5, 5}, true},
        {"end before start", timedEvent(1, at(5, 3, 10), at(5, 1, 10)), {2026, 5, 3}, {2026, 5, 3}, false},
        {"no end", timedEvent(1, at(5, 3, 10), QDateTime()), {2026, 5, 3}, {2026, 5, 3}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.event.firstDay(), c.first);
        EXPECT_EQ(c.event.lastDay(), c.last);
        EXPECT_EQ(c.event.inAllDayStrip(), c.inStrip);
    }
}
