/*
 * Serves SQL databases through the OutsideDb interface: a SQLite file, or a source reached by Qt's
 * PostgreSQL or ODBC driver. openOutsideSql picks the driver from the connect text, opens a named
 * Qt connection and returns the object that owns it; the methods look the connection up by that
 * name instead of keeping a handle. The class sends its statements through run, which clears the
 * errors and adds any failure, so callers test the errors and not the query. Rows of tables and
 * queries come out through resultRows in batches, whether they are collected or passed on. No
 * change is held back in memory, which leaves flush nothing to write.
 */
#include "actions/OutsideSqlDb.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>
#include <iterator>

namespace korva {

namespace {

// The number is the driver's own code when that reads as an integer, else Qt's error type, which
// also covers an empty code. A code such as 42P01 is not lost: the text then starts with [42P01].
// The driver's text goes in front of the database's unless that already contains it.
OutsideDbError sqlErrorOf(const QSqlError& error)
{
    bool numeric = false;
    const QString code = error.nativeErrorCode();
    const int32_t number = code.toInt(&numeric);
    QString text = error.databaseText();
    if (!error.driverText().isEmpty() && !text.contains(error.driverText()))
        text = text.isEmpty() ? error.driverText() : error.driverText() + QStringLiteral(": ") + text;
    // SQL states (PostgreSQL, ODBC) are not numbers: they stay in the description.
    if (!numeric && !code.isEmpty())
        text = QStringLiteral("[%1] %2").arg(code, text);
    return {numeric ? number : int32_t(error.type()), outsideConnectForDisplay(text.trimmed())};
}

OutsideFieldKind sqlFieldKind(const QSqlField& field) { return outsideKindOfType(field.metaType().id()); }

// The value of a field of the current row: Null as the invalid QVariant, and an empty text as a
// text even where the driver hands it over as a null QString.
QVariant sqlPlainValue(const QSqlQuery& q, int field)
{
    if (q.isNull(field))
        return {};
    // Past the test above the field is not NULL in the database, so a null QString here can only
    // be an empty text.
    const QVariant value = q.value(field);
    if (value.isNull() && value.typeId() == QMetaType::QString)
        return QStringLiteral("");
    return value;
}

// The options of "pgsql;host=..;port=..;dbname=..;user=..;password=..": each key=value between ";".
void applyServerOptions(QSqlDatabase& db, const QString& connect)
{
    QStringList rest;
    const QStringList parts = connect.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Starts at 1 because part 0 is the selector that brought the connect text here.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString key = parts[i].section(QLatin1Char('='), 0, 0).trimmed().toLower();
        // Takes everything behind the first equals sign, so a value may contain more of them:
        // user=a=b gives a=b. A semicolon cannot be part of a value, as the text is split there
        // first.
        const QString value = parts[i].section(QLatin1Char('='), 1).trimmed();
        if (key == QLatin1String("host"))
            db.setHostName(value);
        else if (key == QLatin1String("port"))
            db.setPort(value.toInt());
        else if (key == QLatin1String("dbname") || key == QLatin1String("database"))
            db.setDatabaseName(value);
        else if (key == QLatin1String("user"))
            db.setUserName(value);
        else if (key == QLatin1String("password"))
            db.setPassword(value);
        else
            rest << parts[i].trimmed();
    }
    // Keys not known above go to the driver as its connect options, in the order given:
    // sslmode=require arrives there unchanged.
    db.setConnectOptions(rest.join(QLatin1Char(';')));
}

// True when the text holds one statement: no ";" outside quotes and comments is followed by
// more than blanks and comments. A value spliced into a script's statement cannot add a second.
bool holdsOneStatement(const QString& sql)
{
    // A small state machine: semicolons count only in the Code state, so the one in 'a;b' is plain
    // text. Once ended is set, a blank or a comment may follow and anything else gives false.
    // "SELECT 1; -- done" passes, while "SELECT 1; SELECT 2" fails at the second S.
    enum class In { Code, Single, Double, Line, Block } in = In::Code;
    bool ended = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        switch (in) {
        case In::Code:
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || (c == QLatin1Char('-') && next == QLatin1Char('-'))
                || (c == QLatin1Char('/') && next == QLatin1Char('*'))) {
                // After the end a quote would begin another statement, whereas a comment is
                // harmless. A single minus or slash never gets into this branch and is refused by
                // the last one below.
                if (ended && c != QLatin1Char('-') && c != QLatin1Char('/'))
                    return false;
                in = c == QLatin1Char('\'') ? In::Single : c == QLatin1Char('"') ? In::Double : c == QLatin1Char('-') ? In::Line : In::Block;
                if (in == In::Line || in == In::Block)
                    ++i;
            } else if (c == QLatin1Char(';')) {
                ended = true;
            } else if (ended && !c.isSpace()) {
                return false;
            }
            break;
        case In::Single:
            if (c == QLatin1Char('\''))
                in = In::Code; // a doubled quote closes and opens again
            break;
        case In::Double:
            if (c == QLatin1Char('"'))
                in = In::Code;
            break;
        case In::Line:
            if (c == QLatin1Char('\n'))
                in = In::Code;
            break;
        case In::Block:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                in = In::Code;
                ++i;
            }
            break;
        }
    }
    return true;
}

