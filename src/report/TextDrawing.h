// Text drawn onto picture boxes the way reports draw it.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class DrawTarget;
}

// True while reports measure text with the printer's metrics (the print dialog); false for the
// designer and the on-screen report window.
extern bool gRepUsePrinterMetrics;
// True while the designer draws the areas of a style other than the one being edited: report
// drawing then uses greys for its colours.
extern bool gRepGreyMode;

// Prints the text at (x, y) in the target's scale; lines split at CR LF are stacked. Style "comm"
// puts a pink box behind the text. Alignment 0 starts at x, 1 ends at x, 2 centres on x. A
// colour of -1 keeps the target's fore colour.
void repDrawText(ui::DrawTarget& target, double x, double y, const QString& text, const QString& style,
    int32_t color, int16_t alignment);

} // namespace korva
