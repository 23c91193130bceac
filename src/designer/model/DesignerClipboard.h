// The designer's clipboard of elements, and deleting elements with their checks.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct ElementDef;

// The number of elements the clipboard holds.
extern int16_t gClipboardCount;

// The selected elements of the current form and their default-value texts.
void edGatherSelection(std::vector<ElementDef>& elements, std::vector<QString>& defaults);
void edCopySelection();
void edCutSelection();
void edDeleteSelection();
// Adds the clipboard's elements to the current form as new elements and selects them.
void edPasteClipboard();
// Deletes that element of that form unless refused; does not redraw the canvas.
void edDeleteElement(int16_t formIndex, int16_t& elementIndex);

} // namespace korva
