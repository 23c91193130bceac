/*
 * Checks how a command line is split into the database path, login, port, sharing and monitor
 * values, and how start-up switches are looked up in it. parseCommandLineText leaves the values in
 * gDialogsState and a line with the password masked in gProgram.commandLine, which commandLineHas
 * can then search. That state is global and outlives a test, so the expectations hold only if a
 * parse also resets what its line does not give.
 */
#include "dialogs/CommandLine.h"

#include "base/ErrorTrace.h"
#include "base/Program.h"
#include "dialogs/DialogsState.h"

#include <gtest/gtest.h>

using namespace korva;

TEST(CommandLine, SplitsSwitchesValuesAndTheDatabasePath)
{
    // The path is what remains once the recognised switches are taken out. A port needs a blank
    // after it and a user name a hash, otherwise the switch stays in the path. With "-user:an#na#"
    // the name ends at the first hash, so "na#" falls to the path. Sharing reads -1 when on, and
    // 6420 is the port when none is given.
    const struct {
        const char* name;
        const char* line;
        const char* path;
        const char* user;
        const char* password;
        int32_t port;
        int16_t share;
    } cases[] = {
        {"quoted path, login, sharing on a port",
            "\"/data/my stock.korva\" -user:anna# -password:s3cret# -share -port:7000 ", "/data/my stock.korva",
            "anna", "s3cret", 7000, -1},
        {"share as the last word is removed but does not share", "stock.korva -share", "stock.korva", "", "", 6420, 0},
        {"port as the last word stays in the path", "stock.korva -port:7000", "stock.korva -port:7000", "", "", 6420, 0},
        {"port 0 means the default", "-port:0 stock.korva", "stock.korva", "", "", 6420, 0},
        {"a hash ends the user name", "-user:an#na# stock.korva", "na# stock.korva", "an", "", 6420, 0},
        {"an unterminated user stays in the path", "stock.korva -user:anna", "stock.korva -user:anna", "", "", 6420, 0},
        {"switches in capitals leave the path", "-EMPTY -Close stock.korva -LOG", "stock.korva", "", "", 6420, 0},
        {"a path holding switch texts keeps its name", "/home/me/my-logs/x-test stock.korva -log",
            "/home/me/my-logs/x-test stock.korva", "", "", 6420, 0},
        {"no database", "-log -noscripts", "", "", "", 6420, 0},
    };
    // The second case expects no user right after the first one set "anna", so leftovers from an
    // earlier parse would fail here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        parseCommandLineText(QString::fromUtf8(c.line));
        EXPECT_EQ(gDialogsState.cmdDbPath, QString::fromUtf8(c.path));
        EXPECT_EQ(gDialogsState.cmdUser, QString::fromUtf8(c.user));
        EXPECT_EQ(gDialogsState.cmdPassword, QString::fromUtf8(c.password));
        EXPECT_EQ(gDialogsState.cmdPort, c.port);
        EXPECT_EQ(gDialogsState.cmdShare, c.share);
    }
}

TEST(CommandLine, ReadsMonitorValues)
{
    parseCommandLineText(QStringLiteral("-mon_id:12 -mon_hwnd:345 stock.korva"));
    EXPECT_EQ(gDialogsState.monitorId, 12);
    EXPECT_EQ(gDialogsState.monitorHwnd, 345);
    EXPECT_EQ(gDialogsState.cmdDbPath, QStringLiteral("stock.korva"));
}

TEST(CommandLine, StartUpCommandsAreCaseSensitiveWholeWords)
{
    // Matching is stricter than in the path splitting, which removes "-LOG" in capitals too.
    // "-test " is not found in "/tmp/x-test " because a switch must begin a word.
    const struct {
        const char* line;
        const char* sw;
        bool has;
    } cases[] = {
        {"-empty stock.korva", "-empty ", true},
        {"-EMPTY stock.korva", "-empty ", false},
        {"stock.korva -close", "-close ", false},  // the blank after the switch belongs to it
        {"-close stock.korva", "-close ", true},
        {"/tmp/x-test stock.korva", "-test ", false},
        {"stock.korva -log", "-log", true},
        {"stock.korva -LOG", "-log", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(commandLineHas(QString::fromUtf8(c.line), QString::fromUtf8(c.sw)), c.has);
    }
}

TEST(CommandLine, PasswordIsMaskedInTheLineAndInTraces)
{
    // The blank at the end matters: the lookup of "-convert " below needs it to survive the
    // masking.
    parseCommandLineText(QStringLiteral("stock.korva -user:anna# -password:s3cret# -convert "));
    EXPECT_EQ(gDialogsState.cmdPassword, QStringLiteral("s3cret"));
    EXPECT_FALSE(gProgram.commandLine.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(gProgram.commandLine.contains(QStringLiteral("-password:*****#")));
    EXPECT_TRUE(commandLineHas(gProgram.commandLine, QStringLiteral("-convert ")));

    ehInitTrace();
    // Here the password stands bare, without its switch, so masking by the "-password:" text alone
    // would let it through.
    ehTraceEnter(QStringLiteral("neLoadDB"), QStringLiteral("stock.korva, anna, s3cret"));
    EXPECT_FALSE(gProgram.traceRing[0].contains(QStringLiteral("s3cret")));
}

TEST(CommandLine, PasswordCanComeFromTheEnvironment)
{
    qputenv("KORVA_PASSWORD", "from-env");
    parseCommandLineText(QStringLiteral("stock.korva -user:anna#"));
    EXPECT_EQ(gDialogsState.cmdPassword, QStringLiteral("from-env"));
    EXPECT_FALSE(gProgram.commandLine.contains(QStringLiteral("from-env")));
    // The variable is still set, so this shows that the switch wins over it.
    parseCommandLineText(QStringLiteral("stock.korva -password:given#"));
    EXPECT_EQ(gDialogsState.cmdPassword, QStringLiteral("given"));
    // The environment belongs to the whole process; left set, it would fill the password in cases
    // that expect none.
    qunsetenv("KORVA_PASSWORD");
}
