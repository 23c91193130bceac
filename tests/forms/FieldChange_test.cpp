// Spreading a changed field: grid rows and the formula fields that read it.
#include "TextFormFixture.h"

#include "actions/ScriptVars.h"
#include "actions/VBScriptBridge.h"

#include "forms/FieldChange.h"
#include "forms/FormsState.h"
#include "forms/RecordFill.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaFields.h"
#include "formula/FormulaState.h"
#include "store/CompiledFormula.h"
#include "store/Database.h"
#include "store/FieldDependencies.h"
#include "store/FormulaValues.h"
#include "store/RecordSetData.h"

using namespace korva;

namespace {

// Changes a field through its text box, straight in a record or by script, then reads back where
// the new value arrived: the result list's row, a relation grid, the record bar and the formula
// field that depends on it. The set-up shows a record whose count is 2 and whose second field
// doubles it, and notes that dependency by hand. Each test starts from those two values. Global
// flags for formula errors, batching and control events steer the spread, so the tests also set or
// check them.
class FieldChange : public korva::testing::TextFormFixture {
protected:
    void SetUp() override
    {
        TextFormFixture::SetUp();
        count = addField(QStringLiteral("Count"), {{"ttype", "5"}});
        twice = addField(QStringLiteral("Twice"), {{"ttype", "2"}});
        // Both fields must exist first, because the formula's code contains the id of the count.
        // With a count of 2 the formula field starts at 2*2 = 4.
        showRecord({{count, QStringLiteral("2")}, {twice, formula(QStringLiteral("f(%1)*2").arg(count))}});
        // What filling the form notes: the formula field reads the count.
        ASSERT_TRUE(noteFieldUse(gDatabase.curRecord, count, twice));
    }

    void TearDown() override
    {
        // The flag is global and one test sets it to -1; left that way, formula fields in the
        // tests after it would keep their old values.
        gFormulaState.formulaErrorPending = 0;
        TextFormFixture::TearDown();
    }

    static QString formula(const QString& code)
    {
        CompiledFormula compiled;
        // An ErrCode of -1 means the formula compiled without an error. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(mathCheckFormula(code, compiled).ErrCode, -1);
        return neMakeFormulaValue(code, compiled);
    }

