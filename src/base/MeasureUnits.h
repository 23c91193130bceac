// Lengths in twips (1,440 to the inch, 567 to the centimetre) and in the unit the user chose
// (gMeasureUnit: 0 centimetres, any other value inches).
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

constexpr int32_t twipsPerInch = 1440;
constexpr int32_t twipsPerCentimetre = 567;

int32_t glTwipsPerUnit(bool inches);

// A length in the current unit as twips.
double glUnitsToTwips(double length);

// The length in the current unit, cut (not rounded) to thousandths, with "." as the decimal
// point; with the flag followed by a blank and the unit's name.
QString glTwipsToUnitText(double twips, bool withUnitName);

// The name of the current unit from the language texts.
QString glUnitName();

} // namespace korva
