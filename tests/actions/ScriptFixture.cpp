/*
 * Gives script tests a small command catalogue, builders for script lines and a way to run them.
 * SetUp enters the catalogue and registers the commands, which work on the variable store of the
 * running action and leave their marks in one shared trace. The builders turn codes and conditions
 * into the stored text form, scriptText joins them, and runScript sends the result through the
 * same entry point as an ordinary action line. Tests then read the trace, the store or the log
 * rows.
 */
#include "ScriptFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ScriptDebug.h"
#include "actions/ScriptVars.h"
#include "actions/TextFormulaVars.h"
#include "base/Log.h"
#include "base/ProgramGlobals.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "net/DbChangeSend.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/NetMode.h"
#include "store/RecordData.h"

namespace korva::testing {

QStringList& trace()
{
    // One list for the whole test program: it outlives a test, which is why SetUp clears it.
    static QStringList lines;
    return lines;
}

namespace {

void addEntry(std::vector<ActionCommandDef>& entries, const QString& code, int16_t needsRecord = 0)
{
    ActionCommandDef def;
    def.Code = code;
    def.DisplayText = QStringLiteral("SCR  ") + code;
    def.NeedsRecord = needsRecord;
    def.ParamCount = 2;
    def.ParamLabel[0] = QStringLiteral("First");
    def.ParamLabel[1] = QStringLiteral("Second");
    entries.push_back(def);
}

QString expandedP(ActionContext& c, int i) { return ieExpandTextFormula(c.Action.P[size_t(i)], c.Record, c.Vars); }

} // namespace

void ScriptFixture::SetUp()
{
    setDebugStopHandler({});
    trace().clear();
    std::vector<ActionCommandDef> entries;
    // t_missing gets a catalogue entry but no registerAction call below, so a line with it names a
    // known code that has nothing to run.
    for (const char* code : {"t_set", "t_add", "t_log", "t_fail", "t_report", "t_missing"})
        addEntry(entries, QString::fromLatin1(code));
    addEntry(entries, QStringLiteral("t_rec"), 1);
    setActionCommands(std::move(entries));

    registerAction(QStringLiteral("t_set"), [](ActionContext& c) {
        pvSetVar(c.Vars, c.Action.P[0], expandedP(c, 1));
        return QStringLiteral("0");
    });
    registerAction(QStringLiteral("t_add"), [](ActionContext& c) {
        // A variable not set yet counts as 0, so a first t_add of 1 gives 1.
        const double sum = mathSafeVal(pvGetVarValue(c.Vars, c.Action.P[0]), true) + mathSafeVal(expandedP(c, 1), true);
        pvSetVar(c.Vars, c.Action.P[0], QString::number(sum));
        return QString::number(sum);
    });
    registerAction(QStringLiteral("t_log"), [](ActionContext& c) {
        trace() << expandedP(c, 0);
        return QString(QStringLiteral("logged ") + expandedP(c, 0));
    });
    // The return type is written out because a body that just throws would deduce void.
    registerAction(QStringLiteral("t_fail"), [](ActionContext&) -> QString {
        throw ActionFailure{QStringLiteral("the command broke")};
    });
    registerAction(QStringLiteral("t_report"), [](ActionContext&) {
        pvLogScriptError(QStringLiteral("reported failure"));
        return QStringLiteral("0");
    });
    registerAction(QStringLiteral("t_rec"), [](ActionContext&) {
        trace() << QStringLiteral("rec");
        return QStringLiteral("0");
    });
}

void ScriptFixture::TearDown()
{
    // A test's handler may capture local variables by reference, so it must not outlive the test
    // body.
    setDebugStopHandler({});
}

ScriptLine actionLine(const QString& code, const QString& p1, const QString& p2, const QString& p3, const QString& p4,
    const QString& options)
{
    ActionLine a;
    a.Code = code;
    a.P = {p1, p2, p3, p4, {}};
    return {ScriptLineKind::Action, pvBuildActionLine(a), options};
}

ScriptLine lineOf(int16_t kind, const QString& text) { return {kind, text, {}}; }

ScriptLine ifVar(const QString& name, int16_t op, const QString& value, int16_t kind)
{
    QString head;
    ParSet(head, QStringLiteral("comment"), QStringLiteral("1"));
    const QChar sep(5);
    // The last five of the 18 fields carry the condition: -102, the operator, the encoded name,
    // the encoded value behind a 1, and an empty end. For k, 3 and x that is -102, 3, k, 1x and
    // nothing, with k and 1x encoded.
    const QStringList fields{QStringLiteral("-10"), QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("False"),
        QStringLiteral("RuleSet-1"), QStringLiteral("0"), QString(), QStringLiteral("2"),
        QStringLiteral("0"), QStringLiteral("0"), QString(), QString(), txEncodeString(head),
        QStringLiteral("-102"), QString::number(op), txEncodeString(name), txEncodeString(QStringLiteral("1") + value), QString()};
    return {kind, fields.join(sep), {}};
}

ScriptLine cycle(const QString& code, const QString& p1, const QString& p2, const QString& p3, const QString& p4)
{
    ActionLine a;
    a.Code = code;
    a.P = {p1, p2, p3, p4, {}};
    return {ScriptLineKind::CycleBegin, pvBuildActionLine(a), {}};
}

QString scriptText(const std::vector<ScriptLine>& lines) { return pvBuildScript(int32_t(lines.size()), lines); }

void runScript(const std::vector<ScriptLine>& lines, VarStore& vars)
{
    // The whole script travels as the first parameter of one action line, and vars is handed on,
    // so the caller can read what the script set.
    ActionLine script;
    script.Code = QStringLiteral("script");
    script.P[0] = scriptText(lines);
    pvRunActionLine(pvBuildActionLine(script), gDatabase.curRecord, nullptr, vars, false, false);
}

QStringList logRows(const QString& kind)
{
    QStringList rows;
    for (const LogRow& row : logWindowRows()) {
        // The comparison minds capitals: "error" and "Error" are different kinds, and tests ask
        // for both.
        if (row.kind == kind)
            rows << row.text;
    }
    return rows;
}

} // namespace korva::testing
