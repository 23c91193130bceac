/*
 * Works out a picker's top left corner from the primary screen, the picker's frame size and, if
 * shown, the editor's frame.
 */
#include "dialogs/PickerPlacement.h"

#include "dialogs/ShownWindows.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace korva {

void suPlacePickerWindow(QWidget* window)
{
    if (!window)
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    const QWidget* editor = suShownWindow(QStringLiteral("CodeForm"));
    if (!editor) {
        window->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
        return;
    }
    const QRect beside = editor->frameGeometry();
    int left = beside.left() + beside.width();
    int top = beside.top();
    // On a 1080 high screen, an editor at top 600 and 400 high with a picker 500 high would end at
    // 1100, so the top becomes 600 + 400 - 500 = 500.
    if (top + size.height() > area.top() + area.height())
        top = beside.top() + beside.height() - size.height();
    if (left + size.width() > area.left() + area.width())
        left = area.left() + area.width() - size.width();
    window->move(left, top);
}

} // namespace korva
