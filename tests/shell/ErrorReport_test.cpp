/*
 * Follows an error from the place where it is reported to the modal report window and back to the
 * code that goes on or stops. The window's result says whether the user ignored the error, and
 * ignoring it is counted in gProgram. Errors thrown in event handlers take the same way through a
 * sink that installHandlerErrorReport sets, and the tests that install it remove it at their end.
 * The window blocks its caller, so each test queues the user's answer before it triggers the
 * error.
 */
#include "dialogs/ErrorReportForm.h"
#include "dialogs/HandlerErrorReport.h"

#include "base/ErrorTrace.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/Progress.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"

#include <QFile>
#include <QImage>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace korva;

TEST(ErrorReport, IgnoreGoesOnAndCloseOrTheCloseBoxDoNot)
{
    // Esc and the close box differ: Esc counts as ignoring the error, while closing the window by
    // its box counts as Close.
    const struct {
        const char* name;
        std::function<void(QWidget*)> answer;
        bool ignored;
    } cases[] = {
        {"Ignore Error", [](QWidget*) { ui::testing::click(QStringLiteral("mErrHandlerForm.IgnoreButt")); }, true},
        {"Close", [](QWidget*) { ui::testing::click(QStringLiteral("mErrHandlerForm.CloseButt")); }, false},
        {"close box", [](QWidget* window) { window->close(); }, false},
        {"Esc", [](QWidget* window) { ui::testing::press(window, Qt::Key_Escape); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::answerNextModal(c.answer);
        EXPECT_EQ(showErrorReport(QStringLiteral("Number: 5, Desc: bad"), QStringLiteral("report")), c.ignored);
    }
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST(ErrorReport, IgnoringCountsAndTheNextReportShowsIt)
{
    // Resets the trace and the count of ignored errors, so the 1 expected below comes from this
    // test alone.
    ehInitTrace();
    ehTraceEnter(QStringLiteral("frSave"), QStringLiteral("record 12"));
    ui::testing::answerNextModal([](QWidget*) { ui::testing::click(QStringLiteral("mErrHandlerForm.IgnoreButt")); });
    EXPECT_TRUE(ehReportError(QStringLiteral("frSave"), QStringLiteral("record 12"), 30, 13, QStringLiteral("Type mismatch")));
    EXPECT_EQ(gProgram.ignoredErrors, 1);
    // The failed procedure is taken off the stack as well, although it never reported leaving.
    EXPECT_EQ(gProgram.procStack, QString());
}

TEST(ErrorReport, SendSavesThePrivateReportFileAndShowsWhere)
{
    QString saved;
    QString shot;
    ui::testing::answerNextModal([&](QWidget* window) {
        auto* form = static_cast<mErrHandlerForm*>(window);
        EXPECT_EQ(form->ErrorText->Text(), QStringLiteral("Number: 9, Desc: Subscript out of range"));
        shot = ui::testing::screenshot(window, QStringLiteral(KORVA_SCREENSHOT_DIR "/error_report.png"));
        // Submitting shows a message box while the report window is still open. Its answer has to
        // be queued from inside the running answer, just before SubmitReport blocks on it.
        ui::testing::answerNextModal([](QWidget* box) { ui::testing::clickButton(box, QStringLiteral("OK")); });
        saved = form->SubmitReport();
        ui::testing::click(form->IgnoreButt);
    });
    showErrorReport(QStringLiteral("Number: 9, Desc: Subscript out of range"), QStringLiteral("Program started: 10:00:00 1000"));
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_TRUE(saved.startsWith(suGetUserDataFolder()));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Program started: 10:00:00 1000"));
    // The mask keeps only the read bits of group and others, and none may be left: the report is
    // readable by its owner alone.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    EXPECT_FALSE(QImage(shot).isNull());
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

// what a handler threw reached no one: no log line, no trace, no report.
TEST(ErrorReport, AHandlersErrorIsLoggedTracedAndReported)
{
    ehInitTrace();
    installHandlerErrorReport();
    ui::Form window;
    // The names matter: form, button and signal are joined to StockForm.SaveButt_Click, which the
    // trace and the log are searched for below.
    window.setObjectName(QStringLiteral("StockForm"));
    auto* save = new ui::Button(&window);
    save->setObjectName(QStringLiteral("SaveButt"));
    ui::on(save, &ui::Button::Click, &window, [](ui::Form*) { throw std::runtime_error("disk gone"); });

    QString shownError;
    ui::testing::answerNextModal([&](QWidget* report) {
        shownError = static_cast<mErrHandlerForm*>(report)->ErrorText->Text();
        // A handler of the report window that fails meanwhile is logged and reports nothing.
        ui::reportHandlerError({ QStringLiteral("mErrHandlerForm.SendButt_Click"), QStringLiteral("again") });
        ui::testing::click(QStringLiteral("mErrHandlerForm.IgnoreButt"));
    });
    // The exception does not come out of this line. The connection made by ui::on catches it and
    // passes it to the sink, so the checks below are reached.
    Q_EMIT save->Click();

    // A C++ exception brings no error number of its own and is reported as 51, with its what()
    // text as the description.
    EXPECT_EQ(shownError, QStringLiteral("Number: 51, Desc: disk gone"));
    EXPECT_EQ(gProgram.ignoredErrors, 1) << "the user went on";
    EXPECT_TRUE(gProgram.traceRing.join(QLatin1Char('\n'))
                    .contains(QStringLiteral(" X StockForm.SaveButt_Click ()")));
    QStringList logged;
    for (const LogRow& row : logWindowRows())
        if (row.kind == QLatin1String("error"))
            logged << row.text;
    // Both errors are logged, but only the first opened a window; a report on the report window's
    // own failure could otherwise go on without end.
    EXPECT_EQ(logged, (QStringList { QStringLiteral("StockForm.SaveButt_Click: disk gone"),
                          QStringLiteral("mErrHandlerForm.SendButt_Click: again") }));
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
    // The sink outlives the test, so it is removed; otherwise a handler failing in a later test
    // would open a report window that nobody answers.
    ui::setErrorSink({});
}

// A handler that fails while its progress display is up: once the error is ignored the display is
// gone, so the main window and its timers are not left held as if the work still ran.
TEST(ErrorReport, AnIgnoredErrorEndsTheProgressDisplayOfTheFailedHandler)
{
    ehInitTrace();
    installHandlerErrorReport();
    ui::Form window;
    auto* run = new ui::Button(&window);
    ui::on(run, &ui::Button::Click, &window, [](ui::Form*) {
        // The throw skips any code that would close the display, so it is still up when the report
        // window opens. Ending it is left to the error handling, which has to clear both flags
        // checked below.
        suShowProgress(10, QStringLiteral("Importing"), true);
        throw std::runtime_error("file vanished");
    });
    ui::testing::answerNextModal([](QWidget*) { ui::testing::click(QStringLiteral("mErrHandlerForm.IgnoreButt")); });
    Q_EMIT run->Click();

    EXPECT_EQ(gProgram.ignoredErrors, 1);
    EXPECT_FALSE(gProgram.progressShown);
    EXPECT_FALSE(gProgram.progressBusy);
    ui::setErrorSink({});
}
