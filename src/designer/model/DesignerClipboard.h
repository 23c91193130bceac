// The designer's clipboard of elements, and deleting elements with their checks.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct ElementDef;

// The selected elements of the current form (a multi-selection from the last element index
// down) and their default-value texts; none when the form itself is selected.
void edGatherSelection(std::vector<ElementDef>& elements, std::vector<QString>& defaults);
// Replaces the clipboard's content with the selection.
void edCopySelection();
void edCutSelection();
// Deletes the selected elements one by one, each with its checks, then selects the form.
void edDeleteSelection();
// Adds the clipboard's elements to the current form as new elements, 200 twips right of and
// below where they were, on the shown sheet, and selects them.
void edPasteClipboard();
// Deletes that element of that form unless refused or declined; does not redraw the canvas.
void edDeleteElement(int16_t formIndex, int16_t& elementIndex);
// Empties the clipboard, as at program start.
void resetDesignerClipboard();

} // namespace korva
