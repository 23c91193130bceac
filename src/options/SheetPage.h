// The sheet page of the settings dialog (mode 20, tab "sheet_prop"): the name of one sheet (tab
// page) of a form, its own background colour, the rule that decides when its tab is offered, and
// the action run when it is selected. OK and Apply write the sheet's name and its keys into the
// form in memory ("sheet_col_use", "sheet_col", "sheet_rule_use", "sheet_rule" and "sheet_script",
// each followed by the sheet's number); the form is saved with the designer's changes.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class PictureBox;
class TextBox;
} // namespace ui

class OptionsForm;

inline constexpr int16_t optionsSheetMode = 20;

class SheetPage final : public QObject {
    Q_OBJECT
public:
    explicit SheetPage(OptionsForm& form);

    ui::ControlArray<ui::Label> SheetPropLab; // 0 the name, 1 the action
    ui::TextBox* SheetPropText {};
    ui::ControlArray<ui::CheckBox> SheetPropCheck; // 0 own colour, 1 offered by rule
    ui::PictureBox* SheetPropPic {}; // the colour swatch; its back colour is the colour
    ui::ControlArray<ui::Button> SheetPropButt; // Tags: 0 the rule set's text, 1 the action line

    // The sheet edited: the form's index (formAt) and the sheet's position in its sheet list;
    // the launcher sets them before the dialog opens.
    int32_t SheetFormIndex = -1;
    int16_t SheetNumber = 0;

    void loadTexts();
    // Mode 20 set-up: the caption, the tab and the sheet's values.
    void setup();
    // The name and the five keys into the form.
    void apply();
    bool sheetExists() const;

private:
    void SheetPropCheck_Click(int16_t index);
    void SheetPropPic_Click();
    void SheetPropButt_Click(int16_t index);

    OptionsForm& m_form;
};

// Edits the sheet (its position in the form's sheet list) of the form (formAt index) in the
// settings dialog's first instance, which is unloaded afterwards; true when confirmed. The
// sheet's name and keys change in memory on OK or Apply. A sheet that does not exist opens
// nothing.
bool suEditSheetProperties(int32_t formIndex, int16_t sheetNumber);

} // namespace korva
