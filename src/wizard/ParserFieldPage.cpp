// The wizard's parser field-rule page (mode 13): the left and right boundary, the field and
// the variable that receive the text between them, and its format. Every change of a box runs
// the rule over the parser editor's sample text and shows what it cuts out, or why it finds
// nothing; Finish hands the changed parser back to the editor.
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "parser/ParseText.h"
#include "parser/ParserForm.h"
#include "platform/ui/Placement.h"
#include "wizard/WizardForm.h"

namespace korva {

namespace {

// Places inside the page (twips): the boundaries under their labels, then the field, the
// variable and the format beside theirs, then the result.
constexpr double psLeft = 120;
// The page's right edge is 120 + 5055 = 5175, so the controls beside the labels get 5175 - 1680 =
// 3495 in psControlWidth and end flush with the boundary boxes.
constexpr double psWidth = 5055;
constexpr double psRowHeight = 315;
constexpr double psControlLeft = 1680;
constexpr double psControlWidth = psLeft + psWidth - psControlLeft;
constexpr double psDotsWidth = 420;
constexpr double psResultHeight = 600;

// Indexes into psText and textTops. The page code treats the numbers up to RightBoundary as
// full-width boundary boxes, so a new box belongs after them.
enum PsText : int16_t { LeftBoundary = 0, RightBoundary = 1, VariableBox = 2, FormatBox = 3 };
// Indexes into psLab and rows of labels[]. Numbers 0 and 1 are the boundary labels, which share
// their numbers with their boxes. From 2 on the label and box numbers differ, so VariableLab is 4
// while VariableBox is 2.
enum PsLab : int16_t { FieldLab = 2, FormatLab = 3, VariableLab = 4, ResultHeading = 5, ResultLab = 6 };

constexpr int32_t foundColor = ui::rgb(0, 0, 200);
constexpr int32_t notFoundColor = ui::rgb(200, 0, 0);

// The settings string holds several rules side by side, told apart by a number at the end of the
// key: family "field_bl" and rule 2 give "field_bl2".
QString ruleKey(const char* family, int16_t rule)
{
    return QLatin1String(family) + QString::number(rule);
}

} // namespace

void WizardForm::createParserFieldPage()
{
    // The rows follow the label numbers, not the order on the page: FormatLab (3) stands at 2670,
    // below VariableLab (4) at 2250.
    const struct {
        double top;
        double left;
        double width;
    } labels[] = { { 480, psLeft, psWidth }, { 1140, psLeft, psWidth }, { 1830, psLeft, psControlLeft - psLeft },
        { 2670, psLeft, psControlLeft - psLeft }, { 2250, psLeft, psControlLeft - psLeft },
        { 3090, psLeft, psControlLeft - psLeft }, { 3090, psControlLeft, psControlWidth } };
    for (int16_t i = 0; i <= ResultLab; ++i) {
        // Member 0 is used as it stands and the higher ones are loaded here, so this method must
        // run once per form, before setupParserFieldPage fills the controls.
        ui::Label* label = i == 0 ? psLab(0) : psLab.Load(i);
        label->setParent(psFrame);
        label->setBackStyle(0);
        label->setUseMnemonic(false);
        label->Move(labels[i].left, labels[i].top, labels[i].width, i == ResultLab ? psResultHeight : psRowHeight);
        label->show();
    }
    psLab(ResultLab)->setWordWrap(true);
    psLab(ResultLab)->QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const double textTops[] = { 750, 1410, 2220, 2640 };
    for (int16_t i = 0; i <= FormatBox; ++i) {
        ui::TextBox* box = i == 0 ? psText(0) : psText.Load(i);
        box->setParent(psFrame);
        const bool boundary = i <= RightBoundary;
        // The variable and format boxes leave room for their "..." button and a gap of 60: 3495 -
        // 420 - 60 = 3015 wide.
        box->Move(boundary ? psLeft : psControlLeft, textTops[i], boundary ? psWidth : psControlWidth - psDotsWidth - 60,
            psRowHeight);
        box->show();
    }
    for (int16_t i = 0; i <= 1; ++i) {
        ui::Button* dots = i == 0 ? psButt(0) : psButt.Load(i);
        dots->setParent(psFrame);
        dots->Move(psControlLeft + psControlWidth - psDotsWidth, textTops[i == 0 ? VariableBox : FormatBox],
            psDotsWidth, psRowHeight);
        dots->setCaption(QStringLiteral("..."));
        dots->show();
    }
    psFieldsCombo = ui::placeControl<ui::ComboBox>(psFrame, "psFieldsCombo", psControlLeft, 1800, psControlWidth, psRowHeight);
    psFieldsCombo->setStyle(2);

    psText.on(&ui::TextBox::Change, this, &WizardForm::psText_Change);
    psButt.on(&ui::Button::Click, this, &WizardForm::psButt_Click);
}

void WizardForm::setupParserFieldPage()
{
    psLab(0)->setCaption(txGetText(2062, 0));
    psLab(1)->setCaption(txGetText(2062, 1));
    psLab(ResultHeading)->setCaption(txGetText(2064, 2));
    psLab(FormatLab)->setCaption(txGetText(2062, 3));

    // The stored id is read first so that filling the list can select that field.
    const auto fieldId = int32_t(mathSafeVal(ParGet(psParSS, ruleKey("field_id", psFieldI)), true));
    glFillFieldsCombo(*psFieldsCombo, int32_t(mathSafeVal(ParGet(psParSS, QStringLiteral("form_id")), true)), true,
        false, fieldId, false, false);
    // Item data 0 stands for no field. finishParserFieldPage writes it as field_id 0, and it is
    // the choice when the stored field is not in the list.
    psFieldsCombo->AddItem(QStringLiteral("-"), 0);
    psFieldsCombo->setItemData(0, 0);
    if (psFieldsCombo->ListIndex() < 0)
        psFieldsCombo->setListIndex(0);

    psText(LeftBoundary)->setText(ParGet(psParSS, ruleKey("field_bl", psFieldI)));
    psText(RightBoundary)->setText(ParGet(psParSS, ruleKey("field_br", psFieldI)));
    psText(VariableBox)->setText(ParGet(psParSS, ruleKey("field_var", psFieldI)));
    psText(FormatBox)->setText(ParGet(psParSS, ruleKey("field_format", psFieldI)));

    psLab(VariableLab)->show();
    // From new_rec 2 on the field list is greyed, but its choice is still written back by
    // finishParserFieldPage.
    const bool fillsFields = ParGetNum(psParSS, QStringLiteral("new_rec")) < 2;
    psFieldsCombo->setEnabled(fillsFields);
    psLab(FieldLab)->setEnabled(fillsFields);
    psLab(FieldLab)->setCaption(txGetText(2062, 2));
    psLab(VariableLab)->setCaption(txGetText(2062, 5));
    // Tests the rule once with the four boxes filled, whatever their change events did while they
    // were being set one by one.
    testParserFieldRule();
}

void WizardForm::testParserFieldRule()
{
    // The trial is a copy, so what is typed does not reach psParSS before Finish. The field and
    // variable keep their stored values in it, since the trial replaces just the two boundaries
    // and the format.
    QString trial = psParSS;
    ParSet(trial, ruleKey("field_bl", psFieldI), psText(LeftBoundary)->Text());
    ParSet(trial, ruleKey("field_br", psFieldI), psText(RightBoundary)->Text());
    ParSet(trial, ruleKey("field_format", psFieldI), psText(FormatBox)->Text());
    sharedParserForm().TestParserFields(trial);
    const QString rule = QString::number(psFieldI);
    // TestParserFields leaves its answer in gParserTestResults: for rule 2 the cut-out text stands
    // under "2" and an error under "e2". An error takes the place of the text.
    const QString error = ParGet(gParserTestResults, QStringLiteral("e") + rule);
    ui::Label& result = *psLab(ResultLab);
    result.setCaption(error.isEmpty() ? ParGet(gParserTestResults, rule) : error);
    result.setForeColor(error.isEmpty() ? foundColor : notFoundColor);
}

void WizardForm::finishParserFieldPage()
{
    const int index = psFieldsCombo->ListIndex();
    // With nothing selected the rule is stored with field 0, the same as the "-" entry.
    const int32_t fieldId = index >= 0 ? psFieldsCombo->ItemData(index) : 0;
    ParSet(psParSS, ruleKey("field_id", psFieldI), QString::number(fieldId));
    ParSet(psParSS, ruleKey("field_bl", psFieldI), psText(LeftBoundary)->Text());
    ParSet(psParSS, ruleKey("field_br", psFieldI), psText(RightBoundary)->Text());
    ParSet(psParSS, ruleKey("field_var", psFieldI), psText(VariableBox)->Text());
    ParSet(psParSS, ruleKey("field_format", psFieldI), psText(FormatBox)->Text());
    // The editor gets the whole settings string, not just this rule, so its earlier string is
    // replaced. The keys above must be set before this copy is made.
    sharedParserForm().psParSS = psParSS;
    Hide();
}

void WizardForm::psText_Change(int16_t)
{
    testParserFieldRule();
}

void WizardForm::psButt_Click(int16_t Index)
{
    if (Index == 0)
        psText(VariableBox)->setText(suInputTextFormula(psText(VariableBox)->Text(), QString()));
    else
        psText(FormatBox)->setText(suEditFieldFormat(psText(FormatBox)->Text(), 1));
}

} // namespace korva
