// The formula editor window: the display text of one formula, buttons and menus that insert
// fields, variables and functions at the caret, the call at the caret with its arguments and
// their value choosers, a check of the formula as it is typed, and Ok that hands the stored
// formula value back in the window's Tag. One shared instance, loaded once and only hidden.
#pragma once

#include "formula/FormulaCallAnalysis.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QStringList>

#include <array>
#include <cstdint>

namespace korva {

namespace ui {
class Button;
class Label;
class ListBox;
class Menu;
class PictureBox;
class TextBox;
class Timer;
} // namespace ui

struct FormulaConversion;

class CodeForm final : public ui::Form {
    Q_OBJECT
public:
    explicit CodeForm(QWidget* parent = nullptr);

    // Set by the opener before actText's text changes.
    int32_t CodeElIDNow = -1;
    // Results of the last Ok or conversion.
    int32_t CodeElINow = -1;
    QString preCompiledSS;
    QString preCompileErrSS;
    QString ConvertCodeErr;
    int16_t FormINow = -1;
    int16_t EditMode = 0;
    QString lastCodeSS;
    QString pendingFuncSS; // a function code chosen from a menu, inserted by PopupTimer
    QStringList MonthNames;

    // The call at the caret.
    FormulaCall Call;
    bool ArgListBusy = false;
    int16_t PickKind = 0;
    QString ArgTextBefore;

    ui::TextBox* CodeText{};
    ui::PictureBox* PanelPic{};
    ui::Label* Label1{};
    ui::Button* EButt{};
    ui::Button* VButt{};
    ui::Button* F0Butt{};
    ui::Button* F1Butt{};
    ui::Button* F2Butt{};
    ui::Button* SpecButt{};
    ui::Button* InsMisc{};
    ui::PictureBox* FuncFrame{};
    ui::Label* Label2{};
    ui::TextBox* TipText{};
    ui::Label* Label3{};
    ui::ListBox* ArgList{};
    // The check of the formula as it stands, made on every change; the formula is never computed.
    ui::Label* CheckLab{};
    ui::Button* OkButt{};
    ui::Button* RealOkButt{};
    ui::Button* CancelButt{};
    ui::Button* HelpButt{};
    ui::PictureBox* UpdatingPic{};
    ui::ControlArray<ui::Label> UpdatingLab;
    ui::Timer* PopupTimer{};
    ui::TextBox* actText{}; // hidden; writing its text runs the set-up

    ui::Menu* mnuE{};
    ui::ControlArray<ui::Menu> mnuE2;
    std::array<ui::Menu*, 3> mnuTip{};
    ui::ControlArray<ui::Menu> mnuFunc0;
    ui::ControlArray<ui::Menu> mnuFunc1;
    ui::ControlArray<ui::Menu> mnuFunc2;
    ui::Menu* mnuPrn{};
    ui::ControlArray<ui::Menu> mnuPrn2;
    ui::Menu* mnuSave{};
    ui::ControlArray<ui::Menu> mnuSave2;

    // Converts the display text into formula code; "@" when it cannot be (see FormulaDisplayText.h).
    QString TextToCode(const QString& conversionSwitch);
    // Converts and checks without showing the window; on success the Tag holds the stored value.
    void ConvertCode(const QString& conversionSwitch);

    void InsertText(const QString& text);
    void InsertFunction(int16_t code);
    // Analyses the call at the caret; unless quiet, redraws the top panel.
    void AnalyseCall(bool quiet);
    void ShowCallTip();
    QString SelectArg();
    void ReplaceArg(const QString& text);
    // Runs the value chooser of the argument at the caret; true when a value was chosen.
    bool PickArgValue(bool quiet);

private:
    void buildFunctionMenus();
    void layOut();
    FormulaConversion conversion() const;
    void takeConversion(const FormulaConversion& done);
    // The check of the formula as it stands, shown in CheckLab.
    void showCheck();
    // The position of the caret in CodeText's text, 0-based.
    int32_t caret() const;
    QString previousArgText() const;
    // A chooser's end: the choice replaces the argument, a cancel puts its old text back.
    bool finishPick(bool chosen, const QString& text);
    bool PickForm();
    bool PickField();
    bool PickFolder();
    bool PickRecord();
    bool PickChoice();
    bool PickQuery();
    bool PickText();
    void popupBeside(ui::Button* button, ui::Menu* menu);

    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void actText_Change();
    void CodeText_Change();
    void CodeText_CaretMoved();
    void CodeText_KeyDown(int16_t& keyCode, int16_t shift);
    void ArgList_Click();
    void ArgList_DblClick();
    void EButt_Click();
    void VButt_Click();
    void F0Butt_Click();
    void F1Butt_Click();
    void F2Butt_Click();
    void SpecButt_Click();
    void InsMisc_Click();
    void mnuE2_Click(int16_t index);
    void mnuFunc0_Click(int16_t index);
    void mnuFunc1_Click(int16_t index);
    void mnuFunc2_Click(int16_t index);
    void mnuPrn2_Click(int16_t index);
    void mnuSave2_Click(int16_t index);
    void PopupTimer_Timer();
    void OkButt_Click();
    void RealOkButt_Click();
    void CancelButt_Click();
    void HelpButt_Click();
};

// The shared formula editor, made on first use.
CodeForm& gCodeForm();

} // namespace korva
