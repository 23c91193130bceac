// Element controls of a host window: mapping a form's elements to their controls and back, and
// loading and unloading the controls as forms need them.
#pragma once

#include <QLatin1StringView>

#include <cstdint>

class QWidget;

namespace korva {

// The Tag of a text control whose typed value is not yet committed to the record.
inline constexpr QLatin1StringView changedControlTag{"1"};

struct FormDef;
namespace ui {
class PictureBox;
}

// The control with that index of the kind's array, loaded when it is not yet; kind 4 gives the
// drawn picture on a design host and the combo box elsewhere. nullptr (after a message) for a
// kind outside 0..14 or a window that shows no forms.
QWidget* frGetObj(QWidget* window, int16_t kind, int16_t controlIndex);
// How many members of the kind's array are loaded (the template not counted).
int16_t frGetObjN(QWidget* window, int16_t kind);
// The control of that element of the window's form.
QWidget* frGetElementObj(QWidget* window, int16_t elementIndex);
// Leaves the window with no form and one loaded member (member 0) at most per kind.
void frUnloadObjs(QWidget* window);

int16_t frCountElementsOfKind(int16_t formIndex, int16_t kind);
// The index of the form's element of that kind whose ordinal among the kind is the control
// index; 0 when there is none.
int16_t frElementIndexOfCtl(int16_t formIndex, int16_t kind, int16_t controlIndex);
// The same look-up for callers that use the element: -1 when the form has no such element.
int16_t elementIndexOfControl(int16_t formIndex, int16_t kind, int16_t controlIndex);
// The element's ordinal among the elements of its kind: counted while the designer is open (its
// cached ordinals may be stale), read from the cache otherwise.
int16_t frCtlIndexOfElement(int16_t formIndex, int16_t kind, int16_t elementIndex);
// The index of the form's part with that id; 0 (the first part) when none has it.
int16_t frPartIndexById(int16_t formIndex, int32_t partId);
// Whether the picture box's image can be drawn on: false for an image too large to be held
// (more than 2^28 pixels); an empty box is drawn on as nothing.
bool frCanvasUsable(ui::PictureBox* picture);

} // namespace korva
