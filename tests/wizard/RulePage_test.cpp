// The one-condition page: each comparison kind built from its controls, the rule's text kept up
// to date after every change, a stored rule loaded into the controls, the rule set without a
// record type, and Finish and Cancel as the opener sees them.
#include "RuleEditFixture.h"

#include "base/LanguageTexts.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "dialogs/DialogsState.h"
#include "dialogs/RuleEditLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "query/RuleText.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/NewObjects.h"
#include "store/TypedValues.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"
#include "support/RecordPickerAnswers.h"
#include "wizard/WizardForm.h"

#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Passes a rule to suEditRule, works the page's controls while the modal window is open, and
// compares the rule that comes back. The right side of a rule is one string whose first character
// is the comparison kind, 0 to 6; the rest is typed text, ids joined by "&" or an encoded formula,
// depending on that kind. The operator is stored from 1 and made negative by the Not box. After
// each edit, gRuleEditOk tells whether Finish or Cancel ended it. The page can keep control
// contents from an earlier opening, so tests that type text clear the box first.
class RulePageTest : public RuleEditFixture {
protected:
    // Edits the rule on the page; `work` runs in the shown wizard and does not close it. The
    // rule's text is checked after the work; finish clicks Finish, else Cancel.
    Rule edit(const Rule& rule, int16_t formIndex, const std::function<void(WizardForm&)>& work, bool finish = true)
    {
        // Armed before suEditRule, which returns only after the window closes. The callback, the
        // text check and the closing click therefore all happen during that call.
        driver::answerNextModal([&, finish](QWidget* window) {
            auto* wizard = qobject_cast<WizardForm*>(window);
            ASSERT_NE(wizard, nullptr);
            EXPECT_TRUE(wizard->RuleFrame->isVisible());
            work(*wizard);
            // Checked while the window is still open, since both the label and the working rule
            // belong to the wizard. This way every test using edit() also checks the displayed
            // sentence, even for rules that are only loaded.
            expectTextFollows(*wizard);
            driver::click(finish ? wizard->FinButt : wizard->CancelButt);
        });
        return suEditRule(rule, formIndex, 0);
    }

    static void expectTextFollows(WizardForm& wizard)
    {
        // A negative form index means that there is no record type. It is turned into id 0 here
        // because formAt must not be called with it.
        const int32_t formId = wizard.RuleFormI >= 0 ? formAt(wizard.RuleFormI).Id : 0;
        EXPECT_EQ(wizard.RuleLab(5)->Caption(), qeRuleText(formId, wizard.RuleNow) + QLatin1Char('.'));
    }

    static Rule ruleOf(int32_t field, int16_t op, const QString& right, const QString& params = {})
    {
        Rule rule;
        rule.Field = field;
        rule.Operator = op;
        rule.Right = right;
        rule.Params = params;
        return rule;
    }

    static void chooseKind(WizardForm& wizard, int16_t kind)
    {
        // The language text has one leading character that the list entry lacks, so it is cut off
        // before the entry is looked up. Going by text keeps the kind number independent of the
        // entry's position.
        driver::choose(wizard.RuleField(2), txGetText(1260, kind).mid(1));
    }
};

