// Multi-line, rich-text, flag, list, action-text and button elements at run time.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Stores the box's text into the record and marks the control changed.
void elsMultiTextChanged(QWidget* window, RecordData& record, int16_t controlIndex);
// When the control is marked changed: spell-checks it when the element asks for it, spreads the
// change, clears the mark and runs the field's change events.
void elsCommitMultiText(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex);
// Stores the plain text, Chr(8) and the RTF into the record and marks the control changed.
void elsRichTextChanged(QWidget* window, RecordData& record, int16_t controlIndex);
// As the multi-line commit, for a rich-text element.
void elsCommitRichText(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex);
// Stores "1" for a checked flag, "" otherwise, spreads it and runs the change events.
void elsFlagClick(QWidget* window, RecordData& record, int16_t controlIndex);
// Stores the selected lines, in list order, joined by CR LF, spreads them and runs the change
// events.
void elsListChanged(QWidget* window, RecordData& record, int16_t controlIndex);
// Enter runs the element's action with the typed text as the variable "input" (and, unless the
// element says otherwise, as the answer of the first input box the action opens); the box is
// emptied and keeps the focus.
void elsActionTextKeyPress(QWidget* window, RecordData& record, int16_t controlIndex, int keyCode);
// Runs the button element's action.
void elsButtonClick(QWidget* window, RecordData& record, int16_t controlIndex);

} // namespace korva
