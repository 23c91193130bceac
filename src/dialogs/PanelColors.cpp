/*
 * Picks the panel colour from the running Qt style, asking the style and palette anew on each
 * call.
 */
#include "dialogs/PanelColors.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>

namespace korva {

bool winIsThemed()
{
    const QStyle* style = QApplication::style();
    return style && style->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0;
}

int32_t winPanelBackColor()
{
    if (winIsThemed())
        return 0xFFFFFF;
    const QColor face = QApplication::palette().color(QPalette::Button);
    // Red goes in the lowest byte: red 1, green 2, blue 3 gives 0x030201.
    return face.red() | (face.green() << 8) | (face.blue() << 16);
}

} // namespace korva
