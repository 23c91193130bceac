// The program's one modal input box: a line of text, a password, a block of text, a formula
// whose value shows as it is typed, a script variable's name, or a choice of two or three.
// Its launchers (base/InputBox.h) make one for each question, set it up, show it modally and
// read the answer from its Tag once it hides.
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/OptionButton.h"

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class Button;
class CheckBox;
class Label;
class PictureBox;
class TextBox;
} // namespace ui

class InputForm final : public ui::Form {
    Q_OBJECT
public:
    explicit InputForm(QWidget* parent = nullptr);

    // Checks the formula in Text1 and shows its value on the current record, or its error;
    // leaves gInputMathValid and, when valid, gInputMathValue.
    void CheckMath();

    ui::Label* Label1{};
    ui::TextBox* Text1{};
    ui::TextBox* MText{};
    ui::Label* MathResLab{};
    ui::CheckBox* GlobVarCheck{};
    ui::PictureBox* TValFrame{};
    ui::ControlArray<ui::OptionButton> TValOpt{this, QStringLiteral("TValOpt")};
    ui::Button* VarButt{};
    ui::Button* BrowseButt{}; // its Tag holds the file filter
    ui::Button* FieldButt{};  // always hidden in this window
    ui::Button* OkButt{};
    ui::Button* CancelButt{};
    int16_t IsMath = 0; // -1 in formula mode

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void Form_Unload(int16_t& cancel);
    void Text1_Change();
    void Text1_KeyPress(int& keyAscii);
    void OkButt_Click();
    void CancelButt_Click();
    void BrowseButt_Click();
    void VarButt_Click();
    void TValOpt_DblClick(int16_t index);

    bool m_loadedOnce = false;
};

} // namespace korva
