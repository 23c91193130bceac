// A script's outside database: connecting and choosing the table, walking, reading, adding and
// changing rows, SQL statements, and the refusals without a connection.
#include "OutputFixture.h"

#include "actions/DataFormats.h"
#include "actions/ExtDbConnection.h"
#include "actions/OutsideFileDb.h"
#include "base/LanguageTexts.h"
#include "store/Database.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// Gives the tests an SQLite file with two tables, opened from two sides: by the script commands
// through start and op, and directly by exec and rows. Reading through a separate connection shows
// what has really been written to the file, not what the script's connection still holds back.
class OutsideDb : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        outside = tempPath(QStringLiteral("outside.sqlite"));
        // The order and names of the tables matter. Reorder is created first and is the table
        // opened when no name is given. It contains "ord" but not "orders", so the text "orders"
        // picks the second table.
        exec(QStringLiteral("CREATE TABLE Reorder (item TEXT);"
                            "INSERT INTO Reorder VALUES ('bolt');"
                            "CREATE TABLE Orders (name TEXT, amount REAL, note TEXT);"
                            "INSERT INTO Orders VALUES ('anchor', 3, NULL), ('bracket', 4.5, 'x'), ('clamp', 7, 'y');"));
        // The grant belongs to the database that is open now, as the last test shows by changing
        // its path.
        allowFileChanges();
    }

    // Runs SQL on the outside file from the test's side.
    void exec(const QString& sql)
    {
        sqlite3* db = nullptr;
        // ASSERT returns from the function on failure, which is possible because exec returns
        // nothing.
        ASSERT_EQ(sqlite3_open(outside.toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        const int result = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        EXPECT_EQ(result, SQLITE_OK) << (error ? error : "");
        // The error text is allocated by SQLite and has to be freed by it. After a success the
        // pointer is null, which sqlite3_free accepts.
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // The rows of a query, fields joined by "|", NULL as "<null>", each value followed by its type.
    QStringList rows(const QString& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open(outside.toUtf8().constData(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
        QStringList out;
        // If the SQL could not be prepared, the statement is null and the step does not answer
        // SQLITE_ROW, so the result is an empty list.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList fields;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // SQLite gives a null pointer for a NULL value. Other texts belong to the
                // statement and last until the next step, so they are copied into a QString at
                // once.
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                fields << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            out << fields.join(QLatin1Char('|'));
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return out;
    }
    QString start(const QString& table = {}) { return run(QStringLiteral("export_start"), outside, table); }
    // The number goes into the second parameter and the value into the fourth; the third stays
    // empty. The number is a field index for get and set, and a distance in rows for mov.
    QString op(const char* operation, const QString& number = {}, const QString& value = {})
    {
        return run(QStringLiteral("export_op"), QString::fromLatin1(operation), number, {}, value);
    }

    QString outside;
};

TEST_F(OutsideDb, TheTableIsTheFirstWhoseNameContainsTheTextInAnyCase)
{
    const struct {
        const char* table;
        const char* firstCell;
        bool message;
    } cases[] = {
        {"", "bolt", false},        // the first table
        {"ORDERS", "anchor", false}, // the text is put in lower case
        {"ord", "bolt", false},     // "Reorder" comes first and contains it
        {"invoices", "bolt", true}, // none: the first table, after a message
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Choosing no matching table is not a failure: the answer is still 1 and the first table
        // is opened. Each pass connects anew without ending the connection before it.
        EXPECT_EQ(start(QString::fromLatin1(c.table)), QStringLiteral("1"));
        EXPECT_EQ(op("get", QStringLiteral("0")), QString::fromLatin1(c.firstCell));
        const QStringList expected = c.message
            ? QStringList{glFillPlaceholder(txGetText(3600, 0), QString::fromLatin1(c.table))}
            : QStringList{};
        EXPECT_EQ(takeMessages(), expected);
    }
}

// A script walks with fst, nxt, lst and mov, and reads a field by its index from 0. Leaving the
// last row is no error in itself; reading a cell there is.
TEST_F(OutsideDb, WalkingTheRowsReadsAColumnAndTheEndIsACellError)
{
    ASSERT_EQ(start(QStringLiteral("orders")), QStringLiteral("1"));
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        names << op("get", QStringLiteral("0"));
        // The third pass steps beyond the last row and still answers 0, so a script cannot tell
        // the end from this answer.
        EXPECT_EQ(op("nxt"), QStringLiteral("0"));
    }
    EXPECT_EQ(names, (QStringList{"anchor", "bracket", "clamp"}));
    EXPECT_TRUE(takeScriptErrors().isEmpty());
    EXPECT_EQ(op("get", QStringLiteral("0")), QString());
    EXPECT_EQ(op("get", QStringLiteral("0")), QString());
    op("fst");
    EXPECT_EQ(op("get", QStringLiteral("3")), QString()) << "beyond the last field";
    EXPECT_EQ(op("get", QStringLiteral("2")), QString()) << "a Null value";
    // Four reads came back empty, but three errors are logged: two past the end and one for field
    // 3, where the fields run from 0 to 2. The Null in field 2 reads as empty without an error.
    EXPECT_EQ(takeScriptErrors(), (QStringList{"Can not read cell 0 value from an external db",
                                      "Can not read cell 0 value from an external db",
                                      "Can not read cell 3 value from an external db"}));
    op("lst");
    EXPECT_EQ(op("get", QStringLiteral("0")), QStringLiteral("clamp"));
    // Goes back two rows, from the third to the first.
    op("mov", QStringLiteral("-2"));
    EXPECT_EQ(op("get", QStringLiteral("0")), QStringLiteral("anchor"));
    EXPECT_EQ(op("mov", QStringLiteral("-1")), QStringLiteral("0")) << "a move past the start is ignored";
    EXPECT_EQ(op("get", QStringLiteral("0")), QStringLiteral("anchor"));
    // The variable step has not been set yet, so the text expands to nothing and counts as 0.
    op("mov", QStringLiteral("[$step]"));
    EXPECT_EQ(op("get", QStringLiteral("0")), QStringLiteral("anchor")) << "an empty variable moves by nothing";
    pvSetVar(vars, QStringLiteral("step"), QStringLiteral("1"));
    op("mov", QStringLiteral("[$step]"));
    EXPECT_EQ(op("get", QStringLiteral("0")), QStringLiteral("bracket"));
    EXPECT_TRUE(takeScriptErrors().isEmpty());
}

// Values reach the outside database as bound values: quotes and statement text in a value stay
// part of the value.
TEST_F(OutsideDb, AddedAndChangedRowsAreWrittenByTheNextMoveOrTheEnd)
{
    ASSERT_EQ(start(QStringLiteral("orders")), QStringLiteral("1"));
    op("add");
    op("set", QStringLiteral("0"), QStringLiteral("O'Brien\"); DROP TABLE Orders; --"));
    // The same text goes into two columns of different type. The check below finds it as a real
    // number in amount and as text in note.
    op("set", QStringLiteral("1"), QStringLiteral("12.5"));
    op("set", QStringLiteral("2"), QStringLiteral("12.5"));
    // The table has no field 7. The value is dropped without a script error, unlike a negative
    // index, which fails.
    op("set", QStringLiteral("7"), QStringLiteral("ignored"));
    // Counted over the test's own connection, which still sees the three rows from SetUp.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Orders")), QStringList{"3"}) << "not written yet";
    op("add"); // writes the first, starts another
    op("set", QStringLiteral("0"), QStringLiteral("drill"));
    run(QStringLiteral("export_end"));
    // The new rows are those after the first three. Fields not set in the second one are stored as
    // NULL, not as empty texts.
    EXPECT_EQ(rows(QStringLiteral("SELECT name, amount, typeof(amount), note, typeof(note) FROM Orders WHERE rowid > 3")),
        (QStringList{"O'Brien\"); DROP TABLE Orders; --|12.5|real|12.5|text", "drill|<null>|null|<null>|null"}));

    // A change of the current row is written when the script moves on.
    ASSERT_EQ(start(QStringLiteral("orders")), QStringLiteral("1"));
    // Moves to "bracket", the second row, so the check can show that its neighbours were left
    // alone.
    op("nxt");
    op("set", QStringLiteral("1"), QStringLiteral("8"));
    op("set", QStringLiteral("2"), QStringLiteral("checked"));
    // The move back to the start is what writes the two changed fields.
    op("fst");
    EXPECT_EQ(rows(QStringLiteral("SELECT name, amount, note FROM Orders WHERE rowid <= 3")),
        (QStringList{"anchor|3.0|<null>", "bracket|8.0|checked", "clamp|7.0|y"}));
    EXPECT_TRUE(takeScriptErrors().isEmpty());
}

TEST_F(OutsideDb, SqlGivesTheNamesAndRowsOfASelectAndRunsOtherStatements)
{
    EXPECT_EQ(run(QStringLiteral("export_sql"), QStringLiteral("SELECT 1")), QString());
    EXPECT_EQ(takeScriptErrors(), QStringList{"Cannot execute SQL query: no connection to external db."});
    // Opens Reorder, the first table. The statements below use Orders, so they do not depend on
    // the chosen table.
    ASSERT_EQ(start(), QStringLiteral("1"));
    // Without separators, fields are joined by a comma and a blank and rows by a line break, after
    // a first line with the column names. The NULL note of "anchor" becomes an empty text, which
    // leaves the comma and blank at the end of its line.
    EXPECT_EQ(run(QStringLiteral("export_sql"), QStringLiteral("select name, note from Orders order by name")),
        QStringLiteral("name, note\r\nanchor, \r\nbracket, x\r\nclamp, y"));
    // The second parameter separates rows and the third separates fields. The real amount 3 comes
    // out as "3", without decimals.
    EXPECT_EQ(run(QStringLiteral("export_sql"), QStringLiteral("SELECT name, amount FROM Orders ORDER BY name"),
                  QStringLiteral("/"), QStringLiteral(";")),
        QStringLiteral("name;amount/anchor;3/bracket;4.5/clamp;7"));
    // A query without rows still gives the line of names, so an empty answer means a statement
    // that returns no columns or an error.
    EXPECT_EQ(run(QStringLiteral("export_sql"), QStringLiteral("SELECT name FROM Orders WHERE 0")), QStringLiteral("name"));
    EXPECT_EQ(run(QStringLiteral("export_sql"), QStringLiteral("DELETE FROM Orders WHERE name = 'clamp'")), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Orders")), QStringList{"2"});
    EXPECT_EQ(op("get", QStringLiteral("0")), QStringLiteral("bolt")) << "the table's cursor did not move";
    EXPECT_TRUE(takeScriptErrors().isEmpty());

    EXPECT_EQ(run(QStringLiteral("export_sql"), QStringLiteral("SELEKT 1")), QString());
    // Both statements are refused together: the count of 2 afterwards shows that even the valid
    // DELETE in front did not run.
    EXPECT_EQ(run(QStringLiteral("export_sql"), QStringLiteral("DELETE FROM Orders; DROP TABLE Orders")), QString());
    const QStringList errors = takeScriptErrors();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("SQL Error 1: "))) << errors[0];
    EXPECT_EQ(errors[1], QStringLiteral("SQL Error 8: Only one statement can be run at a time."));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Orders")), QStringList{"2"}) << "nothing of the two ran";
}

TEST_F(OutsideDb, SqlWhoseTextWouldPassTheLimitGivesAnErrorAndNoText)
{
    ASSERT_EQ(start(), QStringLiteral("1"));
    // The script's row separator makes the text long: three rows after half the limit each.
    const QString separator(extQueryMaxChars / 2, u'-');
    // Called directly, so the long separator does not have to pass through a script parameter. The
    // names line and three rows need three separators, which makes one and a half times the limit
    // before the names are counted.
    EXPECT_EQ(ieExtDbQuery(QStringLiteral("SELECT name FROM Orders"), separator, QString()), QString());
    const QStringList errors = takeScriptErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("SQL Error 10: "))) << errors[0];
    // The same query with separators of an eighth of the limit needs about three eighths of it, so
    // the text is given.
    EXPECT_FALSE(ieExtDbQuery(QStringLiteral("SELECT name FROM Orders"), QString(extQueryMaxChars / 8, u'-'), QString())
                     .isEmpty());
}

