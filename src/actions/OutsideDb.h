// Outside data sources: databases reached through Qt SQL (SQLite files, PostgreSQL, ODBC) and
// data files read and written whole (CSV/text, .xlsx, .ods), behind one interface of tables,
// fields and rows. Values given to a source are always bound, names quoted by the driver.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace korva {

// One error of an outside source: the driver's or the file reader's number and its text.
struct OutsideDbError {
    int32_t Number = 0;
    QString Description;
};
using OutsideDbErrors = std::vector<OutsideDbError>;

// Numbers of the errors that the layer reports itself (drivers report their own).
constexpr int32_t outsideErrNoFile = 1;      // the file does not exist
constexpr int32_t outsideErrUnreadable = 2;  // the file is damaged or not of its format
constexpr int32_t outsideErrFormat = 3;      // a format that cannot be read here
constexpr int32_t outsideErrNoTable = 4;     // no table of that name
constexpr int32_t outsideErrNoSql = 5;       // a data file answers no SQL
constexpr int32_t outsideErrRowGone = 6;     // the row to change is not stored (or not alone) any more
constexpr int32_t outsideErrWrite = 7;       // the file could not be written
constexpr int32_t outsideErrSeveralStatements = 8; // a text of SQL holds more than one statement
constexpr int32_t outsideErrWideRows = 9;    // a note, the file opened: rows hold more fields than the header names
constexpr int32_t outsideErrTooLarge = 10;   // a query's result passes outsideMaxQueryCells or outsideMaxQueryBytes
constexpr int32_t outsideErrOpenQuote = 11;  // a note, the file opened: a quoted field may lack its closing quote

// What a column holds; a text given for a row is converted to it.
enum class OutsideFieldKind { Text, Integer, Real, Boolean, Date, DateTime, Time, Binary };

struct OutsideField {
    QString Name;
    QString Type; // the source's own type name ("INTEGER", "varchar", "Number" ...)
    OutsideFieldKind Kind = OutsideFieldKind::Text;
};

// A row's values in field order. A Null value is an invalid QVariant, apart from "" (an empty
// QString); numbers are int64/double, flags bool, dates QDate/QDateTime/QTime, blobs QByteArray.
using OutsideRow = std::vector<QVariant>;

// The text form of a value: "" for Null, numbers with "." as the decimal point, flags "True" and
// "False", dates "yyyy-MM-dd", times "HH:mm:ss", date-times "yyyy-MM-dd HH:mm:ss".
QString outsideValueText(const QVariant& value);

// The value that a text gives in a column of the kind; false when it does not convert.
// Numbers use "." as the decimal point; whole-number columns round a fraction half to even
// and take flag words as 1 and 0;
// flags read "True"/"False"/"Yes"/"No"/"On"/"Off" (any case) or a number (not 0 is true);
// dates and times read the forms that outsideValueText writes ("T" between date and time too).
bool outsideValueFromText(OutsideFieldKind kind, const QString& text, QVariant& value);
// The value a spreadsheet cell takes for a text typed into a column of no known kind: a number,
// a flag, a date, a date-time or a time when the text reads as one, else the text.
QVariant outsideValueGuessed(const QString& text);
OutsideFieldKind outsideKindOf(const QVariant& value);
// The kind of values of a Qt type id (QMetaType); text for types without a kind of their own.
OutsideFieldKind outsideKindOfType(int typeId);

// The most values a query's result holds: the result is kept whole (a script's SQL text or its
// SQL cycle), and an outside table may be of any size.
constexpr qint64 outsideMaxQueryCells = 1'000'000;
// The most its texts and blobs take (a text two bytes a character), counted row by row as the
// rows arrive: a million values may each be long.
constexpr qint64 outsideMaxQueryBytes = 64 << 20;
// The bytes a value takes in a result, as counted against outsideMaxQueryBytes.
qint64 outsideValueBytes(const QVariant& value);

// The rows of a query with the names of its columns.
struct OutsideQueryResult {
    QStringList Names;
    std::vector<OutsideRow> Rows;
};

// Takes the next rows of a table read piece by piece (it may move them out); false stops the
// reading.
using OutsideRowSink = std::function<bool(std::vector<OutsideRow>& rows)>;

