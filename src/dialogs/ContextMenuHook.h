// Text boxes that show no context menu: each is hooked under a numbered slot (0..60000); the
// lowest slot holding a box decides, and slots 20001..29999 let the menu through.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

inline constexpr int32_t contextMenuSlotCount = 60001;
// The slots of the form's text controls: text fields by control index, multi-line and action
// texts from these bases on.
inline constexpr int32_t multiLineHookSlot = 10000;
inline constexpr int32_t actionTextHookSlot = 30000;

// Hooks the box under the slot; a slot that holds a box already keeps it.
void winHookNoContextMenu(QWidget* window, int32_t slot);
// Frees the slot and gives the box its own menu back (unless another slot still hooks it).
void winUnhookNoContextMenu(QWidget* window, int32_t slot);

// Windows that unload call this; nothing of theirs is hooked this way.
inline void winUnsubclassListed(QWidget*) { }

} // namespace korva
