/*
 * Splits the joined program arguments into a database path, login, port and other start-up values,
 * and later runs the commands that the same line asks for. readCommandLine works on a copy of the
 * line and cuts out each part it recognises, so that what is left over is the path.
 * parseCommandLineText stores the result in gProgram and gDialogsState. The start-up commands are
 * not stored as values: the functions near the end search gProgram.commandLine for them again, so
 * parsing has to come first.
 */
#include "dialogs/CommandLine.h"

#include "actions/ActionRunner.h"
#include "base/ErrorTrace.h"
#include "base/Log.h"
#include "base/PrivateFile.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/SafeVal.h"
#include "dialogs/DialogsState.h"
#include "dialogs/EmptyDatabase.h"
#include "dialogs/ProgramEnd.h"
#include "mainwindow/UserButtonBars.h"
#include "store/Database.h"
#include "store/DbHead.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <cmath>

namespace korva {

namespace {

const QString passwordSwitch = QStringLiteral("-password:");
const QString passwordMask = QStringLiteral("*****");

// Switches count only where a word begins, so that a path holding "-log" or "x-test " keeps
// its name and runs nothing.
qsizetype indexOfWord(const QString& text, const QString& word, qsizetype from, Qt::CaseSensitivity cs)
{
    // A hit inside a word is passed over and the search goes on one character later: in "C:\a-log
    // -log" the hit at 4 follows an "a", so the answer is 9.
    for (qsizetype i = text.indexOf(word, from, cs); i >= 0; i = text.indexOf(word, i + 1, cs)) {
        if (i == 0 || text.at(i - 1) == QLatin1Char(' '))
            return i;
    }
    return -1;
}

void removeWords(QString& text, const QString& word, Qt::CaseSensitivity cs)
{
    // The search resumes at the same index, because the text behind the removed word has moved
    // there; "-log -log x" thus loses both switches.
    for (qsizetype i = indexOfWord(text, word, 0, cs); i >= 0; i = indexOfWord(text, word, i, cs))
        text.remove(i, word.size());
}

// Takes "<start>value<end>" out of the path and answers the value; "" and nothing taken out
// when the start does not occur or no end follows it.
QString takeValue(QString& path, const QString& start, const QString& end)
{
    const qsizetype i = indexOfWord(path, start, 0, Qt::CaseSensitive);
    if (i < 0)
        return {};
    const qsizetype valueStart = i + start.size();
    const qsizetype j = path.indexOf(end, valueStart);
    if (j < 0)
        return {};
    // With "-user:ann#C:\a.db" the value starts at 6 and the end is at 9: "ann" is answered, ten
    // characters go, and "C:\a.db" remains.
    const QString value = path.mid(valueStart, j - valueStart);
    path.remove(i, j + end.size() - i);
    return value;
}

int32_t takeNumber(QString& path, const QString& start)
{
    // The value runs to the next blank, which is taken out with it.
    return static_cast<int32_t>(std::round(mathSafeVal(takeValue(path, start, QStringLiteral(" ")), true)));
}

void runTestCommand()
{
    // Events still waiting are handled first, so their time counts as load time.
    QCoreApplication::processEvents();
    // A start at 86390 and a reading of 5 give -86385, which the correction below turns into 15
    // seconds.
    double loadTime = secondsSinceMidnight() - gProgram.startTime;
    // Both are times of the day: a start before midnight is a day earlier.
    if (loadTime < 0)
        loadTime += 86400;
    // A run without its database has nothing to test: it must not pass.
    double scriptTime = 0;
    if (gDbClosed == 0) {
        QElapsedTimer scriptTimer;
        scriptTimer.start();
        pvRunActionLineSimple(userButtonActions(0, 0));
        scriptTime = scriptTimer.nsecsElapsed() / 1e9;
    } else {
        // Appended, so errors gathered earlier stay in the report; any text here also keeps "OK"
        // out of the result.
        gProgram.testErrors += gDialogsState.cmdDbPath.isEmpty()
            ? QStringLiteral("No database is open.")
            : QStringLiteral("The database was not opened: ") + gDialogsState.cmdDbPath;
    }

    const QString folder = suGetUserDataFolder();
    const QString resultPath = folder + QStringLiteral("korva_test_res.txt");
    const QStringList lines = { gDatabase.head.FilePath, QString::number(loadTime, 'f', 3),
        QString::number(scriptTime, 'f', 3), QStringLiteral("TEST RESULT"),
        gProgram.testErrors.isEmpty() ? QStringLiteral("OK") : gProgram.testErrors };
    // The result of an earlier run is replaced: a reader must never find its "OK" after a failure.
    if (!folder.isEmpty() && replacePrivateFile(resultPath, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8())) {
        txWriteLogLine(QStringLiteral("Test result written to ") + resultPath);
    } else {
        txWriteLogLine(QStringLiteral("Test result file could not be created"), QStringLiteral("error"));
    }
    // Runs whether or not the result could be written, so a test run ends in both cases.
    endProgram();
}

} // namespace

bool commandLineHas(const QString& commandLine, const QString& switchText)
{
    return indexOfWord(commandLine, switchText, 0, Qt::CaseSensitive) >= 0;
}

CommandLineValues readCommandLine(const QString& line)
{
    CommandLineValues values;
    QString raw = line;
    // Quotes go before any search, since a switch right behind a quote would not count as the
    // beginning of a word.
    raw.remove(QLatin1Char('"'));

    QString path = raw;
    // "-log " stands before "-log" so that its blank goes too; the bare form then catches a switch
    // at the end of the line.
    for (const char* sw : {"-empty ", "-close ", "-test ", "-log ", "-log", "-convert ", "-noscripts ", "-noscripts"})
        removeWords(path, QLatin1String(sw), Qt::CaseInsensitive);

    // User and password end at "#" and not at a blank, so they may hold blanks themselves.
    values.user = takeValue(path, QStringLiteral("-user:"), QStringLiteral("#"));
    values.password = takeValue(path, passwordSwitch, QStringLiteral("#"));
    values.port = takeNumber(path, QStringLiteral("-port:"));
    if (values.port == 0)
        values.port = defaultSharingPort;
    values.monitorId = takeNumber(path, QStringLiteral("-mon_id:"));
    values.monitorHwnd = takeNumber(path, QStringLiteral("-mon_hwnd:"));
    // Has to be read before the next line removes the switch; -1 stands for true.
    values.share = indexOfWord(path, QStringLiteral("-share "), 0, Qt::CaseSensitive) >= 0 ? -1 : 0;
    removeWords(path, QStringLiteral("-share"), Qt::CaseInsensitive);
    values.dbPath = path.trimmed();

    // The password never stays in the line that scripts and the log can read.
    values.line = raw;
    // The closing "#" is part of the match, so only the complete value is masked: "-password:abc#"
    // becomes "-password:*****#".
    if (!values.password.isEmpty())
        values.line.replace(passwordSwitch + values.password + QLatin1Char('#'), passwordSwitch + passwordMask + QLatin1Char('#'));
    return values;
}

void parseCommandLineText(const QString& line)
{
    const CommandLineValues values = readCommandLine(line);
    gProgram.commandLine = values.line;
    gDialogsState.cmdDbPath = values.dbPath;
    gDialogsState.cmdUser = values.user;
    // A password on the line wins over the environment variable.
    gDialogsState.cmdPassword
        = values.password.isEmpty() ? qEnvironmentVariable("KORVA_PASSWORD") : values.password;
    gDialogsState.cmdPort = values.port;
    gDialogsState.monitorId = values.monitorId;
    gDialogsState.monitorHwnd = values.monitorHwnd;
    gDialogsState.cmdShare = values.share;
    // Comes after the choice above, so a password from either source is registered.
    addTraceSecret(gDialogsState.cmdPassword);
}

QString programCommandLine()
{
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return args.join(QLatin1Char(' '));
}

void suParseCommandLine() { parseCommandLineText(programCommandLine()); }

bool hasStartUpCommand()
{
    return commandLineHas(gProgram.commandLine, QStringLiteral("-empty "))
        || commandLineHas(gProgram.commandLine, QStringLiteral("-test "))
        || commandLineHas(gProgram.commandLine, QStringLiteral("-close "));
}

bool startUpCommandEndsRun()
{
    // Mirrors the early return in suRunCommandLineActions: "-empty -test " without a database runs
    // nothing and so ends nothing. Change both together.
    if (commandLineHas(gProgram.commandLine, QStringLiteral("-empty ")) && gDbClosed != 0)
        return false;
    return commandLineHas(gProgram.commandLine, QStringLiteral("-test "))
        || commandLineHas(gProgram.commandLine, QStringLiteral("-close "));
}

void suRunCommandLineActions()
{
    if (commandLineHas(gProgram.commandLine, QStringLiteral("-empty "))) {
        // Emptying needs an open database; without one no start-up command runs.
        if (gDbClosed != 0)
            return;
        // Comes before the test, so "-empty -test " runs its script after the emptying.
        emptyDatabase();
    }
    if (commandLineHas(gProgram.commandLine, QStringLiteral("-test "))) {
        runTestCommand();
        // runTestCommand has already called endProgram, so "-close " is not looked at.
        return;
    }
    if (commandLineHas(gProgram.commandLine, QStringLiteral("-close ")))
        endProgram();
}

void resetCommandLine()
{
    gProgram.commandLine.clear();
    gDialogsState.cmdDbPath.clear();
    gDialogsState.cmdUser.clear();
    gDialogsState.cmdPassword.clear();
    // The port goes back to the default and not to 0, as readCommandLine does when no port is
    // given.
    gDialogsState.cmdPort = defaultSharingPort;
    gDialogsState.monitorId = 0;
    gDialogsState.monitorHwnd = 0;
    gDialogsState.cmdShare = 0;
}

} // namespace korva
