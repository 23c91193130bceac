/*
 * Turns wheel events on chosen widgets into moves of a separate scroll bar. One shared event
 * filter passes the vertical turn to winOnWheel, which finds the bar by object names, and
 * winScrollByWheel moves it. Renaming a form, pane or bar therefore stops its scrolling without
 * any error.
 */
#include "dialogs/WheelHook.h"

#include "dialogs/DialogsState.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>

namespace korva {

namespace {

class WheelFilter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees every event of the widget; the two tests make the casts below valid.
        if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            winOnWheel(static_cast<QWidget*>(watched), wheel->angleDelta().y());
        }
        // False lets the event travel on, so the widget's own wheel handling still runs.
        return false;
    }
};

WheelFilter* wheelFilter()
{
    // removeEventFilter needs the very object that was installed, so both functions share this
    // one.
    static WheelFilter filter;
    return &filter;
}

QAbstractSlider* barOf(const QWidget* window, const char* name)
{
    // Searches all levels below the window. A missing bar gives null, which winScrollByWheel
    // ignores.
    return window ? window->findChild<QAbstractSlider*>(QLatin1String(name)) : nullptr;
}

QWidget* topLevelNamed(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name))
            return widget;
    }
    return nullptr;
}

} // namespace

void winSubclassWheel(QWidget* window)
{
    if (window)
        window->installEventFilter(wheelFilter());
}

void winUnsubclassWheel(QWidget* window)
{
    if (window)
        window->removeEventFilter(wheelFilter());
}

void winOnWheel(QWidget* window, int32_t delta)
{
    if (!window)
        return;
    const QWidget* form = window->window();
    const QString formName = form->objectName();
    if (window->objectName() == QLatin1String("BackPic") && formName == QLatin1String("MainForm")) {
        winScrollByWheel(barOf(form, "VScroll1"), delta);
        window->setFocus();
    } else if (formName == QLatin1String("PrinterForm")) {
        winScrollByWheel(barOf(form, "VScroll1"), delta);
    } else if (formName == QLatin1String("AreaForm")) {
        QAbstractSlider* view = barOf(form, "ViewPicScroll");
        // A hidden ViewPicScroll counts like a missing one, and the wheel then moves VScroll1.
        winScrollByWheel(view && view->isVisible() ? view : barOf(form, "VScroll1"), delta);
    } else if (gDialogsState.designerOpen) {
        winScrollByWheel(barOf(topLevelNamed("DesignerForm"), "VScroll1"), delta);
    }
}

void winScrollByWheel(QAbstractSlider* bar, int32_t delta)
{
    if (!bar || delta == 0)
        return;
    // Integer division: a usual notch of 120 gives 3 steps, 30 gives 1 and 240 gives 5, not 6.
    const int steps = std::abs(delta) / 60 + 1;
    const int direction = delta > 0 ? -1 : 1;
    for (int i = 0; i < steps; ++i) {
        // Reads the value afresh for each step: at 99 with a maximum of 100, three steps down end
        // at 100.
        const int next = bar->value() + direction;
        if (next >= bar->minimum() && next <= bar->maximum())
            bar->setValue(next);
    }
}

} // namespace korva
