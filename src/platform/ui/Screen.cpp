/*
 * Answers questions about the screen and the active widgets from Qt's application state, and sets
 * an application-wide mouse pointer. The pointer number is the only state kept here, and it also
 * records whether an override cursor is in place.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/Form.h"
#include "platform/ui/Scale.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace korva::ui::Screen {

namespace {

int16_t& pointer()
{
    static int16_t p = 0;
    return p;
}

Qt::CursorShape cursorOf(int16_t p)
{
    switch (p) {
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 15: return Qt::SizeAllCursor;
    case 16: return Qt::WhatsThisCursor;
    case 99: return Qt::PointingHandCursor;
    // Unlisted numbers show the arrow; 0 never gets here, as setMousePointer sets no override for
    // it.
    default: return Qt::ArrowCursor;
    }
}

} // namespace

// Twips stay 15 a pixel: stored layouts are in twips, and Qt scales for high-density screens itself.
double TwipsPerPixelX() { return twipsPerPixel; }
double TwipsPerPixelY() { return twipsPerPixel; }

double Width()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen the size is 0.
    return s ? twipsFromPixels(s->geometry().width()) : 0;
}

double Height()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? twipsFromPixels(s->geometry().height()) : 0;
}

Form* ActiveForm() { return dynamic_cast<Form*>(QApplication::activeWindow()); }

QWidget* ActiveControl() { return QApplication::focusWidget(); }

int16_t MousePointer() { return pointer(); }

void setMousePointer(int16_t p)
{
    // Qt stacks override cursors, so the previous one is popped before another is pushed, leaving
    // at most one from here. Going from 11 to 13 swaps the cursor, and a single 0 then removes it.
    if (pointer() != 0)
        QApplication::restoreOverrideCursor();
    pointer() = p;
    if (p != 0)
        QApplication::setOverrideCursor(QCursor(cursorOf(p)));
}

} // namespace korva::ui::Screen
