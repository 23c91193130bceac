// Writing an edited formula into the form's default values or into records (the formula
// editor's Save button and Save menu).
#pragma once

#include <cstdint>
#include <functional>

namespace korva {

struct FormulaConversion;

enum FormulaSaveItem : int16_t {
    SaveAsDefaultValue = 0, // the form's default value of the field; no record is touched
    SaveIntoSelected = 1,   // the records selected in the main record grid
    SaveIntoSelected2 = 2,  // the same records
    SaveIntoEveryRecord = 3 // every record of the form in the whole folder tree
};

// The Save button: converts the display text (errors shown to the user) and checks the code;
// true when the Save menu may be offered.
bool prepareFormulaSave(FormulaConversion& conversion);

// Whether the Save menu shows the item in the editor mode (mode 2: the designer's default
// formula, which offers only every record).
bool formulaSaveItemVisible(int16_t item, int16_t editorMode);

// Writes the formula of the last conversion into the field of the records the item names, each
// record of the form only; records of other forms and records whose change is refused are
// skipped; a record the database refuses to store ends the saving (its message was shown).
// Progress is told at every 50th record written. Answers the records written.
int32_t saveFormulaIntoRecords(const FormulaConversion& conversion, int32_t elementId, int16_t item,
    const std::function<void(int32_t written)>& progress);

} // namespace korva
