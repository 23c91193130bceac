// The calendar in which the user chooses a date: a month of days under a header with the
// month's name and buttons for the previous and the next month, a Today button, OK and Cancel.
// Clicking a day selects it, a double click or Enter chooses it; the arrow keys move by a day
// or a week, Page Up and Page Down by a month.
#pragma once

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

namespace korva {

// The days of one month in a grid of six weeks, with the week-day names on top.
class DayGrid final : public QWidget {
    Q_OBJECT

public:
    explicit DayGrid(QWidget* parent);

    QDate selectedDate() const { return m_selected; }
    void setSelectedDate(const QDate& date);
    // The day drawn in the cell (column 0..6, week 0..5) of the month shown.
    QDate dateAt(int column, int week) const;
    // The middle of the day's cell, in pixels of the grid; a point outside when it is not shown.
    QPoint centreOf(const QDate& date) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void selectedDateChanged(const QDate& date);
    void dateChosen(const QDate& date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QDate dateAtPoint(const QPoint& point) const;
    QRect cellRect(int column, int row) const; // row 0 holds the week-day names
    QDate firstShownDay() const;

    QDate m_selected;
    Qt::DayOfWeek m_firstDayOfWeek;
};

class DateChooserWindow final : public QDialog {
    Q_OBJECT

public:
    // Opens on the date; an invalid date opens on today.
    DateChooserWindow(const QDate& date, QWidget* parent);

    QDate selectedDate() const;
    void setSelectedDate(const QDate& date);

    DayGrid* Days = nullptr;
    QLabel* MonthLab = nullptr;
    QToolButton* PrevButt = nullptr;
    QToolButton* NextButt = nullptr;
    QPushButton* TodayButt = nullptr;
    QPushButton* OkButt = nullptr;
    QPushButton* CancelButt = nullptr;

private:
    void showMonth(const QDate& date);
};

} // namespace korva
