// The room a window needs for its title and the room its screen gives it.
#pragma once

class QString;
class QWidget;

namespace korva::ui {

// The width in pixels a window needs for its title bar to show `title` whole: title bars draw
// the title in a bold face beside the window's icon and buttons, and cut a title that does not
// fit. 0 for an empty title.
int titleBarWidth(const QString& title);

// Widens a window narrower than its title needs, no wider than the free area of its screen; a
// window of a fixed width keeps its new width fixed. A maximised window stays as it is.
void widenForTitle(QWidget& window);

// Shrinks a window whose frame is larger than the free area of its screen (without the panels
// and bars of the desktop) to fit it, no smaller than its least size, and moves it inside that
// area. A maximised window stays as it is.
void keepOnScreen(QWidget& window);

} // namespace korva::ui
