// How rich text is held in a QTextDocument: length units and the properties the RTF
// codec and the rich-text box share beyond Qt's own.
#pragma once

#include <QTextFormat>

class QFont;

namespace korva::richtext {

// Document lengths (margins, indents, tab stops, picture sizes) are pixels at 96 dpi,
// the unit Qt's layout scales to each device; RTF and the box speak twips.
constexpr double twipsPerUnit = 15.0;

inline double twipsToUnits(double twips) { return twips / twipsPerUnit; }
inline int unitsToTwips(double units) { return qRound(units * twipsPerUnit); }

enum Property : int {
    // Character offset in twips (positive raised), kept exactly; the layout draws it
    // through QTextCharFormat's baseline offset.
    CharOffsetTwips = QTextFormat::UserProperty + 1,
    // First-line indent in twips of a bulleted or numbered paragraph. Qt places the
    // bullet left of the text, so such paragraphs carry a zero text indent and keep the
    // hanging indent here.
    ListFirstIndentTwips = QTextFormat::UserProperty + 2,
    // First number of a numbered list (on the list format).
    ListStartNumber = QTextFormat::UserProperty + 3,
};

// Raises (positive) or lowers the text of `format` by `twips`. Qt takes the offset as a
// share of the font's height, so it is worked out for the format's font, with
// `fallback` standing in for what the format leaves unset.
void setCharOffset(QTextCharFormat& format, int twips, const QFont& fallback);

} // namespace korva::richtext
