#include "platform/ui/WindowRoom.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace korva::ui {

namespace {

// Beside the title, a title bar holds the window's icon and up to three buttons, each somewhat
// wider than a line of the title's font is high, with gaps and the margins of the title itself:
// about eight lines' height in all (seen: a title bar of a 310-pixel window kept 210 for a title
// of 14-pixel lines).
constexpr int titleBarRoomInLines = 8;
// A title bar is about two lines of its font high.
constexpr int titleBarHeightInLines = 2;

QRect freeAreaOf(const QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

int titleBarWidth(const QString& title)
{
    if (title.isEmpty())
        return 0;
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + titleBarRoomInLines * metrics.height();
}

void widenForTitle(QWidget& window)
{
    if (!window.isWindow() || (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    int wanted = titleBarWidth(window.windowTitle());
    if (const QRect area = freeAreaOf(window); area.isValid())
        wanted = std::min(wanted, area.width());
    if (window.width() >= wanted)
        return;
    if (window.minimumWidth() == window.maximumWidth())
        window.setFixedWidth(wanted);
    else
        window.resize(std::min(wanted, window.maximumWidth()), window.height());
}

void keepOnScreen(QWidget& window)
{
    const QRect area = freeAreaOf(window);
    if (!area.isValid() || !window.isWindow()
        || (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // The frame (title bar and borders) is known once the window has been shown; before, room for
    // a title bar is kept.
    QRect frame = window.frameGeometry();
    QSize border = frame.size() - window.size();
    if (border.isNull()) {
        border = QSize(0, titleBarHeightInLines * QFontMetrics(QApplication::font()).height());
        frame.setSize(window.size() + border);
    }
    const int width
        = std::max(window.minimumWidth(), std::min(window.width(), area.width() - border.width()));
    const int height
        = std::max(window.minimumHeight(), std::min(window.height(), area.height() - border.height()));
    if (width != window.width() || height != window.height())
        window.resize(width, height);
    const QSize size = window.size() + border;
    const int left
        = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    const int top
        = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    if (left != frame.left() || top != frame.top())
        window.move(left, top);
}

} // namespace korva::ui
