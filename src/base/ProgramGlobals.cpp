/*
 * Fills the program-wide values at start-up, answers whether the current user holds a right, and
 * puts the values back for a fresh start. Initialisation needs an existing QGuiApplication,
 * because it asks for the executable's folder and the primary screen. The rights check reads the
 * table filled there together with the database and user state, so before initialisation it
 * refuses every right.
 */
#include "base/ProgramGlobals.h"

#include "base/CurrentUser.h"
#include "base/MsgBox.h"
#include "base/Product.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTime>

#include <cmath>

namespace korva {


namespace {

constexpr int twipsPerInch = 1440;

// A twip is 1/1440 inch: 96 dots per inch give 15 twips per pixel, 120 give 12. A screen reporting
// no usable density counts as 96.
int16_t twipsPerPixel(qreal dotsPerInch)
{
    if (dotsPerInch <= 0)
        return 15;
    return static_cast<int16_t>(std::lround(twipsPerInch / dotsPerInch));
}

// sysVarCount fixes the array's size: a surplus name does not compile, but a missing one leaves a
// null entry at the end.
const char* const sysVarNames[sysVarCount] = {
    "date", "time", "server time", "server date", "user name", "user password", "users",
    "user group name", "software path", "database path", "myfiles", "temp", "mydocs",
    "cur folder name", "cur folder id", "cur folder path", "parent folder id", "rec write",
    "timer", "main window", "command line", "clipboard", "hwnd"};

} // namespace

// Starts again from 0 at midnight, so a difference taken across midnight is negative.
double secondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

void suInitGlobals()
{
    gProgram.appPath = findProgramFolder();

    const QScreen* screen = QGuiApplication::primaryScreen();
    gProgram.twipsPerPixelX = twipsPerPixel(screen ? screen->logicalDotsPerInchX() : 96);
    gProgram.twipsPerPixelY = twipsPerPixel(screen ? screen->logicalDotsPerInchY() : 96);
    // Bar heights are pixel counts turned into twips, so the scale above must be set first: 22
    // pixels at 15 twips are 330.
    gProgram.barHeightTwips = static_cast<int16_t>(22 * gProgram.twipsPerPixelY);
    gProgram.folderHeadTwips = static_cast<int16_t>(44 * gProgram.twipsPerPixelY);
    gProgram.barButtonTwips = static_cast<int16_t>(40 * gProgram.twipsPerPixelY);
    gProgram.tabHeightPx = 25;
    gProgram.captionBarTwips = 325;
    gProgram.splitBarTwips = 100;
    gProgram.splitBar2Twips = 100;

    gProgram.editionFolder = productShortName() + QLatin1Char('/');
    gProgram.editionExe = QStringLiteral("korva");
    gProgram.dbFileFilter = productName() + QStringLiteral(" Files (*.korva)|*.korva|All Files|*.*");

    gProgram.rightEnabled.fill(1);
    // Must follow the fill, which would switch it on again. suHasRight tests this table first, so
    // right 100 is refused even without a database.
    gProgram.rightEnabled[100] = 0;

    // Clearing first keeps a second initialisation from listing the names twice.
    gProgram.sysVarNames.clear();
    for (const char* name : sysVarNames)
        gProgram.sysVarNames << QString::fromLatin1(name);
    gProgram.sysVarCount = sysVarCount;

    // A refused parameter-string entry is a program error the user should see.
    setParErrorReporter([](const QString& message) { suMsgBox(message); });

    engine::ffSetMaxFreeSpaceAfterEl(400);
}

bool suHasRight(int right)
{
    // The range test comes first because right then indexes both tables. A right switched off for
    // the program is refused before users are considered.
    if (right < 0 || right >= rightCount || gProgram.rightEnabled[right] == 0)
        return false;
    // Everything is allowed only where nobody could be refused: no database, or one
    // without users. A database with users but nobody logged in grants nothing.
    if (gDbClosed != 0 || gUserCount == 0)
        return true;
    // Also keeps the rights of an earlier login from counting when nobody is logged in.
    if (gCurUser < 0)
        return false;
    return gUserRights[right] == 1;
}

bool suMayDeleteRecords() { return suHasRight(28) || suHasRight(29); }

// With the rights table zeroed, suHasRight refuses everything until suInitGlobals runs again. The
// database is marked closed by -1, as any nonzero value counts as closed there.
void resetProgramGlobals()
{
    gProgram.appPath.clear();
    gProgram.twipsPerPixelX = gProgram.twipsPerPixelY = 15;
    gProgram.barHeightTwips = gProgram.folderHeadTwips = gProgram.barButtonTwips = 0;
    gProgram.tabHeightPx = gProgram.captionBarTwips = gProgram.splitBarTwips = gProgram.splitBar2Twips = 0;
    gProgram.editionFolder.clear();
    gProgram.editionExe.clear();
    gProgram.dbFileFilter.clear();
    gProgram.rightEnabled.fill(0);
    gProgram.sysVarNames.clear();
    gProgram.sysVarCount = 0;
    gProgram.startTime = 0;
    gProgram.testErrors.clear();
    gDbClosed = -1;
    gProgram.activateMainWindow = false;
}

} // namespace korva