OutsideDbError severalStatements() { return {outsideErrSeveralStatements, QStringLiteral("Only one statement can be run at a time.")}; }

// Owns the Qt connection registered under its name. It cannot be copied, as the destructor of
// either copy would remove the connection from under the other.
class OutsideSqlDb final : public OutsideDb {
public:
    explicit OutsideSqlDb(const QString& connectionName) : m_name(connectionName) { }
    ~OutsideSqlDb() override
    {
        {
            // The inner block ends the handle's life before removeDatabase, which must not run
            // while a QSqlDatabase for the connection is still around. For the same reason no
            // query made on it may outlive this object.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    OutsideSqlDb(const OutsideSqlDb&) = delete;
    OutsideSqlDb& operator=(const OutsideSqlDb&) = delete;

    QStringList tables(OutsideDbErrors& errors) override
    {
        errors.clear();
        const QSqlDatabase db = database();
        QStringList names = db.tables(QSql::Tables);
        names << db.tables(QSql::Views);
        // System tables come last, and only those whose names the lists above do not hold already.
        for (const QString& name : db.tables(QSql::SystemTables))
            if (!names.contains(name))
                names << name;
        return names;
    }

    std::vector<OutsideField> fields(const QString& table, OutsideDbErrors& errors) override
    {
        errors.clear();
        const QSqlRecord record = database().record(table);
        // Qt reports an unknown table as a record without fields and not as an error, so emptiness
        // is the sign to test.
        if (record.isEmpty()) {
            errors.push_back({outsideErrNoTable, QStringLiteral("There is no table \"%1\".").arg(table)});
            return {};
        }
        std::vector<OutsideField> list;
        for (int i = 0; i < record.count(); ++i) {
            const QSqlField field = record.field(i);
            list.push_back({field.name(), QString::fromLatin1(field.metaType().name()), sqlFieldKind(field)});
        }
        return list;
    }

    // Returns -1 on failure, so that 0 keeps its meaning of an empty table.
    int64_t rowCount(const QString& table, OutsideDbErrors& errors) override
    {
        QSqlQuery q = run(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(table)), {}, errors);
        if (!errors.empty() || !q.next())
            return -1;
        return q.value(0).toLongLong();
    }

    // Goes through query, so its limits on values and bytes hold here as well: a table beyond them
    // is refused, while readRowBatches has no such limit. On failure rows stays as it was.
    bool readRows(const QString& table, std::vector<OutsideRow>& rows, OutsideDbErrors& errors) override
    {
        OutsideQueryResult result;
        if (!query(QStringLiteral("SELECT * FROM %1").arg(quoted(table)), result, errors))
            return false;
        rows = std::move(result.Rows);
        return true;
    }

    bool addRow(const QString& table, const OutsideFieldTexts& texts, OutsideRow& added, OutsideDbErrors& errors) override
    {
        const std::vector<OutsideField> list = fields(table, errors);
        if (!errors.empty())
            return false;
        QStringList names;
        QVariantList values;
        // Sized before collect, which writes by position. Fields that get no text stay Null here
        // until the stored row is read back.
        added.assign(list.size(), QVariant());
        collect(list, texts, names, values, added);
        const bool server = driverName() == QLatin1String("QPSQL");
        // With no usable text the column and value lists would be empty, so the row is made from
        // defaults alone. Otherwise there is one placeholder for each name: three names give
        // VALUES (?,?,?).
        QString sql = names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(table), names.join(QLatin1Char(',')),
                      QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        // The row as stored, defaults and counters included, where the driver can tell it.
        if (server)
            sql += QStringLiteral(" RETURNING *");
        QSqlQuery q = run(sql, values, errors);
        if (!errors.empty())
            return false;
        if (server && q.next()) {
            // The INSERT itself returns the stored row here, so no second statement is needed.
            readInto(q, added);
        } else if (driverName() == QLatin1String("QSQLITE") && q.lastInsertId().isValid()) {
            // Reading the row back is an extra. The insert has succeeded by now, so an error here,
            // as with a table that has no rowid, is kept from the caller and the row stays as
            // collect filled it. Other drivers also end with that row, without values the database
            // made itself.
            OutsideDbErrors ignored;
            QSqlQuery stored = run(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quoted(table)), {q.lastInsertId()}, ignored);
            if (ignored.empty() && stored.next())
                readInto(stored, added);
        }
        return true;
    }

