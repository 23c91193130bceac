// Value buttons: value fields with a button (mail, web, relational, lookup, id, folder, file).
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Keeps the caption in the member's Tag and redraws the button.
void frSetButtonCaption(QWidget* window, int16_t controlIndex, const QString& caption);
// Puts a field of a linked record on the button.
void frShowLinkedFieldOnButton(QWidget* window, const RecordData& linked, int32_t fieldId, int16_t controlIndex);

} // namespace korva
