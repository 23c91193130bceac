// Editing a numeric formula in the formula editor, and values that are either a number or a
// stored formula.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The stored formula value edited in the formula editor (mode: the caller's editor mode 0..5;
// the form index and the element id the formula belongs to). With a text to convert, that
// display text is converted into the stored value without showing the editor. A formula that
// is only a number comes back as that number's text. Refused (not local, not an administrator,
// or the editor already open) or cancelled: the formula as given; "" when the database was
// closed meanwhile.
QString suEditFormula(const QString& formula, int16_t mode, int16_t formIndex, int32_t elementId,
    const QString& convertText = QString());

// The formula's own text converted as the editor's Ok converts it, without showing the editor;
// the conversion switch "korva_import" first maps the ids of an import from another database.
// Refused as suEditFormula is; a formula that does not convert comes back as given.
QString suConvertFormula(const QString& formula, int16_t mode, int16_t formIndex, int32_t elementId,
    const QString& conversionSwitch);

// suEditFormula on the value made a stored formula first: a plain value opens as the formula of
// its number (0 for a text that is no number). Refused or cancelled: the value as given.
QString suEditStoredFormula(const QString& value, int16_t mode, int16_t formIndex, int32_t elementId);

} // namespace korva
