// Small services on the lists the database head carries (timers, user functions, table
// styles, saved queries), the start-up reset of some module lists, the free-disk-space check
// made before data is added and the size of the open database file.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace korva {

// Free bytes below which adding data asks the user first.
inline constexpr int64_t diskSpaceThreshold = 50000000;

// The start-up reset, once before any database is opened.
void frInitHeadLists();

// True when data may be added: always for a sharing client (its server checks its own disk)
// and when the free space on the database file's volume cannot be told; with less than
// 50,000,000 bytes free only when the user answers Yes. The question is asked even when quiet.
[[nodiscard]] bool frCheckDiskSpace(bool quiet = false);
// Where frCheckDiskSpace learns the free bytes of a folder (-1 unknown); tests replace it,
// an empty function puts the system's back.
void setFreeSpaceProbe(std::function<int64_t(const QString& folder)> probe);

// The size of the open database file in bytes.
double frDbFileSize();

// The timer's index in gTimers; -1 when none has the id.
int32_t frTimerIndex(int32_t timerId);
// The most timers, and the most user functions, a database head holds (its counts are 16-bit).
inline constexpr int16_t headListLimit = 0x7fff;

// Appends a timer with the default period settings and a new id (the counter raised first);
// answers the id. Name, script and enabling are the caller's. With headListLimit timers
// nothing is added: a message says so and the answer is 0.
[[nodiscard]] int32_t frAddTimer();
// Appends a user function with no code, taking gNextUserFuncId before it is raised; the
// caller finds it at gUserFuncCount - 1. With headListLimit functions nothing is added: a
// message says so and the answer is false.
[[nodiscard]] bool frAddUserFunction();

// Removes the table style at the index; folders naming it keep its id.
void frDeleteTableStyle(int16_t index);
// Removes the saved query at the index with its rule set. The only saved query is kept with a
// message unless forced.
void frDeleteSavedQuery(int16_t index, bool force);

} // namespace korva
