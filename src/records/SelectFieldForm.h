// The selection window: one choice from an icon list (mode "list"), ticks in a check list
// ("checks") or a multi-line text to edit ("text"). One shared instance serves every caller:
// the caller fills the lists or the text, writes the mode into actText's Tag and activates the
// window, then reads the answer from Tag and whether it was cancelled from CancelButt's Tag.
#pragma once

#include "platform/ui/Form.h"

namespace korva {

namespace grid {
class Grid;
}

namespace ui {
class Button;
class Label;
class TextBox;
} // namespace ui

class SelectFieldForm final : public ui::Form {
    Q_OBJECT
public:
    explicit SelectFieldForm(QWidget* parent = nullptr);

    // The mode the last activation set the window up for.
    QString mode() const { return m_mode; }

    ui::Label* Label1{};
    grid::Grid* lv2{};
    grid::Grid* ListGrid{};
    ui::TextBox* ListText{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{};
    ui::TextBox* actText{};

private:
    void layOut();
    QString checkedKeys() const;

    void Form_Resize();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void actText_Change();
    void OkButt_Click();
    void CancelButt_Click();
    void lv2_RowActivated(int row);

    QString m_mode;
};

// The shared selection window, made on first use.
SelectFieldForm& gSelectFieldForm();

} // namespace korva
