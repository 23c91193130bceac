/*
 * Keeps the calendar widget's state, scroll bar, date picker and printing in step over one cached
 * layout. Setters that change what the layout is built from drop it through invalidate(), and the
 * next layout() call rebuilds it from the widget's fields and the model's events. populate() also
 * fits the scroll bar to the new geometry. Hit tests and print() read the same layout, and the
 * date runs both ways between the widget and an attached picker.
 */
#include "platform/calendar/CalendarView.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScrollBar>

namespace korva::calendar {

CalendarView::CalendarView(QWidget* parent)
    : QWidget(parent)
    , m_model(new CalendarModel(this))
    , m_scrollBar(new QScrollBar(Qt::Vertical, this))
    , m_viewSwitchTexts{tr("Day"), tr("Work Week"), tr("Week"), tr("Month"), tr("Full Week")}
    , m_date(QDate::currentDate())
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 120);
    connect(m_model, &CalendarModel::changed, this, &CalendarView::invalidate);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (value != m_scroll) {
            m_scroll = value;
            invalidate();
        }
    });
}

CalendarView::~CalendarView() = default;

void CalendarView::invalidate()
{
    m_layout.reset();
    update();
}

const CalendarLayout& CalendarView::layout() const
{
    // Built on first use after invalidate(), which also ends the life of references returned
    // earlier.
    if (!m_layout) {
        LayoutOptions o;
        o.view = m_view;
        o.date = m_date;
        o.firstDayOfWeek = m_firstDayOfWeek;
        o.size = size();
        o.slotMinutes = m_timeScale;
        o.viewSwitchVisible = m_viewSwitchVisible;
        o.scroll = m_scroll;
        o.scrollBarWidth = m_scrollBar->sizeHint().width();
        o.lineHeight = fontMetrics().height();
        // 22:00 has two hour digits in 24-hour and in 12-hour form (10 PM), so the ruler has room
        // for the longer captions.
        o.rulerWidth = fontMetrics().horizontalAdvance(locale().toString(QTime(22, 0), QLocale::ShortFormat)) + 12;
        for (int v = 0; v < viewTypeCount; ++v)
            o.switchTextWidths[static_cast<size_t>(v)] = fontMetrics().horizontalAdvance(m_viewSwitchTexts[v]);
        // While an event is dragged, its preview replaces it by id in a copy of the events, so the
        // layout shows the new times without writing them to the model.
        if (m_drag.kind == DragKind::Edit) {
            std::vector<CalendarEvent> events = m_model->events();
            for (CalendarEvent& e : events) {
                if (e.id == m_drag.preview.id)
                    e = m_drag.preview;
            }
            m_layout = layoutCalendar(o, events);
        } else {
            m_layout = layoutCalendar(o, m_model->events());
        }
    }
    return *m_layout;
}

void CalendarView::populate()
{
    invalidate();
    syncScrollBar();
}

void CalendarView::setViewType(ViewType view)
{
    // Asked before m_view changes, since layout() answers for the current view. Only a change into
    // a time view from another kind arms scrollToWorkDay() again; between two time views the flag
    // stays as it is.
    const bool wasTimeView = layout().isTimeView();
    m_view = view;
    invalidate();
    if (!wasTimeView && layout().isTimeView())
        m_scrolledOnce = false;
    syncScrollBar();
}

void CalendarView::setViewSwitchVisible(bool visible)
{
    m_viewSwitchVisible = visible;
    populate();
}

void CalendarView::setViewSwitchTexts(const QStringList& texts)
{
    for (int i = 0; i < std::min<int>(texts.size(), viewTypeCount); ++i)
        m_viewSwitchTexts[i] = texts[i];
    invalidate();
}

void CalendarView::setTimeScale(int minutes)
{
    m_timeScale = minutes <= 0 ? 30 : std::min(minutes, 24 * 60);
    m_scrolledOnce = false;
    populate();
}

void CalendarView::setDate(QDate date)
{
    // The equality test also ends the loop with the picker: its selectionChanged calls back here,
    // and by then m_date already holds the new date.
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    populate();
    if (m_picker && m_picker->selectedDate() != date)
        m_picker->setSelectedDate(date);
    Q_EMIT DateChanged(date);
}

QDate CalendarView::firstVisibleDay() const
{
    return calendar::firstVisibleDay(m_view, m_date, m_firstDayOfWeek);
}

QDate CalendarView::lastVisibleDay() const
{
    return calendar::lastVisibleDay(m_view, m_date, m_firstDayOfWeek);
}

