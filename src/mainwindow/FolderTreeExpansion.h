// The expanded nodes of the main window's folder tree, read for and restored from the database
// head.
#pragma once

#include <array>
#include <cstdint>

namespace korva {

// Stores the ids of at most 32 expanded nodes of the main window's folder tree, in node order.
// Without a main window the list stays as it is (its count kept within 0..32).
void rememberTreeExpandedFolders(int16_t& count, std::array<int32_t, 33>& ids);
// Expands again the folder-tree nodes that the database head remembers as expanded.
void restoreTreeExpandedFolders();

} // namespace korva
