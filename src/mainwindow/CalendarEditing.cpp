// The main window's handlers of its calendar: whether a move or resize may start, writing an
// event's new times into its record, creating records from the selected time range and the
// folder's actions on an event's record. They work on the calendar folder shown last, as
// frSetCalendar left its state.
#include "mainwindow/MainForm.h"

#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/CurrentUser.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "dialogs/RecordEditor.h"
#include "folderview/CalendarFolder.h"
#include "folderview/FolderViewState.h"
#include "platform/calendar/CalendarView.h"
#include "platform/ui/Handlers.h"
#include "store/Database.h"
#include "store/DateTimeText.h"
#include "store/FolderInfo.h"
#include "store/FormLookups.h"
#include "store/NewRecord.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"

#include <vector>

namespace korva {

namespace {

QString folderKey(const QString& key) { return ParGet(gDatabase.curFolder.Params, key); }
int32_t folderNumber(const QString& key) { return ParGetNum(gDatabase.curFolder.Params, key); }

QString dateText(QDate date)
{
    return ieMakeDateText(QString::number(date.year()), QString::number(date.month()), QString::number(date.day()));
}

// The hour and minute; the seconds are always "00".
QString timeText(const QDateTime& time)
{
    return ieMakeTimeText(QString::number(time.time().hour()), QString::number(time.time().minute()),
        QStringLiteral("00"));
}

// A point of the calendar where a click may ask for a new record: not its view-switch panel.
bool onDays(calendar::HitArea area)
{
    using calendar::HitArea;
    return area != HitArea::None && area != HitArea::ViewButton && area != HitArea::PreviousButton
           && area != HitArea::NextButton;
}

// The event goes when its record can no longer be loaded (deleted, or no longer readable).
bool loadEventRecord(qint64 eventId, RecordData& record)
{
    if (neLoadQeRec(int32_t(eventId), record, false, false))
        return true;
    if (calendar::CalendarModel* model = mainCalendarModel())
        model->deleteEvent(eventId);
    return false;
}

// Commits the record; when the file refuses it (the commit tells the user, and the record is
// free again), reads the record back as the file keeps it, so that its event shows what is
// stored. False when neither worked.
bool committedOrAsOnFile(RecordData& record)
{
    return neCommitOrDropRecord(record, false, false) || neLoadQeRec(record.Id, record, true, false);
}

} // namespace

void MainForm::createCalendarHandlers()
{
    ui::on(xCal, &calendar::CalendarView::EventChanged, this, &MainForm::xCal_EventChanged);
    ui::on(xCal, &calendar::CalendarView::BeforeEdit, this, &MainForm::xCal_BeforeEdit);
    ui::on(xCal, &calendar::CalendarView::DblClick, this, &MainForm::xCal_DblClick);
    ui::on(xCal, &calendar::CalendarView::MouseButton, this, &MainForm::xCal_MouseButton);
}

void MainForm::xCal_BeforeEdit(int operation, bool& cancel)
{
    bool allowed = false;
    switch (operation) {
    case int(calendar::EditOperation::Move):
        allowed = folderNumber(QStringLiteral("xcal_dragmove")) != 0;
        break;
    case int(calendar::EditOperation::ResizeStart):
    case int(calendar::EditOperation::ResizeEnd):
        // Only an event whose record keeps its end in a field of its own has an end to move.
        allowed = folderNumber(QStringLiteral("xcal_dragresize")) != 0
            && (gFolderViewState.calDate2El != gFolderViewState.calDate1El
                || gFolderViewState.calTime2El != gFolderViewState.calTime1El);
        break;
    default:
        break;
    }
    if (!allowed)
        cancel = true;
}

void MainForm::xCal_EventChanged(const calendar::CalendarEvent& event)
{
    if (gFolderViewState.calFilling)
        return;
    calendar::CalendarEvent shown = event;
    RecordData record;
    if (!loadEventRecord(shown.id, record))
        return;
    VarStore vars;
    if (qeRecordAccessById(record.Id, true, -1) < 2) {
        // The event goes back to where the record keeps it.
        frFillCalendarEvent(record, shown, vars, true, false);
        return;
    }

    // A refusal is of the right to change the record, so the fields after it are not tried.
    bool refused = false;
    const auto write = [&](int16_t element, const QString& value) {
        if (element != -1 && !refused)
            refused = !qeSetData(record, calendarFieldId(element), value, false, QString());
    };
    if (xCal->viewType() == calendar::ViewType::Month) {
        QDate endDate = shown.end.date();
        // An end at midnight belongs to the day before when the record keeps an end time.
        if (shown.end.time() == QTime(0, 0) && gFolderViewState.calTime2El != -1)
            endDate = endDate.addDays(-1);
        write(gFolderViewState.calDate1El, dateText(shown.start.date()));
        write(gFolderViewState.calDate2El, dateText(endDate));
    } else {
        write(gFolderViewState.calDate1El, dateText(shown.start.date()));
        write(gFolderViewState.calDate2El, dateText(shown.end.date()));
        write(gFolderViewState.calTime1El, timeText(shown.start));
        write(gFolderViewState.calTime2El, timeText(shown.end));
    }

    const bool runAction = folderNumber(QStringLiteral("xcal_actdrag")) == 1;
    if (runAction)
        pvRunActionLine(folderKey(QStringLiteral("xcal_actdrag_s")), record, this, vars, false, false);
    if (!committedOrAsOnFile(record))
        return;
    frFillCalendarEvent(record, shown, vars, true, runAction);
}

void MainForm::xCal_DblClick()
{
    const calendar::HitInfo hit = xCal->hitTestAtPointer();
    const calendar::CalendarEvent* event = hit.hasEvent() ? xCal->dataProvider()->eventById(hit.eventId) : nullptr;
    if (event)
        CalendarRunEventAction(*event, QStringLiteral("double"));
    else if (onDays(hit.area))
        CalendarAddRecord();
}

void MainForm::xCal_MouseButton(int button, int, int x, int y)
{
    if (button != 2)
        return;
    const calendar::HitInfo hit = xCal->hitTest(QPoint(x, y));
    const calendar::CalendarEvent* event = hit.hasEvent() ? xCal->dataProvider()->eventById(hit.eventId) : nullptr;
    if (event)
        CalendarRunEventAction(*event, QStringLiteral("right"));
    else if (onDays(hit.area))
        CalendarAddRecord();
}

void MainForm::CalendarAddRecord()
{
    if (folderNumber(QStringLiteral("xcal_create")) != 1 || gFolderViewState.calFormIndex < 0)
        return;
    const calendar::TimeRange range = xCal->selectedRange();
    if (range.isNull())
        return;
    QString initialValues;
    const auto put = [&](int16_t element, const QString& value) {
        if (element != -1)
            ParSet(initialValues, QStringLiteral("el") + QString::number(calendarFieldId(element)),
                txEncodeString(value));
    };
    put(gFolderViewState.calDate2El, dateText(range.end.date()));
    put(gFolderViewState.calDate1El, dateText(range.start.date()));
    put(gFolderViewState.calTime2El, timeText(range.end));
    put(gFolderViewState.calTime1El, timeText(range.start));

    const RecordData made = qeNewRecord(folderNumber(QStringLiteral("xcal_create_root")),
        formIdAt(int16_t(gFolderViewState.calFormIndex)), gCurUser, false, true, initialValues, true);
    if (made.Id <= 0)
        return;
    calendar::CalendarModel& model = *xCal->dataProvider();
    calendar::CalendarEvent event = model.createEvent(made.Id);
    VarStore vars;
    frFillCalendarEvent(made, event, vars, false, false);
    model.addEvent(event);
}

void MainForm::CalendarRunEventAction(const calendar::CalendarEvent& event, const QString& kind)
{
    // A copy: the action may change the calendar's events while it runs.
    calendar::CalendarEvent shown = event;
    const QString key = QStringLiteral("xcal_act") + kind;
    RecordData record;
    VarStore vars;
    switch (folderNumber(key)) {
    case 1:
        if (!loadEventRecord(shown.id, record))
            return;
        pvRunActionLine(folderKey(key + QStringLiteral("_s")), record, this, vars, false, false);
        if (!committedOrAsOnFile(record))
            return;
        break;
    case 2: {
        QString sizeText;
        suOpenRecordEditor(this, {int32_t(shown.id)}, 1, int32_t(shown.id), sizeText);
        if (!loadEventRecord(shown.id, record))
            return;
        break;
    }
    default:
        return;
    }
    frFillCalendarEvent(record, shown, vars, true, true);
}

} // namespace korva
