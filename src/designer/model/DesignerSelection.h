// Selecting in the form designer: the form, one element or a group of elements; making the
// selection the object the property panel shows; the handles, guide lines and Edit commands.
#pragma once

#include "designer/model/DesignerState.h"

#include <cstdint>
#include <vector>

namespace korva {

struct ElementDef;

// Selects the form (kind -1) or the element whose control is that member of its kind's array.
void glSelectDesignerObject(int16_t kind, int16_t controlIndex);
// Selects no element (the form), one element, or a multi-selection of the current form's
// elements; only the id, kind, name and geometry of the given copies are read.
void glSelectElements(int16_t count, const std::vector<ElementDef>& elements);
// Makes the canvas selection the shown object and places the handles.
void edShowSelectionProperties();
// Writes the panel back into the object shown before and loads the selected object into it.
void edSwitchPropertyObject();
void glPlaceSelectionHandles();
void glShowGuideLines(bool horizontal, bool vertical, bool extraPair);
// Enables Cut, Copy and Delete by the selection, in the tool bar and the Edit menu.
void glUpdateEditCommands();
// Enables the designer's Paste command exactly when the designer clipboard holds elements.
void glUpdatePasteEnabled();
// After the designer's canvas switched to sheet `part`: unless the selection is kept, selects the
// form when the selected element is not on that sheet; marks the sheet in the panel's list.
void glSheetShown(int32_t part, bool keepSelection);
// Sets "just_created" to 0 in every form whose parameters have it not 0.
void glClearJustCreated();

// The element at that index of that form; nullptr when the form has no element there.
ElementDef* designerElement(int32_t formIndex, int32_t elementIndex);

} // namespace korva
