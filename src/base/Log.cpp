/*
 * Keeps two separate records: a text file that txWriteLogLine appends to, and a list of rows in
 * memory that addLogWindowRow fills. Both live in one LogState, where holding an open file is
 * itself the sign that logging is on. txLogEvent writes to neither of them; it passes the event to
 * the installed log link.
 */
#include "base/Log.h"

#include "base/LogLink.h"
#include "base/PrivateFile.h"
#include "base/ProgramFolders.h"

#include <QFile>
#include <QTime>

#include <memory>

namespace korva {

namespace {

constexpr int kindWidth = 12;

struct LogState {
    std::unique_ptr<QFile> file;
    QString path;
    QList<LogRow> rows;
};

LogState& state()
{
    static LogState s;
    return s;
}

QString timeText() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); }

} // namespace

QString formatLogLine(const QString& time, const QString& text, const QString& kind)
{
    // A kind longer than the column is written whole; a line without a kind is plain
    // information, and says so, so that every line can be told apart by its column.
    const QString shown = kind.isEmpty() ? QStringLiteral("INFO") : kind.toUpper();
    // The kind "msgbox" becomes "MSGBOX" and six blanks, then one more blank before the text, so
    // texts line up at column 22 after an eight-character time.
    return time + QLatin1Char(' ') + shown.leftJustified(kindWidth, QLatin1Char(' ')) + QLatin1Char(' ') + text;
}

void txOpenLogFile()
{
    LogState& s = state();
    // A second call keeps the file already open, so the lines stay in one file.
    if (s.file)
        return;
    const QString folder = suGetUserDataFolder();
    if (folder.isEmpty())
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QString name = QStringLiteral("korva_log_") + now.toString(QStringLiteral("yyyy-MM-dd hh_mm_ss")) + QStringLiteral(".txt");
    PrivateFile created = createPrivateFile(folder + name);
    s.file = std::move(created.file);
    s.path = created.path;
    txWriteLogLine(QStringLiteral("***LOG START"));
}

void txWriteLogLine(const QString& text, const QString& kind)
{
    QFile* file = state().file.get();
    if (!file)
        return;
    file->write((formatLogLine(timeText(), text, kind) + QStringLiteral("\r\n")).toUtf8());
    // Flushed line by line, so that lines already written are not lost in the program's own buffer
    // if it ends abruptly.
    file->flush();
}

void txCloseLogFile()
{
    LogState& s = state();
    if (!s.file)
        return;
    // The closing line has to go out before the reset; afterwards txWriteLogLine finds no file and
    // returns.
    txWriteLogLine(QStringLiteral("***LOG CLOSE"));
    s.file.reset();
}

bool loggingOn() { return state().file != nullptr; }

QString logFilePath() { return state().file ? state().path : QString(); }

void txLogEvent(const QString& text, const QString& kind, bool quiet)
{
    if (kind == QLatin1String("debug"))
        return;
    logLink().eventLogged(text, kind);
    if ((kind == QLatin1String("error") || kind == QLatin1String("warning")) && !quiet)
        logLink().problemLogged(text);
}

const QList<LogRow>& logWindowRows() { return state().rows; }

const LogRow& addLogWindowRow(const QString& kind, const QString& text)
{
    QList<LogRow>& rows = state().rows;
    // A text of 1,000 characters stays whole; one of 1,001 is kept as its first 1,000 plus the
    // ellipsis.
    const QString kept = text.size() > logRowTextLimit ? text.left(logRowTextLimit) + QChar(0x2026) : text;
    rows.append({QDateTime::currentDateTimeUtc(), kind, kept});
    while (rows.size() > logWindowRowLimit)
        rows.removeFirst();
    // The reference points into the list itself, so use it before the rows are next changed or
    // cleared.
    return rows.back();
}

void clearLogWindowRows() { state().rows.clear(); }

void suShowLogWindow() { logLink().showLogWindow(); }

void resetLog()
{
    state().file.reset();
    state().rows.clear();
}

} // namespace korva
