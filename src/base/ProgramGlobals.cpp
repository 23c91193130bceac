#include "base/ProgramGlobals.h"

#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "base/MsgBox.h"
#include "base/ProgramFolders.h"
#include "base/Product.h"
#include "base/CurrentUser.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTime>

#include <cmath>

namespace korva {

QString gAppPath;
int16_t gTwipsPerPixelX = 15;
int16_t gTwipsPerPixelY = 15;
int16_t gBarHeightTwips = 0;
int16_t gFolderHeadTwips = 0;
int16_t gBarButtonTwips = 0;
int16_t gTabHeightPx = 0;
int16_t gCaptionBarTwips = 0;
int16_t gSplitBarTwips = 0;
int16_t gSplitBar2Twips = 0;
QString gEditionFolder;
QString gEditionExe;
QString gDbFileFilter;
std::array<uint8_t, rightCount> gRightEnabled{};
QStringList gSysVarNames;
int gSysVarCount = 0;
double gStartTime = 0;
QString gTestErrors;
bool gActivateMainWindow = false;

namespace {

constexpr int twipsPerInch = 1440;

int16_t twipsPerPixel(qreal dotsPerInch)
{
    if (dotsPerInch <= 0)
        return 15;
    return static_cast<int16_t>(std::lround(twipsPerInch / dotsPerInch));
}

const char* const sysVarNames[sysVarCount] = {
    "date", "time", "server time", "server date", "user name", "user password", "users",
    "user group name", "software path", "database path", "myfiles", "temp", "mydocs",
    "cur folder name", "cur folder id", "cur folder path", "parent folder id", "rec write",
    "timer", "main window", "command line", "clipboard", "hwnd"};

} // namespace

double secondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

void suInitGlobals()
{
    gAppPath = findProgramFolder();

    const QScreen* screen = QGuiApplication::primaryScreen();
    gTwipsPerPixelX = twipsPerPixel(screen ? screen->logicalDotsPerInchX() : 96);
    gTwipsPerPixelY = twipsPerPixel(screen ? screen->logicalDotsPerInchY() : 96);
    gBarHeightTwips = static_cast<int16_t>(22 * gTwipsPerPixelY);
    gFolderHeadTwips = static_cast<int16_t>(44 * gTwipsPerPixelY);
    gBarButtonTwips = static_cast<int16_t>(40 * gTwipsPerPixelY);
    gTabHeightPx = 25;
    gCaptionBarTwips = 325;
    gSplitBarTwips = 100;
    gSplitBar2Twips = 100;

    gEditionFolder = productShortName() + QLatin1Char('/');
    gEditionExe = QStringLiteral("korva");
    gDbFileFilter = productName() + QStringLiteral(" Files (*.korva)|*.korva|All Files|*.*");

    gRightEnabled.fill(1);
    gRightEnabled[100] = 0;

    gSysVarNames.clear();
    for (const char* name : sysVarNames)
        gSysVarNames << QString::fromLatin1(name);
    gSysVarCount = sysVarCount;

    // A refused parameter-string entry is a program error the user should see.
    setParErrorReporter([](const QString& message) { suMsgBox(message); });

    engine::ffSetMaxFreeSpaceAfterEl(400);
}

bool suHasRight(int right)
{
    if (right < 0 || right >= rightCount || gRightEnabled[right] == 0)
        return false;
    // Everything is allowed only where nobody could be refused: no database, or one
    // without users. A database with users but nobody logged in grants nothing.
    if (gDbClosed != 0 || gUserCount == 0)
        return true;
    if (gCurUser < 0)
        return false;
    return gUserRights[right] == 1;
}

bool suMayDeleteRecords() { return suHasRight(28) || suHasRight(29); }

void resetProgramGlobals()
{
    gAppPath.clear();
    gTwipsPerPixelX = gTwipsPerPixelY = 15;
    gBarHeightTwips = gFolderHeadTwips = gBarButtonTwips = 0;
    gTabHeightPx = gCaptionBarTwips = gSplitBarTwips = gSplitBar2Twips = 0;
    gEditionFolder.clear();
    gEditionExe.clear();
    gDbFileFilter.clear();
    gRightEnabled.fill(0);
    gSysVarNames.clear();
    gSysVarCount = 0;
    gStartTime = 0;
    gTestErrors.clear();
    gDbClosed = -1;
    gActivateMainWindow = false;
}

} // namespace korva
