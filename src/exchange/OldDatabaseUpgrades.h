// Conversions of databases written by older versions of the program, run while one is opened.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Converts a database of an older format number to the current rules. True when done.
bool ieConvertRulesTo6();
// Rewrites every record's access keys into access fields and splits old relation fields.
// True when done.
bool ieUpgradeRecordFields();
// The number after "*fileid:" in an old file-descriptor text; 0 when it has none.
int32_t ieOldDescFileId(const QString& descriptor);

} // namespace korva
