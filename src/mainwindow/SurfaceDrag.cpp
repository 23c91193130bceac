// The drag source of the main window's bare surface: a press of any mouse button on the window
// itself, outside its child controls, drags the program's two pictures off as files.
#include "mainwindow/SurfaceDrag.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"

#include <QDrag>
#include <QMimeData>
#include <QUrl>

#include <memory>

namespace korva {

QStringList surfaceDragFiles()
{
    return { gProgram.appPath + QLatin1String(surfaceDragPicture),
        gProgram.appPath + QLatin1String(surfaceDragPicture2) };
}

Qt::DropActions fillSurfaceDragData(QMimeData& data)
{
    QList<QUrl> urls;
    for (const QString& file : surfaceDragFiles())
        urls.append(QUrl::fromLocalFile(file));
    data.setUrls(urls);
    return Qt::CopyAction;
}

void MainForm::installSurfaceDrag()
{
    ui::on(events(), &ui::ControlEvents::MouseDown, this, &MainForm::Form_MouseDown);
}

void MainForm::Form_MouseDown(int16_t /*Button*/, int16_t /*Shift*/, double X, double Y)
{
    // A press that a child control left unhandled reaches the window too: only the window's own
    // surface starts the drag.
    const QPoint at = clientOrigin() + scale().toPixel(X, Y, clientSize());
    if (!rect().contains(at) || childAt(at))
        return;
    auto data = std::make_unique<QMimeData>();
    const Qt::DropActions allowed = fillSurfaceDragData(*data);
    // Qt deletes the drag object once the drop is done.
    auto* drag = new QDrag(QPic);
    drag->setMimeData(data.release());
    drag->exec(allowed, Qt::CopyAction);
}

} // namespace korva
