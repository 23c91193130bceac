// A record's access fields as an access parameter string ("!o" the owner, "!c" the switch to the
// record's own levels, group id + "!g" each group's level), and back.
#pragma once

#include "store/UsersGroups.h"

#include <QString>

#include <cstdint>
#include <span>

namespace korva {

struct RecordData;

// The groups of the open database in table order (the list may hold more entries than its count).
std::span<const GroupDef> accessGroups();

// The record's access fields besides its owner (fieldOwner, -200).
inline constexpr int32_t accessOwnLevelsField = -201; // "1": the record's own group levels apply
inline constexpr int32_t accessGroupFieldBase = -100000;
// The field of a group's level (0 to 3) to the record: -(100000 + group id).
inline int32_t accessGroupField(int32_t groupId)
{
    return accessGroupFieldBase - groupId;
}

// The access string of a loaded record: "!o" and "!c" always, a group's key only for a level
// above 0.
QString ieRecordAccessGet(const RecordData& record);

// Writes the access string into the loaded record's access fields (every group's level, "0"
// included); noPropagation is handed to qeSetData. The record is not saved here. False when the
// record refused a field (told): the fields after it are left unset.
[[nodiscard]] bool ieRecordAccessSet(const QString& access, RecordData& record, bool noPropagation);

} // namespace korva
