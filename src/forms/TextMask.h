// Input masks of one-line text fields ("tformat"): "?" any character, "#" a digit, "X" any
// character but a digit; every other character of the mask stands for itself.
#pragma once

#include <QString>

namespace korva {

// Whether the character fits the mask character at the 0-based position; beyond the mask's end
// nothing fits.
bool maskCharFits(QChar c, const QString& mask, qsizetype position);

// Whether the text fills the mask completely: its length, and each character in its place.
bool textFitsMask(const QString& text, const QString& mask);

// The literal characters of the mask from the 0-based position up to its next "?", "#" or "X":
// what follows a text of that length by itself.
QString maskLiteralsFrom(const QString& mask, qsizetype position);

} // namespace korva
