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
void frShowLinkedFieldOnButton(
    QWidget* window, const RecordData& linked, int32_t fieldId, int16_t controlIndex);

// The button's events: a click runs its action or menu, the focus draws and clears its mark, the
// remembered key's release runs the matching command, a press remembers the mouse button.
void elsValueButtClick(QWidget* window, RecordData& record, int16_t controlIndex);
void elsValueButtGotFocus(QWidget* window, RecordData& record, int16_t controlIndex);
void elsValueButtLostFocus(QWidget* window, RecordData& record, int16_t controlIndex);
void elsValueButtKeyDown(
    QWidget* window, RecordData& record, int16_t controlIndex, int16_t keyCode, int16_t shift);
void elsValueButtKeyUp(
    QWidget* window, RecordData& record, int16_t controlIndex, int16_t keyCode, int16_t shift);
// Runs the element menu's item (0 use value, 1 copy, 3 change value, 4 delete value) for the value
// button of the sub-kind at the element.
void elsValueButtAction(QWidget* window, RecordData& record, int16_t item, int16_t subKind, int16_t formIndex,
    int16_t elementIndex);
void elsValueButtMouseDown(int16_t controlIndex, QWidget* window, RecordData& record, int16_t button,
    int16_t shift, double x, double y);

} // namespace korva
