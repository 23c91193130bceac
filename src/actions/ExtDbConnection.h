// The outside database that scripts keep open: one database, one of its tables and a cursor on
// that table's rows, from the opening command until the closing one.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace korva {

class OutsideDb;

// True while the connection may be used; the executor's opening command sets it to its outcome,
// its closing command clears it.
extern bool gExtRecordsetOpen;
// "in_edit" while a row added or changed through the cursor waits for its update, else "".
extern QString gExtEditState;

// Opens the file (or, for a text that names no file, the connect string) and the first table
// whose lower-case name contains tableText ("" the first table), with the cursor on its first
// row. Errors are reported as script errors; false after one. A database without tables stays
// open for SQL with no table (true, after a message).
bool ieExtDbOpen(const QString& source, const QString& tableText);

// Runs one statement on the open database: for a SELECT the field names and then each row,
// every row after the row separator ("" is CR LF), values joined by the field separator (""
// is ", "); "" for other statements and after an error, which is reported as a script error.
// A result whose text would pass extQueryMaxChars characters is such an error.
constexpr qsizetype extQueryMaxChars = 32'000'000;
QString ieExtDbQuery(const QString& statement, const QString& rowSeparator, const QString& fieldSeparator);

// The database the script opened, which its SQL runs on; null while none is open (or only the
// exchange window's table is under the cursor).
std::shared_ptr<OutsideDb> extDbScriptDatabase();

// --- The cursor on the open table ---
// Each throws ActionFailure when no table is open.

// Writes the row that waits for its update (gExtEditState "in_edit") and clears the mark.
void pvFinishOutsideEdit();
void extDbMoveFirst();
void extDbMoveLast();
// Goes to the next row unless the cursor is past the last one.
void extDbMoveNext();
// Moves by rows (negative: back); a move past either end leaves the cursor where it was.
void extDbMove(int32_t rows);
// Starts a new row that the next update adds.
void extDbAddNew();
// Starts changing the current row; the next update writes it.
void extDbEdit();
int32_t extDbFieldCount();
// True when the cursor is past the last row (always for a table without rows).
bool extDbAtEnd();
// The field's value in the current row as text (a Null value gives ""); false when it cannot
// be read.
bool extDbReadField(int32_t field, QString& value);
// Sets the field of the row being added or changed: a number for numeric fields, else the text.
void extDbWriteField(int32_t field, const QString& value);

// Writes a pending row, clears gExtRecordsetOpen and closes the connection; nothing fails.
void extDbClose();

// --- The exchange window's share ---
// The window's table listing and its runs put their table under the cursor (the script's own
// database, which the SQL command uses, stays): a pending row is written first, the cursor
// starts on the first row (its rows are read when a script first uses it) and gExtRecordsetOpen
// is set.
void extDbPublishRecordset(std::shared_ptr<OutsideDb> source, const QString& table);
// The window closing its source, or the end of an export run: writes a pending row, drops the
// cursor's table and clears gExtRecordsetOpen; the script's own database stays open for SQL.
void extDbReleaseRecordset();

} // namespace korva
