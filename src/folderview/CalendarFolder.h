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

// The calendar folder shown last, as frSetCalendar read its settings. Element indexes are
// indexes in the element list of the form at gCalFormIndex; -1 none.
extern int32_t gCalFormIndex;   // the "xcal_form" form in gForms; -1 when no form has that id
extern int16_t gCalDate1El;     // the start date
extern int16_t gCalDate2El;     // the end date; gCalDate1El when the folder names none
extern int16_t gCalTime1El;     // the start time; -1: all-day events
extern int16_t gCalTime2El;     // the end time; gCalTime1El when the folder names none
extern int16_t gCalSubjectEl;   // the subject; negative: the record's title
extern QString gCalBodyText;    // text formulas of the event's body and second text
extern QString gCalBody2Text;
extern bool gCalFilling;        // true while frFillCalendarEvent sets an event's fields
// The colours already in the calendar's label list, as a parameter string (colour -> "1").
extern QString gCalLabelColors;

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