TEST_F(OutsideDb, WithoutAConnectionNothingRuns)
{
    const QString notDatabase = tempPath(QStringLiteral("notes.dat"));
    QFile file(notDatabase);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and has content, but not the header of an SQLite database, so the attempt
    // gets as far as opening it and fails there.
    file.write(QByteArray(600, 'x'));
    file.close();
    const struct {
        QString source;
        const char* error;
    } cases[] = {
        {tempPath(QStringLiteral("missing.sqlite")), "[unixODBC]"}, // a text naming no file is a connect string
        {QStringLiteral("DSN=stock;UID=me"), "Data source name not found"},
        {notDatabase, "file is not a database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        EXPECT_EQ(run(QStringLiteral("export_start"), c.source), QString());
        const QStringList errors = takeScriptErrors();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Connect to External db Error "))) << errors[0];
        EXPECT_TRUE(errors[0].contains(QString::fromLatin1(c.error))) << errors[0];
        // A failed connection leaves nothing open, so the next step gives an empty answer and logs
        // the text for a missing connection.
        EXPECT_EQ(op("get", QStringLiteral("0")), QString());
        EXPECT_EQ(takeScriptErrors(), QStringList{txGetText(3600, 2)});
    }

    ASSERT_EQ(start(), QStringLiteral("1"));
    run(QStringLiteral("export_end"));
    EXPECT_EQ(op("fst"), QString());
    EXPECT_EQ(takeScriptErrors(), QStringList{txGetText(3600, 2)}) << "after the end";
}

// A database without tables of its own still lists its system table, as every table is listed;
// a spreadsheet without sheets has none at all.
TEST_F(OutsideDb, ASourceWithoutTablesTakesNoSteps)
{
    exec(QStringLiteral("DROP TABLE Orders; DROP TABLE Reorder;"));
    // The start succeeds without a message because the system table counts as a table to open.
    EXPECT_EQ(start(), QStringLiteral("1"));
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(run(QStringLiteral("export_sql"), QStringLiteral("SELECT name FROM sqlite_master")), QStringLiteral("name"));
    EXPECT_EQ(run(QStringLiteral("export_sql"), QStringLiteral("CREATE TABLE Later (a)")), QString());
    // The new table is seen from the test's own connection while the script's is still open, so
    // the statement was stored at once.
    EXPECT_EQ(rows(QStringLiteral("SELECT name FROM sqlite_master")), QStringList{"Later"});

    // The formats have to be loaded before a codec can be looked up by its name.
    ieDataFormatsLoad();
    const QString sheets = tempPath(QStringLiteral("empty.xlsx"));
    OutsideDbError error;
    // Writes a workbook with an empty list of sheets, which gives a file that can be opened but
    // has no table to choose.
    ASSERT_TRUE(outsideFileCodec(QStringLiteral("xlsx"))->write(sheets, {}, error));
    // The answer is 1 even though no table could be opened. The lack shows in the message and in
    // the errors of the steps that follow.
    EXPECT_EQ(run(QStringLiteral("export_start"), sheets), QStringLiteral("1"));
    EXPECT_EQ(takeMessages(), QStringList{glFillPlaceholder(txGetText(3600, 1), sheets)});
    EXPECT_EQ(op("nxt"), QString());
    EXPECT_EQ(run(QStringLiteral("export_sql"), QStringLiteral("SELECT 1")), QString());
    EXPECT_EQ(takeScriptErrors(),
        (QStringList{"No table of an outside database is open.", "SQL Error 5: A data file answers no SQL statements."}));
}

// The SQLite ODBC driver reached by a connect string without a DSN; the password of a connect
// string never reaches the log. A second connection closes the first.
TEST_F(OutsideDb, AnOdbcSourceTakesRowsAndSqlAndItsPasswordIsNotLogged)
{
    const QString connect
        = QStringLiteral("DRIVER=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so;DATABASE=%1;PWD=hunter2").arg(outside);
    if (!QFileInfo::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so")))
        GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
    ASSERT_EQ(run(QStringLiteral("export_start"), connect, QStringLiteral("orders")), QStringLiteral("1"));
    op("add");
    op("set", QStringLiteral("0"), QStringLiteral("odbc row"));
    // The amount is a numeric column, so the number at the front of the text is stored, 2.25, and
    // the unit is dropped.
    op("set", QStringLiteral("1"), QStringLiteral("2.25 kg"));
    // Starts again without export_end, while the added row is still pending. The new connection
    // must first write that row and close the old one.
    ASSERT_EQ(run(QStringLiteral("export_start"), connect, QStringLiteral("orders")), QStringLiteral("1"));
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), 1) << "the first connection was closed";
    EXPECT_EQ(rows(QStringLiteral("SELECT name, amount FROM Orders WHERE rowid > 3")), QStringList{"odbc row|2.25"})
        << "and its pending row written";
    // The three rows from SetUp and the one just added make 4. The alias n becomes the column name
    // in the first line.
    EXPECT_EQ(run(QStringLiteral("export_sql"), QStringLiteral("SELECT count(*) AS n FROM Orders")), QStringLiteral("n\r\n4"));
    EXPECT_TRUE(takeScriptErrors().isEmpty());

    EXPECT_EQ(run(QStringLiteral("export_start"), QStringLiteral("DSN=nowhere;UID=me;PWD=hunter2")), QString());
    const QStringList errors = takeScriptErrors();
    ASSERT_EQ(errors.size(), 1);
    for (const LogRow& row : logWindowRows())
        EXPECT_FALSE(row.text.contains(QStringLiteral("hunter2"))) << row.text.toStdString();
}

