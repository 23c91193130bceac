// The welcome window as the rest of the program sees it: no window type in sight (the window
// is WelcomeForm).
#pragma once

#include <QString>

namespace korva {

// Hides the welcome window when it was made (the database opener does this before it converts a
// file, so that the window does not stand in front of the conversion's progress and messages).
void hideWelcomeWindow();

// Opens the welcome window in its three steps: reads the study documents, prepares the page the
// word names ("welcome", "new", "open", "start" or "ex") and shows the window modally over the
// main window. Returns when the window was closed or hid itself.
void showWelcomeWindow(const QString& word);

} // namespace korva
