// The calendar control's mouse and keys: selecting, moving and resizing events, the panel.
#include "platform/calendar/CalendarView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QLocale>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

namespace korva::calendar {

namespace {

// The numbers are separate bits, and 0 makes mousePressEvent send no signal for other buttons.
int buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// Adds one bit per key held, so Shift with Alt gives 1 + 4 = 5.
int shiftNumber(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
           | (modifiers & Qt::AltModifier ? 4 : 0);
}

// Areas that stand for a whole day; hitTest fills in the date for each of them, which the day
// selection relies on.
bool isDayArea(HitArea area)
{
    return area == HitArea::AllDay || area == HitArea::DayCell || area == HitArea::DayHeader;
}

// Shifts a date-time by whole days, keeping its time of day.
QDateTime addDays(const QDateTime& time, qint64 days)
{
    // Adding 86400 seconds per day instead could move the time of day across a daylight-saving
    // change.
    return QDateTime(time.date().addDays(days), time.time());
}

} // namespace

// Works in either direction, since the two ends are put in order first. When one end is a time
// slot and the other a day, neither branch applies and the selection stays as it was.
void CalendarView::selectBetween(const HitInfo& anchor, const HitInfo& current)
{
    if (anchor.area == HitArea::TimeSlot && current.area == HitArea::TimeSlot) {
        const QDateTime from = std::min(anchor.slotStart, current.slotStart);
        const QDateTime to = std::max(anchor.slotStart, current.slotStart);
        // The end of a timed range is exclusive, so the last slot is added in full: with 30-minute
        // slots, dragging from 9:00 to 10:00 selects 9:00 to 10:30.
        setSelectedRange({from, to.addSecs(qint64(m_timeScale) * 60), false});
    } else if (isDayArea(anchor.area) && isDayArea(current.area)) {
        const QDate from = std::min(anchor.date, current.date);
        const QDate to = std::max(anchor.date, current.date);
        // A range of days ends at midnight of its last day, and that day counts as selected.
        setSelectedRange({QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0)), true});
    }
}

// Follows the two forms selectBetween produces: the last day is inside a range of days, while the
// end time is outside a timed range.
bool CalendarView::inSelection(const HitInfo& hit) const
{
    if (m_selection.isNull())
        return false;
    if (m_selection.allDay)
        return isDayArea(hit.area) && hit.date >= m_selection.start.date()
               && hit.date <= m_selection.end.date();
    return hit.area == HitArea::TimeSlot && hit.slotStart >= m_selection.start
           && hit.slotStart < m_selection.end;
}

void CalendarView::handlePanelPress(const HitInfo& hit)
{
    if (hit.area == HitArea::ViewButton)
        setViewType(static_cast<ViewType>(hit.viewButton));
    else if (hit.area == HitArea::PreviousButton)
        stepPeriod(-1);
    else if (hit.area == HitArea::NextButton)
        stepPeriod(1);
}

void CalendarView::stepPeriod(int direction)
{
    switch (m_view) {
    case ViewType::Day:
        setDate(m_date.addDays(direction));
        break;
    case ViewType::WorkWeek:
    case ViewType::Week:
    case ViewType::FullWeek:
        setDate(m_date.addDays(7 * direction));
        break;
    case ViewType::Month:
        // QDate shortens the day where the target month lacks it, so a step from 31 January lands
        // on the last day of February.
        setDate(m_date.addMonths(direction));
        break;
    }
}

// The tool tip over an event shows all its texts and its times. A new locale lays the views
// out again: the time ruler's width follows the locale's form of the hours.
bool CalendarView::event(QEvent* event)
{
    // Only marks the layout as outdated; the event still goes on to QWidget below.
    if (event->type() == QEvent::LocaleChange)
        invalidate();
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const HitInfo hit = hitTest(help->pos());
    const CalendarEvent* e = hit.hasEvent() ? m_model->eventById(hit.eventId) : nullptr;
    if (!e) {
        // Hides a tip left over from an event the pointer has just left.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const QLocale locale = this->locale();
    QString when;
    if (!e->allDay)
        when = locale.toString(e->start, QLocale::ShortFormat) + QStringLiteral(" – ")
               + locale.toString(e->end, QLocale::ShortFormat);
    else if (e->lastDay() > e->firstDay())
        when = locale.toString(e->firstDay(), QLocale::ShortFormat) + QStringLiteral(" – ")
               + locale.toString(e->lastDay(), QLocale::ShortFormat);
    else
        when = locale.toString(e->firstDay(), QLocale::ShortFormat);
    QStringList lines{e->subject, when};
    for (const QString& text : {e->body, e->secondText}) {
        if (!text.isEmpty())
            lines << text;
    }
    QToolTip::showText(help->globalPos(), lines.join(QLatin1Char('\n')), this);
    return true;
}

void CalendarView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    m_pointer = event->position().toPoint();
    const HitInfo hit = hitTest(m_pointer);
    if (event->button() == Qt::LeftButton) {
        handlePanelPress(hit);
        if (hit.hasEvent()) {
            const CalendarEvent* e = m_model->eventById(hit.eventId);
            // A read-only event starts no drag, yet the press is still reported at the end of this
            // method.
            if (e && !e->readOnly) {
                m_drag = Drag{};
                // A press alone is not an edit yet: the pointer must first travel the drag
                // distance, so that a plain click never asks BeforeEdit.
                m_drag.kind = DragKind::Pending;
                m_drag.operation = hit.part == EventPart::StartEdge ? EditOperation::ResizeStart
                                   : hit.part == EventPart::EndEdge ? EditOperation::ResizeEnd
                                                                    : EditOperation::Move;
                m_drag.pressed = hit;
                m_drag.pressPoint = m_pointer;
                m_drag.original = *e;
                m_drag.preview = *e;
            }
        } else if (hit.area == HitArea::TimeSlot || isDayArea(hit.area)) {
            m_drag = Drag{};
            m_drag.kind = DragKind::Select;
            m_drag.pressed = hit;
            selectBetween(hit, hit);
        }
    } else if (event->button() == Qt::RightButton && !hit.hasEvent() && !inSelection(hit)) {
        selectBetween(hit, hit);
    }
    // Sent last, so that the handler finds the selection and drag state already updated.
    if (const int button = buttonNumber(event->button()))
        Q_EMIT MouseButton(button, shiftNumber(event->modifiers()), m_pointer.x(), m_pointer.y());
}

