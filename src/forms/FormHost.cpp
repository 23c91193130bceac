#include "forms/FormHost.h"

#include "mainwindow/MainForm.h"
#include "platform/ui/Color.h"

#include <QHash>

namespace korva {

namespace {

// Windows and canvases to their hosts.
QHash<const QWidget*, FormHost*>& hosts()
{
    static QHash<const QWidget*, FormHost*> table;
    return table;
}

// The frame of a host that brings none: the canvas's place together with the scroll bars beside
// it, the canvas moved inside.
ui::PictureBox* makeFrame(QWidget* window, ui::PictureBox* canvas, ui::ScrollBar* hScroll, ui::ScrollBar* vScroll)
{
    QRect area = canvas->geometry();
    for (const QWidget* bar : {static_cast<QWidget*>(hScroll), static_cast<QWidget*>(vScroll)})
        if (bar && bar->parentWidget() == canvas->parentWidget())
            area = area.united(bar->geometry());
    auto* frame = new ui::PictureBox(canvas->parentWidget() ? canvas->parentWidget() : window);
    frame->setObjectName(QStringLiteral("BackPic"));
    frame->setBackColor(ui::sys::ApplicationWorkspace);
    frame->setGeometry(area);
    canvas->setParent(frame);
    canvas->move(canvas->geometry().topLeft() - area.topLeft());
    canvas->show();
    frame->show();
    frame->lower();
    return frame;
}

// Scroll bars as thick as the style draws them, whatever size they were made with.
void giveStyleThickness(ui::ScrollBar* bar)
{
    if (!bar)
        return;
    const QSize hint = bar->sizeHint();
    if (bar->orientation() == Qt::Horizontal)
        bar->resize(bar->width(), hint.height());
    else
        bar->resize(hint.width(), bar->height());
}

} // namespace

FormHost::FormHost(QWidget* window, ui::PictureBox* backPic, ui::PictureBox* mainPic,
    ui::PictureBox* formsSwitch, ui::ScrollBar* hScroll, ui::ScrollBar* vScroll, bool design)
    : Window(window)
    , Design(design)
    , BackPic(backPic ? backPic : makeFrame(window, mainPic, hScroll, vScroll))
    , MainPic(mainPic)
    , FormsSwitch(formsSwitch)
    , HScroll1(hScroll)
    , VScroll1(vScroll)
{
    for (QWidget* widget : MainPic->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (widget->objectName().endsWith(QStringLiteral("(32000)")))
            widget->hide();
    giveStyleThickness(HScroll1);
    giveStyleThickness(VScroll1);
    MainPic->setAutoRedraw(true); // the painted background persists under the controls
    MainPic->setBorderStyle(0);   // the form paints its own frame
    hosts().insert(window, this);
    hosts().insert(mainPic, this);
}

FormHost::~FormHost()
{
    hosts().remove(Window);
    hosts().remove(MainPic);
}

FormHost* formHost(const QWidget* window)
{
    return hosts().value(window, nullptr);
}

bool isMainWindow(const QWidget* window)
{
    return window && window == MainForm::loaded();
}

bool isDesignerWindow(const QWidget* window)
{
    return window && window->inherits("korva::DesignerForm");
}

} // namespace korva
