// The user-function page of the settings dialog (mode 13): the name of one user function,
// whether it returns a value and what the value means, and up to three parameters with names
// and descriptions. Its launcher loads the controls from the function before the dialog shows
// and stores them back when the dialog is confirmed.
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class CheckBox;
} // namespace ui

class OptionsForm;
struct UserFunction;

inline constexpr int16_t optionsUserFunctionMode = 13;
// The page's parameter rows.
inline constexpr int16_t userFunctionParamSlots = 3;

class UserFunctionPage final : public QObject {
    Q_OBJECT
public:
    // The page's controls on the form's UFFrame.
    explicit UserFunctionPage(OptionsForm& form);

    ui::TextBox* ufNameText {};
    ui::ControlArray<ui::Label> ufLab;
    ui::ControlArray<ui::Label> ufParLab;
    ui::ControlArray<ui::TextBox> ufParText;
    ui::ControlArray<ui::TextBox> ufParDescText;
    ui::CheckBox* ufRetCheck {};
    ui::TextBox* ufRetText {};

    // Mode 13 set-up: the captions and the page's tab.
    void setup();
    // The controls from the function: its name, return value and the parameters it declares;
    // the rows beyond them are emptied.
    void load(const UserFunction& function);
    // The controls into the function. Rows without a name are skipped, so the parameters close
    // up; names are trimmed and lower case, descriptions trimmed.
    void store(UserFunction& function) const;

private:
    OptionsForm& m_form;
};

// Edits the properties of the user function at the index of gUserFuncs in the settings
// dialog; the function changes only when the dialog is confirmed.
void suEditUserFunctionProps(int16_t index);

} // namespace korva
