/*
 * Checks how the display text a user writes, with fields, forms and queries by name, becomes code
 * with ids, and how the result is stored in records. The fixture builds a small database of two
 * forms, a folder, a record and a saved query for the names to be looked up in. Conversion comes
 * first: it leaves either code or an error, and on success a value to store, which the later tests
 * read back, compute with or write into many records. Part of the state is global and is put back
 * after each test.
 */
#include "FormulaStore.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "exchange/ImportIdMaps.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaDisplayText.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaSave.h"
#include "formula/TextKeys.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormulaValues.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"
#include "support/FileSizeLimit.h"
#include "support/RecordGridRows.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

constexpr int32_t stock = 7;
constexpr int32_t other = 8;
// The same field id is used in both forms, as Price in Stock and as Cost in Other, so a name only
// resolves if it is looked up in the right form.
constexpr int32_t price = 11;
constexpr int32_t qty = 12;
constexpr int32_t total = 20;
constexpr int32_t items = 30;

class FormulaDisplayText : public formulatest::FormulaStore {
protected:
    void SetUp() override
    {
        FormulaStore::SetUp();
        stockIndex = addForm(stock, QStringLiteral("Stock"),
            {{price, QStringLiteral("Price")}, {qty, QStringLiteral("Qty")}, {total, QStringLiteral("Total")},
                {items, QStringLiteral("Items")}});
        addForm(other, QStringLiteral("Other"), {{price, QStringLiteral("Cost")}});
        folder = addFolder(QStringLiteral("Shelf"));
        record = addRecord(folder, stock, {{price, QStringLiteral("4")}});
        // The saved queries live in the global database head, so the count is set back to 0 in
        // TearDown. Otherwise "Low stock" would still be found by later tests.
        gDatabase.head.SavedQueryCount = 1;
        gDatabase.head.SavedQueries[0].Id = 31;
        gDatabase.head.SavedQueries[0].Name = QStringLiteral("Low stock");
    }
    void TearDown() override
    {
        // The import map and the record selection are global as well, and tests here fill them.
        // They are emptied before the base fixture goes down.
        txIntMapClear(gImportRecIdMap);
        gDatabase.head.SavedQueryCount = 0;
        testing::selectRecords({});
        FormulaStore::TearDown();
    }

    // The code of a silent conversion ("@" and the error text when it fails).
    QString code(const QString& text, int16_t formIndex, QString* error = nullptr, const QString& sw = QStringLiteral("quiet"))
    {
        // A new conversion for every call, so no error or code of an earlier text can show up in
        // this result.
        FormulaConversion c;
        c.Text = text;
        c.FormINow = formIndex;
        const QString result = formulaTextToCode(c, sw);
        if (error)
            *error = c.preCompileErrSS;
        EXPECT_EQ(c.Text, text) << "the display text stays as it was";
        return result;
    }

    int16_t stockIndex = -1;
    int32_t folder = 0;
    int32_t record = 0;
};

