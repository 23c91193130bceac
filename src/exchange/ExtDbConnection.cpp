/*
 * Keeps one connection to an outside SQLite file and a cursor over the rows of one of its tables.
 * ieExtDbOpen picks the table and lists its row ids; the move functions shift a position in that
 * list, and extDbReadField fetches a value by row id. A change starts with extDbAddNew or
 * extDbEdit, gathers values through extDbWriteField and is written by pvFinishOutsideEdit, which
 * extDbClose also calls, provided gExtEditState is "in_edit". SQLite errors travel as ExtDbError
 * inside and are logged, turned into ActionFailure or answered with false.
 */
#include "exchange/ExtDbConnection.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "store/FileChecks.h"

#include <sqlite3.h>

#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace korva {

// True only after ieExtDbOpen has opened a table; ieExtDbQuery refuses to run without it.
bool gExtRecordsetOpen = false;
// pvFinishOutsideEdit writes the pending row only while this is "in_edit". Opening, closing and
// finishing clear it; extDbAddNew and extDbEdit leave it as it is.
QString gExtEditState;

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using ExtStatement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// An error of the outside database: its number and description.
struct ExtDbError {
    // SQLite's extended result code, or a plain code for the errors raised here.
    int number = 0;
    QString description;
};

// Stand-in: outside databases are SQLite files for now; spreadsheets and connect strings (ODBC
// sources) are refused with an error until their drivers are joined.
// The open database, its table and the cursor: the ids of the table's rows in their order (rows
// added through the cursor are appended) and the row being added or changed.
struct ExtConnection {
    std::unique_ptr<sqlite3, CloseDatabase> db;
    QString table; // "" when the database has none
    QStringList columns;
    // Runs parallel to columns: openTable adds to both together.
    std::vector<bool> numeric; // per column: values are written as numbers
    // Taken once when the table is opened, so rows that a query adds or deletes later do not
    // change this list.
    std::vector<sqlite3_int64> rows;
    size_t position = 0; // rows.size(): past the last row
    enum class Pending { None, Add, Edit } pending = Pending::None;
    // The map's order by field lets writePending list the names and bind the values in the same
    // order.
    std::map<int32_t, QString> values; // of the pending row, by field
};

ExtConnection& extConnection()
{
    static ExtConnection state;
    return state;
}

// Copies the message at once, because SQLite replaces it at the next call on the same connection.
ExtDbError sqliteError(sqlite3* db) { return {sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))}; }

// Names cannot be bound like values, so they are quoted and inner quotes doubled: a"b becomes
// "a""b".
QString quotedName(const QString& name) { return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// One statement, the whole text; a second statement after it is refused.
ExtStatement prepareOne(sqlite3* db, const QString& sql)
{
    // tail points into these bytes, so they must live until the check of the rest below.
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &raw, &tail) != SQLITE_OK)
        throw sqliteError(db);
    ExtStatement statement(raw);
    // SQLite reports success but gives no statement for a text that is blank or holds only a
    // comment.
    if (!statement)
        throw ExtDbError{SQLITE_MISUSE, QStringLiteral("The statement is empty.")};
    // "SELECT 1; " leaves only a blank and passes; "SELECT 1; SELECT 2" leaves the second
    // statement and is refused.
    if (!QString::fromUtf8(tail).trimmed().isEmpty())
        throw ExtDbError{SQLITE_MISUSE, QStringLiteral("Only one statement can be run at a time.")};
    return statement;
}

QString columnText(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return {};
    // Both calls turn the value into UTF-8 text first, so the length fits whichever argument is
    // evaluated first.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
        sqlite3_column_bytes(statement, column));
}

// Rows that the statement returns are stepped over, since it has done all its work only at
// SQLITE_DONE.
void runToEnd(sqlite3* db, sqlite3_stmt* statement)
{
    int step = SQLITE_ROW;
    while (step == SQLITE_ROW)
        step = sqlite3_step(statement);
    if (step != SQLITE_DONE)
        throw sqliteError(db);
}

