// Drawing of the calendar control from its layout.
#include "platform/calendar/CalendarView.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace korva::calendar {

namespace {

const QColor lineColor(205, 210, 220);
const QColor hourLineColor(180, 186, 198);
const QColor panelColor(236, 239, 244);
const QColor headerColor(244, 246, 250);
const QColor offHoursColor(246, 247, 250);
const QColor otherMonthColor(248, 248, 248);
const QColor todayColor(255, 236, 180);
const QColor selectionColor(196, 220, 250);
const QColor textColor(40, 44, 52);
const QColor dimTextColor(130, 136, 148);

QString timeText(const QLocale& locale, const QTime& time)
{
    return locale.toString(time, QLocale::ShortFormat);
}

void drawButton(QPainter& painter, const QRect& rect, const QString& text, bool down)
{
    painter.setPen(hourLineColor);
    painter.setBrush(down ? selectionColor : QColor(Qt::white));
    // A one-pixel outline falls just right of and below the rectangle given, so shrinking it by
    // one keeps the frame inside the button.
    painter.drawRoundedRect(rect.adjusted(0, 0, -1, -1), 3, 3);
    painter.setPen(textColor);
    painter.drawText(rect, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width() - 4));
}

// Direction is 1 for right and -1 for left; it mirrors the x offsets around the centre. In a
// button 20 high, s is 4: for 1 the tip lies 4 pixels right of the centre and the base 4 pixels
// left, reaching 5.2 above and below.
void drawArrow(QPainter& painter, const QRect& rect, int direction)
{
    drawButton(painter, rect, {}, false);
    const QPointF c = QRectF(rect).center();
    const double s = rect.height() / 5.0;
    const QPointF points[3] = {{c.x() - direction * s, c.y() - s * 1.3},
                               {c.x() + direction * s, c.y()},
                               {c.x() - direction * s, c.y() + s * 1.3}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(textColor);
    painter.drawPolygon(points, 3);
}

} // namespace

QString CalendarView::captionText() const
{
    const QLocale locale = this->locale();
    const QDate first = firstVisibleDay();
    const QDate last = lastVisibleDay();
    // The views of several days other than the month share the default and get a range such as "3
    // Mar – 7 Mar 2025", with the year after the last day.
    switch (m_view) {
    case ViewType::Day:
        return locale.toString(m_date, QLocale::LongFormat);
    case ViewType::Month:
        return locale.toString(m_date, QStringLiteral("MMMM yyyy"));
    default:
        return QStringLiteral("%1 – %2").arg(locale.toString(first, QStringLiteral("d MMM")),
                                             locale.toString(last, QStringLiteral("d MMM yyyy")));
    }
}

void CalendarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintCalendar(painter, layout());
}

// Paints back to front: background, days, events, then the switch panel, which therefore covers
// whatever reaches under it. The layout is passed on to the helpers, so all of them draw from the
// same geometry.
void CalendarView::paintCalendar(QPainter& painter, const CalendarLayout& l) const
{
    painter.fillRect(QRect(QPoint(0, 0), size()), Qt::white);
    if (l.isTimeView())
        paintTimeView(painter, l);
    else
        paintCells(painter, l);
    paintEvents(painter, l);
    if (!l.switchPanel.isEmpty())
        paintSwitchPanel(painter, l);
}

void CalendarView::paintSwitchPanel(QPainter& painter, const CalendarLayout& l) const
{
    painter.fillRect(l.switchPanel, panelColor);
    painter.setPen(lineColor);
    painter.drawLine(l.switchPanel.bottomLeft(), l.switchPanel.bottomRight());
    drawArrow(painter, l.previousButton, -1);
    drawArrow(painter, l.nextButton, 1);
    // Buttons and captions are both indexed by the numeric value of ViewType, so the three must
    // keep the same order. The current view's button is drawn pressed.
    for (int v = 0; v < viewTypeCount; ++v)
        drawButton(painter, l.viewButtons[static_cast<size_t>(v)], m_viewSwitchTexts[v],
                   v == static_cast<int>(m_view));
    QFont bold = painter.font();
    bold.setBold(true);
    painter.save();
    painter.setFont(bold);
    painter.setPen(textColor);
    // The bold font has to be set before this, because the elided text is measured with the
    // painter's current font and must fit as it is drawn.
    painter.drawText(l.caption, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(captionText(), Qt::ElideRight, l.caption.width()));
    painter.restore();
}

