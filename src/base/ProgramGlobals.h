// Program-wide values set once at start-up, and the right test.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace korva {

inline constexpr int rightCount = 101;  // rights 0..100; right 100 is never enabled
inline constexpr int sysVarCount = 23;

extern QString gAppPath;            // program folder, ending in "/"
extern int16_t gTwipsPerPixelX;
extern int16_t gTwipsPerPixelY;
extern int16_t gBarHeightTwips;     // caption, record and status bars
extern int16_t gFolderHeadTwips;    // head area above a folder's content
extern int16_t gBarButtonTwips;     // width unit of the record bar's parts
extern int16_t gTabHeightPx;        // form-page tab strip, pixels
extern int16_t gCaptionBarTwips;    // caption bar over the saved-query result pane
extern int16_t gSplitBarTwips;
extern int16_t gSplitBar2Twips;
extern QString gEditionFolder;      // below the program folder, ending in "/"
extern QString gEditionExe;
extern QString gDbFileFilter;       // "description|*.ext|..." pairs for file dialogs
extern std::array<uint8_t, rightCount> gRightEnabled;

// The action language's built-in variables' names (their lookup keys are made with the
// variables, by initBuiltinVars).
extern QStringList gSysVarNames;
extern int gSysVarCount;

// Start-up state.
extern double gStartTime;   // seconds since midnight when the program started
extern QString gTestErrors; // error texts that scripts collect for the "-test " result
extern int16_t& gDbClosed;   // -1 while no database is open, 0 while one is
extern QString& gDbParams;   // the open database's settings string (its head's Params)
// Set after a window opened a database: the main window brings itself to the front.
extern bool gActivateMainWindow;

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
