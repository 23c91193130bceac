// The script cycle over the rows of a query on the script's outside database: a real SQLite file
// opened through the kept connection.
#include "actions/ActionCatalogue.h"
#include "actions/ActionRunner.h"
#include "actions/ExtDbConnection.h"
#include "actions/ScriptVars.h"
#include "actions/StoredScript.h"
#include "base/Log.h"
#include "store/ActionLine.h"
#include "store/RecordData.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace korva {
namespace {

// Runs stored scripts whose for_sql cycle reads a real SQLite file, and checks the variables and
// logged errors they leave. SetUp fills the file through a Qt connection of its own; a test then
// opens it for the scripts with ieExtDbOpen. runCycle packs a three-line script and runs it
// against vars, and the test reads the outcome with var and scriptErrors. vars lasts for the whole
// test, so a second run goes on from the values of the first.
ScriptLine cycleScriptLine(int16_t kind, const QString& code = {}, const QString& p1 = {}, const QString& p2 = {})
{
    // A line without a code, such as the cycle's end, carries its kind alone and no packed action.
    if (code.isEmpty())
        return {kind, {}, {}};
    ActionLine action;
    action.Code = code;
    action.P[0] = p1;
    action.P[1] = p2;
    return {kind, pvBuildActionLine(action), {}};
}

class ForSqlCycle : public testing::DatabaseFixture {
protected:
    ForSqlCycle()
        : DatabaseFixture(Start::FolderTree)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        pvLoadActionCommands();
        outside = testing::tempPath(QStringLiteral("orders.sqlite"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("orders fixture"));
            db.setDatabaseName(outside);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const char* sql : {"CREATE TABLE Orders (name TEXT, amount REAL, note TEXT)",
                     "INSERT INTO Orders VALUES ('anchor', 3, NULL), ('bracket', 4.5, 'it''s'), ('clamp', 7, 'y')"})
                ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
        }
        // db and q must be gone by now, hence the inner block: Qt warns and breaks open queries
        // when a connection still in use is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("orders fixture"));
    }
    void TearDown() override
    {
        // The connection is held outside the fixture. Left open, it could reach the test that
        // expects an error because there is none.
        extDbClose();
        DatabaseFixture::TearDown();
    }
    // Runs a for_sql cycle over the query whose body appends "name=amount/note;" to "out".
    void runCycle(const QString& query)
    {
        // r_ is the prefix of the row's variables, so column name arrives as r_name. The body
        // reads out and writes it back longer, which adds the passes up in row order.
        const std::vector<ScriptLine> lines{
            cycleScriptLine(ScriptLineKind::CycleBegin, QStringLiteral("for_sql"), QStringLiteral("r_"), query),
            cycleScriptLine(ScriptLineKind::Action, QStringLiteral("var_strn"), QStringLiteral("out"),
                QStringLiteral("[$out][$r_name]=[$r_amount]/[$r_note];")),
            cycleScriptLine(ScriptLineKind::CycleEnd)};
        ActionLine script;
        script.Code = QStringLiteral("script");
        script.P[0] = pvBuildScript(int32_t(lines.size()), lines);
        RecordData record;
        pvRunScriptText(script.P[0], record, nullptr, vars);
    }
    QString var(const char* name) { return pvGetVarValue(vars, QString::fromUtf8(name)); }
    static QStringList scriptErrors()
    {
        QStringList errors;
        // Keeps the text's first line and drops it up to the first ": ". Later colons stay, as in
        // "Cannot execute SQL For cycle: no connection".
        for (const LogRow& row : logWindowRows())
            if (row.kind == QLatin1String("error"))
                errors << row.text.section(QStringLiteral("\r\n"), 0, 0).section(QStringLiteral(": "), 1);
        // Emptied after reading, so the next call reports just the errors logged since this one.
        resetLog();
        return errors;
    }

    QString outside;
    VarStore vars;
};

TEST_F(ForSqlCycle, EachRowHandsItsValuesAsTextAndTheRowAsSqlLiterals)
{
    ASSERT_TRUE(ieExtDbOpen(outside, QString()));
    pvSetVar(vars, QStringLiteral("least"), QStringLiteral("4"));
    // The query's text is expanded before it runs.
    runCycle(QStringLiteral("SELECT name, amount, note FROM Orders WHERE amount >= [$least] ORDER BY name"));
    EXPECT_EQ(var("out"), QStringLiteral("bracket=4.5/it's;clamp=7/y;"));
    // After the cycle r_ still holds the last row, here clamp; the number 7 is quoted like the
    // texts.
    EXPECT_EQ(var("r_"), QStringLiteral("'clamp', '7', 'y'"));
    EXPECT_TRUE(scriptErrors().isEmpty());

    // A Null value is "", and an apostrophe inside a value is doubled in the row's literals.
    runCycle(QStringLiteral("SELECT name, amount, note FROM Orders WHERE amount < 5 ORDER BY amount DESC"));
    // The first two entries are left from the run before; this query then adds 4.5 and 3 in
    // falling order.
    EXPECT_EQ(var("out"), QStringLiteral("bracket=4.5/it's;clamp=7/y;bracket=4.5/it's;anchor=3/;"));
    EXPECT_EQ(var("r_"), QStringLiteral("'anchor', '3', ''"));
    // Cleared so that the value checked next can come from the next run alone.
    pvSetVar(vars, QStringLiteral("r_"), QString());
    runCycle(QStringLiteral("SELECT note FROM Orders WHERE name = 'bracket'"));
    EXPECT_EQ(var("r_"), QStringLiteral("'it''s'"));
}

TEST_F(ForSqlCycle, NoRowsRunNoPassAndFailuresAreScriptErrors)
{
    // No ieExtDbOpen has run in this test yet, which is the failure wanted here.
    runCycle(QStringLiteral("SELECT name FROM Orders"));
    EXPECT_EQ(scriptErrors(), QStringList{"Cannot execute SQL For cycle: no connection to external db."});

    ASSERT_TRUE(ieExtDbOpen(outside, QString()));
    // The largest amount is 7, so the query succeeds with no row and out is never assigned.
    runCycle(QStringLiteral("SELECT name FROM Orders WHERE amount > 100"));
    EXPECT_EQ(var("out"), QString());
    EXPECT_TRUE(scriptErrors().isEmpty());

    runCycle(QStringLiteral("SELECT name FROM Missing"));
    EXPECT_EQ(var("out"), QString());
    // Kept in a local because reading the errors also empties the log.
    const QStringList errors = scriptErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("SQL Error "))) << errors[0].toStdString();
}

} // namespace
} // namespace korva