void CalendarView::paintTimeView(QPainter& painter, const CalendarLayout& l) const
{
    const QLocale locale = this->locale();
    const QDate today = QDate::currentDate();
    // Taking front() needs at least one column, which paintCalendar ensures by testing
    // isTimeView() first. The band spans the whole width, so it also fills the space beside the
    // columns.
    painter.fillRect(QRect(0, l.columns.front().header.top(), width(), l.columns.front().header.height()),
                     headerColor);
    painter.fillRect(l.allDayStrip, headerColor);

    // The time slots, shaded outside the working hours, and the selection.
    const int workFrom = m_workDayStart.hour() * 60 + m_workDayStart.minute();
    const int workTo = m_workDayEnd.hour() * 60 + m_workDayEnd.minute();
    painter.save();
    // With the scroll applied, yOfMinute can give positions above or below the visible part;
    // without the clip the slots would paint over the headers.
    painter.setClipRect(l.timeArea.united(l.ruler));
    for (const DayColumn& c : l.columns) {
        const int x = c.grid.left();
        const int w = c.grid.width();
        // Hours of 9:00 to 17:30 give 540 and 1050, so minutes 0 to 540 and 1050 to 1440 are
        // shaded. An end of 0:00 gives 0, the test fails and nothing is shaded.
        if (workFrom < workTo) {
            painter.fillRect(QRect(x, l.yOfMinute(0), w, l.yOfMinute(workFrom) - l.yOfMinute(0)), offHoursColor);
            painter.fillRect(QRect(x, l.yOfMinute(workTo), w, l.yOfMinute(24 * 60) - l.yOfMinute(workTo)),
                             offHoursColor);
        }
        // Cuts the selection down to this column's day. One from 22:00 to 2:00 the next day fills
        // minutes 1320 to 1440 of the first column and 0 to 120 of the second; on other days from
        // is not before to, and nothing is drawn.
        if (!m_selection.isNull() && !m_selection.allDay) {
            const QDateTime dayStart(c.date, QTime(0, 0));
            const QDateTime from = std::max(m_selection.start, dayStart);
            const QDateTime to = std::min(m_selection.end, dayStart.addDays(1));
            if (from < to) {
                const int top = l.yOfMinute(int(dayStart.secsTo(from) / 60));
                const int bottom = l.yOfMinute(int(dayStart.secsTo(to) / 60));
                painter.fillRect(QRect(x, top, w, bottom - top), selectionColor);
            }
        }
    }
    // The lower bound of 1 avoids a division by zero while the slot height is still 0.
    const int slots = l.contentHeight / std::max(1, l.slotHeight);
    // The end is included to draw the line that closes the day: with 48 slots of 30 minutes, s
    // runs to 48, which is minute 1440.
    for (int s = 0; s <= slots; ++s) {
        const int minute = s * l.slotMinutes;
        const int y = l.yOfMinute(minute);
        const bool hour = minute % 60 == 0;
        painter.setPen(QPen(hour ? hourLineColor : lineColor, 1, hour ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(l.timeArea.left(), y, l.timeArea.right(), y);
        // The closing line gets no label, since hour 24 is not a valid QTime.
        if (hour && minute < 24 * 60) {
            painter.setPen(dimTextColor);
            painter.drawLine(l.ruler.right() - 6, y, l.ruler.right(), y);
            painter.drawText(QRect(l.ruler.left(), y + 1, l.ruler.width() - 6, l.slotHeight),
                             Qt::AlignRight | Qt::AlignTop, timeText(locale, QTime(minute / 60, 0)));
        }
    }
    // Lifts the clip, as the headers and the all-day strip drawn next lie outside the time area.
    painter.restore();

    for (const DayColumn& c : l.columns) {
        // An all-day selection includes its end date, unlike a timed one, whose end is exclusive:
        // 3 to 5 March marks three columns.
        if (m_selection.allDay && c.date >= m_selection.start.date() && c.date <= m_selection.end.date())
            painter.fillRect(c.allDay, selectionColor);
        if (c.date == today)
            painter.fillRect(c.header, todayColor);
        painter.setPen(lineColor);
        painter.drawLine(c.header.left(), c.header.top(), c.header.left(), height());
        painter.setPen(textColor);
        const QString caption = l.columns.size() == 1
                                    ? locale.toString(c.date, QStringLiteral("dddd d MMMM"))
                                    : locale.toString(c.date, QStringLiteral("ddd d"));
        painter.drawText(c.header, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(caption, Qt::ElideRight, c.header.width() - 4));
    }
    painter.setPen(hourLineColor);
    painter.drawLine(0, l.allDayStrip.top(), width(), l.allDayStrip.top());
    // QRect::bottom() is the last row inside the strip, so the line goes one below it.
    painter.drawLine(0, l.allDayStrip.bottom() + 1, width(), l.allDayStrip.bottom() + 1);
}

void CalendarView::paintCells(QPainter& painter, const CalendarLayout& l) const
{
    const QLocale locale = this->locale();
    const QDate today = QDate::currentDate();
    if (!l.weekdayStrip.isEmpty()) {
        painter.fillRect(l.weekdayStrip, headerColor);
        painter.setPen(textColor);
        // The first seven cells supply both the x positions and the names, so they must be the
        // first week's days in order; the names then follow whichever weekday starts the week.
        for (size_t i = 0; i < 7 && i < l.cells.size(); ++i) {
            const QRect& r = l.cells[i].rect;
            painter.drawText(QRect(r.left(), l.weekdayStrip.top(), r.width(), l.weekdayStrip.height()),
                             Qt::AlignCenter, locale.dayName(l.cells[i].date.dayOfWeek(), QLocale::ShortFormat));
        }
    }
    for (const DayCell& cell : l.cells) {
        // Cells show all-day selections, end date included; a timed selection leaves them
        // unmarked.
        const bool selected = m_selection.allDay && cell.date >= m_selection.start.date()
                              && cell.date <= m_selection.end.date();
        painter.fillRect(cell.rect, selected ? selectionColor : cell.otherMonth ? otherMonthColor : Qt::white);
        painter.fillRect(cell.header, cell.date == today ? todayColor : headerColor);
        painter.setPen(lineColor);
        // Without this, drawRect would fill the cell with whatever brush the painter carries and
        // hide the colours just laid down.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.rect.adjusted(0, 0, -1, -1));
        painter.setPen(cell.otherMonth ? dimTextColor : textColor);
        // In the month view the first of a month also names it, "1 Mar", while other days show the
        // bare number.
        QString caption = l.view == ViewType::Week
                              ? locale.toString(cell.date, QStringLiteral("dddd d MMMM"))
                              : cell.date.day() == 1 ? locale.toString(cell.date, QStringLiteral("d MMM"))
                                                     : QString::number(cell.date.day());
        const QRect text = cell.header.adjusted(4, 0, -4, 0);
        // The date and the count of hidden events take opposite ends of the header, swapped
        // between the week and the month view, so they stay apart.
        painter.drawText(text, (l.view == ViewType::Week ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                         caption);
        if (cell.hiddenEvents > 0) {
            painter.setPen(dimTextColor);
            painter.drawText(text, (l.view == ViewType::Week ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             QStringLiteral("+%1").arg(cell.hiddenEvents));
        }
    }
}

void CalendarView::paintEvents(QPainter& painter, const CalendarLayout& l) const
{
    // While an event is being edited by dragging, its preview stands in for the stored event, so
    // the box shows the new values before the model has them.
    auto eventOf = [&](qint64 id) -> const CalendarEvent* {
        if (m_drag.kind == DragKind::Edit && m_drag.preview.id == id)
            return &m_drag.preview;
        return m_model->eventById(id);
    };
    QFont bold = painter.font();
    bold.setBold(true);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const EventBox& box : l.boxes) {
        const CalendarEvent* e = eventOf(box.id);
        // A box whose id has no event is skipped; this comes before the save() below, which keeps
        // save and restore paired.
        if (!e)
            continue;
        painter.save();
        // A box of the time grid may be scrolled partly out of view. The save and restore around
        // each box keep this clip from reaching the next one.
        if (box.inTimeGrid)
            painter.setClipRect(l.timeArea);
        // The half-pixel inset centres the one-pixel antialiased outline on whole pixels, which
        // keeps it sharp: a box at 10 and 100 wide runs from 10.5 to 109.5.
        const QRectF r = QRectF(box.rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor color = m_model->labelColor(e->label);
        QPainterPath path;
        path.addRoundedRect(r, 3, 3);
        painter.fillPath(path, color.lighter(112));
        painter.setPen(QPen(color.darker(150), 1));
        painter.drawPath(path);
        // The dark stripe marks the event's real start, so a part continued from an earlier row
        // has none.
        if (box.startsHere)
            painter.fillRect(QRectF(r.left(), r.top(), 4, r.height()), color.darker(150));
        painter.setPen(textColor);
        QString title = e->subject;
        // Outside the time grid a timed event has a single line, so its start time goes before the
        // subject, and just on the part that holds the start. In the grid the times have a line of
        // their own.
        if (!e->allDay && !(l.isTimeView() && box.inTimeGrid) && box.startsHere)
            title = timeText(locale(), e->start.time()) + QLatin1Char(' ') + title;
        // Seven pixels at the left keep the text clear of the stripe, which is four wide.
        const QRect inner = box.rect.adjusted(7, 1, -3, -1);
        if (box.inTimeGrid) {
            // Subject, times and body, one line each while there is room.
            const QString times = timeText(locale(), e->start.time()) + QStringLiteral(" – ")
                                  + timeText(locale(), e->end.time());
            const int line = painter.fontMetrics().height();
            QRect row(inner.topLeft(), QSize(inner.width(), line));
            for (const QString& text : {title, times, e->body, e->secondText}) {
                // A line may overrun by a third of its height. With lines of 15 and 40 pixels
                // inside, rows end at 14, 29 and 44 against a limit of 39 + 5, so three fit. An
                // empty text uses up no row, and once a row is too low it stops moving, so the
                // later texts are skipped too.
                if (text.isEmpty() || row.bottom() > inner.bottom() + line / 3)
                    continue;
                // Bold goes to the first line drawn, whichever text that is: without a subject,
                // the times become bold.
                painter.setFont(row.top() == inner.top() ? bold : font());
                painter.drawText(row, Qt::AlignLeft | Qt::AlignTop,
                                 painter.fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
                row.translate(0, line);
            }
        } else {
            painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(title, Qt::ElideRight, inner.width()));
        }
        painter.restore();
    }
    painter.restore();
}

} // namespace korva::calendar
