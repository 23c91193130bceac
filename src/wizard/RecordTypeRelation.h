// Relating two record types: the plural used for folder names and relation labels, and the
// multi-relational grid with its label that links one record type to another.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The plural of a record-type name in the language (only English names change: a final "y"
// becomes "ies", a final "s" stays, anything else gets an "s"); emptyText for an empty name.
QString wzPluralName(const QString& name, const QString& emptyText, const QString& langCode);

// Appends to the form at formIndex a grid listing records of the form at otherIndex, below its
// design, with a label beside it: a multiple relation gets a grid 2000 high labelled with the
// plural, a single one a grid 350 high without a header row labelled with the other's name. The
// forms table changes in memory only. Both are 0-based indexes of gForms.
void wzAddRelation(int32_t formIndex, int32_t otherIndex, bool multiple);

} // namespace korva