TEST_F(RulePageTest, ABlankRuleShowsTheFirstEntriesAndEveryChangeRebuildsTheRuleAndItsText)
{
    // Field -1 matches no entry, so the page falls back to the first one. The isor parameter has
    // no control in this test and is there to show that it survives the edit.
    Rule blank = ruleOf(-1, 0, QString(), params({ { "isor", "1" } }));
    const Rule edited = edit(blank, 0, [&](WizardForm& wizard) {
        EXPECT_EQ(wizard.Caption(), txGetText(1910, 10));
        EXPECT_TRUE(wizard.GetHelpButt->isVisible());
        EXPECT_EQ(wizard.RuleField(0)->ListIndex(), 0);
        EXPECT_EQ(wizard.RuleField(0)->ListCount(), 4) << "two fields, the formula and the variable entries";
        EXPECT_EQ(wizard.RuleField(1)->Text(), txGetText(1210, 0));
        EXPECT_EQ(wizard.RuleNotCheck->Value(), 0);
        EXPECT_EQ(wizard.RuleField(2)->ListCount(), 7);
        // An empty right side has no kind character, and the page then shows kind 0.
        EXPECT_EQ(wizard.RuleField(2)->ItemData(wizard.RuleField(2)->ListIndex()), 0);
        EXPECT_TRUE(wizard.Rule2Text->isVisible());
        EXPECT_TRUE(wizard.Rule2CustomStringButt->isVisible());
        EXPECT_FALSE(wizard.Rule1FormulaButt->isVisible());
        driver::screenshot(&wizard, shot("rule-page-blank.png"));

        // Checks the sentence after each single change. The check in edit() runs only once at the
        // end and would miss a stale text that a later change had put right.
        const auto step = [&](const std::function<void()>& change) {
            change();
            expectTextFollows(wizard);
        };
        step([&] { driver::choose(wizard.RuleField(0), QStringLiteral("Shelf")); });
        step([&] { driver::choose(wizard.RuleField(1), txGetText(1210, 3)); });
        // Ticked after the field is chosen, because choosing another field clears the Not box.
        step([&] { tick(wizard.RuleNotCheck); });
        step([&] { chooseKind(wizard, 1); });
        step([&] {
            // Typing adds to what the box holds, so it is emptied first to leave exactly B7.
            wizard.Rule2Text->setText(QString());
            driver::type(wizard.Rule2Text, QStringLiteral("B7"));
        });
        EXPECT_EQ(wizard.RuleLab(3)->Caption(), txGetText(1261, 1));
        EXPECT_FALSE(wizard.RuleLab(4)->isVisible());
        driver::screenshot(&wizard, shot("rule-page.png"));
    });
    EXPECT_TRUE(gRuleEditOk);
    EXPECT_EQ(edited.Field, shelfField);
    // The entry at index 3 is stored as 4, and the Not box makes it -4.
    EXPECT_EQ(edited.Operator, -4);
    EXPECT_EQ(edited.Right, QStringLiteral("1B7"));
    EXPECT_EQ(ParGet(edited.Params, QStringLiteral("isor")), QStringLiteral("1")) << "other parameters stay";
    // Kind 1 writes the mark even though its flag was not ticked, hence "0" and not a missing
    // value.
    EXPECT_EQ(ParGet(edited.Params, QStringLiteral("skip_if_empty")), QStringLiteral("0"));
}