// A data file is held in memory and written whole when the connection ends.
TEST_F(OutsideDb, ACsvFileIsWrittenWhenTheConnectionEnds)
{
    // The csv format must be known before the file is opened, or its name would not lead to a
    // reader for it.
    ieDataFormatsLoad();
    const QString csv = tempPath(QStringLiteral("stock.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("item,count\r\nbolt,3\r\n");
    file.close();
    ASSERT_EQ(run(QStringLiteral("export_start"), csv), QStringLiteral("1"));
    // The first line of the file gives the column names, so the first row is "bolt" and field 1
    // holds its count.
    EXPECT_EQ(op("get", QStringLiteral("1")), QStringLiteral("3"));
    op("set", QStringLiteral("1"), QStringLiteral("4"));
    op("add");
    // Only the item of the new row is set. The file then shows the value in quotes with its inner
    // quotes doubled, and an empty count after the last comma.
    op("set", QStringLiteral("0"), QStringLiteral("nut, \"hex\""));
    run(QStringLiteral("export_end"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("item,count\r\nbolt,4\r\n\"nut, \"\"hex\"\"\",\r\n"));
    EXPECT_TRUE(takeScriptErrors().isEmpty());
}

TEST_F(OutsideDb, ANegativeFieldFailsTheScriptAndARefusedGrantConnectsNothing)
{
    ASSERT_EQ(start(QStringLiteral("orders")), QStringLiteral("1"));
    // A negative field raises an error that ends the action, so the answer is empty and the error
    // names the field.
    EXPECT_EQ(op("set", QStringLiteral("-1"), QStringLiteral("x")), QString());
    EXPECT_EQ(takeScriptErrors(), QStringList{"The outside table has no field -1."});

    // Another database has no grant; the question is answered No.
    run(QStringLiteral("export_end"));
    gDatabase.head.FilePath = tempPath(QStringLiteral("other.korva"));
    EXPECT_EQ(start(), QString());
    // The earlier connection was ended before the path changed, so a closed state here shows that
    // the refused start opened nothing.
    EXPECT_FALSE(gExtRecordsetOpen);
}

} // namespace
