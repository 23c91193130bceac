// The progress display on the system's clock across midnight (run by tests/support/before-midnight,
// which starts the wall clock a second before midnight).
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/PictureBox.h"

#include <QThread>
#include <QTime>

#include <gtest/gtest.h>

using namespace korva;

TEST(ProgressAcrossMidnight, ALongRunThatCrossesMidnightShowsThePanel)
{
    MainForm& form = MainForm::load();
    gProgram.langCode = QStringLiteral("eng");
    suLoadLanguage();
    setProgressClock({});
    const bool beforeMidnight = QTime::currentTime() > QTime(23, 59);

    suShowProgress(10); // notes the time
    QThread::msleep(600);
    suShowProgress(20, QStringLiteral("Loading")); // busy, the panel still hidden
    EXPECT_FALSE(form.isEnabled());
    QThread::msleep(1100);
    if (beforeMidnight) {
        ASSERT_LT(QTime::currentTime(), QTime(12, 0)) << "the run did not cross midnight";
    }
    suShowProgress(30, QStringLiteral("Loading"));
    EXPECT_TRUE(form.PleaseWaitPic->Visible()); // a second and more of busy state, across the day's end

    suShowProgress(100);
    EXPECT_TRUE(form.isEnabled());
    resetProgress();
}
