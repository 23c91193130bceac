/*
 * Runs Qt's own font and colour dialogs modally over the active window and converts between their
 * Qt types and the program's FontSpec and packed colour. The two report a cancel in different
 * places: the font dialog as a text flag in gDialogsState, the colour dialog in gChooserCancelled.
 */
#include "dialogs/FontDialogs.h"

#include "dialogs/DialogsState.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>

#include <cmath>

namespace korva {

bool gChooserCancelled = false;

FontSpec suPickFont(const FontSpec& font)
{
    gDialogsState.fontDialogCancelled.clear();
    QFont initial(font.Name);
    initial.setBold(font.Bold);
    initial.setItalic(font.Italic);
    if (font.Size > 0)
        initial.setPointSize(font.Size);
    QFontDialog dialog(initial, QApplication::activeWindow());
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        gDialogsState.fontDialogCancelled = QStringLiteral("1");
        return font;
    }
    const QFont chosen = dialog.selectedFont();
    FontSpec result;
    result.Name = chosen.family();
    result.Bold = chosen.bold();
    result.Italic = chosen.italic();
    // Under the default rounding mode halves go to the even number: 10.5 points give 10, 11.5 give
    // 12.
    result.Size = int16_t(std::nearbyint(chosen.pointSizeF()));
    return result;
}

int32_t suPickColor(int32_t color)
{
    // Red sits in the lowest byte: 0xFF8000 opens the dialog at red 0, green 128, blue 255.
    const QColor initial(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    QColorDialog dialog(initial, QApplication::activeWindow());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    gChooserCancelled = dialog.exec() != QDialog::Accepted;
    if (gChooserCancelled)
        return color;
    const QColor chosen = dialog.selectedColor();
    return chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
}

} // namespace korva
