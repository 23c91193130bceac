// The main window showing records of a form "Item" as the program shows them: the folder view
// makes a record current, the window builds the form on its canvas and fills it, and the
// element controls' own events (wired by the window) carry the user's clicks and keys.
#pragma once

#include "FormFixture.h"

#include "common/ParamString.h"
#include "forms/ElementControls.h"
#include "forms/MainRecordShow.h"
#include "forms/UpdateBatch.h"
#include "formula/FormulaCompiler.h"
#include "formula/MathCatalogue.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/CompiledFormula.h"
#include "store/Database.h"
#include "store/FormulaValues.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/RuleSets.h"

#include <QApplication>
#include <QLocale>

#include <map>

namespace korva::testing {

namespace driver = ui::testing;

// Builds a database around one eleven-element form and leaves its first record shown, ready for
// driven clicks and keys. SetUp defines the elements first, then rebuilds the field cache, and
// after that adds the folder and the two records, whose values are keyed by element id. Tests
// reach the controls by element index, while value() reads the current record in memory, so an
// edit can be followed from the box into the record. typeInto() starts an edit and leaveFor() ends
// it by moving the focus. TearDown resets the driver's answers, the update batch and the locale,
// which would otherwise carry over into the next test.
class JoinsFixture : public FormFixture {
protected:
    // Element indexes of "Item".
    enum : int16_t { name, count, twice, label, note, code, kind, sub, bought, partTwo, partTwoNotes };

    void SetUp() override
    {
        FormFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The static local runs the load once per process, however many tests use the fixture, and
        // keeps its result for the assertion.
        static const bool catalogue = mathLoadFunctionTable();
        ASSERT_TRUE(catalogue);
        useWindowLayout();
        // The order of the kinds must match the enum above: position 6 is a combo because kind is
        // 6, and position 10 is multi-line because partTwoNotes is 10.
        item = addForm({ElText, ElText, ElText, ElLabel, ElText, ElText, ElCombo, ElCombo, ElText, ElText, ElMultiLine});
        FormDef& f = formAt(item);
        f.Name = QStringLiteral("Item");
        f.MainFieldId = id(name);
        for (int16_t i = 0; i < f.ElementCount; ++i) {
            ElementDef& e = element(item, i);
            e.Left = 300;
            // Rows are 420 apart and 315 high, so they do not overlap: element 2 runs from 1140 to
            // 1455 and element 3 starts at 1560.
            e.Top = 300 + 420 * i;
            e.Width = 3000;
            e.Height = 315;
        }
        // nameEquals() reads the form through item and the id of name, so the form must exist by
        // now. The visibility of note and the editing of code share this one rule.
        const QString saw = nameEquals(QStringLiteral("Saw"));
        element(item, count).Params = params({{"ttype", "5"}, {"sys_mandatory", "2"}});
        element(item, count).Name = QStringLiteral("Count");
        element(item, twice).Params = params({{"ttype", "2"}});
        element(item, note).Params = params({{"visible_i", "2"}});
        ParSet(element(item, note).Params, QStringLiteral("visible_rule"), saw);
        element(item, code).Params = params({{"edit_i", "2"}});
        ParSet(element(item, code).Params, QStringLiteral("edit_rule"), saw);
        element(item, kind).Params = params({{"liststr", "Tool\r\nPart"}});
        // The list of sub depends on the value of kind, named by id in base_on: for Tool it holds
        // A and B. The records carry Tool and B, a pair that fits.
        element(item, sub).Params = params({{"combo_type", "1"}, {"liststr_Tool", "A\r\nB"},
            {"base_on", qPrintable(QString::number(id(kind)))}});
        element(item, bought).Params = params({{"ttype", "3"}});
        element(item, partTwo).Params = params({{"edit_i", "1"}});
        addSecondSheet(item, partTwo);
        // Elements 0 to 8 go to the first sheet; 9 and 10 stay as addSecondSheet() left them.
        for (int16_t i = 0; i < partTwo; ++i)
            element(item, i).SheetId = f.Sheets[0].Id; // the first part's own
        element(item, label).Params = params({{"caption", "Label"}});
        ieRebuildFieldCache();
        folder = addFolder(mainFolderId, QStringLiteral("Items"));
        first = addRecord("Axe", "2");
        second = addRecord("Saw", "3");
        frSetRoot(folder, first, false);
        ASSERT_EQ(gDatabase.curRecord.Id, first);
        driver::runEvents();
        // Drops what was reported during the setup, so that a test reads just its own messages.
        takeMessages();
    }

    void TearDown() override
    {
        driver::dropAnswers();
        resetUpdateBatch();
        QLocale::setDefault(QLocale::c());
        FormFixture::TearDown();
    }

    int32_t id(int16_t elementIndex) const { return element(item, elementIndex).Id; }

    // A rule set of "Item": its name is the text.
    QString nameEquals(const QString& text) const
    {
        RuleSet set;
        set.FormId = formAt(item).Id;
        // The head rule comes before the comparison, and RuleCount must agree with the list. For
        // the text Saw the right side becomes 0Saw.
        Rule head;
        ParSet(head.Params, QStringLiteral("comment"), QStringLiteral("1"));
        Rule equal;
        equal.Field = id(name);
        equal.Operator = 3;
        equal.Right = u'0' + text;
        set.Rules = {head, equal};
        set.RuleCount = 2;
        return frRuleSetToText(set);
    }

    static QString formula(const QString& formulaCode)
    {
        CompiledFormula compiled;
        // An ErrCode of -1 is what a formula without errors gives.
        EXPECT_EQ(mathCheckFormula(formulaCode, compiled).ErrCode, -1);
        return neMakeFormulaValue(formulaCode, compiled);
    }

    int32_t addRecord(const char* itemName, const char* itemCount)
    {
        // The formula names count by its id: if that id were 57, the text would be f(57)*2. The
        // fields note and code get no value here.
        return addListedRecordOfForm(folder, formAt(item).Id,
            {{id(name), QString::fromUtf8(itemName)}, {id(count), QString::fromUtf8(itemCount)},
                {id(twice), formula(QStringLiteral("f(%1)*2").arg(id(count)))}, {id(kind), QStringLiteral("Tool")},
                {id(sub), QStringLiteral("B")}, {id(bought), QStringLiteral("2024-03-05")}, {id(partTwo), QStringLiteral("more")},
                {id(partTwoNotes), QStringLiteral("notes")}});
    }

    QWidget* control(int16_t elementIndex) const { return frGetElementObj(form, elementIndex); }
    ui::TextBox* box(int16_t elementIndex) const { return dynamic_cast<ui::TextBox*>(control(elementIndex)); }
    static QString value(int32_t fieldId) { return qeGetData(gDatabase.curRecord, fieldId); }

    // The user clicks into the field (its focus event runs), selects its whole text and types
    // over it.
    void typeInto(int16_t elementIndex, const QString& text)
    {
        ui::TextBox* target = box(elementIndex);
        ASSERT_NE(target, nullptr);
        // Qt gives the keyboard focus to widgets of the active window, so the window is activated
        // before the click; otherwise the focus event that starts the edit might not run.
        form->activateWindow();
        QApplication::setActiveWindow(form);
        driver::click(target);
        driver::press(target, Qt::Key_A, Qt::ControlModifier);
        driver::type(target, text);
    }

    // The focus moves on to another field, which ends the edit.
    void leaveFor(int16_t elementIndex) { driver::click(box(elementIndex)); }

    int16_t item = -1;
    int32_t folder = 0;
    int32_t first = 0, second = 0;
};

} // namespace korva::testing
