// The wizard's one-condition page (mode 10): the field to check, the operator with its Not box
// and the comparison kind with the operand controls of that kind. After every change the rule
// is rebuilt from the controls and its text shown at the foot; Finish hands it back through
// gWizardRule.
#include "actions/RecordTitle.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "base/TextCodec.h"
#include "common/CompiledRules.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "common/SafeVal.h"
#include "dialogs/DialogsState.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/FormulaEditLaunch.h"
#include "dialogs/RecordPicker.h"
#include "dialogs/RuleEditLaunch.h"
#include "dialogs/TextFormulaEdit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Placement.h"
#include "query/RuleTest.h"
#include "query/RuleText.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"
#include "wizard/WizardForm.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace korva {

namespace {

// Places inside the page (twips): the labels in a left column, each level with its control;
// the step caption stands above the first row.
constexpr double ruleLabelLeft = 120;
constexpr double ruleLabelWidth = 1335;
constexpr double ruleControlLeft = 1500;
constexpr double ruleControlWidth = 3675;
constexpr double ruleRowHeight = 315;
// Five rows 420 apart, one for each label before RuleTextLab. createRulePage indexes this array
// with the label number, so it must not become shorter than that.
constexpr double ruleRowTop[] = { 480, 900, 1320, 1740, 2160 };
constexpr double ruleButtonWidth = 960;
constexpr double ruleDotsWidth = 420;
constexpr double ruleNotWidth = 900;
// The same height as the fifth row. The flag and the second operand lists belong to different
// comparison kinds, so they are not shown together.
constexpr double ruleFlagTop = 2160;
constexpr double ruleTextTop = 2700;
constexpr double ruleTextHeight = 960;

// Indexes into RuleField, and at the same time the rows and labels that go with those lists.
enum RuleList : int16_t { RuleFieldList = 0, RuleOperatorList = 1, RuleKindList = 2 };
enum RuleLabel : int16_t { RuleOperandPrompt = 3, RuleSecondPrompt = 4, RuleTextLab = 5 };
// Indexes into Rule2FieldCombo. Two of the lists name a field inside something chosen one row
// higher, a record type or a record, and so stand in the second operand row.
enum OperandList : int16_t { OperandOtherField = 0, OperandContextForm = 1, OperandContextField = 2, OperandRecordField = 3 };

// The value is stored as the first digit of Rule.Right, so renumbering would change the meaning of
// stored rules, and a value above 9 would not fit the one digit that ruleKindOf reads.
enum RuleKind : int16_t {
    KindCustomText = 0,
    KindConstant = 1,
    KindAskedValue = 2,
    KindOtherField = 3,
    KindContextField = 4,
    KindRecordField = 5,
    KindFormula = 6,
};
constexpr int16_t ruleKindCount = 7;
// Operators are numbered 1 to 6 in the list data. Zero is left free and a negative number means
// the same operator with Not.
constexpr int16_t ruleOperatorCount = 6;

const QString ruleSkipIfEmptyKey = QStringLiteral("skip_if_empty");

// The data of the chosen entry; the fallback when none is chosen.
int32_t ruleChosenData(const ui::ComboBox& list, int32_t fallback)
{
    const int index = list.ListIndex();
    return index >= 0 ? list.ItemData(index) : fallback;
}

void ruleChooseFirst(ui::ComboBox& list)
{
    if (list.ListCount() > 0)
        list.setListIndex(0);
}

// A right side holds the kind digit followed directly by the operand: "317" is kind 3, another
// field, with operand "17".
int16_t ruleKindOf(const QString& right)
{
    return int16_t(mathSafeVal(right.left(1), true));
}

int32_t ruleWholeNumber(const QString& text)
{
    return int32_t(mathSafeVal(text, true));
}

// The typed text of a rule that compares a number field with it, when that text is no number:
// a plain text or a constant without a field or a question in it. Empty otherwise.
QString ruleTypedTextForNumberField(const Rule& rule, int16_t formIndex)
{
    // Only a real field of number type on a known record type can be judged. Formulas and
    // variables on the left side are left alone.
    if (rule.Field <= 0 || formIndex < 0 || qeValueType(formIndex, rule.Field, false) != vtNumber)
        return {};
    const int16_t kind = ruleKindOf(rule.Right);
    if (kind != KindCustomText && kind != KindConstant)
        return {};
    const QString operand = rule.Right.mid(1);
    // An empty operand is accepted, as is one that reads as a number.
    if (operand.isEmpty() || qeConstantKind(operand) == operandNumber)
        return {};
    // A bracket or "<#" in a custom text marks a part that is filled in later, so its final value
    // cannot be judged now: "[Price]" passes, "abc" is reported.
    if (kind == KindCustomText && (operand.contains(u'[') || operand.contains(QStringLiteral("<#"))))
        return {};
    return operand;
}

} // namespace

