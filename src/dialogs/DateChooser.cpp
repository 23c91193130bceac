#include "dialogs/DateChooser.h"

#include "common/NumberText.h"
#include "dialogs/DateChooserWindow.h"
#include "dialogs/FontDialogs.h"
#include "store/DateTimeText.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

int dateNumber(const QString& text)
{
    const double value = roundHalfEven(val(text));
    return std::isfinite(value) && std::abs(value) < 1e6 ? int(value) : 0;
}

// The date the three numbers name: a day past the month's end is its last day; a month or
// year that names no month gives nothing.
QDate dateOfParts(int day, int month, int year)
{
    if (month < 1 || month > 12 || year < 100 || year > 9999)
        return {};
    const QDate first(year, month, 1);
    return first.addDays(std::clamp(day, 1, first.daysInMonth()) - 1);
}

// Shows the calendar on the date (today when there is none); sets gChooserCancelled.
QDate chooseDate(const QDate& start)
{
    DateChooserWindow window(start, QApplication::activeWindow());
    gChooserCancelled = window.exec() != QDialog::Accepted;
    return window.selectedDate();
}

} // namespace

PickedDate suPickDate(const QString& day, const QString& month, const QString& year)
{
    const QDate chosen = chooseDate(dateOfParts(dateNumber(day), dateNumber(month), dateNumber(year)));
    return {int16_t(chosen.year()), int16_t(chosen.day()), int16_t(chosen.month())};
}

QString suPickDateText(const QString& dateText)
{
    QString canonical;
    QDate start;
    if (ieNormalizeDate(dateText, canonical))
        start = dateOfParts(dateNumber(canonical.right(2)), dateNumber(canonical.mid(5, 2)),
            dateNumber(canonical.left(4)));
    const QDate chosen = chooseDate(start);
    if (gChooserCancelled)
        return dateText;
    return ieMakeDateText(
        QString::number(chosen.year()), QString::number(chosen.month()), QString::number(chosen.day()));
}

} // namespace korva
