// The calendar view of a calendar folder: the records of the folder's record set shown as
// events of the main window's calendar, and the state the calendar's handlers work from.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;
struct VarStore;

namespace calendar {
struct CalendarEvent;
class CalendarModel;
class CalendarView;
} // namespace calendar

// The main window's calendar and its data provider; nullptr while no main window is loaded.
calendar::CalendarView* mainCalendar();
calendar::CalendarModel* mainCalendarModel();

// The field id of the element at the index of the calendar's form; 0 for an index below 0.
int32_t calendarFieldId(int16_t elementIndex);

// Fills the main window's calendar with the records of the current folder's record set.
void frSetCalendar(VarStore& vars);

// Fills the event from the record. With filter, a record no longer in the folder's record set
// loses its event instead; with update, the calendar is told the event changed.
void frFillCalendarEvent(const RecordData& record, calendar::CalendarEvent& event, const VarStore& vars, bool update,
    bool filter);

// The date text ("yyyy-mm-dd"; "" or no date: 1 January 1960) at the time text ("hh:mm:ss";
// "" or no time: midnight).
QDateTime frJoinDateTime(const QString& dateText, const QString& timeText);

// Forgets the calendar view state (program reset).
void resetCalendarFolderState();

} // namespace korva
