// A record's access fields as an access parameter string ("!o" the owner, "!c" the switch to the
// record's own levels, group id + "!g" each group's level), and back.
#pragma once

#include <QString>

namespace korva {

struct RecordData;

// The access string of a loaded record: "!o" and "!c" always, a group's key only for a level
// above 0.
QString ieRecordAccessGet(const RecordData& record);

// Writes the access string into the loaded record's access fields (every group's level, "0"
// included); noPropagation is handed to qeSetData. The record is not saved here.
void ieRecordAccessSet(const QString& access, RecordData& record, bool noPropagation);

} // namespace korva
