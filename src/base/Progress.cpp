/*
 * Turns repeated progress calls into a wait panel, with the time since the first call deciding
 * what appears. Both suShowProgress forms end in showProgress, which keeps its place in gProgram's
 * flags and gSession's three times. A run moves from waiting, to a disabled main window, to a
 * visible panel, and advances only when called. A value of 100 or more undoes it all through
 * closeDisplay, unless progressHold is set, which makes both forms ignore the call.
 */
#include "base/Progress.h"

#include "base/DisplayLink.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/SessionState.h"
#include "common/SafeVal.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>

namespace korva {

namespace {

constexpr double redrawInterval = 0.5;  // seconds between shown updates
constexpr double panelDelay = 1.0;      // seconds of busy state before the panel shows

// A monotonic clock (seconds since the system started): intervals stay right across midnight
// and when the wall clock is set, and it never reads 0, which marks "no call yet".
double systemClock()
{
    QElapsedTimer timer;
    timer.start();
    return double(timer.msecsSinceReference()) / 1000.0;
}

std::function<double()>& clock()
{
    static std::function<double()> c = systemClock;
    return c;
}

// Deferred deletions first, then every other pending event (repaints among them).
void handlePendingEvents()
{
    // processEvents may leave deferred deletions waiting, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Runs even when nothing was shown yet. A ProgressCallTime of 0 makes the next call start a new
// run; the other two times may stay, since the next showing sets them before reading them.
void closeDisplay()
{
    displayLink().hideWaitPanel();
    suEnableMainWindow(true);
    suEnableMainMenus(true);
    gProgram.progressShown = false;
    gProgram.progressBusy = false;
    gSession.ProgressCallTime = 0;
}

void showProgress(double v, const QString& text, bool force, bool question)
{
    if (v < 0)
        v = 1;
    if (v >= 100) {
        closeDisplay();
        return;
    }
    const double now = clock()();
    // ProgressCallTime stays at the run's first call. With calls at 10.0, 10.3, 10.6 and 11.7 s,
    // the first two show nothing, the third disables the window and the fourth shows the panel,
    // 1.1 s into the busy state.
    if (gSession.ProgressCallTime == 0) {
        gSession.ProgressCallTime = now;
        if (!force)
            return;
    } else if (!force && now - gSession.ProgressCallTime < redrawInterval) {
        return;
    }

    if (!gProgram.progressShown) {
        // Set before events are handled, so that a handler reporting progress does not enter this
        // branch again. The window is disabled first because AllEvents includes user input.
        gProgram.progressShown = true;
        gProgram.progressBusy = true;
        gSession.ProgressBusyTime = now;
        gSession.ProgressDrawTime = now;
        suEnableMainWindow(false);
        suEnableMainMenus(false);
        handlePendingEvents();
        if (!force)
            return;
    } else if (now - gSession.ProgressDrawTime < redrawInterval) {
        return;
    }

    gSession.ProgressDrawTime = now;
    if (force) {
        // The next call is not held back, and the panel shows now.
        gSession.ProgressDrawTime = now - redrawInterval;
        gSession.ProgressBusyTime = now - panelDelay - 1;
    }
    if (gSession.ProgressBusyTime != 0 && now - gSession.ProgressBusyTime > panelDelay) {
        // From here 0 means the panel is up, so later calls go straight to redrawing it.
        gSession.ProgressBusyTime = 0;
        displayLink().showWaitPanel();
    }
    if (gSession.ProgressBusyTime == 0) {
        displayLink().setWaitProgress(static_cast<int>(v), progressLineText(v, text, question));
        handlePendingEvents();
    }
}

} // namespace

QString progressLineText(double value, const QString& text, bool question)
{
    // Truncated, not rounded: 99.9 reads as 99%.
    const QString percent = question
        ? QString()
        : QString::number(static_cast<int64_t>(std::trunc(value))) + QStringLiteral("% ") + txGetText(815, 2) + QStringLiteral(". ");
    if (text.isEmpty())
        return percent + txGetText(815, 0);
    return text + QStringLiteral(". ") + percent + txGetText(815, 0);
}

void suShowProgress(double value, const QString& text, bool force)
{
    if (gProgram.progressHold)
        return;
    showProgress(value, text, force, false);
}

void suShowProgress(QString& value, const QString& text, bool force)
{
    if (gProgram.progressHold)
        return;
    // Writing the number back drops the mark: "?40" becomes "40", and the same variable passed
    // again counts as a plain percentage.
    if (value.startsWith(QLatin1Char('?'))) {
        const double number = mathSafeVal(value.mid(1), true);
        value = QString::number(number, 'g', 15);
        showProgress(number, text, force, true);
        return;
    }
    showProgress(mathSafeVal(value, true), text, force, false);
}

void suEnableMainWindow(bool enabled) { displayLink().enableMainWindow(enabled); }

void suEnableMainMenus(bool enabled) { displayLink().enableMainMenus(enabled); }

void suSafeSetFocus(QWidget* widget)
{
    if (gProgram.noFocusChange || !widget)
        return;
    displayLink().giveFocus(widget);
}

void suCenterOnMainWindow(QWidget* window)
{
    if (window)
        displayLink().centerOnMainWindow(window);
}

void letWindowsCatchUp() { handlePendingEvents(); }

void setProgressClock(std::function<double()> c) { clock() = c ? std::move(c) : systemClock; }

void resetProgress()
{
    gProgram.progressShown = gProgram.progressBusy = gProgram.progressHold = gProgram.noFocusChange = false;
    setProgressClock({});
}

} // namespace korva
