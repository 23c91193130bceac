#include "actions/ScriptCycles.h"

#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/ExtDbConnection.h"
#include "actions/OutsideDb.h"
#include "actions/ScriptDebug.h"
#include "actions/ScriptVars.h"
#include "actions/StoredScript.h"
#include "actions/TextFormulaVars.h"
#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "store/ActionLine.h"
#include "store/IdList.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordReadPlan.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <cmath>

namespace korva {

namespace {

constexpr qint64 progressDelayMs = 2000;
const QString crlf = QStringLiteral("\r\n");

// One cycle in progress: its body, the calling run's context and the progress display.
class Cycle {
public:
    Cycle(std::vector<ScriptLine> body, int32_t bodyBase, RecordData& record, QWidget* form, VarStore& vars)
        : m_body(std::move(body))
        , m_bodyBase(bodyBase)
        , m_record(record)
        , m_form(form)
        , m_vars(vars)
    {
        m_clock.start();
        ++gActionsState.cycleDepth;
    }
    ~Cycle()
    {
        --gActionsState.cycleDepth;
        if (m_progressShown)
            suShowProgress(200, QString());
    }
    Cycle(const Cycle&) = delete;
    Cycle& operator=(const Cycle&) = delete;

    RecordData& record() { return m_record; }
    VarStore& vars() { return m_vars; }

    void showProgress(double percent)
    {
        if (m_clock.elapsed() <= progressDelayMs)
            return;
        m_progressShown = true;
        suShowProgress(percent, txGetText(2670, 1));
    }

