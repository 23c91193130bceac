// Record elements of the older layouts, read for their conversion to the current one.
//
// Stored form (kind tags 0x30000001 and 0x30000002): i32 tag, under the second tag a str that is
// not used, i32 record id, i32 form id, i32 folder id, i32 not used, i16 value count (0..10,000),
// then per value an i32 field id (-1,000,000..1,000,000) and the value as a str. A str is an i32
// byte count and its bytes.
#pragma once

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace korva {

inline constexpr int32_t oldRecordTag = 0x30000001;
inline constexpr int32_t oldRecordTagWithText = 0x30000002;

struct OldRecord {
    int32_t Tag = 0; // the element's kind tag; only the two old tags are read further
    int32_t Id = 0;
    int32_t FormId = 0;
    int32_t FolderId = 0;
    std::vector<std::pair<int32_t, QString>> Values; // field id and value, in stored order
    bool Damaged = false; // a count or field id out of range, or a short element: no values
};

// Reads the element; false when it cannot be read at all. An element of another tag comes back
// with its tag only.
bool ieReadOldRecord(int32_t elementId, OldRecord& record);

} // namespace korva
