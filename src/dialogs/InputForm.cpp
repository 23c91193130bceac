/*
 * Asks one question in a modal window and hands the answer back through shared program state and
 * the form's Tag. The constructor builds the controls for the possible questions partly on top of
 * one another, and the opener decides which are visible. Showing or activating the window clears
 * dialogCancelled and selects the input; in formula mode a change of Text1 runs CheckMath, whose
 * verdict gates OK. Enter, a double click on an option and the close box end in OkButt_Click or
 * CancelButt_Click, which settle dialogCancelled before hiding the window.
 */
#include "dialogs/InputForm.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "common/SafeVal.h"
#include "dialogs/FileDialogs.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaFields.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextBox.h"
#include "store/CompiledFormula.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordData.h"
#include "textout/TextFormulaForm.h"

namespace korva {

namespace {

constexpr int clientWidthTwips = 5865;
constexpr int clientHeightTwips = 1680;
constexpr int boxOffsetTwips = 400; // each open input box sits this much further right and down
constexpr int enterKey = 13;
constexpr int16_t rightJustify = 1;
constexpr int16_t centred = 2;
constexpr int16_t verticalBar = 2;
const int32_t white = ui::rgb(255, 255, 255);

// The window's caption, kept scrambled in the program ("Input").
const char* const scrambledCaption = "SW5wdXQ=";

} // namespace

InputForm::InputForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("InputForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::pixelsFromTwips(clientWidthTwips), ui::pixelsFromTwips(clientHeightTwips));
    setBackColor(white);

    Label1 = ui::placeControl<ui::Label>(this, "Label1", 120, 100, 5745, 435);
    Label1->setBackColor(white);
    Label1->setWordWrap(true);
    Label1->setUseMnemonic(false);
    Text1 = ui::placeControl<ui::TextBox>(this, "Text1", 120, 720, 5655, 285);
    // MText lies over Text1's place, so a question shows one of the two: Form_Activate looks at
    // Text1 first, while OkButt_Click takes MText's text whenever that box is visible.
    MText = ui::placeControl<ui::TextBox>(this, "MText", 120, 360, 5655, 735);
    MText->setMultiLine(true);
    MText->setScrollBars(verticalBar);
    MathResLab = ui::placeControl<ui::Label>(this, "MathResLab", 0, 720, 5865, 315);
    MathResLab->setAlignment(centred);
    MathResLab->setBackColor(white);
    MathResLab->setUseMnemonic(false);
    MathResLab->hide();
    GlobVarCheck = ui::placeControl<ui::CheckBox>(this, "GlobVarCheck", 2520, 480, 3255, 255);
    GlobVarCheck->setAlignment(rightJustify);
    GlobVarCheck->setBackColor(white);
    TValFrame = ui::placeControl<ui::PictureBox>(this, "TValFrame", 120, 590, 5175, 1095);
    TValFrame->setBorderStyle(0);
    TValFrame->setBackColor(white);
    TValFrame->hide();
    ui::OptionButton* first = TValOpt(0);
    // Qt hides a widget when its parent changes, which is why show follows once the option is in
    // the frame.
    first->setParent(TValFrame);
    first->Move(240, 0, 4935, 255);
    first->setBackColor(white);
    first->show();
    // Options 1 and 2 go at 360 and 720 twips, below option 0 at the top of the 1095 high frame.
    for (int16_t i = 1; i <= 2; ++i) {
        TValOpt.Load(i)->Move(240, 360 * i);
        TValOpt(i)->show();
    }
    // The index is captured by value because the handler runs long after the loop variable is
    // gone.
    for (int16_t i = 0; i <= 2; ++i)
        ui::on(TValOpt(i)->events(), &ui::ControlEvents::DblClick, this,
            [i](InputForm* form) { form->TValOpt_DblClick(i); });
    VarButt = ui::placeControl<ui::Button>(this, "VarButt", 120, 1200, 2295, 375);
    BrowseButt = ui::placeControl<ui::Button>(this, "BrowseButt", 120, 1200, 1335, 375);
    BrowseButt->hide();
    FieldButt = ui::placeControl<ui::Button>(this, "FieldButt", 120, 1200, 1335, 375);
    FieldButt->hide();
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 3240, 1200, 1215, 375);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 4560, 1200, 1215, 375);
    CancelButt->setCancel(true);

    ui::on(this, &ui::Form::Load, this, &InputForm::Form_Load);
    ui::on(this, &ui::Form::Activate, this, &InputForm::Form_Activate);
    ui::on(this, &ui::Form::Resize, this, &InputForm::Form_Resize);
    ui::on(this, &ui::Form::QueryUnload, this, &InputForm::Form_QueryUnload);
    ui::on(this, &ui::Form::Unload, this, &InputForm::Form_Unload);
    ui::on(Text1, &ui::TextBox::Change, this, &InputForm::Text1_Change);
    ui::on(Text1->events(), &ui::ControlEvents::KeyPress, this, &InputForm::Text1_KeyPress);
    ui::on(OkButt, &ui::Button::Click, this, &InputForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &InputForm::CancelButt_Click);
    ui::on(BrowseButt, &ui::Button::Click, this, &InputForm::BrowseButt_Click);
    ui::on(VarButt, &ui::Button::Click, this, &InputForm::VarButt_Click);
}

