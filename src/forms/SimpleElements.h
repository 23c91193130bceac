// Multi-line, rich-text, flag, list, action-text and button elements at run time.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Stores the box's text into the record and marks the control changed.
void elsMultiTextChanged(QWidget* window, RecordData& record, int16_t controlIndex);
// Spreads a pending change of the multi-line element.
void elsCommitMultiText(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex);
// Stores the plain text, Chr(8) and the RTF into the record and marks the control changed.
void elsRichTextChanged(QWidget* window, RecordData& record, int16_t controlIndex);
// Spreads a pending change of the rich-text element.
void elsCommitRichText(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex);
// Stores "1" for a checked flag, "" otherwise.
void elsFlagClick(QWidget* window, RecordData& record, int16_t controlIndex);
// Stores the selected lines, in list order, joined by CR LF.
void elsListChanged(QWidget* window, RecordData& record, int16_t controlIndex);
// Enter runs the element's action with the typed text.
void elsActionTextKeyPress(QWidget* window, RecordData& record, int16_t controlIndex, int keyCode);
// Runs the button element's action.
void elsButtonClick(QWidget* window, RecordData& record, int16_t controlIndex);

} // namespace korva