// Creates all operand controls at once, several in the same place, and hides them. RuleField_Click
// later shows those of the chosen kind.
void WizardForm::createRulePage()
{
    // Member 0 of each control array exists already, and the others are made with Load.
    for (int16_t i = 0; i <= RuleTextLab; ++i) {
        ui::Label* label = i == 0 ? RuleLab(0) : RuleLab.Load(i);
        label->setParent(RuleFrame);
        label->setBackStyle(0);
        label->setUseMnemonic(false);
        if (i < RuleTextLab)
            label->Move(ruleLabelLeft, ruleRowTop[i] + 30, ruleLabelWidth, ruleRowHeight);
        label->show();
    }
    // The rule text spans both columns: 1500 + 3675 - 120 = 5055.
    RuleLab(RuleTextLab)->Move(ruleLabelLeft, ruleTextTop, ruleControlLeft + ruleControlWidth - ruleLabelLeft, ruleTextHeight);

    // The parent is set before the loop, because the lists loaded there are given none of their
    // own.
    RuleField(0)->setParent(RuleFrame);
    for (int16_t i = 0; i <= RuleKindList; ++i) {
        ui::ComboBox* list = i == 0 ? RuleField(0) : RuleField.Load(i);
        list->setStyle(2);
        list->show();
    }
    // The list gives up the width of the "..." button and a gap of 60: it ends at 1500 + 3195 =
    // 4695 and the button starts at 4755.
    RuleField(RuleFieldList)->Move(ruleControlLeft, ruleRowTop[0], ruleControlWidth - ruleDotsWidth - 60, ruleRowHeight);
    RuleField(RuleOperatorList)->Move(ruleControlLeft, ruleRowTop[1], ruleControlWidth - ruleNotWidth - 60, ruleRowHeight);
    RuleField(RuleKindList)->Move(ruleControlLeft, ruleRowTop[2], ruleControlWidth, ruleRowHeight);
    Rule1FormulaButt = ui::placeControl<ui::Button>(
        RuleFrame, "Rule1FormulaButt", ruleControlLeft + ruleControlWidth - ruleDotsWidth, ruleRowTop[0], ruleDotsWidth, ruleRowHeight);
    RuleNotCheck = ui::placeControl<ui::CheckBox>(
        RuleFrame, "RuleNotCheck", ruleControlLeft + ruleControlWidth - ruleNotWidth, ruleRowTop[1], ruleNotWidth, ruleRowHeight);
    RuleNotCheck->setBackColor(pageColor);

    Rule2Text = ui::placeControl<ui::TextBox>(
        RuleFrame, "Rule2Text", ruleControlLeft, ruleRowTop[3], ruleControlWidth - ruleButtonWidth - 60, ruleRowHeight);
    Rule2CustomStringButt = ui::placeControl<ui::Button>(
        RuleFrame, "Rule2CustomStringButt", ruleControlLeft + ruleControlWidth - ruleButtonWidth, ruleRowTop[3], ruleButtonWidth, ruleRowHeight);
    RuleEmptyFlag = ui::placeControl<ui::CheckBox>(RuleFrame, "RuleEmptyFlag", ruleLabelLeft, ruleFlagTop + 60,
        ruleControlLeft + ruleControlWidth - ruleLabelLeft, ruleRowHeight);
    RuleEmptyFlag->setBackColor(pageColor);
    Rule2FieldCombo(0)->setParent(RuleFrame);
    for (int16_t i = 0; i <= OperandRecordField; ++i) {
        ui::ComboBox* list = i == 0 ? Rule2FieldCombo(0) : Rule2FieldCombo.Load(i);
        list->setStyle(2);
        // The record type list takes the upper operand row and its field list the lower one. The
        // field list of a record is also below, as the record button stands above it.
        const bool secondRow = i == OperandContextField || i == OperandRecordField;
        list->Move(ruleControlLeft, secondRow ? ruleRowTop[4] : ruleRowTop[3], ruleControlWidth, ruleRowHeight);
    }
    Rule2RecordButt
        = ui::placeControl<ui::Button>(RuleFrame, "Rule2RecordButt", ruleControlLeft, ruleRowTop[3], ruleControlWidth, ruleRowHeight);
    // Covers both operand rows, 2160 + 315 - 1740 = 735 high, to leave room for the formula's text
    // as caption.
    Rule2FormulaButt = ui::placeControl<ui::Button>(
        RuleFrame, "Rule2FormulaButt", ruleControlLeft, ruleRowTop[3], ruleControlWidth, ruleRowTop[4] + ruleRowHeight - ruleRowTop[3]);
    for (QWidget* operand : std::initializer_list<QWidget*> { Rule1FormulaButt, Rule2Text, Rule2CustomStringButt,
             RuleEmptyFlag, Rule2FieldCombo(0), Rule2FieldCombo(1), Rule2FieldCombo(2), Rule2FieldCombo(3),
             Rule2RecordButt, Rule2FormulaButt })
        operand->hide();

    // Connected last, so nothing done while placing the controls can start building a rule.
    RuleField.on(&ui::ComboBox::Click, this, &WizardForm::RuleField_Click);
    Rule2FieldCombo.on(&ui::ComboBox::Click, this, &WizardForm::Rule2FieldCombo_Click);
    ui::on(Rule1FormulaButt, &ui::Button::Click, this, &WizardForm::Rule1FormulaButt_Click);
    ui::on(Rule2FormulaButt, &ui::Button::Click, this, &WizardForm::Rule2FormulaButt_Click);
    ui::on(Rule2RecordButt, &ui::Button::Click, this, &WizardForm::Rule2RecordButt_Click);
    ui::on(Rule2CustomStringButt, &ui::Button::Click, this, &WizardForm::Rule2CustomStringButt_Click);
    ui::on(Rule2Text, &ui::TextBox::Change, this, &WizardForm::Rule2Text_Change);
    ui::on(RuleNotCheck, &ui::CheckBox::Click, this, &WizardForm::RuleNotCheck_Click);
    ui::on(RuleEmptyFlag, &ui::CheckBox::Click, this, &WizardForm::RuleEmptyFlag_Click);
}

