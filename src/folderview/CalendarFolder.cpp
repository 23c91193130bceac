/*
 * Fills the main window's calendar with events made from the records of the current folder.
 * frSetCalendar reads the folder's "xcal_" keys into gFolderViewState, resolves the record set and
 * adds one event for each record that has a start date. frFillCalendarEvent turns a record into an
 * event using that shared state, so the state must be set before it is called. It can also refresh
 * or remove an event already shown.
 */
#include "folderview/CalendarFolder.h"

#include "actions/RecordTitle.h"
#include "actions/TextFormulaVars.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "folderview/FolderViewState.h"
#include "mainwindow/MainForm.h"
#include "platform/calendar/CalendarView.h"
#include "query/RecordSets.h"
#include "store/Database.h"
#include "store/FieldText.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/ValueType.h"
#include "tableview/RuleColors.h"

#include <array>

namespace korva {

namespace {

// "xcal_defview" 0..4 (day, full week, month, week, work week) as the control's views.
constexpr std::array<calendar::ViewType, 5> defaultViews{calendar::ViewType::Day, calendar::ViewType::FullWeek,
    calendar::ViewType::Month, calendar::ViewType::Week, calendar::ViewType::WorkWeek};

QString folderKey(const char* key)
{
    return ParGet(gDatabase.curFolder.Params, QString::fromLatin1(key));
}
int32_t folderNumber(const char* key)
{
    return ParGetNum(gDatabase.curFolder.Params, QString::fromLatin1(key));
}

// The element of the calendar's form that the folder key names; -1 when it names none.
int16_t elementOfKey(const char* key)
{
    // The key's number is looked up in the calendar's form, so calFormIndex has to be set before
    // any element is.
    if (gFolderViewState.calFormIndex < 0)
        return -1;
    return frElementIndex(folderNumber(key), formAt(gFolderViewState.calFormIndex));
}

// The stored text of the element's field; "" for no element.
QString fieldText(const RecordData& record, int16_t elementIndex)
{
    // An index of -1 gives field id 0, which is how an unset key ends as empty text.
    const int32_t field = calendarFieldId(elementIndex);
    return field > 0 ? qeFieldText(record, field, false, true, QString()) : QString();
}

QDate dateOfText(const QString& text) { return QDate::fromString(text, Qt::ISODate); }

// A colour of the folder's colour rules as the label of that colour in the label list.
void addColorLabel(calendar::CalendarModel& model, int32_t color)
{
    // calLabelColors remembers the colours already added, so a colour shared by many events gets
    // one label.
    const QString key = QString::number(color);
    if (ParGet(gFolderViewState.calLabelColors, key) == QLatin1String("1"))
        return;
    // The lowest byte is red and the third is blue: 255 gives pure red, 16711680 pure blue.
    model.addLabel(color, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF), QString());
    ParSet(gFolderViewState.calLabelColors, key, QStringLiteral("1"));
}

// Keeps calFilling set for the length of a scope, early returns included. The end of the scope
// sets it to false rather than to its former value, so guards must not be nested.
struct FillingGuard {
    FillingGuard() { gFolderViewState.calFilling = true; }
    ~FillingGuard() { gFolderViewState.calFilling = false; }
    FillingGuard(const FillingGuard&) = delete;
    FillingGuard& operator=(const FillingGuard&) = delete;
};

} // namespace

calendar::CalendarView* mainCalendar()
{
    MainForm* main = MainForm::loaded();
    return main ? main->xCal : nullptr;
}

calendar::CalendarModel* mainCalendarModel()
{
    calendar::CalendarView* view = mainCalendar();
    return view ? view->dataProvider() : nullptr;
}

// Answers 0 when there is no form or the index lies outside its elements; callers take 0 as no
// field.
int32_t calendarFieldId(int16_t elementIndex)
{
    if (gFolderViewState.calFormIndex < 0 || elementIndex < 0)
        return 0;
    const FormDef& form = formAt(gFolderViewState.calFormIndex);
    return elementIndex < int32_t(form.Elements.size()) ? form.Elements[size_t(elementIndex)].Id : 0;
}

