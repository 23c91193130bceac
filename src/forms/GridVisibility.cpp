/*
 * Joins the window's and grid's handles into a prefix such as "12_345_".
 */
#include "forms/GridVisibility.h"

#include "platform/ui/Handle.h"

namespace korva {

QString gridVisibilityKey(QWidget* window, QWidget* grid)
{
    return QString::number(ui::handleOf(window)) + u'_' + QString::number(ui::handleOf(grid)) + u'_';
}

} // namespace korva
