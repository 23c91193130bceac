// Keys and the user-button bars: the hot keys of their items, which work wherever the focus is
// in the main window, and the characters typed while a bar has the focus.
#pragma once

#include <Qt>

#include <cstdint>

class QObject;

namespace korva {

// The hot-key code of a key press: the virtual-key code of a key that has a name (gKeyNames),
// plus 256 with Shift and 2048 with Ctrl; 0 when it makes none.
int32_t barHotKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// Runs, in each bar, the first item the user may see that is not a separator and whose hot key
// is the code. Bar 1 and what follows it count only while the folder's bar has an item, bar 2
// only while the saved query's toolbar is shown. Answers whether an item ran.
bool runBarHotKeys(int32_t code);

// Watches the application's key presses for the bars' hot keys while the main window is the
// active window, a database is open and no progress display runs. The watcher is a child of
// `owner` and ends with it. Keys still go on to their widgets.
void installBarHotKeys(QObject* owner);

} // namespace korva
