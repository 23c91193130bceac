// The calendar chooser and its two launchers: the date it opens on, what a choice and a cancel
// answer, and the order of the parts of a picked date.
#include "dialogs/DateChooser.h"
#include "dialogs/DateChooserWindow.h"
#include "dialogs/FontDialogs.h"
#include "platform/ui/testing/Driver.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;

// Answers the next calendar: acts on it and keeps the date it opened on.
void answerCalendar(QDate* openedOn, std::function<void(DateChooserWindow&)> act)
{
    // The lambda runs later, while the call under test waits on its modal window, so it copies the
    // pointer and the action; the date that openedOn points to has to outlive that call. Null
    // skips the recording.
    driver::answerNextModal([openedOn, act](QWidget* window) {
        auto* chooser = qobject_cast<DateChooserWindow*>(window);
        ASSERT_NE(chooser, nullptr) << "the calendar";
        if (openedOn)
            *openedOn = chooser->selectedDate();
        act(*chooser);
    });
}

// Selects first and presses OK second, because the answer is taken from the selection at the
// moment the window is accepted.
void choose(DateChooserWindow& chooser, const QDate& date)
{
    chooser.setSelectedDate(date);
    driver::click(chooser.OkButt);
}

// Starts the whole program for each test and ends it by collecting what the driver noted during
// the test.
class DatePickers : public testing::DatabaseFixture {
protected:
    DatePickers()
        : DatabaseFixture(Start::Program)
    {
    }
    void TearDown() override
    {
        // The problems are joined into the failure text, so a failing run names them. They are
        // read before the base class tears the program down.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        testing::DatabaseFixture::TearDown();
    }
};

TEST_F(DatePickers, DateTextOpensOnItsDateOrOnTodayAndAnswersTheChosenDate)
{
    const QDate today = QDate::currentDate();
    struct Case {
        const char* text;
        QDate opensOn;
    };
    // Each text is paired with the date the calendar has to open on. The first is a real leap day;
    // the empty text, the bare number and the word all fall back to today.
    const Case cases[] = {
        {"2024-02-29", QDate(2024, 2, 29)},
        {"", today},
        {"12345", today}, // a plain number is no date here
        {"soon", today},
    };
    for (const Case& c : cases) {
        QDate opened;
        answerCalendar(&opened, [](DateChooserWindow& chooser) { choose(chooser, QDate(2025, 3, 7)); });
        EXPECT_EQ(suPickDateText(QString::fromUtf8(c.text)), QStringLiteral("2025-03-07")) << c.text;
        EXPECT_EQ(opened, c.opensOn) << c.text;
        // The flag is global, so a choice must leave it false whatever an earlier cancel has set.
        EXPECT_FALSE(gChooserCancelled);
    }
}

TEST_F(DatePickers, CancellingAnswersTheTextAsGivenAndSetsTheFlag)
{
    // The selection is moved to 2020-01-01 before Cancel, which shows that a cancelled selection
    // is dropped. Even "not a date" comes back unchanged instead of turning into today.
    for (const char* text : {"2024-02-29", "not a date"}) {
        answerCalendar(nullptr, [](DateChooserWindow& chooser) {
            chooser.setSelectedDate(QDate(2020, 1, 1));
            driver::click(chooser.CancelButt);
        });
        EXPECT_EQ(suPickDateText(QString::fromUtf8(text)), QString::fromUtf8(text));
        EXPECT_TRUE(gChooserCancelled);
    }
}

TEST_F(DatePickers, PickedDatePartsComeAsYearDayMonth)
{
    QDate opened;
    answerCalendar(&opened, [](DateChooserWindow& chooser) { choose(chooser, QDate(2023, 11, 4)); });
    // The arguments are day, month and year as text: 31, 4, 2023. April has 30 days, so the
    // calendar opens on the 30th. The answer 4 November has differing day and month, so swapped
    // parts would show as Day 11 and Month 4.
    const PickedDate picked = suPickDate(QStringLiteral("31"), QStringLiteral("4"), QStringLiteral("2023"));
    EXPECT_EQ(opened, QDate(2023, 4, 30)) << "a day past the month's end: its last day";
    EXPECT_EQ(picked.Year, 2023);
    EXPECT_EQ(picked.Day, 4);
    EXPECT_EQ(picked.Month, 11);
    EXPECT_FALSE(gChooserCancelled);

    answerCalendar(&opened, [](DateChooserWindow& chooser) { driver::click(chooser.CancelButt); });
    // Month 13 and the year "x" form no date. The returned parts are ignored here; the test looks
    // at the opening date and the flag.
    suPickDate(QStringLiteral("1"), QStringLiteral("13"), QStringLiteral("x"));
    EXPECT_EQ(opened, QDate::currentDate()) << "no such month: today";
    EXPECT_TRUE(gChooserCancelled);
}

TEST_F(DatePickers, TheCalendarMovesByDayWeekAndMonthAndChoosesWithEnterOrADoubleClick)
{
    // This window is shown without a modal loop, so the test can drive it step by step and read
    // result() afterwards.
    DateChooserWindow chooser(QDate(2024, 1, 31), nullptr);
    chooser.show();
    EXPECT_TRUE(chooser.MonthLab->text().endsWith(QStringLiteral("2024")));
    // From 31 January the next month has 29 days in 2024, so the day is cut to 29. Going back
    // gives 29 January, not 31: the original day is not remembered.
    driver::click(chooser.NextButt);
    EXPECT_EQ(chooser.selectedDate(), QDate(2024, 2, 29)) << "the next month keeps the day where it can";
    driver::click(chooser.PrevButt);
    EXPECT_EQ(chooser.selectedDate(), QDate(2024, 1, 29));
    driver::press(chooser.Days, Qt::Key_Right);
    EXPECT_EQ(chooser.selectedDate(), QDate(2024, 1, 30));
    // Down adds seven days and may leave the month: 30 January becomes 6 February. Page Up then
    // goes back one month and keeps the 6.
    driver::press(chooser.Days, Qt::Key_Down);
    EXPECT_EQ(chooser.selectedDate(), QDate(2024, 2, 6));
    driver::press(chooser.Days, Qt::Key_PageUp);
    EXPECT_EQ(chooser.selectedDate(), QDate(2024, 1, 6));
    driver::screenshot(&chooser, QStringLiteral(KORVA_SCREENSHOT_DIR "/date-chooser.png"));

    // The click point is asked of the day grid, so the test holds no pixel positions. January 2024
    // is the month on show, which contains the 18th.
    driver::click(chooser.Days, chooser.Days->centreOf(QDate(2024, 1, 18)));
    EXPECT_EQ(chooser.selectedDate(), QDate(2024, 1, 18));
    driver::click(chooser.TodayButt);
    EXPECT_EQ(chooser.selectedDate(), QDate::currentDate());

    driver::press(chooser.Days, Qt::Key_Return);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);

    // A second window is needed because Return has already accepted the first. The double click
    // both moves the selection from 1 to 20 May and accepts.
    DateChooserWindow second(QDate(2024, 5, 1), nullptr);
    second.show();
    driver::doubleClick(second.Days, second.Days->centreOf(QDate(2024, 5, 20)));
    EXPECT_EQ(second.selectedDate(), QDate(2024, 5, 20));
    EXPECT_EQ(second.result(), QDialog::Accepted);
}

} // namespace
} // namespace korva