    // On entry row holds the values as last read, which serve to find the stored row; after a
    // successful update it holds the new ones.
    bool updateRow(const QString& table, OutsideRow& row, const OutsideFieldTexts& texts, OutsideDbErrors& errors) override
    {
        const std::vector<OutsideField> list = fields(table, errors);
        if (!errors.empty())
            return false;
        QStringList names;
        QVariantList values;
        // The new values go into a copy, since the old ones are still needed for the condition and
        // must remain if the update fails.
        OutsideRow changed = row;
        changed.resize(list.size());
        collect(list, texts, names, values, changed);
        // No text could be used, so there is nothing to change and no statement is run; this
        // counts as success.
        if (names.isEmpty())
            return true;
        QVariantList keyValues;
        const QString where = rowCondition(table, list, row, keyValues);
        // The change is made only when exactly one stored row matches, never to a twin as well.
        QSqlQuery count = run(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(quoted(table), where), keyValues, errors);
        if (!errors.empty())
            return false;
        // Zero means that the row was changed or deleted meanwhile, two or more that the values do
        // not tell it from another.
        if (!count.next() || count.value(0).toLongLong() != 1) {
            errors.push_back({outsideErrRowGone,
                QStringLiteral("The row of \"%1\" to change is not stored any more, or another row holds the same values.").arg(table)});
            return false;
        }
        // The new values come before those of the condition, in the order of the placeholders:
        // names a and b give SET a = ?, b = ? WHERE and then the condition.
        run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(quoted(table), names.join(QStringLiteral(" = ?, ")), where),
            values + keyValues, errors);
        if (!errors.empty())
            return false;
        row = std::move(changed);
        return true;
    }

    bool deleteAllRows(const QString& table, OutsideDbErrors& errors) override
    {
        run(QStringLiteral("DELETE FROM %1").arg(quoted(table)), {}, errors);
        return errors.empty();
    }

    bool execute(const QString& statement, OutsideDbErrors& errors) override
    {
        if (!holdsOneStatement(statement)) {
            errors = {severalStatements()};
            return false;
        }
        run(statement, {}, errors);
        return errors.empty();
    }

    bool query(const QString& statement, OutsideQueryResult& result, OutsideDbErrors& errors) override
    {
        result = {};
        if (!holdsOneStatement(statement)) {
            errors = {severalStatements()};
            return false;
        }
        QSqlQuery q = run(statement, {}, errors);
        if (!errors.empty())
            return false;
        // The record describes the columns even when no row comes back, so an empty result still
        // has its names.
        const QSqlRecord record = q.record();
        for (int i = 0; i < record.count(); ++i)
            result.Names << record.fieldName(i);
        // A result past the value or size limit is refused whole rather than held; the rows
        // are counted one by one, so no more than one row passes the limit.
        const qint64 width = std::max(record.count(), 1);
        qint64 bytes = 0;
        // Takes the rows from resultRows. Returning false makes that stop fetching, so the rest of
        // an oversized result is never read.
        const auto keep = [&](std::vector<OutsideRow>& rows) {
            for (const OutsideRow& row : rows)
                for (const QVariant& value : row)
                    bytes += outsideValueBytes(value);
            // Counts the rows held and the new one times the columns: 250 rows held, one more and
            // 4 columns make 1004 values. The width is at least 1, so rows always count for
            // something.
            const bool tooMany = qint64(result.Rows.size() + rows.size()) * width > outsideMaxQueryCells;
            if (tooMany || bytes > outsideMaxQueryBytes) {
                result = {};
                errors = {{outsideErrTooLarge,
                    tooMany ? QStringLiteral("The result of the query holds more than %1 values.").arg(outsideMaxQueryCells)
                            : QStringLiteral("The result of the query takes more than %1 MB.").arg(outsideMaxQueryBytes >> 20)}};
                return false;
            }
            // Leaves emptied rows in the batch, which resultRows clears before it fills the next
            // one.
            std::move(rows.begin(), rows.end(), std::back_inserter(result.Rows));
            return true;
        };
        return resultRows(q, 1, keep, errors);
    }

    // The rows come from the driver as the query walks the table, never all held at once.
    bool readRowBatches(const QString& table, size_t batchRows, const OutsideRowSink& take, OutsideDbErrors& errors) override
    {
        QSqlQuery q = run(QStringLiteral("SELECT * FROM %1").arg(quoted(table)), {}, errors);
        return errors.empty() && resultRows(q, batchRows, take, errors);
    }

    bool flush(OutsideDbErrors& errors) override
    {
        errors.clear();
        return true;
    }

