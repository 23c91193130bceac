// The progress display of long operations, and enabling the main window and its menus.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace korva {

// Reports progress: a value below 100 is the percentage done, 100 or more closes the display.
// A run shorter than half a second shows nothing; after half a second the main window and its
// menus are disabled, and about a second later the panel shows; it is redrawn at most twice a
// second. `force` shows it at once.
void suShowProgress(double value, const QString& text = {}, bool force = false);

// The same with a value text: "?" followed by a number shows that number without a
// percentage, and the text then becomes the number.
void suShowProgress(QString& value, const QString& text = {}, bool force = false);

// The panel's text line for a value (in the question form without a percentage).
QString progressLineText(double value, const QString& text, bool question);

void suEnableMainWindow(bool enabled);
void suEnableMainMenus(bool enabled);

// Gives the widget the focus unless gNoFocusChange is set; hidden or disabled widgets are left.
void suSafeSetFocus(QWidget* widget);

// Centres the window over the main window without changing its size.
void suCenterOnMainWindow(QWidget* window);

// Lets the windows handle what is pending (repaints, deferred deletions) before a long step.
void letWindowsCatchUp();

// The clock of the progress display in seconds; tests replace it.
void setProgressClock(std::function<double()> clock);

void resetProgress();

// Closes the progress display when it goes out of scope, so that every way out of a long piece
// of work leaves the main window usable.
struct ProgressEnd {
    ProgressEnd() = default;
    ~ProgressEnd() { suShowProgress(200); }
    ProgressEnd(const ProgressEnd&) = delete;
    ProgressEnd& operator=(const ProgressEnd&) = delete;
};

} // namespace korva
