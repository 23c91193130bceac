// The form designer's selection, property panel and clipboard as the designer entry prepares
// them.
#pragma once

#include <cstdint>

namespace korva {

// The kind and id of the object whose properties the panel shows; -1 for none.
extern int16_t gPropElementType;
extern int32_t gPropObjectId;

// Selects an object in the designer; kind -1 selects the form itself.
void glSelectDesignerObject(int16_t kind, int16_t controlIndex);
// Enables the designer's Paste command exactly when the designer clipboard holds elements.
void glUpdatePasteEnabled();
// Loads the property panel for the current selection.
void edShowSelectionProperties();
// Sets "just_created" to 0 in every form whose parameters have it not 0.
void glClearJustCreated();

} // namespace korva
