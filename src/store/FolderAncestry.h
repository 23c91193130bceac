// Questions answered by walking up a folder's parents: whether it lies inside another folder,
// and its path text.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// True when the folder is the ancestor or lies below it. The walk up stops, with false, at the
// main folder (never compared), at a parent id of 2 or less, and at a folder met before (a
// damaged tree whose parent ids loop).
bool qeFolderIsUnder(int32_t folderId, int32_t ancestorId);

// The names from the outermost folder below the main folder down to this one, each followed
// by "\"; "Root" for the main folder. An id that names no folder gives "" unless forced, when
// it is read as a folder. A loop of parent ids ends the path where it closes.
QString qeFolderPath(int32_t folderId, bool force);

} // namespace korva
