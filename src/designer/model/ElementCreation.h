// Creating an element on the current form: its kind's defaults and questions, the limits on
// elements, and where the list of a combo comes from.
#pragma once

#include <cstdint>

namespace korva {

struct FormDef;

// Creates an element of the kind (0..14) at the point (twips) on the current form's shown sheet
// and selects it; `noQuestions` skips the kind's questions; `subtype` (-1 for none) is the text
// type of a text field or the doing of a value field with a button. A cancelled question creates
// nothing.
void glCreateElement(int16_t kind, double x, double y, bool noQuestions, int16_t subtype);
// True when one more element of that kind may be added to the form; unless quiet, says why not.
bool glCanAddElement(int16_t formIndex, int16_t kind, bool quiet);
// Asks where the list of the combo element at that index of the current form comes from; false
// when a question was cancelled.
bool glAskComboSource(int16_t elementIndex);
// The id of the form's sheet that the designer shows, where new and pasted elements go; 0
// (every sheet) when the form has no sheets.
int32_t designerSheetId(const FormDef& form);

} // namespace korva
