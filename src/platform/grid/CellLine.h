// The one line a grid cell shows of its text in the cell's width, and the font it is drawn in.
#pragma once

#include <QFont>
#include <QString>

namespace korva::grid {

struct CellLine {
    QString text;
    QFont font;
};

// A text that does not fit ends in an ellipsis (common/ElideText.h); a number (the value of a number column, or a text
// that reads as a number, a date or a time) is shown whole, shrunk, or marked "###" as the number
// rule says (common/NumberFit.h), never cut to a start of its digits.
CellLine cellLine(const QString& text, bool numberColumn, const QFont& font, int width);

} // namespace korva::grid