// The record type's id for the field lists and the rule text. No record type, or a negative id,
// becomes 0.
int32_t WizardForm::ruleFormId() const
{
    return RuleFormI >= 0 ? std::max(formIdAt(RuleFormI), 0) : 0;
}

// Loads the rule passed in gDialogsState into the controls. The order is field, operator, kind,
// operand, because choosing a kind resets the operand controls that loadRuleOperand then fills.
void WizardForm::setupRulePage()
{
    for (int16_t i = 0; i <= RuleKindList; ++i)
        RuleLab(i)->setCaption(txGetText(1255, i));
    RuleNotCheck->setCaption(txGetText(1250, 1));
    Rule1FormulaButt->setCaption(QStringLiteral("..."));
    Rule2CustomStringButt->setCaption(txGetText(1257, 2));
    RuleEmptyFlag->setCaption(txGetText(1257, 0));

    // Filling the controls raises their Click and Change handlers. Without this flag
    // UpdateRuleText would rebuild RuleNow from half-filled controls and overwrite the operand
    // before loadRuleOperand has read it.
    RuleLoading = true;
    RuleNow = gDialogsState.wizardRule;
    RuleFormI = gDialogsState.wizardRuleForm;

    ui::ComboBox& fields = *RuleField(RuleFieldList);
    glFillFieldsCombo(fields, ruleFormId(), true, false, RuleNow.Field, false, false);
    // Two entries beyond the record type's fields: the left side may also be a formula or a
    // variable, told apart by their special field numbers.
    for (const auto& [item, data] : { std::pair { 0, ruleFieldFormula }, std::pair { 1, ruleFieldVariable } }) {
        fields.AddItem(txGetText(1251, int16_t(item)));
        fields.setItemData(fields.NewIndex(), data);
    }
    // These entries did not exist yet when the list was filled with the rule's field, so they have
    // to be selected now.
    if (RuleNow.Field == ruleFieldFormula || RuleNow.Field == ruleFieldVariable)
        glSelectByItemData(fields, RuleNow.Field);
    // The Tag carries the left-hand formula or variable until BuildRule reads it back.
    // RuleField_Click would clear it, but returns early while loading.
    Rule1FormulaButt->setTag(RuleNow.LeftText);
    if (fields.ListIndex() < 0)
        ruleChooseFirst(fields);
    // Called directly because the field list's handler does nothing during loading. It also
    // decides whether the formula button is shown.
    FillRuleOperators(RuleNow.Operator);

    ui::ComboBox& kinds = *RuleField(RuleKindList);
    kinds.Clear();
    for (int16_t item = 0; item < ruleKindCount; ++item) {
        // Without a record type of its own the rule has no use for this kind, so it is not
        // offered.
        if (item == KindContextField && RuleFormI < 0)
            continue;
        const QString text = txGetText(1260, item);
        // Each text starts with its kind digit, which becomes the entry's data and is not
        // displayed: "3Other field" is listed as "Other field" with data 3.
        kinds.AddItem(text.mid(1));
        kinds.setItemData(kinds.NewIndex(), ruleKindOf(text));
    }
    // Choosing the kind runs RuleField_Click, which is not held back by RuleLoading here: it shows
    // the right controls and fills their lists.
    if (!glSelectByItemData(kinds, ruleKindOf(RuleNow.Right)))
        ruleChooseFirst(kinds);
    loadRuleOperand();

    RuleLoading = false;
    // The first rebuild from complete controls. From here on RuleNow follows every change.
    UpdateRuleText();
}

