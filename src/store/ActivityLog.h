// The activity log of the open database: who opened, closed and connected, kept in the
// database setting "alog" as lines of date, time, user and text ended by CR LF.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The log keeps at most this many characters; the oldest lines give way.
inline constexpr qsizetype activityLogLimit = 1000000;

// Appends a line for the user at that index (in gUsers) and shows the log again.
void neLogActivity(int32_t userIndex, const QString& text);

} // namespace korva
