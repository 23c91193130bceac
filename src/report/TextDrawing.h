// Measuring and printing texts on a drawing target the way reports do, the report rendering
// flags, the mouse position in twips and parameters whose values are text formulas.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class DrawTarget;
}
struct RecordData;
struct VarStore;

// Alignment codes of repDrawText.
inline constexpr int16_t repAlignLeft = 0;      // at (x, y)
inline constexpr int16_t repAlignCentre = 1;    // centred on the target's width, moved by x
inline constexpr int16_t repAlignRight = 100;   // against the target's right edge less 5 pixels, moved by x
inline constexpr int16_t repAlignCentre2 = 200; // as repAlignCentre

// The extent of a one-line text in the target's font, in twips, measured at the target's own
// resolution (a printer page measures what it prints).
void repTextExtent(const ui::DrawTarget& target, const QString& text, double& width, double& height);
// Prints the text at (x, y) twips with the alignment; a text with CR LF prints line below line,
// each measured and aligned by itself (an empty line as one blank). Style "comm" puts a marker
// box behind each line and leaves the target's fore colour black (grey in grey mode). A colour
// of -1 prints in the target's fore colour; another colour is used for this text only.
void repDrawText(ui::DrawTarget& target, double x, double y, const QString& text, const QString& style,
    int32_t color, int16_t alignment);
// The mouse position on the screen in twips; (0, 0) when it cannot be read.
void repCursorPosTwips(double& x, double& y);
// Whether the element renderers measure and wrap texts on the printer (gRepUsePrinterMetrics).
void repSetRenderFlags(bool usePrinterMetrics);
// The value of the key with its text formula expanded for the record and the variables, fields
// as their display texts.
QString repParGetExpanded(const QString& par, const QString& key, const RecordData& record, const VarStore& vars);

} // namespace korva
