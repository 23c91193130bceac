// The form designer's state: what the canvas has selected, which object the property panel
// shows, and the multi-selection. One designer window exists, so the state is global.
#pragma once

#include "base/WorkModeState.h"
#include "designer/model/DesignerClipboard.h"

#include <cstdint>
#include <vector>

namespace korva {

struct DesignerState {
    // The canvas selection: the kind of the selected element (-1 the form itself), its control's
    // index in the canvas control array of its kind, its index in the form's elements, its control
    // (gProgram.selControl, base/WorkModeState.h: the canvas when the form is selected).
    int16_t selElementKind = -1;
    int16_t selControlIndex = 0;
    int16_t selElementIndex = 0;
    // The object the selection asks the panel to show: an element id, or -777 for the form.
    int32_t selObjectId = -777;
    // The object the panel shows: an element id or minus the form id (-1 before the first), its
    // form's index, its kind (-1 the form), its control index and its element index.
    int32_t propObjectId = -1;
    int16_t propFormIndex = 0;
    int16_t propElementType = -1;
    int16_t propControlIndex = 0;
    int16_t propElementIndex = 0;
    // True while the panel or the multi-selection list is being filled: change handlers return.
    bool panelLoading = false;
    // The multi-selection: one flag per element index of the current form, and the bounding box of
    // the members (twips). They count only while the frame msSelPic is shown.
    std::vector<bool> multiSelFlags;
    int32_t multiSelLeft = 50000;
    int32_t multiSelTop = 50000;
    int32_t multiSelRight = -50000;
    int32_t multiSelBottom = -50000;

    // designer/model/DesignerClipboard.h
    // The number of elements the clipboard holds. The clipboard lasts for the program's run: it
    // survives closing the designer and opening another database.
    int16_t clipboardCount = 0;
};

extern DesignerState gDesignerState;

// Whether element `index` of the current form belongs to the multi-selection.
bool multiSelected(int32_t index);
// Marks or unmarks element `index`, growing the flags as needed.
void setMultiSelected(int32_t index, bool selected);

} // namespace korva
