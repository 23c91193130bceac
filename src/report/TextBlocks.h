// Word-wrapped text blocks of report elements: margins, font, line spacing, alignment with
// justification, a box that follows its text, and picture lines ("{IMAGE}" + stored-file value).
#pragma once

#include "report/ReportRunState.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>

namespace korva {

namespace ui {
class DrawTarget;
}

// The font a text block made last from a font text over a base font: the cells of a report
// column have the same font text over the same base, record after record.
struct TextBlockFont {
    QString text;
    QFont base;
    QFont font;
};

// Alignment codes of text lines.
namespace RepAlign {
inline constexpr int16_t Left = 0;
inline constexpr int16_t Right = 1;
inline constexpr int16_t Centre = 2;
inline constexpr int16_t Justify = 3;
} // namespace RepAlign

// Draws the text into the element's box (twips) with the element's parameter string props
// ("linespace", "varx", "vary", "margin0" to "margin3", "font"), or with measure only lays it out.
// Lines break at blanks to fit the width (CR LF starts a paragraph) and stop when the next would
// not fit the height; the first line is always drawn; a last line that cannot hold the rest ends
// in an ellipsis. A number wider than a box of fixed width (common/NumberFit.h) is one line, whole
// in a smaller font or marked "###", never cut to a start of its digits. A colour of -1 keeps the
// target's. Answers the widest line and the height of the block (also kept in gTextBlockWidth and
// gTextBlockHeight).
// Drawing for a caller that wants no width (widthWanted false) leaves unmeasured each line that
// the target tells plainly fits a box of fixed width and whose place needs no width: at the left,
// or the last line of a justified paragraph; the answer's width counts only the lines measured.
// The target's font and colour are as before afterwards.
RepExtent repDrawTextBlock(ui::DrawTarget& target, const QString& props, double x, double y, double width,
    double height, const QString& text, int16_t alignment, int32_t color, bool measure,
    bool widthWanted = true);
// Prints one line with its top at y in the width from x, by the alignment; the last line of a
// paragraph is not spread when justified. Records its measured width in gTextBlockWidth.
void repDrawTextLine(ui::DrawTarget& target, const QString& line, int16_t alignment, double x, double y, double width,
    bool lastLine, bool measure);
// The width of the text on the target (twips).
double repTextWidth(const ui::DrawTarget& target, const QString& text);
// The text with every tab replaced by one blank.
QString repTabsToSpaces(const QString& text);

} // namespace korva