TEST_F(RulePageTest, EachOfTheSevenKindsIsBuiltFromItsControls)
{
    const struct {
        // Each row gives the kind to choose, the work on its controls, the right side expected
        // afterwards and the expected skip_if_empty value, which is empty for kinds that do not
        // write it.
        int16_t kind;
        std::function<void(WizardForm&)> work;
        QString right;
        QString skipIfEmpty;
    } cases[] = {
        { 0, [](WizardForm& w) { driver::type(w.Rule2Text, QStringLiteral("[Shelf]-x")); }, QStringLiteral("0[Shelf]-x"),
            QStringLiteral("0") },
        { 1, [](WizardForm& w) { driver::type(w.Rule2Text, QStringLiteral("12")); }, QStringLiteral("112"),
            QStringLiteral("0") },
        { 2,
            [](WizardForm& w) {
                EXPECT_TRUE(w.RuleEmptyFlag->isVisible());
                driver::type(w.Rule2Text, QStringLiteral("Which shelf?"));
                tick(w.RuleEmptyFlag);
            },
            QStringLiteral("2Which shelf?"), QStringLiteral("1") },
        { 3, [](WizardForm& w) { driver::choose(w.Rule2FieldCombo(0), QStringLiteral("Shelf")); },
            QStringLiteral("3%1").arg(shelfField), QString() },
        { 4,
            [](WizardForm& w) {
                EXPECT_TRUE(w.Rule2FieldCombo(1)->isVisible() && w.Rule2FieldCombo(2)->isVisible());
                // Choosing a record type refills the field list beside it. That list's single
                // entry is never picked by the test, yet titleField is expected in the result, so
                // the page must select the first entry by itself.
                driver::choose(w.Rule2FieldCombo(1), QStringLiteral("Supplier"));
                EXPECT_EQ(w.Rule2FieldCombo(2)->ListCount(), 1) << "the supplier's own fields";
            },
            QStringLiteral("4%1&%2").arg(supplierForm).arg(titleField), QString() },
        { 5,
            [this](WizardForm& w) {
                EXPECT_EQ(w.Rule2RecordButt->Caption(), txGetText(1262, 0));
                // A field can be chosen only once a record is known, so the list stays disabled
                // until the picker has returned one.
                EXPECT_FALSE(w.Rule2FieldCombo(3)->isEnabled());
                // Set up before the button is clicked, because that click opens the picker and
                // waits for it.
                answerPicker([this](SelectRootForm& picker) {
                    QTreeWidgetItem* folder = picker.RootList->Node(QStringLiteral("root%1").arg(stock));
                    ASSERT_NE(folder, nullptr);
                    // The rectangle used for the click is in viewport coordinates, so the folder
                    // must be scrolled into view or the click would miss it.
                    picker.RootList->scrollToItem(folder);
                    driver::click(picker.RootList->viewport(), picker.RootList->visualItemRect(folder).center());
                    chooseRecords(picker, { items[1] });
                });
                driver::click(w.Rule2RecordButt);
                EXPECT_EQ(w.Rule2RecordButt->Caption(), QStringLiteral("Saw"));
                EXPECT_TRUE(w.Rule2FieldCombo(3)->isEnabled());
                driver::choose(w.Rule2FieldCombo(3), QStringLiteral("Shelf"));
                driver::screenshot(&w, shot("rule-page-one-record.png"));
            },
            QStringLiteral("5%1&%2&%3").arg(items[1]).arg(itemForm).arg(shelfField), QString() },
        { 6, [](WizardForm& w) { EXPECT_EQ(w.Rule2FormulaButt->Caption(), txGetText(1262, 1)); },
            QStringLiteral("6") + txEncodeString(QStringLiteral("0")), QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starting from another field's kind, which writes no skip-if-empty mark; the text and
        // the flag an earlier opening left are cleared.
        const Rule edited = edit(ruleOf(titleField, 3, QStringLiteral("3%1").arg(titleField)), 0, [&](WizardForm& wizard) {
            wizard.Rule2Text->setText(QString());
            wizard.RuleEmptyFlag->setValue(0);
            chooseKind(wizard, c.kind);
            c.work(wizard);
        });
        EXPECT_TRUE(gRuleEditOk);
        EXPECT_EQ(edited.Right, c.right);
        EXPECT_EQ(ParGet(edited.Params, QStringLiteral("skip_if_empty")), c.skipIfEmpty)
            << "written for kinds 0 to 2 only";
        // Only the right side was worked on, so the operator and the field must come back as they
        // went in.
        EXPECT_EQ(edited.Operator, 3);
        EXPECT_EQ(edited.Field, titleField);
    }
}

TEST_F(RulePageTest, AStoredRuleLoadsIntoItsControlsAndCancelHandsItBackUnchanged)
{
    const QString formula = txEncodeString(QStringLiteral("2*3"));
    // Each check only reads the controls, and the edit ends with Cancel. The loop below then
    // expects the right side and the operator to be exactly those passed in, whatever the page
    // made of them.
    const struct {
        Rule rule;
        std::function<void(WizardForm&)> check;
    } cases[] = {
        { ruleOf(titleField, -3, QStringLiteral("2Size?"), params({ { "skip_if_empty", "1" } })),
            [](WizardForm& w) {
                // Operator -3 splits into two controls: 3 selects the entry at index 2, and the
                // minus sign ticks Not.
                EXPECT_EQ(w.RuleField(1)->Text(), txGetText(1210, 2));
                EXPECT_EQ(w.RuleNotCheck->Value(), 1);
                EXPECT_EQ(w.Rule2Text->Text(), QStringLiteral("Size?"));
                EXPECT_EQ(w.RuleEmptyFlag->Value(), 1);
            } },
        { ruleOf(titleField, 1, QStringLiteral("4%1&%2").arg(supplierForm).arg(titleField)),
            [this](WizardForm& w) {
                // Ids are compared rather than captions, since the rule stores ids and captions
                // need not be unique.
                EXPECT_EQ(w.Rule2FieldCombo(1)->ItemData(w.Rule2FieldCombo(1)->ListIndex()), supplierForm);
                EXPECT_EQ(w.Rule2FieldCombo(2)->ItemData(w.Rule2FieldCombo(2)->ListIndex()), titleField);
            } },
        { ruleOf(titleField, 1, QStringLiteral("5%1&%2&%3").arg(items[2]).arg(itemForm).arg(shelfField)),
            [this](WizardForm& w) {
                EXPECT_EQ(w.Rule2RecordButt->Caption(), QStringLiteral("Drill"));
                EXPECT_EQ(w.Rule2FieldCombo(3)->ItemData(w.Rule2FieldCombo(3)->ListIndex()), shelfField);
            } },
        { ruleOf(titleField, 1, QStringLiteral("5999999&%1&%2").arg(itemForm).arg(shelfField)),
            [](WizardForm& w) {
                EXPECT_EQ(w.Rule2RecordButt->Caption(), txGetText(1262, 0)) << "a record that is gone";
                EXPECT_FALSE(w.Rule2FieldCombo(3)->isEnabled());
                // The working copy is reset to no record, no record type and field 0. Cancel must
                // still return the stored 5999999, so the page may not write this reset into the
                // caller's rule.
                EXPECT_EQ(w.RuleNow.Right, QStringLiteral("5-1&-1&0"));
            } },
        { ruleOf(titleField, 9, QStringLiteral("6") + formula),
            [&](WizardForm& w) {
                EXPECT_EQ(w.Rule2FormulaButt->Caption(), neFormulaText(QStringLiteral("2*3")));
                // Operator 9 has no entry, so the first is shown, but Cancel must hand back 9.
                EXPECT_EQ(w.RuleField(1)->ListIndex(), 0) << "an operator out of range shows the first";
                EXPECT_EQ(w.RuleNotCheck->Value(), 0);
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule.Right.toStdString());
        const Rule back = edit(c.rule, 0, c.check, false);
        EXPECT_FALSE(gRuleEditOk);
        EXPECT_EQ(back.Right, c.rule.Right);
        EXPECT_EQ(back.Operator, c.rule.Operator);
    }

    // Another field keeps the operator and clears the Not box.
    const Rule moved = edit(ruleOf(titleField, -3, QStringLiteral("1x")), 0,
        [](WizardForm& w) { driver::choose(w.RuleField(0), QStringLiteral("Shelf")); });
    // The size of the operator is kept and its sign dropped, so -3 becomes 3.
    EXPECT_EQ(moved.Operator, 3);
    EXPECT_EQ(moved.Field, shelfField);
}

TEST_F(RulePageTest, WithoutARecordTypeOnlyTheFormulaAndVariableEntriesAreOffered)
{
    const Rule edited = edit(ruleOf(-1, 2, QString()), -1, [](WizardForm& wizard) {
        EXPECT_EQ(wizard.RuleField(0)->ListCount(), 2);
        EXPECT_EQ(wizard.RuleField(0)->ItemData(0), ruleFieldFormula);
        EXPECT_EQ(wizard.RuleField(2)->ListCount(), 6) << "no field of a record type's current record";
        // The button belongs to the left side. It shows here because the first entry is now the
        // formula; in the blank-rule test a field came first and it was hidden.
        EXPECT_TRUE(wizard.Rule1FormulaButt->isVisible());
        // Changing from formula to variable must drop the old left text, as a formula is no
        // variable name. The same button then asks for the name.
        driver::choose(wizard.RuleField(0), txGetText(1251, 1));
        EXPECT_TRUE(wizard.RuleNow.LeftText.isEmpty());
        // The answer is prepared before the click, which opens the input box and waits for it.
        answerInputBox(QStringLiteral("amount"));
        driver::click(wizard.Rule1FormulaButt);
    });
    EXPECT_EQ(edited.Field, ruleFieldVariable);
    EXPECT_EQ(edited.LeftText, QStringLiteral("amount"));
    EXPECT_EQ(edited.Operator, 2);
    EXPECT_EQ(gDialogsState.wizardRuleForm, -1);
}

TEST_F(RulePageTest, FinishAsksOnceBeforeKeepingANumberFieldComparedWithATypedTextThatIsNoNumber)
{
    FormDef& items = formAt(0);
    // The element is set up in the slot just past the last one, and the count is raised only when
    // it is complete. Its id is read after the setup, which assigns it.
    neInitElement(0, items.ElementCount, ElText);
    ElementDef& quantity = items.Elements[size_t(items.ElementCount)];
    quantity.Name = QStringLiteral("Quantity");
    // Quantity has the same element type as Shelf, so this parameter is what makes the page treat
    // it as a number field.
    ParSet(quantity.Params, QStringLiteral("ttype"), QStringLiteral("5"));
    const int32_t quantityField = quantity.Id;
    ++items.ElementCount;
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0")); // the questions show

    // No question where the text is a number, holds a field or a question, or the field is a text.
    const struct {
        int32_t field;
        int16_t kind;
        const char* typed;
    } quiet[] = {
        { quantityField, 1, "12.5" },
        { quantityField, 0, "-3" },
        { quantityField, 0, "[Shelf]" },
        { quantityField, 2, "How many?" },
        { quantityField, 1, "" },
        { shelfField, 1, "abc" },
    };
    for (const auto& c : quiet) {
        SCOPED_TRACE(c.typed);
        const Rule kept = edit(ruleOf(c.field, 2, QString()), 0, [&](WizardForm& wizard) {
            chooseKind(wizard, c.kind);
            wizard.Rule2Text->setText(QString());
            driver::type(wizard.Rule2Text, QString::fromUtf8(c.typed));
        });
        EXPECT_TRUE(gRuleEditOk);
        EXPECT_EQ(kept.Right, QString::number(c.kind) + QString::fromUtf8(c.typed));
        // Taking the problems in every round empties the list, so an unexpected message box is
        // reported under the case that caused it and not under a later one.
        EXPECT_TRUE(driver::takeProblems().isEmpty()) << "no message box";
    }

    // Kinds 0 and 1 both compare with typed text, so both must ask. Kind 2 is left out because its
    // text is a question and not the value compared.
    for (const int16_t kind : { 0, 1 }) {
        SCOPED_TRACE(kind);
        QString question;
        const Rule kept = edit(ruleOf(quantityField, 2, QString()), 0, [&](WizardForm& wizard) {
            chooseKind(wizard, kind);
            wizard.Rule2Text->setText(QString());
            driver::type(wizard.Rule2Text, QStringLiteral("abc"));
            // The answer is set before Finish is clicked, as the message box opens during that
            // click. No must leave the page open with the rule unsaved.
            answerMessage(&question, QMessageBox::No);
            driver::click(wizard.FinButt);
            EXPECT_TRUE(wizard.isVisible()) << "No goes back to the page";
            EXPECT_TRUE(question.startsWith(QStringLiteral("The field \"Quantity\" holds numbers, but \"abc\" is not a number")))
                << question;
            if (kind == 1)
                driver::screenshot(&wizard, shot("rule-page-number-field-with-text.png"));
            // Meant for the Finish click that edit() makes after this callback returns. That
            // second click asks again, and Yes then closes the page and keeps the text.
            answerMessage(&question, QMessageBox::Yes);
        });
        EXPECT_TRUE(gRuleEditOk) << "Yes keeps the rule";
        EXPECT_EQ(kept.Right, QString::number(kind) + QStringLiteral("abc"));
        EXPECT_EQ(kept.Field, quantityField);
    }
}

} // namespace
