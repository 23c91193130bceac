/*
 * Computes formulas against records in a temporary database and checks the shown text, the error
 * state, the cache and the noted dependencies. A formula takes one of two paths: calc computes it
 * as the Total field without storing it, while setValue stores it and field reads it back, which
 * computes it on the way. Errors, cache, report and output lists are globals, so one pending error
 * makes later formulas show the failure text until mathClearCalcError is called. Tests that fill
 * the lists empty them again at their end.
 */
#include "FormulaStore.h"

#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "common/ParamString.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaState.h"
#include "formula/OutputRunState.h"
#include "formula/TextKeys.h"
#include "mainwindow/CalcErrorBar.h"
#include "report/ReportRunState.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FieldDependencies.h"
#include "store/FormDef.h"
#include "store/FormulaValues.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

// Formula texts spell these ids out as numbers: f(11) reads price, and folderagg(...,7,20,0) works
// on total in form stock. Changing a value here means changing the texts too.
constexpr int32_t stock = 7;
constexpr int32_t other = 8;
constexpr int32_t price = 11;
constexpr int32_t qty = 12;
constexpr int32_t when = 13;
constexpr int32_t start = 14;
constexpr int32_t name = 15;
constexpr int32_t total = 20;
constexpr int32_t second = 21;

// Each test starts with one folder of five records: ids[0] to ids[3] are of form stock with prices
// 1 to 4, and ids[4] is of form other with price 100. A sum of 110 instead of 10 would therefore
// reveal a missing form filter.
class FormulaFields : public formulatest::FormulaStore {
protected:
    void SetUp() override
    {
        // The base must run first, because adding folders and records needs its open database
        // file.
        FormulaStore::SetUp();
        addForm(stock, QStringLiteral("Stock"),
            {{price, QStringLiteral("Price")}, {qty, QStringLiteral("Qty")}, {when, QStringLiteral("When")},
                {start, QStringLiteral("Start")}, {name, QStringLiteral("Name")}, {total, QStringLiteral("Total")},
                {second, QStringLiteral("Second")}});
        addForm(other, QStringLiteral("Other"), {{price, QStringLiteral("Price")}});
        QString formulaField;
        // The ttype parameter turns a plain text element into another sort of field: 2 is used
        // here for the two formula fields and 4 for the time field.
        ParSet(formulaField, QStringLiteral("ttype"), QStringLiteral("2"));
        setElement(stock, total, ElText, formulaField);
        setElement(stock, second, ElText, formulaField);
        QString timeField;
        ParSet(timeField, QStringLiteral("ttype"), QStringLiteral("4"));
        setElement(stock, start, ElText, timeField);
        // Done after the last change to the forms and before the first record is saved.
        ieRebuildFieldCache();
        folder = addFolder(QStringLiteral("Shelf"));
        for (int i = 1; i <= 4; ++i)
            ids.push_back(addRecord(folder, stock, {{price, QString::number(i)}}));
        ids.push_back(addRecord(folder, other, {{price, QStringLiteral("100")}}));
        emptyFolder = addFolder(QStringLiteral("Empty"));
    }

    // The formula computed as a formula field of the record.
    QString calc(int32_t recordId, const QString& code, const VarStore& vars = {})
    {
        // Loads the record anew, so values stored earlier in the test are seen.
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(recordId, record, false, true));
        CompiledFormula formula;
        const FormulaCheckResult check = mathCheckFormula(code, formula);
        EXPECT_EQ(check.ErrCode, -1) << qPrintable(code) << qPrintable(check.ErrText);
        // The formula counts as the content of total, so f(20) inside it would refer to itself,
        // and dependencies are noted for total.
        return mathCalcFieldWithVars(record, total, formula, vars);
    }

    // Reads a field as it is displayed. If the stored value is a formula, qeFieldText computes it,
    // including any formula fields it refers to.
    QString field(int32_t recordId, int32_t fieldId)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(recordId, record, false, true));
        return qeFieldText(record, fieldId, false, false, QString());
    }

    // Tests compare this with fixed numbers such as 1, so it has to start at zero and a repeated
    // message for the same error would be noticed.
    int messagesShown() const
    {
        int n = 0;
        for (const LogRow& row : logWindowRows())
            n += row.kind.startsWith(QStringLiteral("msg")) ? 1 : 0;
        return n;
    }

    int32_t folder = 0;
    int32_t emptyFolder = 0;
    std::vector<int32_t> ids;
};

