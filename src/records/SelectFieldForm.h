// The selection window: one choice from an icon list (mode "list"), ticks in a check list
// ("checks"), a multi-line text to edit ("text") or the fields of one form mapped to those of
// another ("formtoform", read from and written to the field map). One shared instance serves every caller:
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
    grid::Grid* MapGrid{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{};
    ui::TextBox* actText{};

private:
    void layOut();
    QString checkedKeys() const;
    void fillFieldMap();
    // Writes the chosen pairs into the field map; false (after a message) when a pair cannot
    // carry values.
    bool takeFieldMap();

    void Form_Resize();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void actText_Change();
    void OkButt_Click();
    void CancelButt_Click();
    void lv2_RowActivated(int row);

    QString m_mode;
    QList<int32_t> m_targetIds; // the target fields offered, in the order of the drop-down list
};

// The shared selection window, made on first use.
SelectFieldForm& gSelectFieldForm();

} // namespace korva