// The stored operand into the controls of its kind.
void WizardForm::loadRuleOperand()
{
    // Everything after the kind digit. An operand that cannot be read leaves the defaults that
    // RuleField_Click has set for the kind.
    const QString operand = RuleNow.Right.mid(1);
    switch (ruleKindOf(RuleNow.Right)) {
    case KindCustomText:
    case KindConstant:
        Rule2Text->setText(operand);
        break;
    case KindAskedValue:
        Rule2Text->setText(operand);
        RuleEmptyFlag->setValue(ParGetNum(RuleNow.Params, ruleSkipIfEmptyKey) != 0 ? 1 : 0);
        break;
    case KindOtherField:
        glSelectByItemData(*Rule2FieldCombo(OperandOtherField), ruleWholeNumber(operand));
        break;
    case KindContextField: {
        // The operand is the record type and the field, as in "12&34". The record type has to be
        // selected first, since that fills the list in which the field is then looked up.
        const qsizetype amp = operand.indexOf(u'&');
        if (amp < 0)
            break;
        glSelectByItemData(*Rule2FieldCombo(OperandContextForm), ruleWholeNumber(operand.left(amp)));
        glSelectByItemData(*Rule2FieldCombo(OperandContextField), ruleWholeNumber(operand.mid(amp + 1)));
        break;
    }
    case KindRecordField: {
        // The operand is record, record type and field, as in "250&12&34".
        const QStringList parts = operand.split(u'&');
        if (parts.size() < 3)
            break;
        const int32_t recordId = ruleWholeNumber(parts[0]);
        const int32_t elementId = ruleWholeNumber(parts[2]);
        // If the record cannot be seen, its record type is gone or the field number is not
        // positive, the button keeps the Tag "-1" and the page shows no record.
        if (!neRecordVisible(recordId) || frFormIndex(ruleWholeNumber(parts[1])) < 0 || elementId <= 0)
            break;
        Rule2RecordButt->setTag(QString::number(recordId));
        // Fills the field list from the record and chooses the first field, so the stored field
        // can only be selected afterwards.
        ShowRuleRecord();
        glSelectByItemData(*Rule2FieldCombo(OperandRecordField), elementId);
        break;
    }
    case KindFormula:
        // The Tag keeps the encoded form that goes into the rule; only the caption is decoded.
        Rule2FormulaButt->setTag(operand);
        Rule2FormulaButt->setCaption(neFormulaText(txDecodeString(operand)));
        break;
    default:
        break;
    }
}

