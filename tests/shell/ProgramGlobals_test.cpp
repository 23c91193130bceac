/*
 * Checks the start values set by suInitGlobals and the answers of suHasRight, which depend on the
 * shared database, user and rights globals. The rights test sets these anew for each row.
 */
#include "base/ProgramGlobals.h"

#include "base/CurrentUser.h"
#include "base/Program.h"

#include <gtest/gtest.h>

using namespace korva;

TEST(ProgramGlobals, InitSetsFoldersFilterRightsAndBuiltInVariables)
{
    suInitGlobals();
    EXPECT_TRUE(gProgram.appPath.endsWith(QLatin1Char('/')));
    EXPECT_EQ(gProgram.editionFolder, QStringLiteral("KORVA/"));
    EXPECT_EQ(
        gProgram.dbFileFilter, QStringLiteral("Quorvane Inventory Files (*.korva)|*.korva|All Files|*.*"));
    EXPECT_EQ(gProgram.barHeightTwips, 22 * gProgram.twipsPerPixelY);
    // Count, first name and last name together catch an entry added, dropped or moved at either
    // end.
    EXPECT_EQ(gProgram.sysVarCount, 23);
    EXPECT_EQ(gProgram.sysVarNames.front(), QStringLiteral("date"));
    EXPECT_EQ(gProgram.sysVarNames.back(), QStringLiteral("hwnd"));
}

TEST(ProgramGlobals, RightsAreGrantedOnlyWhereNobodyCanBeRefused)
{
    suInitGlobals();
    // Right 7 is the only one granted, so rows with right 42 show whether the table of rights was
    // consulted at all.
    gUserRights.fill(0);
    gUserRights[7] = 1;
    // In dbClosed -1 means closed and 0 open; curUser -1 means nobody is logged in.
    const struct {
        const char* name;
        int16_t dbClosed;
        int32_t users;
        int32_t curUser;
        int right;
        bool has;
    } cases[] = {
        {"no database: every right", -1, 0, -1, 42, true},
        {"right 100 is never enabled", -1, 0, -1, 100, false},
        {"out of range", -1, 0, -1, 101, false},
        {"database without users", 0, 0, -1, 42, true},
        {"logged-in user with the right", 0, 3, 1, 7, true},
        {"logged-in user without the right", 0, 3, 1, 42, false},
        {"users but nobody logged in", 0, 3, -1, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gDbClosed = c.dbClosed;
        gUserCount = c.users;
        gCurUser = c.curUser;
        EXPECT_EQ(suHasRight(c.right), c.has);
    }
}