void CalendarView::mouseMoveEvent(QMouseEvent* event)
{
    m_pointer = event->position().toPoint();
    const HitInfo hit = hitTest(m_pointer);
    // The drag kind decides what a move means. Pending turns into Edit or Refused in startEdit,
    // and the state lasts until the left button is released or the drag is cancelled.
    switch (m_drag.kind) {
    case DragKind::None:
    case DragKind::Refused:
        updateCursor(hit);
        break;
    case DragKind::Select:
        selectBetween(m_drag.pressed, hit);
        break;
    case DragKind::Pending:
        if ((m_pointer - m_drag.pressPoint).manhattanLength() >= QApplication::startDragDistance())
            startEdit(hit);
        break;
    case DragKind::Edit:
        updatePreview(hit);
        break;
    }
}

void CalendarView::mouseReleaseEvent(QMouseEvent* event)
{
    m_pointer = event->position().toPoint();
    // Releasing another button during a left-button drag must not end it.
    if (event->button() != Qt::LeftButton)
        return;
    if (m_drag.kind == DragKind::Edit)
        finishEdit();
    // Also clears the selecting, pending and refused states, which have nothing to commit.
    m_drag = Drag{};
}

void CalendarView::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_pointer = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !layout().switchPanel.contains(m_pointer))
        Q_EMIT DblClick();
}

void CalendarView::startEdit(const HitInfo& hit)
{
    bool cancel = false;
    Q_EMIT BeforeEdit(static_cast<int>(m_drag.operation), cancel);
    // The handler may have changed or removed the event meanwhile.
    const CalendarEvent* e = m_model->eventById(m_drag.original.id);
    if (cancel || !e) {
        // The refused state keeps further moves of the same drag from asking BeforeEdit again.
        m_drag.kind = DragKind::Refused;
        return;
    }
    // Takes the event afresh, because all later shifts are measured from this copy and the handler
    // may have altered its times.
    m_drag.original = *e;
    m_drag.preview = *e;
    m_drag.kind = DragKind::Edit;
    updatePreview(hit);
}

// Computes the new times from the original and the pressed position, not from the previous
// preview, so small steps can't add up and going back to the pressed position restores the event.
// The model stays untouched until finishEdit.
void CalendarView::updatePreview(const HitInfo& hit)
{
    const CalendarEvent& o = m_drag.original;
    const HitInfo& from = m_drag.pressed;
    CalendarEvent p = o;
    // Only events in the time grid move by slots; those in the all-day strip and in the day cells
    // move by whole days.
    const bool timed = layout().isTimeView() && !o.inAllDayStrip();
    if (timed) {
        // Away from the grid the last preview stays.
        if (hit.area != HitArea::TimeSlot)
            return;
        const qint64 slot = qint64(m_timeScale) * 60;
        // Resizing takes just the time of day from the pointer, so straying into a neighbouring
        // column doesn't change the event's day.
        const QDateTime onDay(o.start.date(), hit.slotStart.time());
        switch (m_drag.operation) {
        case EditOperation::Move: {
            // The shift covers days as well as time and isn't snapped: an event from 9:10 to
            // 10:00, taken at the 9:00 slot and dropped at 10:30, becomes 10:40 to 11:30.
            const qint64 shift = from.slotStart.secsTo(hit.slotStart);
            p.start = o.start.addSecs(shift);
            p.end = o.end.addSecs(shift);
            break;
        }
        case EditOperation::ResizeStart:
            // The start stays at least one slot before the end.
            p.start = std::min(onDay, o.end.addSecs(-slot));
            break;
        case EditOperation::ResizeEnd:
            // The slot under the pointer is included: over the 11:00 slot, with 30-minute slots,
            // the end becomes 11:30. It can't come nearer to the start than one slot.
            p.end = std::max(onDay.addSecs(slot), o.start.addSecs(slot));
            break;
        }
    } else {
        if (!hit.date.isValid() || hit.area == HitArea::TimeSlot || hit.area == HitArea::TimeRuler)
            return;
        switch (m_drag.operation) {
        case EditOperation::Move: {
            const qint64 days = from.date.daysTo(hit.date);
            p.start = addDays(o.start, days);
            p.end = addDays(o.end, days);
            break;
        }
        case EditOperation::ResizeStart:
            // The pointer's day is capped at the last day, so at least one day remains: for an
            // event from the 3rd to the 5th, pulling the start to the 7th gives the 5th.
            p.start = addDays(o.start, o.firstDay().daysTo(std::min(hit.date, o.lastDay())));
            break;
        case EditOperation::ResizeEnd:
            p.end = addDays(o.end, o.lastDay().daysTo(std::max(hit.date, o.firstDay())));
            break;
        }
    }
    // Moves within the same slot or day change nothing and cost no new layout.
    if (p.start != m_drag.preview.start || p.end != m_drag.preview.end) {
        m_drag.preview = p;
        invalidate();
    }
}