// Date and time fall back separately: an empty date with "14:30" gives 14:30 on 1 January 1960,
// and a good date with an empty time gives midnight of that day.
QDateTime frJoinDateTime(const QString& dateText, const QString& timeText)
{
    // A date that does not read (as after an action that wrote something else into the field)
    // is taken as an empty one, so the event still has a place.
    QDate date = dateOfText(dateText);
    if (!date.isValid())
        date = QDate(1960, 1, 1);
    QTime time = QTime::fromString(timeText, Qt::ISODate);
    if (!time.isValid())
        time = QTime(0, 0);
    return QDateTime(date, time);
}

// Rewrites the event from the record and the folder's settings. With filter, a record that has
// left the folder's record set loses its event and nothing else is done. With update, the model is
// told of the change at the end. The first fill passes false for both, because its records come
// from the resolved set and the event is not in the model yet.
void frFillCalendarEvent(const RecordData& record, calendar::CalendarEvent& event, const VarStore& vars, bool update,
    bool filter)
{
    calendar::CalendarModel* model = mainCalendarModel();
    if (!model)
        return;
    const FillingGuard filling;
    if (filter && !pvRecInRecSet(folderKey("xcal_recs"), gDatabase.curRecord, vars, record)) {
        model->deleteEvent(event.id);
        return;
    }
    // Without a start time field the events last whole days, and the start below falls on
    // midnight.
    event.allDay = gFolderViewState.calTime1El == -1;

    const QString d1 = fieldText(record, gFolderViewState.calDate1El);
    event.start = frJoinDateTime(
        d1, gFolderViewState.calTime1El == -1 ? QString() : fieldText(record, gFolderViewState.calTime1El));
    QString d2 = gFolderViewState.calDate2El == gFolderViewState.calDate1El
        ? d1
        : fieldText(record, gFolderViewState.calDate2El);
    // An end date that is empty or does not read becomes the start date, so the event does not
    // fall back to 1960 while its start has a good date.
    if (!dateOfText(d2).isValid())
        d2 = d1;
    event.end = frJoinDateTime(
        d2, gFolderViewState.calTime2El == -1 ? QString() : fieldText(record, gFolderViewState.calTime2El));

    event.subject = gFolderViewState.calSubjectEl < 0 ? frRecordTitle(record)
                                                      : fieldText(record, gFolderViewState.calSubjectEl);
    event.body = gFolderViewState.calBodyText.isEmpty()
        ? QString()
        : ieExpandTextFormula(gFolderViewState.calBodyText, record, vars);
    event.secondText = gFolderViewState.calBody2Text.isEmpty()
        ? QString()
        : ieExpandTextFormula(gFolderViewState.calBody2Text, record, vars);

    // -1 stands for no colour. When both stay -1 the event takes label 0, the plain one.
    int32_t colorA = -1, colorB = -1, ruleCount = 0;
    tsGetRuleColors(record, gDatabase.curFolder.Params, 1, colorA, colorB, ruleCount);
    if (colorA == -1 && colorB == -1) {
        event.label = 0;
    } else {
        // Label 0 stays the plain colour of the events no rule colours: a black rule colour
        // (0, often the text colour B) would otherwise turn them all black.
        for (const int32_t color : {colorA, colorB}) {
            if (color != -1 && color != 0)
                addColorLabel(*model, color);
        }
        event.label = colorA;
    }
    if (update)
        model->changeEvent(event);
}

