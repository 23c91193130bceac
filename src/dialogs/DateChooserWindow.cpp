/*
 * Paints a calendar month by hand and wraps it in a dialog with month buttons, Today, OK and
 * Cancel. The selected date is the only navigation state: the month shown is worked out from it,
 * so turning the page means selecting a date in another month. Keys, clicks and buttons all go
 * through the grid's setSelectedDate, whose signal makes the window rewrite its month heading. The
 * caller reads the date from the window after it closes, so a choice has to be selected before the
 * dialog is accepted.
 */
#include "dialogs/DateChooserWindow.h"

#include "base/LanguageTexts.h"
#include "mainwindow/MainWindowState.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korva {

namespace {

constexpr int dayColumns = 7;
// Six weeks are needed at worst: up to 6 days of the month before plus 31 days make 37 cells, more
// than the 35 of five weeks.
constexpr int dayWeeks = 6;
constexpr int dayCellWidth = 34;
constexpr int dayCellHeight = 26;

// The week-day names of the language file begin with Sunday.
QString weekDayName(Qt::DayOfWeek day) { return txGetText(110, int16_t(day % 7)).left(2); }

} // namespace

// The grid starts on today without a signal, as nothing can be connected yet. The first week day
// comes from the user's locale and is read once.
DayGrid::DayGrid(QWidget* parent)
    : QWidget(parent)
    , m_selected(QDate::currentDate())
    , m_firstDayOfWeek(QLocale().firstDayOfWeek())
{
    setObjectName(QStringLiteral("Days"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(sizeHint());
}

QSize DayGrid::sizeHint() const { return {dayColumns * dayCellWidth, (dayWeeks + 1) * dayCellHeight}; }

void DayGrid::setSelectedDate(const QDate& date)
{
    // Invalid dates are dropped here, so callers may pass on a click that hit no day. An unchanged
    // date gives no repaint and no signal.
    if (!date.isValid() || date == m_selected)
        return;
    m_selected = date;
    update();
    Q_EMIT selectedDateChanged(date);
}

QDate DayGrid::firstShownDay() const
{
    const QDate first(m_selected.year(), m_selected.month(), 1);
    // Days to step back from the 1st to the start of its week. With weeks from Sunday (7) and the
    // 1st on a Wednesday (3), (3 - 7 + 7) % 7 = 3; adding dayColumns keeps the remainder from
    // going negative.
    const int back = (first.dayOfWeek() - int(m_firstDayOfWeek) + dayColumns) % dayColumns;
    return first.addDays(-back);
}

QDate DayGrid::dateAt(int column, int week) const { return firstShownDay().addDays(week * dayColumns + column); }

QRect DayGrid::cellRect(int column, int row) const
{
    const int cellW = width() / dayColumns;
    // The extra row is the line of week-day names.
    const int cellH = height() / (dayWeeks + 1);
    return {column * cellW, row * cellH, cellW, cellH};
}

QPoint DayGrid::centreOf(const QDate& date) const
{
    const qint64 offset = firstShownDay().daysTo(date);
    if (offset < 0 || offset >= dayColumns * dayWeeks)
        return {-1, -1};
    // Offset 10 lies in column 3 of week 1, which is row 2 because row 0 holds the names.
    return cellRect(int(offset % dayColumns), int(offset / dayColumns) + 1).center();
}

QDate DayGrid::dateAtPoint(const QPoint& point) const
{
    // The lower bound of 1 avoids dividing by zero while the grid has no size. At a width of 238,
    // x = 100 gives 700 / 238 = column 2.
    const int column = point.x() * dayColumns / std::max(width(), 1);
    const int row = point.y() * (dayWeeks + 1) / std::max(height(), 1);
    // Row 0 is the line of names, so a click there gives an invalid date.
    if (column < 0 || column >= dayColumns || row < 1 || row > dayWeeks)
        return {};
    return dateAt(column, row - 1);
}

void DayGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.base());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(colours.color(QPalette::WindowText));
    for (int column = 0; column < dayColumns; ++column) {
        // Qt counts Monday as 1 and Sunday as 7, hence the shift to 0..6 and back. With Sunday
        // first, column 0 gives 7 and column 1 gives 1.
        const auto day = Qt::DayOfWeek((int(m_firstDayOfWeek) - 1 + column) % dayColumns + 1);
        const QRect cell = cellRect(column, 0);
        painter.fillRect(cell, colours.window());
        painter.drawText(cell, Qt::AlignCenter, weekDayName(day));
    }
    painter.setFont(font());
    const QDate today = QDate::currentDate();
    for (int week = 0; week < dayWeeks; ++week) {
        for (int column = 0; column < dayColumns; ++column) {
            const QDate date = dateAt(column, week);
            const QRect cell = cellRect(column, week + 1).adjusted(1, 1, -1, -1);
            // Days of the neighbouring months fill up the grid and are drawn paler. Comparing the
            // month alone is enough, since 42 days cannot reach the same month of another year.
            const bool inMonth = date.month() == m_selected.month();
            if (date == m_selected) {
                painter.fillRect(cell, colours.highlight());
                painter.setPen(colours.color(QPalette::HighlightedText));
            } else {
                painter.setPen(colours.color(inMonth ? QPalette::Text : QPalette::PlaceholderText));
            }
            painter.drawText(cell, Qt::AlignCenter, QString::number(date.day()));
            // Drawn last, so that the frame also shows on top of the highlight when today is
            // selected.
            if (date == today) {
                painter.setPen(QPen(colours.color(QPalette::Link), 1));
                // A one-pixel pen draws the right and bottom sides just outside the rectangle
                // given, so it is made one pixel smaller.
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
    }
}

void DayGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setSelectedDate(dateAtPoint(event->position().toPoint()));
}

void DayGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QDate date = dateAtPoint(event->position().toPoint());
    // The date is tested here as well, because dateChosen closes the dialog even though
    // setSelectedDate would have ignored an invalid date.
    if (event->button() != Qt::LeftButton || !date.isValid())
        return;
    setSelectedDate(date);
    Q_EMIT dateChosen(date);
}

void DayGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        setSelectedDate(m_selected.addDays(-1));
        break;
    case Qt::Key_Right:
        setSelectedDate(m_selected.addDays(1));
        break;
    case Qt::Key_Up:
        setSelectedDate(m_selected.addDays(-dayColumns));
        break;
    case Qt::Key_Down:
        setSelectedDate(m_selected.addDays(dayColumns));
        break;
    case Qt::Key_PageUp:
        // addMonths falls back to the last day of a shorter month: 31 March becomes 28 or 29
        // February, and Page Down from there gives 28 or 29 March, not the 31st.
        setSelectedDate(m_selected.addMonths(-1));
        break;
    case Qt::Key_PageDown:
        setSelectedDate(m_selected.addMonths(1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT dateChosen(m_selected);
        break;
    default:
        // The base class ignores the key, which lets it travel on to the dialog; Escape cancels
        // that way.
        QWidget::keyPressEvent(event);
    }
}

DateChooserWindow::DateChooserWindow(const QDate& date, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DateChooser"));
    // The title the main window's date input was given last ("var_date" gives its own).
    const QString title = gMainWindowState.dateInputTexts[0].section(QStringLiteral("\r\n"), 2);
    // The title is what follows the second line break of the stored text; with fewer lines it is
    // empty and the language file's text is used.
    setWindowTitle(title.isEmpty() ? txGetText(112, 2) : title);
    PrevButt = new QToolButton(this);
    PrevButt->setObjectName(QStringLiteral("PrevButt"));
    PrevButt->setArrowType(Qt::LeftArrow);
    PrevButt->setToolTip(txGetText(114, 4));
    NextButt = new QToolButton(this);
    NextButt->setObjectName(QStringLiteral("NextButt"));
    NextButt->setArrowType(Qt::RightArrow);
    NextButt->setToolTip(txGetText(114, 5));
    MonthLab = new QLabel(this);
    MonthLab->setObjectName(QStringLiteral("MonthLab"));
    MonthLab->setAlignment(Qt::AlignCenter);
    QFont bold = MonthLab->font();
    bold.setBold(true);
    MonthLab->setFont(bold);
    Days = new DayGrid(this);
    TodayButt = new QPushButton(txGetText(114, 0), this);
    TodayButt->setObjectName(QStringLiteral("TodayButt"));
    // A dialog's push button otherwise becomes the default while it has the focus, and Enter would
    // press it instead of OK.
    TodayButt->setAutoDefault(false);
    OkButt = new QPushButton(txGetText(114, 2), this);
    OkButt->setObjectName(QStringLiteral("OkButt"));
    OkButt->setDefault(true);
    CancelButt = new QPushButton(txGetText(114, 3), this);
    CancelButt->setObjectName(QStringLiteral("CancelButt"));
    CancelButt->setAutoDefault(false);

    auto* header = new QHBoxLayout;
    header->addWidget(PrevButt);
    header->addWidget(MonthLab, 1);
    header->addWidget(NextButt);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TodayButt);
    buttons->addStretch(1);
    buttons->addWidget(OkButt);
    buttons->addWidget(CancelButt);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(Days, 1);
    layout->addLayout(buttons);
    // Ties the window's size to what the layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(PrevButt, &QToolButton::clicked, this, [this] { setSelectedDate(selectedDate().addMonths(-1)); });
    connect(NextButt, &QToolButton::clicked, this, [this] { setSelectedDate(selectedDate().addMonths(1)); });
    connect(TodayButt, &QPushButton::clicked, this, [this] { setSelectedDate(QDate::currentDate()); });
    connect(OkButt, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButt, &QPushButton::clicked, this, &QDialog::reject);
    connect(Days, &DayGrid::selectedDateChanged, this, &DateChooserWindow::showMonth);
    connect(Days, &DayGrid::dateChosen, this, &QDialog::accept);

    Days->setSelectedDate(date.isValid() ? date : QDate::currentDate());
    // Needed when the date is today: the grid already stands on it, so no signal comes to fill the
    // heading.
    showMonth(Days->selectedDate());
    // Lets the arrow keys work as soon as the window opens.
    Days->setFocus();
}

QDate DateChooserWindow::selectedDate() const { return Days->selectedDate(); }

void DateChooserWindow::setSelectedDate(const QDate& date) { Days->setSelectedDate(date); }

void DateChooserWindow::showMonth(const QDate& date)
{
    MonthLab->setText(QLocale().standaloneMonthName(date.month()) + u' ' + QString::number(date.year()));
}

} // namespace korva
