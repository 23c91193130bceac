// Stand-in: the canvas fills the background pane below the record bar and the tab strip; the
// form's own size, the scroll bars and the design-mode margins come with the form canvas.
#include "forms/CanvasArrange.h"

#include "mainwindow/MainForm.h"

#include <QWidget>

#include <algorithm>

namespace korva {

void frArrangeCanvas(QWidget* window, bool)
{
    if (!window)
        return;
    auto* back = window->findChild<QWidget*>(QStringLiteral("BackPic"));
    auto* canvas = back ? back->findChild<QWidget*>(QStringLiteral("MainPic")) : nullptr;
    if (!canvas)
        return;
    int top = 0;
    for (const char* name : {"RecordBarPic", "FormsSwitch"}) {
        const auto* bar = back->findChild<QWidget*>(QLatin1String(name));
        if (bar && !bar->isHidden())
            top = std::max(top, bar->geometry().bottom() + 1);
    }
    canvas->setGeometry(0, top, back->width(), std::max(0, back->height() - top));
}

void frMainScrollChanged()
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    frArrangeCanvas(main, false);
    main->setFocus();
}

} // namespace korva