// The column affinities that hold numbers (SQLite's rules for a declared type).
bool numericType(const QString& declared)
{
    // The order of the tests matters: INT wins over the text types. VARCHAR(20) and an empty type
    // give text, while REAL, DECIMAL(10,2) and also DATE reach the last line and count as numbers.
    const QString type = declared.toUpper();
    if (type.contains(QLatin1String("INT")))
        return true;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) || type.contains(QLatin1String("TEXT"))
        || type.contains(QLatin1String("BLOB")) || type.isEmpty())
        return false;
    return true;
}

// The order counts: ieExtDbOpen falls back on the first name.
QStringList tableNames(sqlite3* db)
{
    ExtStatement statement = prepareOne(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    QStringList names;
    while (sqlite3_step(statement.get()) == SQLITE_ROW)
        names << columnText(statement.get(), 0);
    return names;
}

// Appends to the lists of c, so c must be fresh, as ieExtDbOpen makes it.
void openTable(ExtConnection& c, const QString& table)
{
    c.table = table;
    ExtStatement info = prepareOne(c.db.get(), QStringLiteral("PRAGMA table_info(%1)").arg(quotedName(table)));
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
        c.columns << columnText(info.get(), 1);
        c.numeric.push_back(numericType(columnText(info.get(), 2)));
    }
    // A table made WITHOUT ROWID has no such column, so it fails here and the open fails with it.
    ExtStatement rows = prepareOne(c.db.get(), QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(quotedName(table)));
    int step = sqlite3_step(rows.get());
    for (; step == SQLITE_ROW; step = sqlite3_step(rows.get()))
        c.rows.push_back(sqlite3_column_int64(rows.get(), 0));
    // The loop also ends on an error; without this check a partly read list would pass for the
    // whole table.
    if (step != SQLITE_DONE)
        throw sqliteError(c.db.get());
    c.position = 0;
}

// Guards the cursor functions; callers get an ActionFailure, not an ExtDbError.
ExtConnection& openTableOrFail()
{
    ExtConnection& c = extConnection();
    if (!c.db || c.table.isEmpty())
        throw ActionFailure{QStringLiteral("No table of an outside database is open.")};
    return c;
}

void bindValue(sqlite3_stmt* statement, int index, const QString& value, bool numeric)
{
    if (numeric) {
        sqlite3_bind_double(statement, index, mathSafeVal(value, true));
        return;
    }
    const QByteArray text = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone before the statement runs.
    sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Writes the pending row as one INSERT or UPDATE with its values bound.
void writePending(ExtConnection& c)
{
    QStringList names;
    for (const auto& [field, value] : c.values)
        names << quotedName(c.columns[field]);
    QString sql;
    if (c.pending == ExtConnection::Pending::Add) {
        // An INSERT with an empty column list is not valid SQL, so a row without values takes the
        // defaults.
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName(c.table))
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(quotedName(c.table), names.join(QLatin1Char(',')),
                                        QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    } else {
        // An edit in which no field was written has nothing to store.
        if (names.isEmpty())
            return;
        // For the fields a and b this gives SET "a" = ?, "b" = ? WHERE rowid = ?. Both texts go
        // into one arg call, so that a "%2" inside a name is not taken for a placeholder.
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(quotedName(c.table), names.join(QStringLiteral(" = ?, ")));
    }
    ExtStatement statement = prepareOne(c.db.get(), sql);
    int index = 1;
    for (const auto& [field, value] : c.values)
        bindValue(statement.get(), index++, value, c.numeric[size_t(field)]);
    // After the values, index stands at the placeholder of the row id. The row is the one under
    // the cursor now, so a pending change must be finished before the cursor moves.
    if (c.pending == ExtConnection::Pending::Edit)
        sqlite3_bind_int64(statement.get(), index, c.rows[c.position]);
    runToEnd(c.db.get(), statement.get());
    if (c.pending == ExtConnection::Pending::Add) {
        // Asked before the list grows, so that a cursor past the last row stays there: with 3
        // rows, position 3 becomes 4, while position 1 stays 1.
        const bool atEnd = c.position == c.rows.size();
        c.rows.push_back(sqlite3_last_insert_rowid(c.db.get()));
        if (atEnd)
            c.position = c.rows.size();
    }
}

} // namespace

