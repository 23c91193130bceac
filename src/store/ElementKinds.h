// The kind of an element of the database file, asked of the file once per id between cache
// resets.
#pragma once

#include <cstdint>

namespace korva {

inline constexpr int32_t fileElementTag = 0x50000001;
inline constexpr int32_t fileElementTag2 = 0x50000002;

// The element's kind tag; 0 for a free, missing or invalid id, or while no database is open.
int32_t neElementKind(int32_t elementId);

// Whether the element has that kind tag; asking for a folder accepts both folder tags.
bool neElementIs(int32_t elementId, int32_t kindTag);

// Whether the element is a stored file.
bool neIsFileElement(int32_t elementId);

} // namespace korva
