/*
 * Answers from Qt's own set of top-level widgets on each call, so no separate window list has to
 * be kept in step.
 */
#include "platform/ui/Application.h"

#include "platform/ui/Form.h"

#include <QApplication>
#include <QEventLoop>

namespace korva::ui {

int DoEvents()
{
    // processEvents alone can leave objects passed to deleteLater waiting, so their deletion is
    // requested by name first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    int visible = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        visible += w->isVisible() ? 1 : 0;
    return visible;
}

QList<Form*> Forms()
{
    QList<Form*> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<Form*>(w); form && form->isLoaded())
            forms.append(form);
    return forms;
}

void Beep() { QApplication::beep(); }

} // namespace korva::ui