private:
    // The false hands the connection back as it is, without trying to open it.
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

    // Table names are put into the SQL text, because a placeholder can stand for a value only. The
    // driver does the quoting, as the quote characters differ between databases.
    QString quoted(const QString& name) const { return database().driver()->escapeIdentifier(name, QSqlDriver::TableName); }

    // Hands the rows of the query to take in batches; false when take stopped, or with the
    // driver's error.
    static bool resultRows(QSqlQuery& q, size_t batchRows, const OutsideRowSink& take, OutsideDbErrors& errors)
    {
        const int columns = q.record().count();
        std::vector<OutsideRow> batch;
        while (q.next()) {
            OutsideRow row;
            row.reserve(size_t(columns));
            for (int i = 0; i < columns; ++i)
                row.push_back(sqlPlainValue(q, i));
            batch.push_back(std::move(row));
            // With batches of 100, a table of 250 rows is handed over as 100, 100 and, after the
            // loop, 50.
            if (batch.size() >= batchRows) {
                if (!take(batch))
                    return false;
                batch.clear();
            }
        }
        // next() returns false at the end of the rows and on a failure alike, so the error has to
        // be asked for. After a failure the unfinished batch is dropped, but full batches have
        // already gone to take, and undoing them is left to the caller.
        if (q.lastError().isValid()) {
            errors.push_back(sqlErrorOf(q.lastError()));
            return false;
        }
        // Without any rows take is never called, and the result is true.
        return batch.empty() || take(batch);
    }

    // Runs the statement with the values bound in order.
    QSqlQuery run(const QString& sql, const QVariantList& values, OutsideDbErrors& errors) const
    {
        // Errors of an earlier statement must not remain, since callers judge this one by whether
        // the list is empty.
        errors.clear();
        QSqlQuery q(database());
        // Spares the driver from keeping rows already passed. It has to be set before the
        // statement runs, and it allows only steps forward, which is how next() is used on these
        // queries.
        q.setForwardOnly(true);
        // A statement without values runs as it stands: some servers prepare no DDL.
        if (values.isEmpty()) {
            if (!q.exec(sql))
                errors.push_back(sqlErrorOf(q.lastError()));
            return q;
        }
        if (!q.prepare(sql)) {
            errors.push_back(sqlErrorOf(q.lastError()));
            return q;
        }
        for (qsizetype i = 0; i < values.size(); ++i)
            q.bindValue(int(i), values[i]);
        if (!q.exec())
            errors.push_back(sqlErrorOf(q.lastError()));
        return q;
    }

    // The quoted names and converted values of the texts, also put into row; a text that does
    // not convert, or a position beyond the last field, is left out.
    void collect(const std::vector<OutsideField>& list, const OutsideFieldTexts& texts, QStringList& names, QVariantList& values,
        OutsideRow& row) const
    {
        for (const auto& [position, text] : texts) {
            // Positions come from the caller and the table may have fewer fields by now; this test
            // guards the indexing below.
            if (position < 0 || size_t(position) >= list.size())
                continue;
            QVariant value;
            if (!outsideValueFromText(list[size_t(position)].Kind, text, value))
                continue;
            // ODBC drivers differ in the C type of flags they take; every one takes 1 and 0.
            if (value.typeId() == QMetaType::Bool && driverName() == QLatin1String("QODBC"))
                value = value.toBool() ? 1 : 0;
            // Name and value are added together, so the n-th placeholder belongs to the n-th name.
            // A text that was skipped adds neither.
            names << database().driver()->escapeIdentifier(list[size_t(position)].Name, QSqlDriver::FieldName);
            values << value;
            row[size_t(position)] = value;
        }
    }

    static void readInto(const QSqlQuery& q, OutsideRow& row)
    {
        // Takes the width of the stored record, whatever size the row had before.
        const int count = q.record().count();
        row.assign(size_t(count), QVariant());
        for (int i = 0; i < count; ++i)
            row[size_t(i)] = sqlPlainValue(q, i);
    }

    QString driverName() const { return database().driverName(); }

    // The condition that finds the row: its primary key when the table has one, else every
    // field that can be compared.
    QString rowCondition(const QString& table, const std::vector<OutsideField>& list, const OutsideRow& current, QVariantList& values) const
    {
        // The index is empty for a table without a primary key, which switches the loop below from
        // key fields to value fields. With a key on id alone, the condition is just id = ?.
        const QSqlIndex key = database().primaryIndex(table);
        QStringList terms;
        for (size_t i = 0; i < list.size() && i < current.size(); ++i) {
            if (!key.isEmpty() && !key.contains(list[i].Name))
                continue;
            // Without a key, rows that differ only in a binary field look the same to the
            // condition, and updateRow then refuses the change.
            if (key.isEmpty() && list[i].Kind == OutsideFieldKind::Binary)
                continue;
            const QString name = database().driver()->escapeIdentifier(list[i].Name, QSqlDriver::FieldName);
            // In SQL a comparison with NULL by the equals sign is never true, so a Null field
            // needs its own test. It binds nothing, which keeps values at one entry for each
            // placeholder.
            if (!current[i].isValid()) {
                terms << name + QStringLiteral(" IS NULL");
            } else {
                terms << name + QStringLiteral(" = ?");
                values << current[i];
            }
        }
        // With no field to compare the condition matches every row; the count in updateRow then
        // lets a change through only if the table holds a single row.
        return terms.isEmpty() ? QStringLiteral("1 = 1") : terms.join(QStringLiteral(" AND "));
    }

    QString m_name;
};