    // Runs one pass on the record; false when the cycle must stop.
    bool pass(RecordData& record)
    {
        if (!m_body.empty())
            pvRunScript(m_body, record, m_form, m_vars, m_bodyBase);
        return !gActionsState.cycleBreak && !gActionsState.debugStopRequest;
    }
    bool pass() { return pass(m_record); }

private:
    std::vector<ScriptLine> m_body;
    int32_t m_bodyBase;
    RecordData& m_record;
    QWidget* m_form;
    VarStore& m_vars;
    QElapsedTimer m_clock;
    bool m_progressShown = false;
};

QString expanded(Cycle& cycle, const QString& text) { return ieExpandTextFormula(text, cycle.record(), cycle.vars()); }

int32_t wholeNumber(Cycle& cycle, const QString& text)
{
    const double v = roundHalfEven(mathSafeVal(expanded(cycle, text), true));
    return std::isfinite(v) && std::fabs(v) < 2147483648.0 ? int32_t(v) : 0;
}

void forList(Cycle& cycle, const ActionLine& a)
{
    const QString text = expanded(cycle, a.P[1]);
    if (text.isEmpty())
        return;
    const QStringList items = text.split(crlf);
    for (qsizetype i = 0; i < items.size(); ++i) {
        cycle.showProgress(double(i) * 100 / double(items.size()));
        pvSetVar(cycle.vars(), a.P[0], items[i], false);
        if (!cycle.pass())
            return;
    }
}

void forInt(Cycle& cycle, const ActionLine& a)
{
    const int32_t from = wholeNumber(cycle, a.P[1]);
    const int32_t to = wholeNumber(cycle, a.P[2]);
    int32_t step = wholeNumber(cycle, a.P[3]);
    if (step == 0)
        step = 1;
    for (int64_t v = from; step > 0 ? v <= to : v >= to; v += step) {
        cycle.showProgress(double(v) * 100 / (std::fabs(double(to)) + 1));
        pvSetVar(cycle.vars(), a.P[0], QString::number(v), false);
        if (!cycle.pass())
            return;
    }
}

void forRecs(Cycle& cycle, const ActionLine& a)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvParseIdList(pvGetVarValue(cycle.vars(), a.P[0]), ids, count, QStringLiteral(" "));
    ids.resize(size_t(std::clamp<int32_t>(count, 0, int32_t(ids.size()))));
    const RecordReadPlan plan(ids);
    for (int32_t i = 0; i < int32_t(ids.size()); ++i) {
        const int32_t id = ids[size_t(i)];
        RecordData record;
        // A handle on the pooled copy when a window holds the record, so that the pass changes
        // the values that window shows; the release saves the record unless a window still holds it.
        if (!neRecordVisible(id) || !neLoadQeRec(id, record, false, false))
            continue;
        suRegisterOpenRecord(record, nullptr);
        cycle.showProgress(double(i) * 100 / double(count + 1));
        const bool goOn = cycle.pass(record);
        if (!suReleaseOpenRecord(record, false, false)) {
            // Said in the log; the slot is freed so that the record is not held open for good.
            pvLogScriptError(QStringLiteral("The record %1 could not be saved.").arg(id));
            (void)suReleaseOpenRecord(record, false, true); // nothing is committed, so nothing can refuse it
        }
        if (!goOn)
            return;
    }
}

// One pass per row of the query on the script's outside database: each field's value as text
// in the variable of the prefix and the field's name, and the row in the prefix alone as SQL
// literals ('a', 'b'), apostrophes inside a value doubled so the row can go back into SQL.
void forSql(Cycle& cycle, const ActionLine& a)
{
    const std::shared_ptr<OutsideDb> db = gExtRecordsetOpen ? extDbScriptDatabase() : nullptr;
    if (!db) {
        pvLogScriptError(QStringLiteral("Cannot execute SQL For cycle: no connection to external db."));
        return;
    }
    OutsideQueryResult result;
    OutsideDbErrors errors;
    if (!db->query(expanded(cycle, a.P[1]), result, errors)) {
        for (const OutsideDbError& error : errors)
            pvLogScriptError(QStringLiteral("SQL Error %1: %2").arg(error.Number).arg(error.Description));
        return;
    }
    const QString quote = QStringLiteral("'");
    for (const OutsideRow& row : result.Rows) {
        QStringList literals;
        for (qsizetype f = 0; f < result.Names.size(); ++f) {
            // A Null value is "".
            const QString text = size_t(f) < row.size() ? outsideValueText(row[size_t(f)]) : QString();
            pvSetVar(cycle.vars(), a.P[0] + result.Names[f], text, false);
            literals << quote + QString(text).replace(quote, QStringLiteral("''")) + quote;
        }
        pvSetVar(cycle.vars(), a.P[0], literals.join(QStringLiteral(", ")), false);
        if (!cycle.pass())
            return;
    }
}

void forRegexp(Cycle& cycle, const ActionLine& a)
{
    if (!pvRegexPatternValid(a.P[2]))
        return;
    const QString text = expanded(cycle, a.P[1]);
    const QRegularExpression pattern(a.P[2],
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const int groups = pattern.captureCount();
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (groups > 1) {
            QStringList all;
            for (int g = 1; g <= groups; ++g) {
                pvSetVar(cycle.vars(), a.P[0] + QString::number(g - 1), match.captured(g), false);
                all << match.captured(g);
            }
            pvSetVar(cycle.vars(), a.P[0], all.join(crlf), false);
        } else {
            // Without a capture group the variable holds the whole match.
            pvSetVar(cycle.vars(), a.P[0], match.captured(groups), false);
        }
        if (!cycle.pass())
            return;
    }
}

} // namespace

int32_t runCycle(const std::vector<ScriptLine>& lines, const std::vector<int32_t>& levels, int32_t index,
    RecordData& record, QWidget* form, VarStore& vars)
{
    int32_t end = -1;
    for (size_t j = size_t(index) + 1; j < lines.size(); ++j) {
        if (lines[j].Tip == ScriptLineKind::CycleEnd && levels[j] == levels[size_t(index)]) {
            end = int32_t(j);
            break;
        }
    }
    if (end < 0)
        return index;
    const ActionLine action = pvParseActionLine(lines[size_t(index)].Text);
    gActionsState.cycleBreak = false;
    if (end == index + 1)
        return end;
    Cycle cycle({lines.begin() + index + 1, lines.begin() + end}, index + 1, record, form, vars);
    static const struct {
        const char* code;
        void (*run)(Cycle&, const ActionLine&);
    } kinds[] = {{"for_list", forList}, {"for_recs", forRecs}, {"for_int", forInt}, {"for_sql", forSql},
        {"for_regexp", forRegexp}};
    for (const auto& kind : kinds) {
        if (action.Code == QLatin1String(kind.code)) {
            kind.run(cycle, action);
            break;
        }
    }
    return end;
}

} // namespace korva
