// The form designer's state: what the canvas has selected, which object the property panel
// shows, and the multi-selection. One designer window exists, so the state is global.
#pragma once

#include "base/WorkModeState.h"

#include <cstdint>
#include <vector>

namespace korva {

// The canvas selection: the kind of the selected element (-1 the form itself), its control's
// index in the canvas control array of its kind, its index in the form's elements, its control
// (gSelControl, shell/WorkModeState.h: the canvas when the form is selected).
extern int16_t gSelElementKind;
extern int16_t gSelControlIndex;
extern int16_t gSelElementIndex;
// The object the selection asks the panel to show: an element id, or -777 for the form.
extern int32_t gSelObjectId;

// The object the panel shows: an element id or minus the form id (-1 before the first), its
// form's index, its kind (-1 the form), its control index and its element index.
extern int32_t gPropObjectId;
extern int16_t gPropFormIndex;
extern int16_t gPropElementType;
extern int16_t gPropControlIndex;
extern int16_t gPropElementIndex;
// True while the panel or the multi-selection list is being filled: change handlers return.
extern bool gPanelLoading;

// The multi-selection: one flag per element index of the current form, and the bounding box of
// the members (twips). They count only while the frame msSelPic is shown.
extern std::vector<bool> gMultiSelFlags;
extern int32_t gMultiSelLeft;
extern int32_t gMultiSelTop;
extern int32_t gMultiSelRight;
extern int32_t gMultiSelBottom;

// Whether element `index` of the current form belongs to the multi-selection.
bool multiSelected(int32_t index);
// Marks or unmarks element `index`, growing the flags as needed.
void setMultiSelected(int32_t index, bool selected);

} // namespace korva