// A date field gives a day number, 44198 for 2021-01-02, and is shown as a date only if the last
// call made is a date function; today()*0 is put on the left for that. A time counts in hours, so
// 10:30 is 10.5. Text and unknown fields count as 0. Adding 0.75 to a date leaves the day shown
// unchanged, and 0.1+0.2 is shown rounded.
TEST_F(FormulaFields, FieldFunctionsReadTheRecord)
{
    const int32_t r = addRecord(folder, stock,
        {{price, QStringLiteral("12.5")}, {qty, QStringLiteral("2")}, {when, QStringLiteral("2021-01-02")},
            {start, QStringLiteral("10:30:00")}, {name, QStringLiteral("abc")}});
    // The record added above is the sixth in the folder, which is why foldercount is expected to
    // give 6.
    const QString f = QString::number(folder);
    const struct {
        QString code;
        QString shown;
    } cases[] = {
        {QStringLiteral("f(11)*f(12)"), QStringLiteral("25")},
        {QStringLiteral("f(13)"), QStringLiteral("44198")},
        {QStringLiteral("today()*0+f(13)"), QStringLiteral("2021-01-02")},
        {QStringLiteral("f(14)"), QStringLiteral("10.5")},
        {QStringLiteral("f(15)+f(99)"), QStringLiteral("0")},
        {QStringLiteral("len(15)"), QStringLiteral("3")},
        {QStringLiteral("recordfield(") + QString::number(ids[1]) + QStringLiteral(",11)"), QStringLiteral("2")},
        {QStringLiteral("recordfield(999999,11)"), QStringLiteral("0")},
        {QStringLiteral("foldercount(") + f + QStringLiteral(")"), QStringLiteral("6")},
        {QStringLiteral("foldercount(") + QString::number(r) + QStringLiteral(")"), QStringLiteral("0")},
        {QStringLiteral("folderid()-") + f, QStringLiteral("0")},
        {QStringLiteral("makedate(1899,12,31)+0.75"), QStringLiteral("1899-12-31")},
        {QStringLiteral("0.1+0.2"), QStringLiteral("0.3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.code));
        EXPECT_EQ(calc(r, c.code), c.shown);
    }
    EXPECT_EQ(gFormulaState.formulaErrorPending, 0);
}

TEST_F(FormulaFields, AggregatesOverAFolderCountOnlyRecordsOfTheForm)
{
    const QString f = QString::number(folder);
    // Indexed by mode. Prices 1 to 4 give the sum 10, the sum of squares 1+4+9+16 = 30, the mean
    // 2.5 and, for mode 3, the count 4. Mode 7 expects 100, a price held only by the record of the
    // other form, which is last in the folder.
    const double expected[] = {10, 30, 2.5, 4, 1, 4, 1, 100};
    for (int mode = 0; mode < 8; ++mode) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(calc(ids[0], QStringLiteral("folderagg(%1,7,11,%2)").arg(f).arg(mode)), QString::number(expected[mode]));
    }
    // A mode outside 0 to 7, a form without records, an empty folder and an unknown folder all
    // give 0. None may raise an error, since a pending one would turn the next result into the
    // failure text.
    EXPECT_EQ(calc(ids[0], QStringLiteral("folderagg(%1,7,11,9)").arg(f)), QStringLiteral("0"));
    EXPECT_EQ(calc(ids[0], QStringLiteral("folderagg(%1,9,11,2)").arg(f)), QStringLiteral("0")); // no record of that form
    EXPECT_EQ(calc(ids[0], QStringLiteral("folderagg(%1,7,11,5)").arg(emptyFolder)), QStringLiteral("0"));
    EXPECT_EQ(calc(ids[0], QStringLiteral("folderagg(999999,7,11,0)")), QStringLiteral("0"));
}

// ids[0] sums field 20 over the folder that contains it. The other records give 2*10 + 3*10 = 50,
// ids[3] has no total and adds nothing, and reading its own total would be a circular reference.
TEST_F(FormulaFields, AFormulaFieldSummingItsOwnFieldSkipsItsOwnRecord)
{
    const QString sum = formulaValue(QStringLiteral("folderagg(%1,7,20,0)").arg(folder));
    setValue(ids[0], total, sum);
    setValue(ids[1], total, formulaValue(QStringLiteral("f(11)*10")));
    setValue(ids[2], total, formulaValue(QStringLiteral("f(11)*10")));
    EXPECT_EQ(field(ids[0], total), QStringLiteral("50"));
    EXPECT_EQ(gFormulaState.formulaErrorPending, 0);
}

TEST_F(FormulaFields, ACircularReferenceIsReportedOnceAndBlocksFormulasUntilCleared)
{
    // total needs second and second needs total, so reading either one comes back to its start.
    setValue(ids[0], total, formulaValue(QStringLiteral("f(21)+1")));
    setValue(ids[0], second, formulaValue(QStringLiteral("f(20)+1")));
    setValue(ids[1], total, formulaValue(QStringLiteral("f(11)")));
    const QString failed = txGetText(1160, 3);
    // This first read raises the error; the reads further down only meet it while it is pending.
    EXPECT_EQ(field(ids[0], total), failed);
    EXPECT_EQ(gFormulaState.formulaErrorPending, -1);
    EXPECT_EQ(gFormulaState.formulaErrorRecId, ids[0]);
    EXPECT_TRUE(gCalcErrorBar.Visible);
    EXPECT_TRUE(gCalcErrorBar.Tag.startsWith(txGetText(1160, 0)));
    // The record index shown to the user counts from 1, so ids[0] is record 1.
    EXPECT_TRUE(gCalcErrorBar.Tag.contains(QStringLiteral("Folder: Shelf, Record Index: 1")));
    EXPECT_TRUE(gCalcErrorBar.Tag.contains(QStringLiteral("Form: Stock, Field: [Total]")));
    EXPECT_EQ(messagesShown(), 1);
    // The formula of ids[1] is sound and gives 2 once the error is cleared. Until then it shows
    // the failure text without a second message.
    EXPECT_EQ(field(ids[1], total), failed); // every formula field waits for the error to be cleared
    EXPECT_EQ(field(ids[0], second), failed);
    EXPECT_EQ(messagesShown(), 1);
    mathClearCalcError();
    EXPECT_FALSE(gCalcErrorBar.Visible);
    EXPECT_EQ(field(ids[1], total), QStringLiteral("2"));
}

TEST_F(FormulaFields, AFieldThatRefersToItselfIsACircularReference)
{
    // Directly, and through its own record read by number.
    for (const QString& formula :
        {QStringLiteral("f(20)+1"), QStringLiteral("recordfield(%1,20)*2").arg(ids[0])}) {
        SCOPED_TRACE(formula.toStdString());
        setValue(ids[0], total, formulaValue(formula));
        EXPECT_EQ(field(ids[0], total), txGetText(1160, 3));
        EXPECT_EQ(gFormulaState.formulaErrorRecId, ids[0]);
        // Without this the second formula would show the failure text merely because the first
        // error is still pending, and the loop would prove nothing about it.
        mathClearCalcError();
    }
}

// A failed calculation blocks later formulas just as a circular reference does, so even 1+1 shows
// the failure text. The difference is the record id: it stays -1 here, while a circular reference
// names the record.
TEST_F(FormulaFields, AFailedComputationShowsItsErrorOnce)
{
    EXPECT_EQ(calc(ids[0], QStringLiteral("exp(1000)")), txGetText(1160, 3));
    EXPECT_EQ(gFormulaState.formulaErrorRecId, -1);
    EXPECT_TRUE(gCalcErrorBar.Tag.contains(QStringLiteral("6: Overflow")));
    EXPECT_EQ(messagesShown(), 1);
    EXPECT_EQ(calc(ids[0], QStringLiteral("1+1")), txGetText(1160, 3));
    EXPECT_EQ(messagesShown(), 1);
}

TEST_F(FormulaFields, TheCacheHoldsValuesUntilTheOutermostFillEnds)
{
    setValue(ids[0], total, formulaValue(QStringLiteral("f(11)*100")));
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(ids[0], record, false, true));
    // Two nested fills are opened so that the inner end can be told from the outer one.
    mathCacheBegin();
    mathCacheBegin();
    EXPECT_EQ(qeFieldText(record, total, false, false, QString()), QStringLiteral("100"));
    int16_t position = -2;
    // Changes the price only in the loaded record. From here on 100 can come only from the cache,
    // as a new computation would give 300.
    qePutData(record, price, QStringLiteral("3"), position);
    EXPECT_EQ(qeFieldText(record, total, false, false, QString()), QStringLiteral("100"));
    EXPECT_EQ(qeFieldText(record, total, true, false, QString()), QStringLiteral("100"));
    // One fill is still open, so the cached value must survive this call.
    mathCacheEnd();
    EXPECT_EQ(qeFieldText(record, total, false, false, QString()), QStringLiteral("100"));
    // The outermost end empties the cache, and the next read computes 3*100 = 300.
    mathCacheEnd();
    EXPECT_EQ(gFormulaState.formulaCacheCount, 0);
    EXPECT_EQ(qeFieldText(record, total, false, false, QString()), QStringLiteral("300"));
    EXPECT_EQ(gFormulaState.formulaCacheCount, 0); // nothing is kept outside a fill
}