bool ieExtDbOpen(const QString& source, const QString& tableText)
{
    // Comes first so that a pending row of the former connection is still written.
    extDbClose();
    ExtConnection& c = extConnection();
    c = ExtConnection{};
    try {
        // A source that names no existing file is taken for a connect string.
        if (!neFileExists(source))
            throw ExtDbError{SQLITE_CANTOPEN, QStringLiteral("Connect strings of outside data sources are not supported.")};
        if (source.right(3).toLower() == QLatin1String("xls"))
            throw ExtDbError{SQLITE_CANTOPEN, QStringLiteral("Spreadsheet files are not supported.")};
        sqlite3* raw = nullptr;
        // Without SQLITE_OPEN_CREATE a missing file is an error and no empty database is made.
        const int opened = sqlite3_open_v2(source.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        // SQLite usually hands out a connection even when opening fails; it is owned before the
        // check, so that it gets closed and its message can still be read.
        c.db.reset(raw);
        if (opened != SQLITE_OK)
            throw sqliteError(raw);
        // SQLite reads the file only at the first statement, so a file that is no database fails
        // here, not at the open.
        const QStringList tables = tableNames(c.db.get());
        if (tables.isEmpty()) {
            suMsgBox(glFillPlaceholder(txGetText(3600, 1), source), MsgBoxExclamation);
            gExtEditState.clear();
            return true;
        }
        QString table = tables.first();
        if (!tableText.isEmpty()) {
            const auto found = std::find_if(tables.cbegin(), tables.cend(),
                [&](const QString& name) { return name.toLower().contains(tableText); });
            if (found != tables.cend())
                table = *found;
            else
                suMsgBox(glFillPlaceholder(txGetText(3600, 0), tableText), MsgBoxExclamation);
        }
        openTable(c, table);
    } catch (const ExtDbError& error) {
        // Closes a half-opened database; error holds its own copy of the message for the log.
        c = ExtConnection{};
        pvLogScriptError(QStringLiteral("Connect to External db Error %1 %2").arg(error.number).arg(error.description));
        return false;
    }
    gExtRecordsetOpen = true;
    gExtEditState.clear();
    return true;
}

// A SELECT gives the column names, then one line per row: "id, name", a line break, "1, Ann". The
// result is empty for other statements and after a failure, which is logged.
QString ieExtDbQuery(const QString& statementText, const QString& rowSeparator, const QString& fieldSeparator)
{
    if (!gExtRecordsetOpen) {
        pvLogScriptError(QStringLiteral("Cannot execute SQL query: no connection to external db."));
        return {};
    }
    sqlite3* db = extConnection().db.get();
    if (!db)
        return {};
    const QString rowBreak = rowSeparator.isEmpty() ? QStringLiteral("\r\n") : rowSeparator;
    const QString fieldBreak = fieldSeparator.isEmpty() ? QStringLiteral(", ") : fieldSeparator;
    try {
        ExtStatement statement = prepareOne(db, statementText);
        // The first six characters decide, in any letter case; any other start, such as WITH, runs
        // to its end and its rows are dropped.
        if (glSafeLeft(statementText, 6).toUpper() != QLatin1String("SELECT")) {
            runToEnd(db, statement.get());
            return {};
        }
        const int columns = sqlite3_column_count(statement.get());
        QStringList names;
        for (int i = 0; i < columns; ++i)
            names << QString::fromUtf8(sqlite3_column_name(statement.get(), i));
        // The names are there even when no row follows.
        QString result = names.join(fieldBreak);
        int step = sqlite3_step(statement.get());
        for (; step == SQLITE_ROW; step = sqlite3_step(statement.get())) {
            QStringList values;
            for (int i = 0; i < columns; ++i)
                values << columnText(statement.get(), i);
            result += rowBreak + values.join(fieldBreak);
        }
        // A failure halfway discards the rows gathered so far.
        if (step != SQLITE_DONE)
            throw sqliteError(db);
        return result;
    } catch (const ExtDbError& error) {
        pvLogScriptError(QStringLiteral("SQL Error %1: %2").arg(error.number).arg(error.description));
        return {};
    }
}

void pvFinishOutsideEdit()
{
    if (gExtEditState != QLatin1String("in_edit"))
        return;
    // Cleared before anything can throw, so that a failed row is not written again at the next
    // call. If no row is pending, values is empty and writePending returns without a statement.
    gExtEditState.clear();
    ExtConnection& c = openTableOrFail();
    try {
        writePending(c);
    } catch (const ExtDbError& error) {
        // The row is dropped, as a move drops a row whose update failed.
        c.pending = ExtConnection::Pending::None;
        c.values.clear();
        throw ActionFailure{QStringLiteral("SQL Error %1: %2").arg(error.number).arg(error.description)};
    }
    c.pending = ExtConnection::Pending::None;
    c.values.clear();
}

void extDbMoveFirst() { openTableOrFail().position = 0; }

void extDbMoveLast()
{
    ExtConnection& c = openTableOrFail();
    // An empty table keeps position 0, which is also its end.
    c.position = c.rows.empty() ? 0 : c.rows.size() - 1;
}

void extDbMoveNext()
{
    ExtConnection& c = openTableOrFail();
    if (c.position < c.rows.size())
        ++c.position;
}

void extDbMove(int32_t rows)
{
    ExtConnection& c = openTableOrFail();
    // Reckoned in 64 bits so that the sum cannot overflow. With 5 rows and position 3, a move by 2
    // reaches the end at 5; a move by 3 or by -4 leaves the cursor where it is.
    const qint64 target = qint64(c.position) + rows;
    if (target >= 0 && target <= qint64(c.rows.size()))
        c.position = size_t(target);
}

// Drops the values of an unfinished row. The cursor stays put, and the new row joins the list only
// when it is written.
void extDbAddNew()
{
    ExtConnection& c = openTableOrFail();
    c.pending = ExtConnection::Pending::Add;
    c.values.clear();
}

void extDbEdit()
{
    ExtConnection& c = openTableOrFail();
    if (c.position >= c.rows.size())
        throw ActionFailure{QStringLiteral("No current row of the outside table to change.")};
    c.pending = ExtConnection::Pending::Edit;
    c.values.clear();
}

int32_t extDbFieldCount() { return int32_t(openTableOrFail().columns.size()); }

bool extDbAtEnd()
{
    const ExtConnection& c = openTableOrFail();
    return c.position >= c.rows.size();
}

// Reads the stored value, not one waiting in the pending row. On false, value is left unchanged; a
// NULL counts as read and gives an empty text.
bool extDbReadField(int32_t field, QString& value)
{
    ExtConnection& c = openTableOrFail();
    if (field < 0 || field >= c.columns.size() || c.position >= c.rows.size())
        return false;
    try {
        ExtStatement statement = prepareOne(c.db.get(),
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(quotedName(c.columns[field]), quotedName(c.table)));
        sqlite3_bind_int64(statement.get(), 1, c.rows[c.position]);
        if (sqlite3_step(statement.get()) != SQLITE_ROW)
            return false;
        value = columnText(statement.get(), 0);
        return true;
    } catch (const ExtDbError&) {
        return false;
    }
}

void extDbWriteField(int32_t field, const QString& value)
{
    ExtConnection& c = openTableOrFail();
    if (field < 0 || field >= c.columns.size())
        throw ActionFailure{QStringLiteral("The outside table has no field %1.").arg(field)};
    if (c.pending == ExtConnection::Pending::None)
        throw ActionFailure{QStringLiteral("No row of the outside table is being added or changed.")};
    // A second write to the same field replaces the first.
    c.values[field] = value;
}

// Can be called with nothing open.
void extDbClose()
{
    try {
        pvFinishOutsideEdit();
    } catch (const ActionFailure&) {
        // Closing goes on whatever the last update did.
    }
    gExtRecordsetOpen = false;
    gExtEditState.clear();
    extConnection() = ExtConnection{};
}

} // namespace korva
