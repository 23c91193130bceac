// Program-wide values set once at start-up, and the right test.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace korva {

inline constexpr int rightCount = 101;  // rights 0..100; right 100 is never enabled
inline constexpr int sysVarCount = 23;
// The sharing port when the command line names none.
inline constexpr int32_t defaultSharingPort = 6420;

// Start-up state.
extern int16_t& gDbClosed;   // -1 while no database is open, 0 while one is
extern QString& gDbParams;   // the open database's settings string (its head's Params)

// The timer the start-up time is measured with: seconds since midnight.
double secondsSinceMidnight();

// Sets the values above (program folder from findProgramFolder).
void suInitGlobals();

// True when the feature guarded by the right (0..100) may be offered to the current user.
bool suHasRight(int right);
// True when the current user may delete records in some way: from the record menu (right 28)
// or with the Delete key (right 29). Moving records into the Recycle Bin is deleting them.
bool suMayDeleteRecords();

// Puts every value back to its state before start-up.
void resetProgramGlobals();

} // namespace korva
