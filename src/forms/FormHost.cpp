#include "forms/FormHost.h"

#include <QHash>

namespace korva {

namespace {

// Windows and canvases to their hosts.
QHash<const QWidget*, FormHost*>& hosts()
{
    static QHash<const QWidget*, FormHost*> table;
    return table;
}

} // namespace

FormHost::FormHost(QWidget* window, ui::PictureBox* backPic, ui::PictureBox* mainPic,
    ui::PictureBox* formsSwitch, ui::ScrollBar* hScroll, ui::ScrollBar* vScroll, bool design)
    : Window(window)
    , Design(design)
    , BackPic(backPic)
    , MainPic(mainPic)
    , FormsSwitch(formsSwitch)
    , HScroll1(hScroll)
    , VScroll1(vScroll)
{
    for (QWidget* widget : MainPic->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (widget->objectName().endsWith(QStringLiteral("(32000)")))
            widget->hide();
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

} // namespace korva
