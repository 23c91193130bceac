/*
 * Goes through the application's top-level widgets and answers the first visible one whose object
 * name matches exactly, case included.
 */
#include "dialogs/ShownWindows.h"

#include <QApplication>
#include <QWidget>

namespace korva {

QWidget* suShownWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

} // namespace korva