    int32_t count = 0;
    int32_t twice = 0;
};

TEST_F(FieldChange, AFormulaFieldThatReadsTheChangedFieldIsComputedAgain)
{
    EXPECT_EQ(listed(twice), QStringLiteral("4"));
    enter(count, QStringLiteral("21"));
    EXPECT_EQ(listed(count), QStringLiteral("21"));
    EXPECT_EQ(listed(twice), QStringLiteral("42"));
}

TEST_F(FieldChange, WhileAFormulaErrorIsShownTheFormulaFieldsKeepTheirValue)
{
    gFormulaState.formulaErrorPending = -1;
    // The error flag holds back only the dependent field: the count itself still reaches the list
    // as 21, while its double stays at 4 instead of 42.
    enter(count, QStringLiteral("21"));
    EXPECT_EQ(listed(count), QStringLiteral("21"));
    EXPECT_EQ(listed(twice), QStringLiteral("4"));
}

TEST_F(FieldChange, FieldsThatReadEachOtherAreSpreadOnceEachAndTheSpreadEnds)
{
    // This closes a circle, as the set-up already noted the opposite direction. Entering 5 gives
    // 10 for the formula field, whose change leads back to the count.
    ASSERT_TRUE(noteFieldUse(gDatabase.curRecord, twice, count));
    enter(count, QStringLiteral("5"));
    EXPECT_EQ(listed(twice), QStringLiteral("10"));
    EXPECT_EQ(gFormsState.updateBatchDepth, 0);
    EXPECT_FALSE(gFormsState.updateFlushing);
    EXPECT_FALSE(gIgnoreControlEvents);
}

TEST_F(FieldChange, AFieldThatIsNoElementOfTheFormStillRefreshesTheGridRows)
{
    grid::Grid& list = *resultPanes().ReportList;
    // No element has this id, so the list gets a column for it by hand, with the id as its key.
    list.addColumn(QStringLiteral("9999"));
    int16_t position = -2;
    qePutData(gDatabase.curRecord, 9999, QStringLiteral("kept"), position);
    frPropagateFieldChange(gDatabase.curRecord, 9999, false);
    EXPECT_EQ(listed(9999), QStringLiteral("kept"));
}

TEST_F(FieldChange, ARecordListedInARelationGridOfAnOpenWindowIsRedrawnThere)
{
    FormDef& f = formAt(formIndex);
    const int16_t at = f.ElementCount++;
    neInitElement(formIndex, at, ElRelationGrid);
    f.Elements[size_t(at)].Params = korva::testing::params({{"link_id", "1"}});
    ParSet(f.Elements[size_t(at)].Params, QStringLiteral("rel_rectype"), QString::number(formId));
    ieRebuildFieldCache();
    // The control is found by its kind and its ordinal among elements of that kind, not by the
    // element's index in the form.
    auto* grid = dynamic_cast<RelationGrid*>(frGetObj(form, ElRelationGrid, f.Elements[size_t(at)].KindOrdinal));
    ASSERT_NE(grid, nullptr);
    QString style = korva::testing::params({{"ts_col_n", "1"}});
    ParSet(style, QStringLiteral("ts_col_id0"), QString::number(count));
    ParSet(style, QStringLiteral("ts_form_id"), QString::number(formId));
    tsSet(form, *grid, style);
    RecordData linked;
    // The linked record is not the current one, so the 8 can reach the grid only through the row
    // that holds this record's id.
    ASSERT_TRUE(neLoadQeRec(addListedRecordOfForm(folder, formId, {{count, QStringLiteral("1")}}), linked, true, true));
    const int row = tsAddRecordRow(*grid, linked.Id);

    int16_t position = -2;
    qePutData(linked, count, QStringLiteral("8"), position);
    frPropagateFieldChange(linked, count, false);
    EXPECT_EQ(grid->cellText(row, grid->columnNumber(QString::number(count))), QStringLiteral("8"));
    EXPECT_EQ(gFormsState.updateBatchDepth, 0);
}

TEST_F(FieldChange, TheTitleFieldOfTheCurrentRecordRedrawsTheRecordBarAndThatOfAnotherRecordDoesNot)
{
    const int32_t title = formAt(formIndex).MainFieldId;
    ASSERT_EQ(title, formAt(formIndex).Elements[0].Id);
    enter(title, QStringLiteral("Hammer"));
    EXPECT_EQ(form->RecordBarPic->Tag(), QStringLiteral("Hammer"));

    RecordData other;
    ASSERT_TRUE(neLoadQeRec(addListedRecordOfForm(folder, formId, {{title, QStringLiteral("Saw")}}), other, true, true));
    // The other record is open in the same window, yet its new title must not replace "Hammer",
    // which belongs to the current record.
    suRegisterOpenRecord(other, form);
    ASSERT_TRUE(qeSetData(other, title, QStringLiteral("Drill"), false, QString()));
    EXPECT_EQ(form->RecordBarPic->Tag(), QStringLiteral("Hammer"));
    EXPECT_TRUE(suReleaseOpenRecord(other, false, true));
}

// A script's change to the shown record was seen only once the record was selected again
//: the form and the lists show it when the script ends.
TEST_F(FieldChange, AVBScriptsChangeToTheShownRecordIsShownAtOnce)
{
    // The window shows the record: its count box is filled from it.
    formWindowState(form).FormRecordID = gDatabase.curRecord.Id;
    // Filling the box with 2 first makes sure that the 7 read after the script comes from a
    // refresh and not from a first fill.
    frShowFieldValue(form, gDatabase.curRecord, formIndex, count);
    EXPECT_EQ(box(count)->Text(), QStringLiteral("2"));
    VarStore vars;
    pvRunVBScript(QStringLiteral("DB.SetValue \"Count\", \"7\""), vars, gDatabase.curRecord);
    EXPECT_EQ(value(count), QStringLiteral("7"));
    EXPECT_EQ(box(count)->Text(), QStringLiteral("7"));
    EXPECT_EQ(listed(count), QStringLiteral("7"));
    EXPECT_EQ(listed(twice), QStringLiteral("14"));
}

} // namespace
