/*
 * Draws the calendar with a week's worth of sample events in four of its views and saves each
 * picture as a file for a person to look at. For each view a new control is made, filled through
 * its model, given a selected hour and then shot. The only automatic check of the drawing is one
 * pixel inside the audit's box, found through the control's own layout.
 */
#include "platform/calendar/CalendarView.h"

#include "CalendarFixture.h"
#include "platform/ui/testing/Driver.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace korva::calendar;
using namespace korva::calendar::fixture;

namespace {

// Saves the shot in the test's folder, and in $KORVA_CALENDAR_SHOTS when set, to be looked at.
QImage shoot(CalendarView& calendar, const QString& name)
{
    // The returned image is read back from the saved file, so a picture that could not be written
    // comes back as a null image, which the test checks for.
    const QString saved = korva::ui::testing::screenshot(&calendar, korva::testing::tempPath(name));
    if (const QString dir = qEnvironmentVariable("KORVA_CALENDAR_SHOTS"); !dir.isEmpty())
        korva::ui::testing::screenshot(&calendar, QDir(dir).filePath(name));
    return QImage(saved);
}

// Expects an empty calendar. The events on 12 May overlap from 11:00 to 12:00 to show lanes; those
// on 1 and 22 May lie outside the week of the 13th, so only the month picture has them.
void fill(CalendarView& calendar)
{
    CalendarModel& model = *calendar.dataProvider();
    model.addLabel(1, QColor(255, 190, 120), {});
    model.addLabel(2, QColor(150, 210, 150), {});
    model.addEvent(timedEvent(1, at(5, 11, 9), at(5, 11, 10, 30), QStringLiteral("Supplier call")));
    CalendarEvent delivery = timedEvent(2, at(5, 12, 10), at(5, 12, 12), QStringLiteral("Delivery: pallets"));
    delivery.body = QStringLiteral("Gate 3");
    delivery.label = 1;
    model.addEvent(delivery);
    model.addEvent(timedEvent(3, at(5, 12, 11), at(5, 12, 13), QStringLiteral("Count shelf B")));
    CalendarEvent audit = allDayEvent(4, {2026, 5, 13}, {2026, 5, 15}, QStringLiteral("Stock audit"));
    audit.label = 2;
    model.addEvent(audit);
    model.addEvent(timedEvent(5, at(5, 14, 13), at(5, 14, 15), QStringLiteral("Price review")));
    model.addEvent(allDayEvent(6, {2026, 5, 1}, {2026, 5, 1}, QStringLiteral("Holiday")));
    model.addEvent(timedEvent(7, at(5, 22, 8), at(5, 22, 9), QStringLiteral("Order cut-off")));
    // Called once, after all labels and events are in the model.
    calendar.populate();
}

} // namespace

TEST(CalendarScreenshot, MonthAndWeekViews)
{
    const struct {
        ViewType view;
        const char* file;
    } views[] = {{ViewType::Month, "month.png"},
                 {ViewType::FullWeek, "full-week.png"},
                 {ViewType::Week, "week.png"},
                 {ViewType::WorkWeek, "work-week.png"}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.file);
        auto calendar = makeCalendar(v.view, QSize(820, 560));
        fill(*calendar);
        calendar->setSelectedRange({at(5, 14, 9), at(5, 14, 10), false});
        const QImage shot = shoot(*calendar, QString::fromLatin1(v.file));
        ASSERT_FALSE(shot.isNull());
        // The audit's colour shows where its box is.
        const EventBox* audit = boxOf(calendar->layout(), 4);
        ASSERT_NE(audit, nullptr);
        // Halfway down the box and three quarters of the way across it. The layout's coordinates
        // are used directly as pixels of the image.
        const QColor inside = shot.pixelColor(audit->rect.center() + QPoint(audit->rect.width() / 4, 0));
        // The audit's label colour has green 210 and blue 150, 60 apart. White or grey has equal
        // channels and fails, while the margin of 20 leaves room for some shading.
        EXPECT_GT(inside.green(), inside.blue() + 20);
    }
}