// Rebuilds the calendar from nothing: old events out, settings read, record set resolved, view set
// up, then one event per usable record. The settings come before the records because reading a
// field needs the form and element indexes.
void frSetCalendar(VarStore& vars)
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    calendar::CalendarView& view = *main->xCal;
    calendar::CalendarModel& model = *view.dataProvider();
    model.removeAll();
    view.setViewSwitchVisible(folderNumber("xcal_hideviewswitch") == 0);

    gFolderViewState.calFormIndex = frFormIndex(folderNumber("xcal_form"));
    gFolderViewState.calDate1El = elementOfKey("xcal_date1");
    gFolderViewState.calDate2El = elementOfKey("xcal_date2");
    gFolderViewState.calTime1El = elementOfKey("xcal_time1");
    gFolderViewState.calTime2El = elementOfKey("xcal_time2");
    gFolderViewState.calSubjectEl = elementOfKey("xcal_subject");
    gFolderViewState.calBodyText = folderKey("xcal_body");
    gFolderViewState.calBody2Text = folderKey("xcal_body2");
    // Unset end fields take over the start fields. A folder with only a start date and time
    // therefore gets events that end when they start: 9:00 to 9:00 on the same day.
    if (gFolderViewState.calDate2El == -1)
        gFolderViewState.calDate2El = gFolderViewState.calDate1El;
    if (gFolderViewState.calTime2El == -1)
        gFolderViewState.calTime2El = gFolderViewState.calTime1El;

    std::vector<int32_t> ids;
    int32_t count = 0;
    pvResolveRecSet(folderKey("xcal_recs"), gDatabase.curRecord, vars, ids, count);

    view.setTimeScale(folderNumber("xcal_timescale"));
    // The folder's default view is applied only while xCalDefViewSet is unset, so later fills
    // leave the current view alone. A number outside 0 to 4 changes nothing but still sets the
    // flag.
    if (!main->xCalDefViewSet) {
        const int32_t defaultView = folderNumber("xcal_defview");
        if (defaultView >= 0 && defaultView < int32_t(defaultViews.size()))
            view.setViewType(defaultViews[size_t(defaultView)]);
        main->xCalDefViewSet = true;
    }

    const int32_t formId = formIdAt(int16_t(gFolderViewState.calFormIndex));
    for (int32_t i = 0; i < count && i < int32_t(ids.size()); ++i) {
        RecordData record;
        (void)neLoadQeRec(ids[size_t(i)], record, false, false); // an unreadable record has form 0 and is passed over
        if (gFolderViewState.calFormIndex < 0 || record.FormId != formId)
            continue;
        // A record without a start date has no place in the calendar and is passed over silently.
        // This also covers an unset start field, so calDate1El is a real index wherever the
        // message below uses it.
        const QString start = fieldText(record, gFolderViewState.calDate1El);
        if (start.isEmpty())
            continue;
        // Text that is no date points to a wrongly chosen field, so one message names the field
        // and the loop ends instead of repeating it for each record. Events added before it stay
        // and are still shown.
        if (!dateOfText(start).isValid()) {
            const QString name
                = formAt(gFolderViewState.calFormIndex).Elements[size_t(gFolderViewState.calDate1El)].Name;
            suMsgBox(glFillPlaceholder(txGetText(3080, 0), name), MsgBoxExclamation | MsgBoxOkOnly);
            break;
        }
        // The event is filled before it is added, so the model receives it complete.
        calendar::CalendarEvent event = model.createEvent(record.Id);
        frFillCalendarEvent(record, event, vars, false, false);
        model.addEvent(event);
    }
    view.populate();
}

// Returns the shared state to "no calendar": -1 is the value the field readers take as unset.
// Forgetting the label colours lets the next fill add its labels again.
void resetCalendarFolderState()
{
    gFolderViewState.calFormIndex = -1;
    gFolderViewState.calDate1El = gFolderViewState.calDate2El = gFolderViewState.calTime1El
        = gFolderViewState.calTime2El = gFolderViewState.calSubjectEl = -1;
    gFolderViewState.calBodyText.clear();
    gFolderViewState.calBody2Text.clear();
    gFolderViewState.calFilling = false;
    gFolderViewState.calLabelColors.clear();
}

} // namespace korva
