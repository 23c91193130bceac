// Text elements at run time: typing, checking and storing values (masks, dates, times, numbers),
// what the field shows while it has the focus, the value editor, and committing a change when
// the control is left.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

namespace ui {
class TextBox;
}

struct RecordData;

// The hidden record field that keeps the expressions typed into number fields: a parameter
// string from element id (decimal) to the expression last entered for it.
inline constexpr int32_t keptExpressionsField = -55;

// The change event: checks and converts the typed text and stores it in the record at once
// without spreading it; marks the control as changed (Tag "1"). The form index is the window's.
void elsTextChanged(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex);
// The mask test of a text field with a "tformat"; colours the box (the element's colour when the
// text fits, red otherwise). False for fields without a mask.
bool elsTextMatchesFormat(ui::TextBox* box, int16_t formIndex, int16_t elementIndex);
// The value editor: a double click or Enter pass force false, the action language true.
void elsEditTextValue(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex, bool& force);
// Focus arrives: the raw value is shown and selected, the change mark cleared.
void elsTextGotFocus(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex);
// Focus leaves: the display text is shown and a marked change committed.
void elsTextLostFocus(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex);
// Remembers the key; Enter opens the value editor, Ctrl+C in a password field copies it.
void elsTextKeyPress(QWidget* window, RecordData& record, int16_t controlIndex, int keyCode);
// Spreads a marked change of the text element and runs the field's change events.
void elsCommitText(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex);

// Forgets the last key and the editing flag.
void resetTextElements();

} // namespace korva
