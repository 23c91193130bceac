#include "folderview/CalendarFolder.h"

#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "forms/RecordTitle.h"
#include "mainwindow/MainForm.h"
#include "platform/calendar/CalendarView.h"
#include "query/RecordSets.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "store/Database.h"
#include "store/FieldText.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/ValueType.h"
#include "tableview/RuleColors.h"
#include "textout/TextFormulaVars.h"

#include <array>

namespace korva {

int32_t gCalFormIndex = -1;
int16_t gCalDate1El = -1;
int16_t gCalDate2El = -1;
int16_t gCalTime1El = -1;
int16_t gCalTime2El = -1;
int16_t gCalSubjectEl = -1;
QString gCalBodyText;
QString gCalBody2Text;
bool gCalFilling = false;
QString gCalLabelColors;

namespace {

// "xcal_defview" 0..4 (day, full week, month, week, work week) as the control's views.
constexpr std::array<calendar::ViewType, 5> defaultViews{calendar::ViewType::Day, calendar::ViewType::FullWeek,
    calendar::ViewType::Month, calendar::ViewType::Week, calendar::ViewType::WorkWeek};

QString folderKey(const char* key) { return ParGet(gDatabase.curFolder.Params, QString::fromLatin1(key)); }
int32_t folderNumber(const char* key) { return ParGetNum(gDatabase.curFolder.Params, QString::fromLatin1(key)); }

// The element of the calendar's form that the folder key names; -1 when it names none.
int16_t elementOfKey(const char* key)
{
    if (gCalFormIndex < 0)
        return -1;
    return frElementIndex(folderNumber(key), formAt(gCalFormIndex));
}

// The stored text of the element's field; "" for no element.
QString fieldText(const RecordData& record, int16_t elementIndex)
{
    const int32_t field = calendarFieldId(elementIndex);
    return field > 0 ? qeFieldText(record, field, false, true, QString()) : QString();
}

QDate dateOfText(const QString& text) { return QDate::fromString(text, Qt::ISODate); }

// A colour of the folder's colour rules as the label of that colour in the label list.
void addColorLabel(calendar::CalendarModel& model, int32_t color)
{
    const QString key = QString::number(color);
    if (ParGet(gCalLabelColors, key) == QLatin1String("1"))
        return;
    model.addLabel(color, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF), QString());
    ParSet(gCalLabelColors, key, QStringLiteral("1"));
}

struct FillingGuard {
    FillingGuard() { gCalFilling = true; }
    ~FillingGuard() { gCalFilling = false; }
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

int32_t calendarFieldId(int16_t elementIndex)
{
    if (gCalFormIndex < 0 || elementIndex < 0)
        return 0;
    const FormDef& form = formAt(gCalFormIndex);
    return elementIndex < int32_t(form.Elements.size()) ? form.Elements[size_t(elementIndex)].Id : 0;
}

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
    event.allDay = gCalTime1El == -1;

    const QString d1 = fieldText(record, gCalDate1El);
    event.start = frJoinDateTime(d1, gCalTime1El == -1 ? QString() : fieldText(record, gCalTime1El));
    QString d2 = gCalDate2El == gCalDate1El ? d1 : fieldText(record, gCalDate2El);
    if (!dateOfText(d2).isValid())
        d2 = d1;
    event.end = frJoinDateTime(d2, gCalTime2El == -1 ? QString() : fieldText(record, gCalTime2El));

    event.subject = gCalSubjectEl < 0 ? frRecordTitle(record) : fieldText(record, gCalSubjectEl);
    event.body = gCalBodyText.isEmpty() ? QString() : ieExpandTextFormula(gCalBodyText, record, vars);
    event.secondText = gCalBody2Text.isEmpty() ? QString() : ieExpandTextFormula(gCalBody2Text, record, vars);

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

void frSetCalendar(VarStore& vars)
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    calendar::CalendarView& view = *main->xCal;
    calendar::CalendarModel& model = *view.dataProvider();
    model.removeAll();
    view.setViewSwitchVisible(folderNumber("xcal_hideviewswitch") == 0);

    gCalFormIndex = frFormIndex(folderNumber("xcal_form"));
    gCalDate1El = elementOfKey("xcal_date1");
    gCalDate2El = elementOfKey("xcal_date2");
    gCalTime1El = elementOfKey("xcal_time1");
    gCalTime2El = elementOfKey("xcal_time2");
    gCalSubjectEl = elementOfKey("xcal_subject");
    gCalBodyText = folderKey("xcal_body");
    gCalBody2Text = folderKey("xcal_body2");
    if (gCalDate2El == -1)
        gCalDate2El = gCalDate1El;
    if (gCalTime2El == -1)
        gCalTime2El = gCalTime1El;

    std::vector<int32_t> ids;
    int32_t count = 0;
    pvResolveRecSet(folderKey("xcal_recs"), gDatabase.curRecord, vars, ids, count);

    view.setTimeScale(folderNumber("xcal_timescale"));
    if (!main->xCalDefViewSet) {
        const int32_t defaultView = folderNumber("xcal_defview");
        if (defaultView >= 0 && defaultView < int32_t(defaultViews.size()))
            view.setViewType(defaultViews[size_t(defaultView)]);
        main->xCalDefViewSet = true;
    }

    const int32_t formId = formIdAt(int16_t(gCalFormIndex));
    for (int32_t i = 0; i < count && i < int32_t(ids.size()); ++i) {
        RecordData record;
        neLoadQeRec(ids[size_t(i)], record, false, false);
        if (gCalFormIndex < 0 || record.FormId != formId)
            continue;
        const QString start = fieldText(record, gCalDate1El);
        if (start.isEmpty())
            continue;
        if (!dateOfText(start).isValid()) {
            const QString name = formAt(gCalFormIndex).Elements[size_t(gCalDate1El)].Name;
            suMsgBox(glFillPlaceholder(txGetText(3080, 0), name), MsgBoxExclamation | MsgBoxOkOnly);
            break;
        }
        calendar::CalendarEvent event = model.createEvent(record.Id);
        frFillCalendarEvent(record, event, vars, false, false);
        model.addEvent(event);
    }
    view.populate();
}

void resetCalendarFolderState()
{
    gCalFormIndex = -1;
    gCalDate1El = gCalDate2El = gCalTime1El = gCalTime2El = gCalSubjectEl = -1;
    gCalBodyText.clear();
    gCalBody2Text.clear();
    gCalFilling = false;
    gCalLabelColors.clear();
}

} // namespace korva
