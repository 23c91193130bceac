// Text elements at run time: typing, checking and storing values, the value editor, and
// committing a change when the control is left.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

namespace ui {
class TextBox;
}

struct RecordData;

extern int16_t gLastTextKey; // the key code last pressed in any text element

void elsTextChanged(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex);
// The display-format test; also colours the box.
bool elsTextMatchesFormat(ui::TextBox* box, int16_t formIndex, int16_t elementIndex);
// The value editor: a double click or Enter pass force false, the action language true.
void elsEditTextValue(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex, bool& force);
void elsTextGotFocus(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex);
void elsTextLostFocus(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex);
void elsTextKeyPress(QWidget* window, RecordData& record, int16_t controlIndex, int keyCode);
// Spreads a pending (marked) change of the text element.
void elsCommitText(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex);

} // namespace korva