QString nextConnectionName()
{
    // Names must not repeat, because addDatabase replaces an existing connection of the same name.
    // The atomic counter keeps them apart across threads too; the first is korva-outside-1.
    static std::atomic<int> counter{0};
    return QStringLiteral("korva-outside-%1").arg(++counter);
}

} // namespace

std::unique_ptr<OutsideDb> openOutsideSql(const QString& file, const QString& connect, OutsideDbErrors& errors)
{
    errors.clear();
    const QString selector = connect.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    // ODBC is the fallback for any selector not named below: DSN=sales goes to the driver as it
    // stands, while odbc;DSN=sales goes there without its first part.
    QString driver = QStringLiteral("QODBC");
    if (selector.isEmpty() || selector == QLatin1String("sqlite"))
        driver = QStringLiteral("QSQLITE");
    else if (selector == QLatin1String("pgsql"))
        driver = QStringLiteral("QPSQL");
    const QString name = nextConnectionName();
    // Made before the connection, so that each early return below closes and removes it through
    // the destructor. The handle db is declared later and therefore destroyed first, as
    // removeDatabase needs.
    auto source = std::make_unique<OutsideSqlDb>(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
    if (!db.isValid()) {
        errors.push_back({outsideErrFormat, QStringLiteral("The database driver %1 is not installed.").arg(driver)});
        return nullptr;
    }
    if (driver == QLatin1String("QSQLITE"))
        db.setDatabaseName(file);
    else if (driver == QLatin1String("QPSQL"))
        applyServerOptions(db, connect);
    else
        db.setDatabaseName(selector == QLatin1String("odbc") ? connect.section(QLatin1Char(';'), 1) : connect);
    if (!db.open()) {
        errors.push_back(sqlErrorOf(db.lastError()));
        return nullptr;
    }
    // SQLite opens any file lazily: a file that is no database fails only at its first read.
    if (driver == QLatin1String("QSQLITE")) {
        // The table sqlite_master exists in an empty database as well and then counts 0, so a new
        // file passes this probe. The query ends with its block, before the connection is handed
        // on.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            errors.push_back(sqlErrorOf(probe.lastError()));
            return nullptr;
        }
    }
    return source;
}

} // namespace korva
