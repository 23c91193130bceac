// Stand-in: a plain calendar dialog with OK and Cancel until the program's own date chooser
// window is built.
#include "shell/DateChooser.h"

#include "common/NumberText.h"
#include "shell/FontDialogs.h"
#include "shell/LanguageTexts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace korva {

QString suPickDateText(const QString& dateText)
{
    // "MM" is the month; "mm" would mean minutes. A text such as "2024-02-30" gives an invalid
    // date, and the calendar then opens on today.
    const QDate given = QDate::fromString(dateText, QStringLiteral("yyyy-MM-dd"));
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("DateChooser"));
    // The widgets belong to the dialog on the stack and are deleted with it.
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("Calendar"));
    calendar->setSelectedDate(given.isValid() ? given : QDate::currentDate());
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(txGetText(3, 0), QDialogButtonBox::AcceptRole);
    buttons->addButton(txGetText(4, 0), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Double-clicking a day or pressing Enter on it confirms like the OK button.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    // Written on both outcomes, so a cancel from an earlier chooser does not linger. Cancelling
    // returns the given text untouched, even when it is not a date.
    gChooserCancelled = dialog.exec() != QDialog::Accepted;
    return gChooserCancelled ? dateText : calendar->selectedDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Stand-in: answers the given date as cancelled until the calendar chooser is built.
PickedDate suPickDate(const QString& day, const QString& month, const QString& year)
{
    gChooserCancelled = true;
    // The answer is filled in the order year, day, month, which differs from the order of the
    // parameters.
    return { static_cast<int16_t>(val(year)), static_cast<int16_t>(val(day)), static_cast<int16_t>(val(month)) };
}

} // namespace korva
