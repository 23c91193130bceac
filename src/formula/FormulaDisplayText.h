// Turning the display text of a formula ("[field]", "[$variable]", arguments by name between
// bars) into formula code, and converting a formula without showing the editor.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The formula editor's state that the conversion reads and writes.
struct FormulaConversion {
    QString Text;          // the display text (the editor's text control)
    int16_t FormINow = -1; // the formula's form index, -1 when it has none
    QString Tag;           // the stored formula value, in and out
    QString lastCodeSS;    // the code of the last conversion
    QString preCompiledSS; // the code passed to the check
    QString preCompileErrSS;
    QString ConvertCodeErr;
    // The argument that failed its check, as a range of Text; start -1 when none did.
    int32_t ErrArgStart = -1;
    int32_t ErrArgLength = 0;
};

// The switch of a conversion for a formula that comes with records from another database.
inline constexpr char16_t importSwitch[] = u"korva_import";

// The formula code of the display text, or "@" when it cannot be converted (the error in
// preCompileErrSS, and shown in a message box when the switch is ""). With the import switch,
// form, folder and record ids of arguments are first mapped to this database's ids. Text keeps
// the display text (after the mapping).
QString formulaTextToCode(FormulaConversion& conversion, const QString& conversionSwitch);

// Converts and checks the display text; on success Tag becomes the stored formula value,
// otherwise ConvertCodeErr tells why.
void convertFormulaText(FormulaConversion& conversion, const QString& conversionSwitch);

} // namespace korva
