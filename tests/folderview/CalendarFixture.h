// A calendar folder of appointments in a shown main window of 1280 by 800 pixels, and where
// the calendar shows an event, a day and a time slot.
#pragma once

#include "actions/ScriptVars.h"
#include "folderview/CalendarFolder.h"
#include "folderview/FolderShow.h"
#include "mainwindow/MainForm.h"
#include "platform/calendar/CalendarView.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FieldText.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"
#include "store/NewObjects.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <QDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace korva::testing {


using calendar::CalendarEvent;
using calendar::ViewType;

// The macro must be a string literal, as QStringLiteral works on nothing else. mkpath() creates
// missing parent directories too and accepts a directory that already exists, so each test may
// call this anew.
inline QString shotDir()
{
    const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}

// Tests built on this class add appointments to the diary, make a calendar folder with
// calendarFolder() and fill the calendar with show(). After that event() tells what the calendar
// holds, stored() what the record holds, and boxOf(), cellPoint() and slotPoint() give the places
// for the mouse. A record added after show() is not expected in the calendar until it is filled
// again.
class CalendarFolder : public DatabaseFixture {
protected:
    CalendarFolder()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        // The base class comes first, as the login, the form and the diary all need its database.
        DatabaseFixture::SetUp();
        suInitGlobals();
        // Group 2 may read records but not change them; its user "Reader" has index 1.
        loginAdministrator({GroupDef{2, QStringLiteral("Readers"), 1, {}, {}}}, {{2, "Reader", 2}});
        addAppointmentForm();
        diary = addFolder(mainFolderId, QStringLiteral("Diary"));
        // The window belongs to MainForm, and the fixture only keeps a pointer to it. TearDown()
        // therefore hides it and does not delete it.
        main = &MainForm::load();
        main->resize(1280, 800);
        // Loading attaches the date picker to the calendar, as at start-up.
        static_cast<ui::Form*>(main)->load();
        main->show();
        // Fixed start of week and fixed date make the tests independent of today and of the
        // system's settings. With Wednesday 13 May 2026 chosen, the full week runs from Monday the
        // 11th to Sunday the 17th.
        main->xCal->setFirstDayOfWeek(Qt::Monday);
        main->xCal->setDate(QDate(2026, 5, 13));
    }

    void TearDown() override
    {
        // The window goes off the screen before the base class takes the database down, since it
        // shows records from it.
        main->hide();
        DatabaseFixture::TearDown();
    }

    // The form "Appointment": subject (its title), start date and time, end date and time, room.
    void addAppointmentForm()
    {
        // The old count is the index of the new last form. That index serves the functions working
        // on the form table, while records and folder settings refer to the form by its id.
        formIndex = gDatabase.head.FormCount++;
        neInitNewForm(formIndex);
        FormDef& form = formAt(formIndex);
        form.Name = QStringLiteral("Appointment");
        formId = form.Id;
        // A new form already has its first element, so this one is only named. The other five are
        // appended by add().
        form.Elements[0].Name = QStringLiteral("Subject");
        subject = form.Elements[0].Id;
        // Appends a text element and returns its id, not its position, because settings and
        // records name fields by id. An empty text type leaves "ttype" unset, as for the room.
        const auto add = [&](const char* name, const char* textType) {
            const int16_t at = form.ElementCount++;
            neInitElement(formIndex, at, ElText);
            form.Elements[size_t(at)].Name = QString::fromLatin1(name);
            if (*textType)
                ParSet(form.Elements[size_t(at)].Params, QStringLiteral("ttype"), QString::fromLatin1(textType));
            return form.Elements[size_t(at)].Id;
        };
        date1 = add("Starts on", "3");
        time1 = add("Starts at", "4");
        date2 = add("Ends on", "3");
        time2 = add("Ends at", "4");
        room = add("Room", "");
        // Comes after the last element has been added, so that the cache knows all six fields
        // before any record uses them.
        ieRebuildFieldCache();
        // The form has to be in the file as well, because a test that reopens the database reads
        // its fields again.
        ASSERT_TRUE(neSaveHead(gDbHead));
        ASSERT_TRUE(neSaveAllFR());
    }

    // The texts go into the record as they are, so a test can store an empty or unreadable date or
    // time on purpose. Folder 0 stands for the diary.
    int32_t appointment(const QString& what, const QString& startDate, const QString& startTime,
        const QString& endDate, const QString& endTime, int32_t folder = 0,
        const QString& roomName = QStringLiteral("Blue room"))
    {
        return addListedRecordOfForm(folder ? folder : diary, formId,
            {{subject, what}, {date1, startDate}, {time1, startTime}, {date2, endDate}, {time2, endTime},
                {room, roomName}});
    }

    // A calendar folder showing the diary's appointments, with the keys given added.
    int32_t calendarFolder(std::initializer_list<std::pair<const char*, QString>> keys)
    {
        // The content type makes the folder a calendar. No date field is set here, so without an
        // xcal_date1 among the keys the calendar stays empty.
        QString par = params({{"root_content_type", "3"}});
        ParSet(par, QStringLiteral("xcal_form"), QString::number(formId));
        ParSet(par, QStringLiteral("xcal_recs"), QStringLiteral("9 F %1").arg(diary));
        // One-hour slots. The tests rely on this: a record made at 15:00 ends at 16:00, and an end
        // dragged into the 13:00 slot becomes 14:00.
        ParSet(par, QStringLiteral("xcal_timescale"), QStringLiteral("60"));
        // Set last, so that a test can replace the values above, for example "9 F 0" for the
        // record set.
        for (const auto& [key, value] : keys)
            ParSet(par, QString::fromLatin1(key), value);
        return addFolder(mainFolderId, QStringLiteral("Appointments"), par);
    }

    QString id(int32_t field) const { return QString::number(field); }

    // Makes the folder the current one, fills the calendar from it and lets pending events run, so
    // that layout() is up to date when a test asks for boxes and points.
    void show(int32_t folder)
    {
        frSetRoot(folder, 0, true);
        VarStore vars;
        frSetCalendar(vars);
        ui::testing::runEvents();
    }

    // Null if the record has no event. The event belongs to the calendar's data, so ask again
    // after each change instead of keeping the pointer.
    const CalendarEvent* event(int32_t recordId) const { return main->xCal->dataProvider()->eventById(recordId); }
    int eventCount() const { return main->xCal->dataProvider()->count(); }

    // Gives the first box with this id, even if the layout has several for one event. A missing
    // box is reported as a failure, but the test goes on with an empty rectangle.
    QRect boxOf(int32_t recordId) const
    {
        for (const calendar::EventBox& box : main->xCal->layout().boxes) {
            if (box.id == recordId)
                return box.rect;
        }
        ADD_FAILURE() << "no box for event " << recordId;
        return {};
    }

    // For views with a cell for each day, such as the month: the middle of the cell's width, 4
    // pixels above its lower edge.
    QPoint cellPoint(QDate date) const
    {
        for (const calendar::DayCell& cell : main->xCal->layout().cells) {
            if (cell.date == date)
                return {cell.rect.center().x(), cell.rect.bottom() - 4};
        }
        ADD_FAILURE() << "day not shown";
        return {};
    }

    // For views with a time grid. 15:00 is minute 900; the point lies 3 pixels below that line and
    // 6 inside the column, so it falls clearly into the slot that begins there and not on its
    // border.
    QPoint slotPoint(QDate date, int hour, int minute = 0) const
    {
        const calendar::CalendarLayout& layout = main->xCal->layout();
        for (const calendar::DayColumn& column : layout.columns) {
            if (column.date == date)
                return {column.grid.left() + 6, layout.yOfMinute(hour * 60 + minute) + 3};
        }
        ADD_FAILURE() << "day not shown";
        return {};
    }

    // Reads the record from the store and not from the calendar, so that a test can tell an event
    // that merely looks moved from one that was saved.
    static QString stored(int32_t recordId, int32_t field)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(recordId, record, true, true));
        return qeFieldText(record, field, false, true, QString());
    }

    MainForm* main = nullptr;
    int32_t formIndex = -1, formId = 0;
    // Element ids of the form, filled in by addAppointmentForm(). They are 0 until then.
    int32_t subject = 0, date1 = 0, time1 = 0, date2 = 0, time2 = 0, room = 0;
    int32_t diary = 0;
};

// All test dates lie in May 2026, so the day is enough: at(14) is the 14th at midnight, at(14, 15)
// the same day at 15:00.
inline QDateTime at(int day, int hour = 0, int minute = 0) { return QDateTime(QDate(2026, 5, day), QTime(hour, minute)); }

} // namespace korva::testing
