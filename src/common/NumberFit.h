// A number shown in a box of fixed width: drawn whole or plainly marked as not shown, never cut
// to a start of its digits, which a reader would take for the value. Printed report cells, the
// print preview and the grids' cells all show numbers by this rule.
#pragma once

#include <QString>

#include <functional>

namespace korva {

// The smallest share of its own font size a number is shrunk to so that it fits its box.
inline constexpr double numberShrinkFloor = 0.75;

// Whether a shown text is one number, date or time: it holds a digit and, besides digits, only
// blanks, signs, decimal and group separators, brackets, per cent and currency signs, the
// separators of dates and times, and an exponent letter between a digit and a digit or sign.
bool readsAsNumber(const QString& text);

// How a number is drawn in a width: the text and the factor its font size is multiplied by.
struct FittedNumber {
    QString text;
    double scale = 1;
};

// The number whole in its own font when it fits the width; else whole in the largest font down to
// numberShrinkFloor of its own that fits; else marked as not shown: as many "#" as fit in its own
// font, one at least. widthOf measures a text in the font scaled by the factor given.
FittedNumber numberFittedToWidth(
    const QString& number, double width, const std::function<double(const QString&, double)>& widthOf);

} // namespace korva