void InputForm::Form_Load()
{
    ++gProgram.inputBoxDepth;
    GlobVarCheck->setCaption(txGetText(2272, 1));
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(4, 0));
    BrowseButt->setCaption(txGetText(597, 0));
    VarButt->setCaption(txGetText(2151, 3));
    setCaption(txUnscramble(QLatin1String(scrambledCaption)));
    VarButt->hide();
    // The depth already counts this box: at 1 the shift from the screen's centre is 400 twips, at
    // 2 it is 800.
    const double offset = double(gProgram.inputBoxDepth) * boxOffsetTwips;
    Move((ui::Screen::Width() - Width()) / 2 + offset, (ui::Screen::Height() - Height()) / 2 + offset);
}

// Balances the increment in Form_Load. Hiding a box does not lower the depth; unloading it does.
void InputForm::Form_Unload(int16_t&) { --gProgram.inputBoxDepth; }

// Runs the activation steps on each show without waiting for the Activate event, which is
// connected to the same method; those steps must therefore bear being repeated.
void InputForm::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    Form_Activate();
}

void InputForm::Form_Activate()
{
    // Without this test, an activation arriving after CancelButt_Click has hidden the window would
    // clear dialogCancelled and make a cancelled question look answered.
    if (!isVisible())
        return; // a late activation of a box already answered changes nothing
    gProgram.dialogCancelled.clear();
    ui::TextBox* box = Text1->Visible() ? Text1 : MText->Visible() ? MText : nullptr;
    if (box) {
        suSafeSetFocus(box);
        box->setSelStart(0);
        box->setSelLength(int(box->Text().size()));
    }
    Form_Resize();
}

// The buttons keep to the bottom of the window, whatever its height.
void InputForm::Form_Resize()
{
    // With a height of 1680 twips and a button height of 375 the top is 1680 - 375 - 100 = 1205,
    // before rounding to pixels.
    const double top = ui::twipsFromPixels(height()) - OkButt->Height() - 100;
    for (ui::Button* button : {OkButt, CancelButt, BrowseButt})
        button->setTop(top);
}

// The close box counts as Cancel: the window hides and stays loaded for its opener to read.
void InputForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    if (unloadMode == static_cast<int16_t>(ui::CloseReason::ControlMenu)) {
        cancel = 1;
        CancelButt_Click();
    }
}

void InputForm::CheckMath()
{
    CompiledFormula formula;
    const FormulaCheckResult check = mathCheckFormula(Text1->Text(), formula);
    if (check.ErrCode == -1) {
        MathResLab->setForeColor(ui::rgb(0, 200, 0));
        MathResLab->setFontSize(16);
        const QString result = mathCalcField(gDatabase.curRecord, -1, formula);
        MathResLab->setCaption(result);
        gProgram.inputMathValue = mathSafeVal(result, true);
        gProgram.inputMathValid = -1;
    } else {
        // inputMathValue keeps the value of the last valid formula, so it may be read only while
        // inputMathValid is -1.
        gProgram.inputMathValid = 0;
        MathResLab->setForeColor(ui::rgb(255, 0, 0));
        MathResLab->setFontSize(8);
        MathResLab->setCaption(QStringLiteral("Error: ") + check.ErrText);
    }
}

void InputForm::Text1_Change()
{
    if (IsMath != 0)
        CheckMath();
}

void InputForm::Text1_KeyPress(int& keyAscii)
{
    if (keyAscii == enterKey) {
        // The key is zeroed so that Enter counts as OK and not also as typed input.
        keyAscii = 0;
        OkButt_Click();
    }
}

void InputForm::OkButt_Click()
{
    // Tested before anything is stored: a formula in error leaves the window open with
    // dialogCancelled and the Tag unchanged.
    if (IsMath == -1 && gProgram.inputMathValid == 0) {
        suMsgBox(txGetText(144, 2), MsgBoxExclamation | MsgBoxOkOnly);
        return;
    }
    if (GlobVarCheck->Visible() && GlobVarCheck->Value() == 1) {
        // Names are added trimmed and in lower case, one to a line: " Total " after "a" makes the
        // list "a", CR LF, "total". The Tag below still gets the text as typed.
        const QString name = Text1->Text().trimmed().toLower();
        if (!name.isEmpty() && name != QLatin1String("cancel") && !pvIsGlobalVar(name)) {
            if (!gDatabase.head.GlobalVarNames.isEmpty())
                gDatabase.head.GlobalVarNames += QStringLiteral("\r\n");
            gDatabase.head.GlobalVarNames += name;
        }
    }
    gProgram.dialogCancelled.clear();
    setTag(MText->Visible() ? MText->Text() : Text1->Text());
    // Hide comes last because the opener reads dialogCancelled and the Tag once the window is
    // hidden.
    Hide();
}

// Leaves the Tag as it was, so the opener has to test dialogCancelled before using it.
void InputForm::CancelButt_Click()
{
    gProgram.dialogCancelled = QStringLiteral("1");
    Hide();
}

void InputForm::BrowseButt_Click()
{
    const QString path = suOpenFileDialog(BrowseButt->Tag(), QString(), false, QString());
    if (path != QLatin1String("cancel"))
        Text1->setText(path);
}

void InputForm::TValOpt_DblClick(int16_t) { OkButt_Click(); }

// The text-formula editor's variable menu writes into the box its opener bound.
void InputForm::VarButt_Click() { gTFForm().PopupVars(); }

} // namespace korva