// Splits a stored operator into list entry and Not box: -3 selects entry 3 and ticks Not. A number
// outside 1 to 6, such as 0, falls back to the first operator without Not.
void WizardForm::FillRuleOperators(int16_t op)
{
    ui::ComboBox& operators = *RuleField(RuleOperatorList);
    operators.Clear();
    for (int16_t item = 0; item < ruleOperatorCount; ++item) {
        operators.AddItem(txGetText(1210, item));
        operators.setItemData(operators.NewIndex(), item + 1);
    }
    if (glSelectByItemData(operators, std::abs(op))) {
        RuleNotCheck->setValue(op < 0 ? 1 : 0);
    } else {
        ruleChooseFirst(operators);
        RuleNotCheck->setValue(0);
    }
    const int32_t field = ruleChosenData(*RuleField(RuleFieldList), 0);
    // The button stands for the left-hand formula or variable, so an ordinary field hides it.
    Rule1FormulaButt->setVisible(field == ruleFieldFormula || field == ruleFieldVariable);
}

// One handler for the three lists. A new kind has the largest effect, as it swaps the operand
// controls and resets their content.
void WizardForm::RuleField_Click(int16_t Index)
{
    if (Index == RuleFieldList) {
        if (RuleLoading)
            return;
        const int32_t field = ruleChosenData(*RuleField(RuleFieldList), 0);
        // A formula is kept encoded in the Tag and a variable as it stands, so the text of one
        // must not be carried over to the other.
        if (field == ruleFieldFormula || field == ruleFieldVariable)
            Rule1FormulaButt->setTag(QString());
        const ui::ComboBox& operators = *RuleField(RuleOperatorList);
        if (operators.ListIndex() >= 0)
            FillRuleOperators(int16_t(ruleChosenData(operators, 0)));
        UpdateRuleText();
        return;
    }
    if (Index == RuleOperatorList) {
        UpdateRuleText();
        return;
    }
    if (RuleField(RuleKindList)->ListIndex() < 0)
        return; // the list is being refilled
    const int32_t kind = ruleChosenData(*RuleField(RuleKindList), -1);
    RuleLab(RuleOperandPrompt)->setCaption(txGetText(1261, int16_t(kind)));
    const QString second = txGetText(1263, int16_t(kind));
    RuleLab(RuleSecondPrompt)->setCaption(second);
    // Kinds with a single operand row have no real second prompt; a text of two characters or
    // fewer counts as none.
    RuleLab(RuleSecondPrompt)->setVisible(second.size() > 2);

    // Relies on the order of RuleKind: the three kinds with a typed operand come before
    // KindOtherField.
    Rule2Text->setVisible(kind >= 0 && kind < KindOtherField);
    Rule2CustomStringButt->setVisible(kind == KindCustomText);
    RuleEmptyFlag->setVisible(kind == KindAskedValue);
    Rule2FieldCombo(OperandOtherField)->setVisible(kind == KindOtherField);
    Rule2FieldCombo(OperandContextForm)->setVisible(kind == KindContextField);
    Rule2FieldCombo(OperandContextField)->setVisible(kind == KindContextField);
    Rule2RecordButt->setVisible(kind == KindRecordField);
    Rule2FieldCombo(OperandRecordField)->setVisible(kind == KindRecordField);
    Rule2FormulaButt->setVisible(kind == KindFormula);

    switch (kind) {
    case KindOtherField:
        glFillFieldsCombo(*Rule2FieldCombo(OperandOtherField), ruleFormId(), true, false, 0, false, false);
        ruleChooseFirst(*Rule2FieldCombo(OperandOtherField));
        break;
    case KindContextField:
        glFillFormsCombo(*Rule2FieldCombo(OperandContextForm), -1, false);
        // Choosing a record type runs Rule2FieldCombo_Click, which fills the field list below it.
        ruleChooseFirst(*Rule2FieldCombo(OperandContextForm));
        break;
    case KindRecordField:
        // ShowRuleRecord reads the record from this Tag, so it is reset first. Otherwise the
        // record of an earlier choice would return.
        Rule2RecordButt->setTag(QStringLiteral("-1"));
        Rule2FieldCombo(OperandRecordField)->setTag(QStringLiteral("-1"));
        ShowRuleRecord();
        break;
    case KindFormula:
        // A new formula starts as "0", encoded like any other so that the editor can decode it.
        Rule2FormulaButt->setTag(txEncodeString(QStringLiteral("0")));
        Rule2FormulaButt->setCaption(txGetText(1262, 1));
        break;
    default:
        break;
    }
    UpdateRuleText();
}

