/*
 * Converts lengths between twips and the user's unit, reading the setting anew on each call.
 */
#include "base/MeasureUnits.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/NumberText.h"

#include <cmath>

namespace korva {

int32_t glTwipsPerUnit(bool inches) { return inches ? twipsPerInch : twipsPerCentimetre; }

double glUnitsToTwips(double length) { return length * glTwipsPerUnit(gProgram.measureUnit != 0); }

QString glTwipsToUnitText(double twips, bool withUnitName)
{
    // The floor does the cutting: 1,000 twips in centimetres give 1,000,000 / 567 = 1763.6, so
    // 1763 and then 1.763.
    const double length = std::floor(twips * 1000.0 / glTwipsPerUnit(gProgram.measureUnit != 0)) / 1000.0;
    const QString text = cstr(length);
    return withUnitName ? text + u' ' + glUnitName() : text;
}

QString glUnitName()
{
    // Item 0 names the centimetre, item 1 the inch; every non-zero setting means inches.
    return txGetText(1661, gProgram.measureUnit != 0 ? 1 : 0);
}

} // namespace korva
