// Table styles of forms: finding a form's style, making a form's default style and keeping a
// style's columns to the fields its form still has.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The index among the first count styles of the first one whose "ts_form_id" is the form; an
// empty entry ends the search after it was compared. 0 when none: entry 0 is the general style
// that belongs to no form, so 0 reads as "the form has no style".
int32_t tsFindStyleByForm(const QString* styles, int32_t count, int32_t formId);

// The default style of the form at the 0-based form index: with styleIndex -1 a new last entry
// of the database's list, else the entry at that index reset (keeping its id). Its columns are the
// form icon and the form's first ten fields that hold data; it is marked "ts_new". False when
// the list is full or the index names no style.
bool tsMakeFormStyle(int32_t formIndex, int32_t styleIndex);

// Removes the columns whose field the style's form no longer has, and every column 0, closing
// the gaps; a style left without columns gets the form icon and main field columns (-3, -2).
void tsDropMissingColumns(QString& style);

} // namespace korva
