// The coloured bars of the main window: a filled strip with a darker frame, an optional icon and
// an embossed caption, and the etched mark on a bar that carries a button bar.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class PictureBox;
}

// Paints the bar (twips). Style "recbar" or "statusbar" leaves the frame's left edge outside the
// picture, and "statusbar" keeps the picture's own font; a text colour of -1 contrasts with the
// back colour. The caption is kept in the picture's Tag.
void frDrawCaptionBar(ui::PictureBox& picture, int32_t height, int32_t width, int32_t backColor,
    const QString& caption, const QString& iconKey, int16_t xOffset, const QString& style, int32_t textColor,
    int32_t top);

// The L-shaped groove in shades of the colour, corner at about (14, 34) pixels.
void frDrawBevel(ui::PictureBox& picture, int32_t color);

} // namespace korva
