// The format check right after the engine opened a database file: refusing files that are
// not databases of ours, converting the older engine layout, and upgrading the head bytes of
// older format numbers after the user agreed (with a "-prev_ver" copy first).
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Head bytes of a current database file.
inline constexpr int32_t headByteMarker1 = 200;
inline constexpr int32_t headByteMarker2 = 101;
inline constexpr int32_t headByteKindNew = 100;
inline constexpr int32_t formatNumberCurrent = 123;

// Set when a format number of 101 to 116 was accepted for upgrade: the open sequence converts
// the rules and then writes the current format number.
// Set in import mode when the format number is not the current one.

// 1 accepted (possibly after a conversion or an upgrade), -1 refused (a message was shown, the
// user declined, or the file is no database), 0 refused in import mode for an older format
// number. path may change when the engine converts the file.
int16_t neCheckFormat(bool importMode, QString& path);
// Writes the head bytes 200, 101, the kind byte as read, 123.
void neUpgradeFormatNumber();
// Progress of the engine's conversion; shown at most every 0.3 seconds.
void neConvertProgress(int32_t& control, int32_t& percent);

} // namespace korva
