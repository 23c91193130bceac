// The text-formula editor: a modal editor of one text formula, and (through the hidden
// program-wide instance gTFForm) the service that inserts field and variable references,
// formulas, formats and HTML action links into other windows' text boxes.
#pragma once

#include "actions/VarNameLists.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class Button;
class Label;
class Menu;
class PictureBox;
class TextBox;
} // namespace ui

class TFForm final : public ui::Form {
    Q_OBJECT
public:
    explicit TFForm(QWidget* parent = nullptr);
    ~TFForm() override;

    // Makes the box the target of insertions. clearBeforePaste 1 makes every insertion into a
    // box of the box's window replace the whole text by the bare name; anything else inserts at
    // the caret. The mode is remembered per window.
    void SetTextOutObj(ui::TextBox& box, int16_t clearBeforePaste);
    // Prepares the window for a text and a record type (formId -1: none): caption, comment,
    // variable menus from the active editor's lists, the Field menu, the own edit control as
    // the target.
    void Init(const QString& SS, int32_t FormID, const QString& CommentSS);
    // Refills the Field menu from the current record type.
    void SetInsFieldButt();
    // Edits the format of the placeholder that encloses the target's caret.
    void SetFormat();
    // Lets the user write a formula in the formula editor and inserts it as "[%formula]".
    void InsMath();
    // Pops the variable menu up at the mouse position (the arguments are not used).
    void PopupVars(double x = 0, double y = 0);
    // Pops the Field menu up at the mouse position.
    void PopupFields();
    // Inserts "[$name]".
    void InsVar(const QString& VarNameSS);
    // Inserts the text into the target: at the caret, or as the bare name in name-only mode.
    void InsText(const QString& TextSS);

    ui::TextBox* CodeText{};
    ui::Label* CommentLab{};
    ui::PictureBox* PanelPic{};
    ui::Label* Label1{};
    ui::Button* InsVarButt{};
    ui::Button* InsFieldButt{};
    ui::Button* InsMathButt{};
    ui::Button* InsHTMLAct{};
    ui::Button* FormatButt{};
    ui::Button* HelpButt{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{};

    ui::Menu* mnuInsVar{};
    ui::Menu* mnuInsVarD{};
    ui::Menu* mnuInsVarL{};
    ui::Menu* mnuInsVarG{};
    ui::Menu* mnuInsVarS{}; // the system variables; the result-variable box hides it while its menu is up
    ui::Menu* mnuInsVarT{};
    ui::ControlArray<ui::Menu> mnuInsVarD2;
    ui::ControlArray<ui::Menu> mnuInsVarL2;
    ui::ControlArray<ui::Menu> mnuInsVarG2;
    ui::ControlArray<ui::Menu> mnuInsVarS2;
    ui::ControlArray<ui::Menu> mnuInsVarT2;
    ui::Menu* mnuInsField{};
    ui::ControlArray<ui::Menu> mnuInsField2;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void OkButt_Click();
    void CancelButt_Click();
    void HelpButt_Click();
    void InsVarButt_Click();
    void InsFieldButt_Click();
    void InsMathButt_Click();
    void InsHTMLAct_Click();
    void FormatButt_Click();
    void CodeText_KeyDown(int16_t& keyCode, int16_t shift);
    void mnuInsField2_Click(int16_t index);
    void mnuInsVarD2_Click(int16_t index);
    void mnuInsVarL2_Click(int16_t index);
    void mnuInsVarG2_Click(int16_t index);
    void mnuInsVarS2_Click(int16_t index);
    void mnuInsVarT2_Click(int16_t index);

    void popupBeside(ui::Button* button, ui::Menu* menu);

    QPointer<ui::TextBox> m_target;
    QString m_insertModes; // parameter string: window handle -> ClearBeforePaste
    int16_t m_formIndex = -1;
    VarNameLists m_varLists;
    bool m_systemMenuFilled = false;
};

// The hidden program-wide instance, made on first use and never shown.
TFForm& gTFForm();

} // namespace korva