TEST_F(FormulaDisplayText, ReferencesAndNamedArgumentsBecomeCode)
{
    // The folder's id is only known at run time, so the texts and the expected codes are put
    // together from it.
    const QString f = QString::number(folder);
    // Names match in any case, and blanks between the parts stay as written. Blanks around a
    // variable's name do not count: "[$ Long name ]" gets the digest of "Long name". In the
    // folderagg case |Other| becomes 8, and |Cost| is then looked up in that form and becomes 11.
    // Words such as |average| or |less| become the number the function expects, here 2 for both.
    const struct {
        QString text;
        QString code;
    } cases[] = {
        {QStringLiteral("2*(3+4)"), QStringLiteral("2*(3+4)")},
        {QStringLiteral("[Price] * [QTY]"), QStringLiteral("f(11) * f(12)")},
        {QStringLiteral("[PRICE]"), QStringLiteral("f(11)")},
        {QStringLiteral("[$x]+[$ Long name ]"), QStringLiteral("V(0000000000960)+V(") + mathTextDigest13(QStringLiteral("Long name")) + QStringLiteral(")")},
        {QStringLiteral("folderagg(") + f + QStringLiteral(",|Other|,|Cost|,|average|)"),
            QStringLiteral("folderagg(") + f + QStringLiteral(",8,11,2)")},
        {QStringLiteral("queryagg(|low STOCK|,|Stock|,|Price|,|sum|)+1"), QStringLiteral("queryagg(31,7,11,0)+1")},
        {QStringLiteral("compare(1,|less|,2)+compare(2,|greater|,1)"), QStringLiteral("compare(1,2,2)+compare(2,1,1)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        EXPECT_EQ(code(c.text, stockIndex), c.code);
    }
}

TEST_F(FormulaDisplayText, LinkAggregatesNameAFieldOfTheLinkedForm)
{
    QString linkParams;
    // Makes Items a link to records of the form Other. Without this parameter there would be no
    // linked form to look up the second argument in.
    ParSet(linkParams, QStringLiteral("rel_rectype"), QString::number(other));
    setElement(stock, items, 9, linkParams);
    EXPECT_EQ(code(QStringLiteral("linkcount(|Items|, |Cost|)"), stockIndex), QStringLiteral("linkcount(30, 11)"));
    EXPECT_EQ(code(QStringLiteral("linkagg(|Items|,|Cost|,|average|)"), stockIndex), QStringLiteral("linkagg(30,11,2)"));
    QString error;
    // Qty exists in Stock only, so this fails although the formula itself belongs to Stock.
    EXPECT_EQ(code(QStringLiteral("linkcount(|Items|,|Qty|)"), stockIndex, &error), QStringLiteral("@"))
        << "a field of the formula's own form is no field of the linked records";
    EXPECT_EQ(error, txGetText(1150, 1).replace(QStringLiteral("[*]"), QStringLiteral("linkcount N2")));
}

TEST_F(FormulaDisplayText, ConversionErrorsLeaveTheTextAsItWas)
{
    const QString f = QString::number(folder);
    // A form of 0 stands for the fixture's Stock form, whose index is not a constant, and -1 means
    // that there is no form. The N in a message counts arguments from 1, so a bad form name in
    // folderagg is N2.
    const struct {
        QString text;
        int16_t form;
        QString error;
    } cases[] = {
        {QStringLiteral("[Price"), 0, txGetText(1158, 0)},
        {QStringLiteral("[Nope]+1"), 0, txGetText(1150, 0) + QStringLiteral(" [Nope]")},
        {QStringLiteral("[Price]"), -1, txGetText(1150, 2)},
        {QStringLiteral("folderagg(") + f + QStringLiteral(",|Stock|,|Price|,|median|)"), 0,
            txGetText(1150, 1).replace(QStringLiteral("[*]"), QStringLiteral("folderagg N4"))},
        {QStringLiteral("folderagg(") + f + QStringLiteral(",|Nothing|,11,0)"), 0,
            txGetText(1150, 1).replace(QStringLiteral("[*]"), QStringLiteral("folderagg N2"))},
        {QStringLiteral("folderagg(99999,7,11,0)"), 0,
            txGetText(1150, 1).replace(QStringLiteral("[*]"), QStringLiteral("folderagg N1"))},
        {QStringLiteral("makedate(2020,13,1)"), 0,
            txGetText(1150, 1).replace(QStringLiteral("[*]"), QStringLiteral("makedate N2"))},
        {QStringLiteral("f(99)"), 0, txGetText(1150, 1).replace(QStringLiteral("[*]"), QStringLiteral("f N1"))},
        {QStringLiteral("V(|x)"), 0, txGetText(1158, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        QString error;
        // "@" is the sign of failure in the returned code, and the reason comes separately in the
        // error text.
        EXPECT_EQ(code(c.text, c.form == 0 ? stockIndex : c.form, &error), QStringLiteral("@"));
        EXPECT_EQ(error, c.error);
    }
}

// the argument that failed its check was not handed back for the editor to select.
TEST_F(FormulaDisplayText, TheArgumentThatFailsItsCheckIsARangeOfTheDisplayText)
{
    // The range must count in the text the user sees. In the second case the 13 begins at 27
    // there, but at 23 in the code, where each [Price] has shrunk to f(11). Blanks around the
    // argument belong to the range, as the third case shows.
    const struct {
        const char* text;
        const char* argument;
    } cases[] = {
        {"makedate(2020,13,1)", "13"},
        {"[Price]*2+makedate([Price],13,1)", "13"},
        {"[$a long name]+makedate(2020, 13 ,1)", " 13 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FormulaConversion conversion;
        conversion.Text = QString::fromUtf8(c.text);
        conversion.FormINow = stockIndex;
        EXPECT_EQ(formulaTextToCode(conversion, QStringLiteral("quiet")), QStringLiteral("@"));
        EXPECT_EQ(conversion.Text.mid(conversion.ErrArgStart, conversion.ErrArgLength), QString::fromUtf8(c.argument));
    }
    FormulaConversion fine;
    fine.Text = QStringLiteral("makedate(2020,12,1)");
    // A leftover position from an earlier failure. A conversion that succeeds must reset it to -1,
    // or the editor would select an argument that is fine.
    fine.ErrArgStart = 3;
    formulaTextToCode(fine, QStringLiteral("quiet"));
    EXPECT_EQ(fine.ErrArgStart, -1);
}

TEST_F(FormulaDisplayText, FunctionsNeedingARecordTypeAreRefusedOnlyWhileTheUserWorks)
{
    QString error;
    // Both calls have no form and differ only in the switch: an empty one refuses the function,
    // and "quiet" lets it through to code.
    EXPECT_EQ(code(QStringLiteral("folderid()"), -1, &error, QString()), QStringLiteral("@"));
    EXPECT_EQ(error, txGetText(1150, 3).replace(QStringLiteral("[*]"), QStringLiteral("folderid")));
    EXPECT_EQ(code(QStringLiteral("folderid()"), -1), QStringLiteral("folderid()"));
}

TEST_F(FormulaDisplayText, BarsAroundAnExpressionStayAndTheCheckRefusesThem)
{
    FormulaConversion c;
    c.Text = QStringLiteral("round(|x|,1)");
    c.FormINow = stockIndex;
    convertFormulaText(c, QStringLiteral("quiet"));
    // round takes no name as an argument, so the bars are not resolved and reach the compiler,
    // which refuses "|" as it does any character foreign to formulas.
    EXPECT_EQ(c.lastCodeSS, QStringLiteral("round(|x|,1)"));
    EXPECT_EQ(c.ConvertCodeErr, txGetText(1155, 1) + QStringLiteral("|"));
    // With the Tag empty there is no value that could be stored by mistake.
    EXPECT_TRUE(c.Tag.isEmpty());
}

TEST_F(FormulaDisplayText, ImportedIdsAreMappedInEveryCall)
{
    // Record 15 of the imported data is the fixture's record here. 16 gets no entry, so it keeps
    // its number and then fails its check as N1.
    txIntMapSet(gImportRecIdMap, 15, record);
    FormulaConversion c;
    c.Text = QStringLiteral("recordfield(15,11)*2+recordfield( 15 ,11)+recordfield(16,11)");
    c.FormINow = stockIndex;
    convertFormulaText(c, QString::fromUtf16(importSwitch));
    const QString r = QString::number(record);
    // Unlike the conversions above, an import rewrites the display text itself, as the old ids
    // would be wrong in it. The blanks around the second 15 go with the number they enclose.
    EXPECT_EQ(c.Text, QStringLiteral("recordfield(%1,11)*2+recordfield(%1,11)+recordfield(16,11)").arg(r));
    EXPECT_EQ(c.ConvertCodeErr, txGetText(1150, 1).replace(QStringLiteral("[*]"), QStringLiteral("recordfield N1")));
    // The same conversion object is used again, so the error of the first run has to be cleared by
    // the second.
    c.Text = QStringLiteral("recordfield(15,11)*2");
    convertFormulaText(c, QString::fromUtf16(importSwitch));
    EXPECT_TRUE(c.ConvertCodeErr.isEmpty());
    EXPECT_EQ(c.lastCodeSS, QStringLiteral("recordfield(%1,11)*2").arg(r));
}

TEST_F(FormulaDisplayText, AConvertedFormulaRoundTripsThroughItsStoredValue)
{
    FormulaConversion c;
    c.Text = QStringLiteral("[Price] * 2 + [$x]");
    c.FormINow = stockIndex;
    convertFormulaText(c, QStringLiteral("quiet"));
    ASSERT_TRUE(c.ConvertCodeErr.isEmpty()) << qPrintable(c.ConvertCodeErr);
    EXPECT_EQ(c.preCompiledSS, QStringLiteral("f(11) * 2 + V(0000000000960)"));
    // The stored value holds the display text as well as the code, so the editor can show the
    // names again without translating ids back.
    EXPECT_EQ(neFormulaText(c.Tag), c.Text); // the display text comes back unchanged
    RecordData loaded;
    ASSERT_TRUE(neLoadQeRec(record, loaded, false, true));
    // Price is 4 in this record, so the result is 4 * 2 = 8, with the unset variable [$x] adding
    // nothing.
    EXPECT_EQ(mathCalcField(loaded, total, neParseFormulaValue(c.Tag)), QStringLiteral("8"));
}

TEST_F(FormulaDisplayText, SavingWritesOnlyRecordsOfTheFormAndCountsThoseWritten)
{
    // Three records of Stock will exist in two folders, and one record of Other lies among them
    // that must never be written.
    const int32_t second = addRecord(folder, stock, {});
    const int32_t foreign = addRecord(folder, other, {});
    const int32_t sub = addFolder(QStringLiteral("Sub"));
    const int32_t third = addRecord(sub, stock, {});
    FolderInfo main;
    main.Id = mainFolderId;
    // Both folders are hung under the main folder, so that a walk through the tree reaches their
    // records. The count is kept in step with the list by hand.
    main.SubFolderIds = {folder, sub};
    main.SubFolderCount = 2;
    EXPECT_TRUE(neSaveRoot(mainFolderId, main, true));

    FormulaConversion c;
    c.Text = QStringLiteral("[Price]*10");
    c.FormINow = stockIndex;
    // The conversion has to succeed before anything is saved, since the saving calls below work
    // from its result.
    ASSERT_TRUE(prepareFormulaSave(c));
    EXPECT_FALSE(formulaSaveItemVisible(SaveAsDefaultValue, 2));
    EXPECT_TRUE(formulaSaveItemVisible(SaveIntoEveryRecord, 2));
    EXPECT_TRUE(formulaSaveItemVisible(SaveIntoSelected, 0));
    // Without a field, given as -1, nothing is written and the count is 0.
    EXPECT_EQ(saveFormulaIntoRecords(c, -1, SaveIntoEveryRecord, {}), 0);

    // The count covers records only. Saving a default value changes the form instead, so it
    // returns 0 although it worked.
    EXPECT_EQ(saveFormulaIntoRecords(c, total, SaveAsDefaultValue, {}), 0);
    ASSERT_EQ(formAt(stockIndex).DefaultCount, 1);
    EXPECT_EQ(formAt(stockIndex).DefaultFieldIds[0], total);
    EXPECT_EQ(neFormulaText(formAt(stockIndex).DefaultTexts[0]), c.Text);

    // Of the two selected records only second belongs to Stock, so the count is 1 and foreign is
    // passed over.
    testing::selectRecords({foreign, second});
    EXPECT_EQ(saveFormulaIntoRecords(c, total, SaveIntoSelected, {}), 1);
    testing::selectRecords({foreign});
    EXPECT_EQ(saveFormulaIntoRecords(c, total, SaveIntoSelected2, {}), 0);

    // Every record of the form in the tree; the one written already is not written again.
    EXPECT_EQ(saveFormulaIntoRecords(c, total, SaveIntoEveryRecord, {}), 2);
    for (const int32_t id : {record, second, third}) {
        RecordData r;
        ASSERT_TRUE(neLoadQeRec(id, r, false, true));
        EXPECT_EQ(neFormulaText(qeGetData(r, total)), c.Text);
    }
    RecordData r;
    ASSERT_TRUE(neLoadQeRec(foreign, r, false, true));
    EXPECT_TRUE(qeGetData(r, total).isEmpty());
}

// The disk refuses the first record: the saving stops there with one message, not one per record.
TEST_F(FormulaDisplayText, ARefusedStoreEndsTheSavingWithOneMessage)
{
    // Four records are to be saved, so a saving that went on after the first refusal would show
    // four messages.
    std::vector<int32_t> ids{record};
    for (int i = 0; i < 3; ++i)
        ids.push_back(addRecord(folder, stock, {}));
    // Read once before the disk fills: the saving then reads them from the cache.
    for (const int32_t id : ids) {
        RecordData r;
        EXPECT_TRUE(neLoadQeRec(id, r, false, false));
    }
    testing::selectRecords(ids);
    FormulaConversion c;
    c.Text = QStringLiteral("[Price]*10");
    c.FormINow = stockIndex;
    ASSERT_TRUE(prepareFormulaSave(c));
    // Drops the rows logged so far, so that the count below covers the saving alone.
    resetLog();
    {
        // The limit holds for this block only and is lifted before the log is read and the fixture
        // is torn down.
        const testing::FileSizeLimit fullDisk(0);
        // A record whose store is refused is not counted as written.
        EXPECT_EQ(saveFormulaIntoRecords(c, total, SaveIntoSelected, {}), 0);
    }
    QStringList shown;
    for (const LogRow& row : logWindowRows())
        if (row.kind.startsWith(QLatin1String("msg")))
            shown << row.text;
    EXPECT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
}

} // namespace
} // namespace korva
