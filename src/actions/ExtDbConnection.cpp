#include "actions/ExtDbConnection.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/DataFormats.h"
#include "actions/OutsideDb.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "store/FileChecks.h"

#include <QStringList>

#include <algorithm>

namespace korva {

bool gExtRecordsetOpen = false;
QString gExtEditState;

namespace {

// The cursor: a table of a source, its rows as read when it was opened or first used (rows
// added through the cursor are appended), the current position (rows.size(): past the last
// row) and the row being added or changed.
struct ExtRecordset {
    std::shared_ptr<OutsideDb> source;
    QString table;
    std::vector<OutsideField> fields;
    bool rowsRead = false;
    std::vector<OutsideRow> rows;
    size_t position = 0;
    enum class Pending { None, Add, Edit } pending = Pending::None;
    OutsideFieldTexts values; // of the pending row, by field
};

// The script's own database (the SQL command's) and the cursor, which may be on a table of the
// exchange window's source instead.
struct ExtConnection {
    std::shared_ptr<OutsideDb> database;
    ExtRecordset recordset;
};

ExtConnection& extConnection()
{
    static ExtConnection state;
    return state;
}

QString extErrorsText(const OutsideDbErrors& errors)
{
    QStringList lines;
    for (const OutsideDbError& error : errors)
        lines << QStringLiteral("%1 %2").arg(error.Number).arg(error.Description);
    return lines.join(QStringLiteral("; "));
}

bool readRecordsetRows(ExtRecordset& r, OutsideDbErrors& errors)
{
    r.rowsRead = r.source->readRows(r.table, r.rows, errors);
    return r.rowsRead;
}

ExtRecordset& openTableOrFail()
{
    ExtRecordset& r = extConnection().recordset;
    if (!r.source || r.table.isEmpty())
        throw ActionFailure{QStringLiteral("No table of an outside database is open.")};
    OutsideDbErrors errors;
    if (!r.rowsRead && !readRecordsetRows(r, errors))
        throw ActionFailure{QStringLiteral("SQL Error %1").arg(extErrorsText(errors))};
    return r;
}

// Puts the cursor on the table, its rows read now or (rowsNow false) when first used, so that
// a table published while it is imported in batches is not also held whole; false with the
// errors when it cannot be read.
bool loadRecordset(ExtRecordset& r, std::shared_ptr<OutsideDb> source, const QString& table, bool rowsNow,
    OutsideDbErrors& errors)
{
    r = ExtRecordset{};
    std::vector<OutsideField> fields = source->fields(table, errors);
    if (!errors.empty())
        return false;
    r.source = std::move(source);
    r.table = table;
    r.fields = std::move(fields);
    if (!rowsNow || readRecordsetRows(r, errors))
        return true;
    r = ExtRecordset{};
    return false;
}

// Writes the pending row of the cursor; a failure is thrown as the executor's failure.
void writePending(ExtRecordset& r)
{
    OutsideDbErrors errors;
    if (r.pending == ExtRecordset::Pending::Add) {
        OutsideRow added;
        if (r.source->addRow(r.table, r.values, added, errors)) {
            const bool atEnd = r.position == r.rows.size();
            r.rows.push_back(std::move(added));
            if (atEnd)
                r.position = r.rows.size();
        }
    } else if (r.pending == ExtRecordset::Pending::Edit && r.position < r.rows.size()) {
        r.source->updateRow(r.table, r.rows[r.position], r.values, errors);
    }
    r.pending = ExtRecordset::Pending::None;
    r.values.clear();
    // The row is dropped, as a move drops a row whose update failed.
    if (!errors.empty())
        throw ActionFailure{QStringLiteral("SQL Error %1").arg(extErrorsText(errors))};
}

void finishQuietly()
{
    try {
        pvFinishOutsideEdit();
    } catch (const ActionFailure&) {
        // Closing and handing over go on whatever the last update did.
    }
}

// The connect text of a file: the old binary spreadsheet format for names ending in "xls", else
// the format of the formats list that the file's ending picks ("" a SQLite file).
QString connectOfFile(const QString& path)
{
    if (glSafeRight(path, 3).toLower() == QLatin1String("xls"))
        return QStringLiteral("Excel 8.0");
    const int32_t format = ieDataFormatOfFile(path);
    return format < 0 ? QString() : gActionsState.dataFormats[size_t(format)].Connect;
}

// Writes what a data file holds unwritten; a failure is logged, since the rows are lost.
void flushLogged(const std::shared_ptr<OutsideDb>& source)
{
    OutsideDbErrors errors;
    if (source && !source->flush(errors))
        for (const OutsideDbError& error : errors)
            pvLogScriptError(QStringLiteral("SQL Error %1: %2").arg(error.Number).arg(error.Description));
}

} // namespace

bool ieExtDbOpen(const QString& source, const QString& tableText)
{
    // A second opening closes the first connection rather than leaving its files locked.
    extDbClose();
    ExtConnection& c = extConnection();
    OutsideDbErrors errors;
    std::shared_ptr<OutsideDb> db = neFileExists(source) ? openOutsideDb(source, connectOfFile(source), errors)
                                                         : openOutsideDb(QString(), source, errors);
    QStringList tables;
    if (db) {
        // What the file's reader noted (rows wider than their header) goes to the script log.
        for (const OutsideDbError& note : errors)
            pvLogScriptError(note.Description);
        tables = db->tables(errors);
    }
    if (!db || !errors.empty()) {
        const OutsideDbError first = errors.empty() ? OutsideDbError{} : errors.front();
        pvLogScriptError(QStringLiteral("Connect to External db Error %1 %2").arg(first.Number).arg(first.Description));
        return false;
    }
    c.database = db;
    gExtEditState.clear();
    if (tables.isEmpty()) {
        suMsgBox(glFillPlaceholder(txGetText(3600, 1), outsideConnectForDisplay(source)), MsgBoxExclamation);
        return true;
    }
    QString table = tables.first();
    if (!tableText.isEmpty()) {
        const auto found = std::find_if(tables.cbegin(), tables.cend(), [&](const QString& name) { return name.toLower().contains(tableText); });
        if (found != tables.cend())
            table = *found;
        else
            suMsgBox(glFillPlaceholder(txGetText(3600, 0), tableText), MsgBoxExclamation);
    }
    if (!loadRecordset(c.recordset, db, table, true, errors)) {
        c.database.reset();
        const OutsideDbError first = errors.empty() ? OutsideDbError{} : errors.front();
        pvLogScriptError(QStringLiteral("Connect to External db Error %1 %2").arg(first.Number).arg(first.Description));
        return false;
    }
    gExtRecordsetOpen = true;
    return true;
}

QString ieExtDbQuery(const QString& statementText, const QString& rowSeparator, const QString& fieldSeparator)
{
    if (!gExtRecordsetOpen) {
        pvLogScriptError(QStringLiteral("Cannot execute SQL query: no connection to external db."));
        return {};
    }
    const std::shared_ptr<OutsideDb>& db = extConnection().database;
    // The cursor may be the exchange window's while the script opened no database: nothing to run
    // on, and no error of the source to report.
    if (!db)
        return {};
    const QString rowBreak = rowSeparator.isEmpty() ? QStringLiteral("\r\n") : rowSeparator;
    const QString fieldBreak = fieldSeparator.isEmpty() ? QStringLiteral(", ") : fieldSeparator;
    OutsideDbErrors errors;
    QString result;
    if (glSafeLeft(statementText, 6).toUpper() != QLatin1String("SELECT")) {
        db->execute(statementText, errors);
    } else {
        OutsideQueryResult rows;
        if (db->query(statementText, rows, errors)) {
            result = rows.Names.join(fieldBreak);
            for (const OutsideRow& row : rows.Rows) {
                QStringList values;
                for (const QVariant& value : row)
                    values << outsideValueText(value);
                const QString line = rowBreak + values.join(fieldBreak);
                // The separators are the script's: the text is held to a size of its own.
                if (result.size() + line.size() > extQueryMaxChars) {
                    errors.push_back({outsideErrTooLarge,
                        QStringLiteral("The text of the result would be longer than %1 characters.").arg(extQueryMaxChars)});
                    break;
                }
                result += line;
            }
        }
    }
    for (const OutsideDbError& error : errors)
        pvLogScriptError(QStringLiteral("SQL Error %1: %2").arg(error.Number).arg(error.Description));
    return errors.empty() ? result : QString();
}

std::shared_ptr<OutsideDb> extDbScriptDatabase() { return extConnection().database; }

void pvFinishOutsideEdit()
{
    if (gExtEditState != QLatin1String("in_edit"))
        return;
    gExtEditState.clear();
    writePending(openTableOrFail());
}

void extDbMoveFirst() { openTableOrFail().position = 0; }

void extDbMoveLast()
{
    ExtRecordset& r = openTableOrFail();
    r.position = r.rows.empty() ? 0 : r.rows.size() - 1;
}

void extDbMoveNext()
{
    ExtRecordset& r = openTableOrFail();
    if (r.position < r.rows.size())
        ++r.position;
}

void extDbMove(int32_t rows)
{
    ExtRecordset& r = openTableOrFail();
    const qint64 target = qint64(r.position) + rows;
    if (target >= 0 && target <= qint64(r.rows.size()))
        r.position = size_t(target);
}

void extDbAddNew()
{
    ExtRecordset& r = openTableOrFail();
    r.pending = ExtRecordset::Pending::Add;
    r.values.clear();
}

void extDbEdit()
{
    ExtRecordset& r = openTableOrFail();
    if (r.position >= r.rows.size())
        throw ActionFailure{QStringLiteral("No current row of the outside table to change.")};
    r.pending = ExtRecordset::Pending::Edit;
    r.values.clear();
}

int32_t extDbFieldCount() { return int32_t(openTableOrFail().fields.size()); }

bool extDbAtEnd()
{
    const ExtRecordset& r = openTableOrFail();
    return r.position >= r.rows.size();
}

bool extDbReadField(int32_t field, QString& value)
{
    const ExtRecordset& r = openTableOrFail();
    if (field < 0 || size_t(field) >= r.fields.size() || r.position >= r.rows.size())
        return false;
    const OutsideRow& row = r.rows[r.position];
    value = size_t(field) < row.size() ? outsideValueText(row[size_t(field)]) : QString();
    return true;
}

void extDbWriteField(int32_t field, const QString& value)
{
    ExtRecordset& r = openTableOrFail();
    if (field < 0 || size_t(field) >= r.fields.size())
        throw ActionFailure{QStringLiteral("The outside table has no field %1.").arg(field)};
    if (r.pending == ExtRecordset::Pending::None)
        throw ActionFailure{QStringLiteral("No row of the outside table is being added or changed.")};
    const OutsideFieldKind kind = r.fields[size_t(field)].Kind;
    // Numeric fields take the number the text reads as ("12abc" is 12, "" is 0).
    const bool numeric = kind == OutsideFieldKind::Integer || kind == OutsideFieldKind::Real;
    r.values[field] = numeric ? cstr(mathSafeVal(value, true)) : value;
}

void extDbClose()
{
    finishQuietly();
    gExtRecordsetOpen = false;
    gExtEditState.clear();
    ExtConnection& c = extConnection();
    flushLogged(c.recordset.source);
    c = ExtConnection{};
}

void extDbPublishRecordset(std::shared_ptr<OutsideDb> source, const QString& table)
{
    finishQuietly();
    flushLogged(extConnection().recordset.source);
    gExtEditState.clear();
    ExtRecordset& r = extConnection().recordset;
    OutsideDbErrors errors;
    gExtRecordsetOpen = source && loadRecordset(r, std::move(source), table, false, errors);
    if (!gExtRecordsetOpen)
        r = ExtRecordset{};
}

void extDbReleaseRecordset()
{
    finishQuietly();
    flushLogged(extConnection().recordset.source);
    gExtRecordsetOpen = false;
    gExtEditState.clear();
    extConnection().recordset = ExtRecordset{};
}

} // namespace korva
