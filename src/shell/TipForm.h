// The tip window: a picture, a tip of the language file beside it, Next Tip and OK.
#pragma once

#include "platform/ui/Form.h"

#include <QStringList>

#include <cstdint>

namespace korva {

namespace ui {
class Button;
class CheckBox;
class Label;
class PictureBox;
class TextBox;
} // namespace ui

// 1 when the show-tips box was ticked at the last OK, else 0.
extern int16_t gShowTipsNextTime;

// The tips of the language file: items of the tip window's text group from the fourth on, up
// to the first empty one.
QStringList tipTexts();

class TipForm final : public ui::Form {
    Q_OBJECT
public:
    explicit TipForm(QWidget* parent = nullptr);

    int tipIndex() const { return m_tip; }

    ui::TextBox* actText{};
    ui::PictureBox* TipPic{};
    ui::Label* TipLab{};
    ui::CheckBox* ShowTipsButt{};
    ui::Button* OkButt{};
    ui::Button* NextButt{};

private:
    void showTip(int index);

    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void actText_Change();
    void OkButt_Click();
    void NextButt_Click();

    QStringList m_tips;
    int m_tip = 0;
};

// The one tip window, created on first use.
TipForm& tipForm();

// Shows the tip window over the main window, modeless, with a tip of the language file.
void showTipWindow();

} // namespace korva
