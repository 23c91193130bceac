// Multi-line, rich-text, flag, list, action-text and button elements at run time.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

void elsMultiTextChanged(QWidget* window, RecordData& record, int16_t controlIndex);
// Spreads a pending change of the multi-line element.
void elsCommitMultiText(QWidget* window, RecordData& record, int16_t formIndex, int16_t controlIndex);

} // namespace korva
