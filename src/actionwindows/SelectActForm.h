// The action-parameters dialog: one action of the catalogue with a row per parameter, each row
// offering the editor its type code calls for. One shared instance serves the whole program: it
// is hidden between uses, never unloaded, and each use starts with Init. OK copies the edited
// action into gEditAction; the cancel button's Tag says "1" when the user cancelled.
#pragma once

#include "actions/ActionCatalogue.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "store/ActionLine.h"

#include <QStringList>

#include <array>
#include <cstdint>

namespace korva {

namespace ui {
class Button;
class ComboBox;
class Label;
class PictureBox;
class TextBox;
} // namespace ui

class SelectActForm final : public ui::Form {
    Q_OBJECT
public:
    explicit SelectActForm(QWidget* parent = nullptr);

    // One row per parameter, 0 to 4.
    ui::ControlArray<ui::PictureBox> ParPic; // header strip with the parameter's label
    ui::ControlArray<ui::Label> ParLab;      // the value; a click browses
    ui::ControlArray<ui::Label> ParLab2;     // the field of a field pair; a click picks another
    ui::ControlArray<ui::Button> parButt;    // browse
    ui::ControlArray<ui::Button> parButtX;   // reset to empty
    ui::ControlArray<ui::TextBox> ParText;   // one-line formula field
    ui::ControlArray<ui::TextBox> ParTextM;  // multi-line formula field
    ui::ControlArray<ui::TextBox> VarPText;  // a variable's name
    ui::ControlArray<ui::ComboBox> ParCombo; // the catalogue's choices

    ui::Label* ParamsLab{};   // the parameters heading (kept hidden)
    ui::Label* NoParamsLab{}; // says the command has no parameters
    ui::PictureBox* VarPic{}; // the result box: where the action's result goes
    ui::PictureBox* VarSep{};
    ui::Label* VarLab{};
    ui::TextBox* VarText{};   // the result variable's name; set and read by the caller
    ui::Button* VarButt{};
    ui::PictureBox* ButtPic{}; // the bottom strip
    ui::PictureBox* ButtSep{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{};
    ui::Button* HelpButt{};

    ActionLine Action;   // the working copy of gEditAction
    QString ShownSecret; // the kept password the dialog put into Action (ActionSecrets)
    int16_t Entry = 0;   // the catalogue entry of Action.Code (0 when absent)
    // The entry as the dialog shows it: for user-function calls it carries the function's rows,
    // which never go back into the catalogue.
    ActionCommandDef Def;
    bool Loading = false; // while true, the text fields' changes do not write back
    double BaseHeight = 0;
    double BaseBottomTop = 0;
    std::array<QStringList, actionParamSlots> ComboValues; // whole items behind each list

    // Sets the dialog up for gEditAction; the argument is not used.
    void Init(const QString& unused);
    void BuildRows();
    void ShowRows();

private:
    void Form_Load();
    void fitResultLabel();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void Form_Paint();
    void ParField_Change(ui::TextBox* field, int16_t index);
    void ParField_GotFocus(ui::TextBox* field, int16_t index);
    void ParField_LostFocus(ui::TextBox* field, int16_t index);
    void ParCombo_Click(int16_t index);
    void parButt_Click(int16_t index);
    void parButtX_Click(int16_t index);
    void ParLab2_Click(int16_t index);
    void VarButt_Click();
    void OkButt_Click();
    void CancelButt_Click();
    void HelpButt_Click();

    void createRows();
    void wireField(ui::ControlArray<ui::TextBox>& fields);
    int16_t paramCount() const;
    int16_t typeOf(int16_t row) const;
    void showEmptyText(ui::TextBox& field, int16_t row);
    // Places the value label and the field link of a field-pair row; false when the pair names
    // no field of an existing form.
    bool placeFieldPair(int16_t row);
    void browse(int16_t row);
    // Asks whether to go on with an empty value; true for Yes.
    bool acceptEmpty(int16_t group, const QString& name);
};

// The shared dialog, made on first use.
SelectActForm& gSelectActForm();

} // namespace korva