// The field list depends on the record type chosen above it and is refilled before the rule text
// is updated. The other lists only need the update.
void WizardForm::Rule2FieldCombo_Click(int16_t Index)
{
    if (Index == OperandContextForm) {
        const int32_t formId = ruleChosenData(*Rule2FieldCombo(OperandContextForm), 0);
        glFillFieldsCombo(*Rule2FieldCombo(OperandContextField), formId, true, false, 0, false, false);
        ruleChooseFirst(*Rule2FieldCombo(OperandContextField));
    }
    UpdateRuleText();
}

// Brings the button's caption and the field list in line with the record id in the button's Tag.
// Callers set that Tag first.
void WizardForm::ShowRuleRecord()
{
    const auto recordId = ruleWholeNumber(Rule2RecordButt->Tag());
    ui::ComboBox& fields = *Rule2FieldCombo(OperandRecordField);
    RecordData record;
    if (neRecordVisible(recordId) && neLoadQeRec(recordId, record, false, false)) {
        glFillFieldsCombo(fields, record.FormId, true, false, 0, false, false);
        ruleChooseFirst(fields);
        fields.setEnabled(true);
        Rule2RecordButt->setCaption(frRecordTitle(record));
        // BuildRule takes the record type from this Tag, so it does not have to load the record
        // again for every change.
        fields.setTag(QString::number(record.FormId));
    } else {
        // No record: no field either, so the operand names record type -1 and field 0.
        fields.Clear();
        Rule2RecordButt->setCaption(txGetText(1262, 0));
        fields.setEnabled(false);
        fields.setTag(QStringLiteral("-1"));
    }
    // Choosing the first field above may already have updated the text with the old Tag. This
    // update sees the final state of all controls.
    UpdateRuleText();
}

void WizardForm::Rule2RecordButt_Click()
{
    int32_t recordId = ruleWholeNumber(Rule2RecordButt->Tag());
    int32_t anyForm = -1;
    int32_t folderId = gDatabase.curFolder.Id;
    QString recordList;
    const QString picked = suPickRecord(
        recordId, gDatabase.curRecord, anyForm, QString(), folderId, false, false, QString(), recordList);
    // Stored as a plain number, because BuildRule and ShowRuleRecord both read the Tag as one.
    Rule2RecordButt->setTag(QString::number(ruleWholeNumber(picked)));
    ShowRuleRecord();
}

// The formula of the button's Tag edited in the formula editor; the Tag keeps it when the
// editor refuses to open.
void WizardForm::editRuleFormula(ui::Button& button)
{
    // The editor works on plain formula text, so the Tag is decoded for it and its result encoded
    // again.
    button.setTag(txEncodeString(
        suEditFormula(txDecodeString(button.Tag()), gDialogsState.wizardRuleFlag, RuleFormI, -1)));
}

void WizardForm::Rule1FormulaButt_Click()
{
    // A variable is edited in another dialog and its text goes into the Tag without encoding.
    if (ruleChosenData(*RuleField(RuleFieldList), 0) == ruleFieldVariable)
        Rule1FormulaButt->setTag(suInputTextFormula(Rule1FormulaButt->Tag(), QString()));
    else
        editRuleFormula(*Rule1FormulaButt);
    UpdateRuleText();
}

void WizardForm::Rule2FormulaButt_Click()
{
    editRuleFormula(*Rule2FormulaButt);
    Rule2FormulaButt->setCaption(neFormulaText(txDecodeString(Rule2FormulaButt->Tag())));
    UpdateRuleText();
}