// Each field that a formula reads is noted for the record together with the formula fields that
// use it. Three fields are read for total, so three entries each name total alone.
TEST_F(FormulaFields, DependenciesAreNotedWhileAFormIsFilled)
{
    gFormulaState.formulaDepTracking = 1;
    calc(ids[0], QStringLiteral("f(11)*f(12)+len(15)"));
    gFormulaState.formulaDepTracking = 0;
    const auto& deps = fieldDependencies(ids[0]);
    ASSERT_EQ(deps.size(), 3u);
    EXPECT_EQ(deps[0].FieldId, name); // calls are made right to left
    for (const FieldDependency& d : deps)
        EXPECT_EQ(d.FormulaFieldIds, std::vector<int32_t>{total});
    // With tracking switched off again the same kind of read must leave no entry.
    calc(ids[1], QStringLiteral("f(11)"));
    EXPECT_TRUE(fieldDependencies(ids[1]).empty());
}

TEST_F(FormulaFields, AggregatesOverReportsOutputsAndIdLists)
{
    // The report lists all five records but names form 7, so reportcount gives 5 while repMathOp
    // sums only the four stock prices to 10.
    gRepRecIds = ids;
    gRepRecCount = int32_t(ids.size());
    gRepStyle.Options.clear();
    ParSet(gRepStyle.Options, QStringLiteral("formid"), QStringLiteral("7"));
    // Group bounds are positions from 0 and both are included: 1 to 2 covers ids[1] and ids[2]
    // with prices 2 and 3, which gives the sum 5 and, for mode 7, the last price 3.
    gRepGroupFirst = 1;
    gRepGroupLast = 2;
    gOutputRecIds = {ids[3], ids[4]};
    gOutputRecCount = 2;
    // With this form only ids[4] takes part in outputagg, giving 100, though outputcount still
    // counts both records.
    gOutputFormId = other;
    VarStore vars;
    pvSetVar(vars, QStringLiteral("picked"), QStringLiteral("%1 %2").arg(ids[0]).arg(ids[3]), true);
    // A formula names a variable by the digest of its name, not by the name itself. The variable
    // holds record ids separated by a space, here with prices 1 and 4, hence the mean 2.5.
    const QString key = mathTextDigest13(QStringLiteral("picked"));
    const struct {
        QString code;
        QString shown;
    } cases[] = {
        {QStringLiteral("reportcount()"), QStringLiteral("5")},
        {QStringLiteral("repMathOp(11,0)"), QStringLiteral("10")},
        {QStringLiteral("groupcount()"), QStringLiteral("2")},
        {QStringLiteral("subMathOp(11,0)"), QStringLiteral("5")},
        {QStringLiteral("subMathOp(11,7)"), QStringLiteral("3")},
        {QStringLiteral("outputcount()"), QStringLiteral("2")},
        {QStringLiteral("outputagg(11,0)"), QStringLiteral("100")},
        {QStringLiteral("listcount(") + key + QStringLiteral(")"), QStringLiteral("2")},
        {QStringLiteral("listagg(") + key + QStringLiteral(",7,11,2)"), QStringLiteral("2.5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.code));
        EXPECT_EQ(calc(ids[0], c.code, vars), c.shown);
    }
    // Positions 1 to 4 remain after the cut, and three of those records are of form 7, so mode 3
    // counts 3.
    gRepGroupLast = 40; // a group running past the list is cut to it
    EXPECT_EQ(calc(ids[0], QStringLiteral("subMathOp(11,3)"), vars), QStringLiteral("3"));
    // These lists are globals and would otherwise reach later tests. The checks above are of the
    // kind that continues after a failure, so this part runs even then.
    gRepRecIds.clear();
    gRepRecCount = 0;
    gRepGroupFirst = 0;
    gRepGroupLast = -1;
    gOutputRecIds.clear();
    gOutputRecCount = 0;
}

TEST_F(FormulaFields, QueryAndLinkAggregatesNeedWhatTheyName)
{
    gDatabase.head.SavedQueryCount = 1;
    gDatabase.head.SavedQueries[0].Id = 31;
    QString linkParams;
    ParSet(linkParams, QStringLiteral("link_id"), QStringLiteral("5"));
    ParSet(linkParams, QStringLiteral("rel_rectype"), QStringLiteral("7"));
    // Turns qty into a link field for form 7, while price stays a text field; that is the
    // difference between the linkcount and linkagg rows.
    setElement(stock, qty, 9, linkParams);
    const struct {
        const char* code;
        const char* shown;
    } cases[] = {
        {"querycount(31)", "0"},          // an existing query that selects nothing
        {"querycount(32)", "0"},          // no such query
        {"queryagg(32,7,11,0,1,2)", "0"},
        {"linkagg(11,11,0)", "0"},        // not a link field
        {"linkcount(12,11)", "0"},        // a link field without links
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(calc(ids[0], QString::fromLatin1(c.code)), QString::fromLatin1(c.shown));
    }
    // Missing queries and links count as 0 and must not be reported as calculation errors.
    EXPECT_EQ(gFormulaState.formulaErrorPending, 0);
    gDatabase.head.SavedQueryCount = 0;
}

// A stored formula holds the text the user wrote next to its packed compiled form. The first
// serves display and the second the calculation, so each must come back unchanged.
TEST_F(FormulaFields, StoredFormulaValuesKeepTextAndCode)
{
    const QString value = formulaValue(QStringLiteral("f(11)*2"));
    EXPECT_TRUE(neIsFormulaValue(value));
    EXPECT_EQ(neFormulaText(value), QStringLiteral("f(11)*2"));
    // A display text that holds the marker itself is still split where the packed part begins.
    CompiledFormula f;
    mathCheckFormula(QStringLiteral("7"), f);
    const QString odd = neMakeFormulaValue(QStringLiteral("[a*opt:b]"), f);
    // The formula 7 compiles to three codes. Getting three back shows that the split was made at
    // the packed part and not at the marker inside the display text.
    EXPECT_EQ(neParseFormulaValue(odd).CodeCount, 3);
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(ids[1], record, false, true));
    EXPECT_EQ(mathCalcField(record, total, neParseFormulaValue(value)), QStringLiteral("4"));
    // A stored value that is a plain number, without a packed part, is also accepted and computes
    // to itself.
    EXPECT_EQ(mathCalcField(record, total, neParseFormulaValue(QStringLiteral("-3"))), QStringLiteral("-3"));
}

} // namespace
} // namespace korva
