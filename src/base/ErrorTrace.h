// The error trace: a ring of the last trace lines and the stack of running procedures, and
// the report shown when a traced procedure meets an error it cannot handle.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

inline constexpr int32_t traceRingSize = 1024;

extern QStringList gTraceRing;   // slots 0..1023 form the ring; slot 1024 is never written
extern int32_t gTraceIndex;      // the next slot to write
extern bool gTraceWrapped;
extern int32_t gIgnoredErrors;
extern QString gTraceStart;
extern QString gProcStack;       // " name " entries in call order

void ehInitTrace();
void ehTraceEnter(const QString& procedure, const QString& arguments);
void ehTraceLeave(const QString& procedure, int32_t elapsedMs);
void ehStackPop(const QString& procedure);
void ehAdvanceTrace();

// Replaces occurrences of `search` (letter case ignored) in `text`, scanning on after each
// replacement; only the first with `firstOnly`; an empty search changes nothing.
void ehReplaceText(QString& text, const QString& search, const QString& replacement, bool firstOnly);

// A secret (a password typed or given on the command line) that must never appear in a trace
// line or a report: it is masked wherever it occurs.
void addTraceSecret(const QString& secret);

// The stamp of a moment: the time of day, a blank, 1000 + the milliseconds in the second.
QString traceTimeStamp(int msecsSinceMidnight);

// Writes the error into the trace and builds the report text; answers {error text, report}.
struct ErrorReport {
    QString errorText;
    QString reportText;
};
ErrorReport recordTraceError(const QString& procedure, const QString& arguments, int32_t line,
    int32_t errorNumber, const QString& description);

// Records the error, shows the report window and answers true when the user chose to ignore
// the error (the caller goes on); any other choice ends the program at once.
bool ehReportError(const QString& procedure, const QString& arguments, int32_t line,
    int32_t errorNumber, const QString& description);

// Counts an ignored error and moves the index past the error's second line.
void countIgnoredError();

void resetErrorTrace();

} // namespace korva