void CalendarView::setFirstDayOfWeek(Qt::DayOfWeek day)
{
    m_firstDayOfWeek = day;
    if (m_picker)
        m_picker->setFirstDayOfWeek(day);
    populate();
}

void CalendarView::setWorkDayStart(QTime time)
{
    m_workDayStart = time;
    // Working hours are no part of LayoutOptions, so the cached layout stays valid and a repaint
    // is enough.
    update();
}

void CalendarView::setWorkDayEnd(QTime time)
{
    m_workDayEnd = time;
    update();
}

void CalendarView::setSelectedRange(const TimeRange& range)
{
    m_selection = range;
    update();
}

HitInfo CalendarView::hitTest(QPoint point) const
{
    return calendar::hitTest(layout(), point);
}

void CalendarView::attachDatePicker(QCalendarWidget* picker)
{
    // Without this the previous picker would go on calling setDate(). The QPointer turns null by
    // itself when a picker is destroyed.
    if (m_picker)
        m_picker->disconnect(this);
    m_picker = picker;
    if (!picker)
        return;
    picker->setFirstDayOfWeek(m_firstDayOfWeek);
    picker->setSelectedDate(m_date);
    // Wide enough for its month (the layout beside the calendar keeps the width it is given).
    picker->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    picker->resize(picker->sizeHint().width(), picker->height());
    // Connected after the picker has its date, so the first setSelectedDate() does not come back
    // as a pick.
    connect(picker, &QCalendarWidget::selectionChanged, this,
            [this] { setDate(m_picker->selectedDate()); });
}

void CalendarView::syncScrollBar()
{
    const CalendarLayout& l = layout();
    if (!l.isTimeView()) {
        m_scrollBar->hide();
        return;
    }
    const int width = m_scrollBar->sizeHint().width();
    m_scrollBar->setGeometry(this->width() - width, l.timeArea.top(), width, l.timeArea.height());
    m_scrollBar->setRange(0, l.maxScroll());
    m_scrollBar->setPageStep(std::max(1, l.timeArea.height()));
    m_scrollBar->setSingleStep(std::max(1, l.slotHeight));
    m_scrollBar->show();
    // While the time area has no height the flag stays unset, so the one-time scroll waits until
    // there is something to scroll.
    if (!m_scrolledOnce && l.timeArea.height() > 0) {
        m_scrolledOnce = true;
        scrollToWorkDay();
    }
    m_scrollBar->setValue(l.scroll);
}

// Shows the working hours from their start, or from eight o'clock when there are none.
void CalendarView::scrollToWorkDay()
{
    const QTime start = m_workDayStart < m_workDayEnd ? m_workDayStart : QTime(8, 0);
    const CalendarLayout& l = layout();
    // yOfMinute() gives a position with the current scroll taken off, so adding l.scroll back
    // yields the offset from the top of the whole grid: y 340, top 100 and scroll 60 make 300. The
    // clamp keeps late hours within the scroll range.
    m_scroll = std::clamp(l.yOfMinute(start.hour() * 60 + start.minute()) - l.timeArea.top() + l.scroll,
                          0, l.maxScroll());
    invalidate();
}

void CalendarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    populate();
}

bool CalendarView::print(QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRect page = painter.viewport();
    int top = page.top();
    if (!m_printHeaderText.isEmpty()) {
        QFont font = this->font();
        font.setPointSize(std::max(1, m_printHeaderFontSize));
        painter.setFont(font);
        const QRect header = painter.boundingRect(page, Qt::AlignHCenter | Qt::TextWordWrap,
                                                  m_printHeaderText);
        painter.drawText(header, Qt::AlignHCenter | Qt::TextWordWrap, m_printHeaderText);
        top = header.bottom() + painter.fontMetrics().height() / 2;
    }
    // The view as it shows on the screen, scaled to the rest of the page.
    const CalendarLayout& l = layout();
    // The smaller ratio fits both ways and keeps the proportions: a 1000 by 600 widget on 2000 by
    // 3000 free units gets min(2, 5) = 2. The lower bound of 1 avoids dividing by zero for an
    // empty widget.
    const double scale = std::min(double(page.width()) / std::max(1, width()),
                                  double(page.bottom() - top) / std::max(1, height()));
    painter.translate(page.left(), top);
    painter.scale(scale, scale);
    painter.setFont(font());
    paintCalendar(painter, l);
    return painter.end();
}

} // namespace korva::calendar