// Field texts for a new or changed row, by field position.
using OutsideFieldTexts = std::map<int32_t, QString>;

// One open source. Every call that can fail fills errors (left empty on success) and answers
// false, -1 or an empty result; nothing throws.
class OutsideDb {
public:
    virtual ~OutsideDb() = default;

    // The tables by position: the source's own tables, then its views, then its system tables.
    virtual QStringList tables(OutsideDbErrors& errors) = 0;
    virtual std::vector<OutsideField> fields(const QString& table, OutsideDbErrors& errors) = 0;
    // The exact number of rows; -1 after an error.
    virtual int64_t rowCount(const QString& table, OutsideDbErrors& errors) = 0;
    // Every row of the table in its stored order.
    virtual bool readRows(const QString& table, std::vector<OutsideRow>& rows, OutsideDbErrors& errors) = 0;
    // Every row of the table in its stored order, handed to take in batches of at most
    // batchRows rows, so that a source that can read piecewise (a text file) never holds the
    // table whole. A row may be shorter than the table: the fields it lacks are Null. False,
    // with errors, when a part cannot be read (take has had the batches before it); false
    // without errors when take stopped the reading.
    virtual bool readRowBatches(const QString& table, size_t batchRows, const OutsideRowSink& take, OutsideDbErrors& errors);
    // Adds a row: each text is converted to its column's kind; a text that does not convert
    // (or a position beyond the last field) is skipped and its column stays empty (Null).
    // added receives the row as stored (with the values the source gave itself, where it tells).
    virtual bool addRow(const QString& table, const OutsideFieldTexts& texts, OutsideRow& added, OutsideDbErrors& errors) = 0;
    // Changes the stored row that equals row (the values read for it): the fields of texts,
    // converted as for addRow; row then holds the changed values. False when no stored row, or
    // more than one, matches (a table without a primary key is matched on all its values).
    virtual bool updateRow(const QString& table, OutsideRow& row, const OutsideFieldTexts& texts, OutsideDbErrors& errors) = 0;
    virtual bool deleteAllRows(const QString& table, OutsideDbErrors& errors) = 0;
    // Runs a statement that returns no rows, as written (the source's own dialect); a text of
    // several statements is refused whole.
    virtual bool execute(const QString& statement, OutsideDbErrors& errors) = 0;
    // Runs a query as written. Data files answer no SQL: both give an error.
    virtual bool query(const QString& statement, OutsideQueryResult& result, OutsideDbErrors& errors) = 0;
    // Writes what is not yet stored (data files are written whole, here and when closed).
    virtual bool flush(OutsideDbErrors& errors) = 0;
};

// Hands rows held in memory to take in batches of at most batchRows rows; false when take
// stopped.
bool outsideRowsInBatches(const std::vector<OutsideRow>& rows, size_t batchRows, const OutsideRowSink& take);

// How a source is reached, chosen by a connect text (the formats list's Connect, or the text a
// script gives): "" or "sqlite" a SQLite file; "csv" a comma-separated text file, or one separated
// by semicolons or tabs when its first line shows them more often than commas ("csv;sep=;" or
// "csv;sep=tab" name the separator); "xlsx" and "ods" spreadsheets whose sheets are the tables;
// "pgsql;host=..;port=..;dbname=..;user=..;password=.." a PostgreSQL server; "odbc;..." or any
// other text an ODBC connect string (DSN=.. or DRIVER=..;DATABASE=..). "Excel 8.0" (the old
// binary spreadsheet format) cannot be read and gives an error naming the formats that can.
// A data file that does not exist yet is made when it is first written.
std::unique_ptr<OutsideDb> openOutsideDb(const QString& file, const QString& connect, OutsideDbErrors& errors);

// The text with the values of password keys ("PWD=", "password=") of a connect string replaced
// by "***", for messages and logs.
QString outsideConnectForDisplay(const QString& text);
// The value of the first password key of a connect string, as written (an ODBC value keeps its
// braces); "" when it has none.
QString outsideConnectPassword(const QString& text);
// The connect string with the value of its first password key replaced; one without a password
// key stays as it is.
QString outsideConnectWithPassword(const QString& text, const QString& password);

} // namespace korva