void CalendarView::finishEdit()
{
    // The copy is needed because the reset below wipes the preview. The drag ends before the model
    // changes, so code reacting to that change finds no edit in progress.
    const CalendarEvent changed = m_drag.preview;
    const bool moved = changed.start != m_drag.original.start || changed.end != m_drag.original.end;
    m_drag = Drag{};
    invalidate();
    // EventChanged goes out only for times that differ and that the model accepted.
    if (moved && m_model->changeEvent(changed))
        Q_EMIT EventChanged(changed);
}

// Dropping the preview is enough to undo an edit, as the model wasn't written to during the drag.
// A selection made by dragging stays.
void CalendarView::cancelDrag()
{
    m_drag = Drag{};
    invalidate();
}

void CalendarView::updateCursor(const HitInfo& hit)
{
    const CalendarEvent* e = hit.hasEvent() ? m_model->eventById(hit.eventId) : nullptr;
    if (!e || e->readOnly || hit.part == EventPart::Body) {
        unsetCursor();
        return;
    }
    // The cursor shows the direction updatePreview resizes in: by time in the grid, otherwise by
    // days.
    const bool vertical = layout().isTimeView() && !e->inAllDayStrip();
    setCursor(vertical ? Qt::SizeVerCursor : Qt::SizeHorCursor);
}

void CalendarView::wheelEvent(QWheelEvent* event)
{
    // One wheel notch is 120 units; a smaller movement rounds to 0 and is ignored.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    if (layout().isTimeView())
        m_scrollBar->setValue(m_scrollBar->value() - steps * 3 * m_scrollBar->singleStep());
    else
        stepPeriod(steps > 0 ? -1 : 1);
}

// Moves the selection by days and, in the time views, by slots; it shrinks to one slot or day.
void CalendarView::moveSelection(int days, int slots)
{
    const qint64 slot = qint64(m_timeScale) * 60;
    TimeRange r = m_selection;
    if (r.isNull())
        r = {QDateTime(m_date, QTime(0, 0)), QDateTime(m_date, QTime(0, 0)), true};
    if (r.allDay && slots != 0) {
        // From the days down into the time slots: the start of the working day.
        const QTime start = m_workDayStart < m_workDayEnd ? m_workDayStart : QTime(8, 0);
        r = {QDateTime(r.start.date(), start), {}, false};
        // The first key press lands on the start of the working day itself rather than one slot
        // away from it.
        slots = 0;
    }
    r.start = addDays(r.start, days).addSecs(r.allDay ? 0 : slots * slot);
    // A day range of one day has equal start and end, while a timed range needs the end one slot
    // later.
    r.end = r.allDay ? r.start : r.start.addSecs(slot);
    setSelectedRange(r);
    // The shown period changes only when the selection leaves it.
    if (r.start.date() < firstVisibleDay() || r.start.date() > lastVisibleDay())
        setDate(r.start.date());
}

void CalendarView::keyPressEvent(QKeyEvent* event)
{
    // Sent before the key is handled, so the view is looked up after the handler has run.
    Q_EMIT KeyDown(event->key(), shiftNumber(event->modifiers()));
    const bool timeView = layout().isTimeView();
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_drag.kind != DragKind::None)
            cancelDrag();
        break;
    case Qt::Key_Left:
        moveSelection(-1, 0);
        break;
    case Qt::Key_Right:
        moveSelection(1, 0);
        break;
    case Qt::Key_Up:
        // In the day-cell views up and down step by a week.
        timeView ? moveSelection(0, -1) : moveSelection(-7, 0);
        break;
    case Qt::Key_Down:
        timeView ? moveSelection(0, 1) : moveSelection(7, 0);
        break;
    case Qt::Key_PageUp:
        stepPeriod(-1);
        break;
    case Qt::Key_PageDown:
        stepPeriod(1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace korva::calendar
