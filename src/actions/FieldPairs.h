// Field pairs: one field of one record type as two whole numbers, the field id, one blank and
// the form id ("34 12" is field 34 of form 12).
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// True for the kinds of typed values that hold a field pair and are edited with the field list.
bool pvIsFieldParKind(int16_t kind);

// The first and the second of the pieces the text splits into at every single blank, each read
// as a rounded whole number; 0 for a text without a blank, and for a missing piece.
int32_t pvFirstNumOfPair(const QString& text);
int32_t pvSecondNumOfPair(const QString& text);

} // namespace korva
