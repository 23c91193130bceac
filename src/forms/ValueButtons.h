// Value buttons: value fields with a button (mail, web, relational, lookup, id, folder, file).
// The button's face is drawn by the program; the value is used, copied, changed and deleted
// through the button's clicks, keys and the element menu.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct ElementDef;
struct RecordData;

namespace ui {
class PictureBox;
}

// What a value button holds, its element's "doing".
enum ValueButtonKind : int16_t {
    buttonHoldsMail = 0,
    buttonHoldsWeb = 1,
    buttonHoldsLink = 2,
    buttonHoldsRelational = 3,
    buttonHoldsLookup = 4,
    buttonHoldsId = 5,
    buttonHoldsFolder = 6,
    buttonHoldsFile = 7,
};

// The items of the element menu a value button runs.
enum ValueButtonItem : int16_t {
    buttonItemUse = 0,
    buttonItemCopy = 1,
    buttonItemChange = 3,
    buttonItemDelete = 4,
};

// The value button element of the window's form behind a control; element is nullptr when the
// form has none there.
struct ValueButtonElement {
    int16_t formIndex = -1;
    int16_t elementIndex = -1;
    const ElementDef* element = nullptr;
};
ValueButtonElement valueButtonOfControl(QWidget* window, int16_t controlIndex);

// Draws the button's face: its picture fitted and centred, or else its caption (the Tag) as a
// wrapped text block, and the dotted focus rectangle while the focus mark (the underline) is on.
void frDrawButtonFace(ui::PictureBox& button, int16_t controlIndex);
// Keeps the caption in the member's Tag and redraws the button.
void frSetButtonCaption(QWidget* window, int16_t controlIndex, const QString& caption);
// Puts a field of a linked record on the button: its picture when the field is an image holding
// a stored picture, and its display text as the caption.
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

// Uses the value: writes a mail to the address, opens the web address or link, shows or opens
// the linked record, shows the folder, opens the stored file. clickVariant is the element's
// "onevent_use1" for a left click (3 changes a relational link instead of following it, any
// other non-zero value opens the linked record in the record window), 0 otherwise.
void elsUseValueButt(QWidget* window, RecordData& record, int16_t subKind, int16_t elementIndex,
    int16_t clickVariant);
// Changes the value: asks for an address or id, lets the user pick the linked record or the
// folder, or stores a chosen file; the field's change events run unless the user cancelled.
void elsChangeValueButt(QWidget* window, RecordData& record, int16_t subKind, int16_t elementIndex);

} // namespace korva
