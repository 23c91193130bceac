// The calendar control: day, work-week, week, full-week and month views of the events of its
// data provider, with an all-day strip, a view-switch panel, selection of a time range,
// moving and resizing events with the mouse (the program may refuse an edit before it starts),
// a hit test and printing. A QCalendarWidget attached as its date picker follows its date.
#pragma once

#include "platform/calendar/CalendarLayout.h"
#include "platform/calendar/CalendarModel.h"

#include <QPointer>
#include <QTime>
#include <QWidget>

#include <optional>

class QCalendarWidget;
class QPagedPaintDevice;
class QPainter;
class QScrollBar;

namespace korva::calendar {

class CalendarView : public QWidget {
    Q_OBJECT
public:
    explicit CalendarView(QWidget* parent = nullptr);
    ~CalendarView() override;

    CalendarModel* dataProvider() { return m_model; }
    const CalendarModel* dataProvider() const { return m_model; }
    // Lays the views out again from the data provider and redraws them.
    void populate();

    ViewType viewType() const { return m_view; }
    void setViewType(ViewType view);
    bool viewSwitchVisible() const { return m_viewSwitchVisible; }
    void setViewSwitchVisible(bool visible);
    // The captions of the view-switch panel's buttons, by view number.
    const QStringList& viewSwitchTexts() const { return m_viewSwitchTexts; }
    void setViewSwitchTexts(const QStringList& texts);
    // The caption of the view-switch panel: the day, the month or the days shown, in the
    // widget's locale, as are the names of weekdays and months the views draw.
    QString captionText() const;
    // Minutes per time slot of the time views; 0 or less takes 30, at most a day.
    int timeScale() const { return m_timeScale; }
    void setTimeScale(int minutes);

    // The day shown (day view) or one of the days shown.
    QDate date() const { return m_date; }
    void setDate(QDate date);
    QDate firstVisibleDay() const;
    QDate lastVisibleDay() const;
    Qt::DayOfWeek firstDayOfWeek() const { return m_firstDayOfWeek; }
    void setFirstDayOfWeek(Qt::DayOfWeek day);
    // Working hours, shaded apart in the time views; equal times mark none.
    QTime workDayStart() const { return m_workDayStart; }
    void setWorkDayStart(QTime time);
    QTime workDayEnd() const { return m_workDayEnd; }
    void setWorkDayEnd(QTime time);

    // The active view's selected time range; null when nothing is selected.
    TimeRange selectedRange() const { return m_selection; }
    void setSelectedRange(const TimeRange& range);

    HitInfo hitTest(QPoint point) const;
    // What lies under the mouse pointer, where the last mouse event found it.
    HitInfo hitTestAtPointer() const { return hitTest(m_pointer); }
    const CalendarLayout& layout() const;

    // The date picker follows the shown date and sets it when the user picks a day.
    void attachDatePicker(QCalendarWidget* picker);

    // Printing: a header line above the view.
    QString printHeaderText() const { return m_printHeaderText; }
    void setPrintHeaderText(const QString& text) { m_printHeaderText = text; }
    int printHeaderFontSize() const { return m_printHeaderFontSize; }
    void setPrintHeaderFontSize(int points) { m_printHeaderFontSize = points; }
    // Prints the active view on one page of the device; false when the device cannot be drawn on.
    bool print(QPagedPaintDevice& device);

Q_SIGNALS:
    // The user moved or resized the event; the data provider holds its new times already.
    void EventChanged(const korva::calendar::CalendarEvent& event);
    // The user is about to move or resize an event: the edit's operation number
    // (EditOperation); setting cancel refuses it.
    void BeforeEdit(int operation, bool& cancel);
    void DblClick();
    // A mouse button went down: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt;
    // x and y in pixels of the control.
    void MouseButton(int button, int shift, int x, int y);
    // A key went down: the Qt key and shift as for MouseButton.
    void KeyDown(int key, int shift);
    void DateChanged(QDate date);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class DragKind { None, Pending, Edit, Refused, Select };
    struct Drag {
        DragKind kind = DragKind::None;
        EditOperation operation = EditOperation::Move;
        HitInfo pressed;
        QPoint pressPoint;
        CalendarEvent original;
        CalendarEvent preview;
    };

    void invalidate();
    void syncScrollBar();
    void scrollToWorkDay();
    void stepPeriod(int direction);
    void handlePanelPress(const HitInfo& hit);
    void selectBetween(const HitInfo& anchor, const HitInfo& current);
    bool inSelection(const HitInfo& hit) const;
    void startEdit(const HitInfo& hit);
    void updatePreview(const HitInfo& hit);
    void finishEdit();
    void cancelDrag();
    void updateCursor(const HitInfo& hit);
    void moveSelection(int days, int slots);

    // Drawing (CalendarPaint.cpp).
    void paintCalendar(QPainter& painter, const CalendarLayout& layout) const;
    void paintSwitchPanel(QPainter& painter, const CalendarLayout& layout) const;
    void paintTimeView(QPainter& painter, const CalendarLayout& layout) const;
    void paintCells(QPainter& painter, const CalendarLayout& layout) const;
    void paintEvents(QPainter& painter, const CalendarLayout& layout) const;

    CalendarModel* m_model;
    QScrollBar* m_scrollBar;
    QPointer<QCalendarWidget> m_picker;
    ViewType m_view = ViewType::Day;
    bool m_viewSwitchVisible = true;
    QStringList m_viewSwitchTexts;
    int m_timeScale = 30;
    QDate m_date;
    Qt::DayOfWeek m_firstDayOfWeek = Qt::Monday;
    QTime m_workDayStart{8, 0};
    QTime m_workDayEnd{17, 0};
    TimeRange m_selection;
    int m_scroll = 0;
    bool m_scrolledOnce = false;
    QPoint m_pointer;
    Drag m_drag;
    QString m_printHeaderText;
    int m_printHeaderFontSize = 16;
    mutable std::optional<CalendarLayout> m_layout;
};

} // namespace korva::calendar