void WizardForm::Rule2CustomStringButt_Click()
{
    // Setting the text raises Change, which updates the rule, so no call is needed here.
    Rule2Text->setText(suEditTextFormula(Rule2Text->Text(), ruleFormId(), QString()));
}

void WizardForm::Rule2Text_Change() { UpdateRuleText(); }

void WizardForm::RuleNotCheck_Click() { UpdateRuleText(); }

void WizardForm::RuleEmptyFlag_Click() { UpdateRuleText(); }

// The reverse of loadRuleOperand: what one writes the other must be able to read. RuleNow is
// changed in place, so parameters other than skip_if_empty survive.
void WizardForm::BuildRule()
{
    RuleNow.Field = ruleChosenData(*RuleField(RuleFieldList), 0);
    const auto op = int16_t(ruleChosenData(*RuleField(RuleOperatorList), 0));
    // Not is stored as the sign: operator 3 with the box ticked becomes -3.
    RuleNow.Operator = RuleNotCheck->Value() != 0 ? int16_t(-op) : op;
    const int32_t kind = ruleChosenData(*RuleField(RuleKindList), -1);
    QString operand;
    switch (kind) {
    case KindCustomText:
    case KindConstant:
    case KindAskedValue:
        operand = Rule2Text->Text();
        ParSet(RuleNow.Params, ruleSkipIfEmptyKey, RuleEmptyFlag->Value() != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    case KindOtherField:
        operand = QString::number(ruleChosenData(*Rule2FieldCombo(OperandOtherField), 0));
        break;
    case KindContextField:
        operand = QString::number(ruleChosenData(*Rule2FieldCombo(OperandContextForm), -1)) + QLatin1Char('&')
            + QString::number(ruleChosenData(*Rule2FieldCombo(OperandContextField), 0));
        break;
    case KindRecordField:
        // The three numbers in the order loadRuleOperand expects. With no record chosen they are
        // -1, -1 and 0, which makes the right side "5-1&-1&0".
        operand = QString::number(ruleWholeNumber(Rule2RecordButt->Tag())) + QLatin1Char('&')
            + QString::number(ruleWholeNumber(Rule2FieldCombo(OperandRecordField)->Tag())) + QLatin1Char('&')
            + QString::number(ruleChosenData(*Rule2FieldCombo(OperandRecordField), 0));
        break;
    case KindFormula:
        operand = Rule2FormulaButt->Tag();
        break;
    default:
        break;
    }
    // The kind goes in front as a single digit. With no kind chosen the operand is empty too, and
    // so is the right side.
    RuleNow.Right = (kind >= 0 ? QString::number(kind) : QString()) + operand;
    RuleNow.LeftText = Rule1FormulaButt->Tag();
}

// Every change handler ends here, so RuleNow and the text shown never drift apart. While loading
// it does nothing.
void WizardForm::UpdateRuleText()
{
    if (RuleLoading)
        return;
    BuildRule();
    RuleLab(RuleTextLab)->setCaption(qeRuleText(ruleFormId(), RuleNow) + QLatin1Char('.'));
}

// Works on RuleNow as it stands, since each change has already rebuilt it.
void WizardForm::finishRulePage()
{
    // A number field compared with a typed text that is no number is most likely a slip; the
    // user may still keep it.
    const QString typed = ruleTypedTextForNumberField(RuleNow, RuleFormI);
    if (!typed.isEmpty()) {
        QString question = txGetText(6812, 0);
        glReplaceNoCase(question, QStringLiteral("[*1]"), RuleField(RuleFieldList)->Text(), false);
        glReplaceNoCase(question, QStringLiteral("[*2]"), typed, false);
        // Any answer but Yes returns to the typed text with the wizard still open and nothing
        // handed back.
        if (suMsgBox(question, MsgBoxYesNo | MsgBoxExclamation) != AnswerYes) {
            suSafeSetFocus(Rule2Text);
            return;
        }
    }
    // This page writes to gDialogsState only here, so leaving it before this point keeps the rule
    // that was passed in.
    gDialogsState.wizardRule = RuleNow;
    gDialogsState.wizardRuleForm = RuleFormI;
    Hide();
}

} // namespace korva
