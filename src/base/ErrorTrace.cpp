/*
 * Writes time-stamped lines into a fixed ring in gProgram and keeps the names of running
 * procedures in one text. Entering pushes a name and leaving pops it; each writes a line at
 * traceIndex and then advances. An error writes two lines, and the report is put together from the
 * stack and the ring, oldest line first. ehReportError then either counts the error as ignored and
 * returns, or ends the process.
 */
#include "base/ErrorTrace.h"

#include "base/AskUserLink.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"

#include <QTime>

#include <cstdlib>

namespace korva {

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString secretMask = QStringLiteral("*****");

QStringList& secrets()
{
    static QStringList list;
    return list;
}

QString nowStamp() { return traceTimeStamp(QTime::currentTime().msecsSinceStartOfDay()); }

QString withoutSecrets(QString text)
{
    // Masks only exact matches, letter case included, of the secrets registered so far.
    for (const QString& secret : secrets())
        text.replace(secret, secretMask);
    return text;
}

void writeLine(const QString& line)
{
    // A ring of the wrong size means the trace was not started or was reset, so the first line
    // written sets it up.
    if (gProgram.traceRing.size() != traceRingSize + 1)
        ehInitTrace();
    gProgram.traceRing[gProgram.traceIndex] = line;
}

} // namespace

QString traceTimeStamp(int msecsSinceMidnight)
{
    const QTime time = QTime::fromMSecsSinceStartOfDay(msecsSinceMidnight);
    // Adding 1000 keeps the last part at four digits: 3723005 ms gives "01:02:03 1005".
    return time.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + QString::number(1000 + msecsSinceMidnight % 1000);
}

void ehInitTrace()
{
    // procStack is left alone here, because ehTraceEnter pushes its name before the write that may
    // lead to this call.
    gProgram.traceRing = QStringList(traceRingSize + 1);
    gProgram.traceIndex = 0;
    gProgram.traceWrapped = false;
    gProgram.ignoredErrors = 0;
    gProgram.traceStart = nowStamp();
}

void ehAdvanceTrace()
{
    if (++gProgram.traceIndex >= traceRingSize) {
        gProgram.traceIndex = 0;
        gProgram.traceWrapped = true;
    }
}

void ehTraceEnter(const QString& procedure, const QString& arguments)
{
    gProgram.procStack += QLatin1Char(' ') + procedure + QLatin1Char(' ');
    writeLine(nowStamp() + QStringLiteral(" B ") + procedure + QStringLiteral(" (") + withoutSecrets(arguments) + QLatin1Char(')'));
    ehAdvanceTrace();
}

void ehTraceLeave(const QString& procedure, int32_t elapsedMs)
{
    ehStackPop(procedure);
    writeLine(nowStamp() + QStringLiteral(" E ") + procedure + QStringLiteral(", ExTime = ") + QString::number(elapsedMs) + QStringLiteral("ms."));
    ehAdvanceTrace();
}

void ehStackPop(const QString& procedure)
{
    // The blanks on both sides keep a name from matching inside a longer one: popping "Load"
    // leaves " LoadAll " in place.
    ehReplaceText(gProgram.procStack, QLatin1Char(' ') + procedure + QLatin1Char(' '), QString(), true);
}

void ehReplaceText(QString& text, const QString& search, const QString& replacement, bool firstOnly)
{
    if (search.isEmpty())
        return;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(search, from, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(search, from, Qt::CaseInsensitive)) {
        text.replace(at, search.size(), replacement);
        if (firstOnly)
            return;
        // Continues behind the inserted text, so a replacement that contains the search text
        // cannot loop forever.
        from = at + replacement.size();
    }
}

void addTraceSecret(const QString& secret)
{
    // An empty secret is refused because replacing an empty text would put the mask around every
    // character.
    if (!secret.isEmpty() && !secrets().contains(secret))
        secrets().append(secret);
}

ErrorReport recordTraceError(const QString& procedure, const QString& arguments, int32_t line,
    int32_t errorNumber, const QString& description)
{
    ErrorReport report;
    report.errorText = QStringLiteral("Number: ") + QString::number(errorNumber) + QStringLiteral(", Desc: ") + description;

    writeLine(nowStamp() + QStringLiteral(" X ") + procedure + QStringLiteral(" (") + withoutSecrets(arguments) + QLatin1Char(')'));
    ehAdvanceTrace();
    // The second line stays the newest: the next trace line overwrites it unless the error is ignored.
    writeLine(QStringLiteral("Line: ") + QString::number(line) + QStringLiteral(", Error #") + QString::number(errorNumber)
        + QStringLiteral(" -  ") + description);

    QString stack = gProgram.procStack.trimmed();
    // Neighbouring entries meet in two blanks, so " A  B " is trimmed and becomes A and B on
    // separate lines.
    stack.replace(QStringLiteral("  "), crlf);
    QString text = QStringLiteral("Program started: ") + gProgram.traceStart + crlf + QStringLiteral("Path: ")
        + gProgram.appPath + crlf + QStringLiteral("Ignored errors: ")
        + QString::number(gProgram.ignoredErrors) + crlf + QStringLiteral("Stack: ") + crlf + stack + crlf;
    const auto appendSlots = [&](int32_t from, int32_t to) {
        for (int32_t i = from; i <= to; ++i)
            text += crlf + gProgram.traceRing[i];
    };
    // traceIndex still points at the newest line, so after a wrap the oldest is one slot further:
    // with index 5, slots 6 to 1023 come first, then 0 to 5.
    if (gProgram.traceWrapped)
        appendSlots(gProgram.traceIndex + 1, traceRingSize - 1);
    appendSlots(0, gProgram.traceIndex);
    // Masked again as a whole, since the ring may hold lines written before a secret was
    // registered.
    report.reportText = withoutSecrets(text);

    // Popped only now, so that the stack in the report still names the failing procedure.
    ehStackPop(procedure);
    return report;
}

void countIgnoredError()
{
    ++gProgram.ignoredErrors;
    ehAdvanceTrace();
}

bool ehReportError(const QString& procedure, const QString& arguments, int32_t line,
    int32_t errorNumber, const QString& description)
{
    const ErrorReport report = recordTraceError(procedure, arguments, line, errorNumber, description);
    if (askUserLink().askIgnoreError(report.errorText, report.reportText)) {
        countIgnoredError();
        return true;
    }
    // Ends the process without running exit handlers or static destructors.
    std::_Exit(EXIT_FAILURE);
}

void resetErrorTrace()
{
    // With the ring empty, the next trace line starts a new trace with a new start time.
    gProgram.traceRing.clear();
    gProgram.traceIndex = 0;
    gProgram.traceWrapped = false;
    gProgram.ignoredErrors = 0;
    gProgram.traceStart.clear();
    gProgram.procStack.clear();
    secrets().clear();
}

} // namespace korva
