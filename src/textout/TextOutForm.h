// The text-output template editor: the templates of one output group across every record type,
// each edited part by part with the text-formula editor's insertions, and the commands that
// make, clone, delete, sort, replace in and preview templates. Every change goes into the forms
// table at once; the store saves it with the record types.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"

#include <cstdint>

class QTreeWidgetItem;

namespace korva {

namespace ui {
class ComboBox;
class Label;
class Menu;
class TextBox;
class TreeView;
} // namespace ui

struct TextOutput;

class TextOutForm final : public ui::Form {
    Q_OBJECT
public:
    explicit TextOutForm(QWidget* parent = nullptr);

    // Shows the group's templates with the form's template chosen (the first one when it is not
    // in the group, or for -1); an empty list leaves the window as it is.
    void Init(int16_t TmpGroupI, int16_t iFormI, int16_t iTmpI);
    // Lists the group's templates of every record type, choosing the current one.
    void FillTemplateList();
    // Shows the template chosen in the list with its parts.
    void LoadTemplate();
    // Puts the current part into the editor and marks its node.
    void ShowPart();
    // Asks whether to replace in the text (with every character masked for a secret).
    bool ConfirmReplace(const QString& text, const QString& find, const QString& replacement, bool secret);

    // The template the editor shows; nullptr while there is none.
    TextOutput* currentTemplate() const;
    int16_t currentFormIndex() const { return toFormNowI; }
    int16_t currentTemplateIndex() const { return toTmpNowI; }
    int16_t currentPart() const { return toPartNowI; }

    int16_t toGroupNowI = 0; // the output group shown
    int16_t NewTmpFormI = -1; // the record type the template wizard added a template to

    ui::PictureBox* VSepPic {};
    ui::Label* tmpLab {};
    ui::ComboBox* TmpCombo {};
    ui::PictureBox* toBackPic {};
    // 0 New (a split button: toDropButt opens its menu), 1 properties, 2 delete, 3 sort.
    ui::ControlArray<ui::Button> toButt;
    ui::Button* toDropButt {};
    ui::Menu* mnuNew {};
    ui::Menu* mnuNewItem1 {}; // New
    ui::Menu* mnuNewItem2 {}; // Clone
    // Section headers: 0 over the parts, 1 over the editor, 2 over the insert buttons.
    ui::ControlArray<ui::PictureBox> SepPic;
    ui::TreeView* ArList {};
    ui::Button* InsVarButt {};
    ui::Button* InsFieldButt {};
    ui::Button* InsMathButt {};
    ui::Button* FormatButt {};
    ui::TextBox* ArEditText {};
    ui::Button* ReplaceButt {};
    ui::Button* PreviewButt {};
    ui::Button* HelpButt {};
    ui::Button* OkButt {};

private:
    void createControls();
    void createMenus();
    void setTexts();

    // The commands (TextOutFormCommands.cpp, TextOutFormReplace.cpp).
    void newTemplate();
    void cloneTemplate();
    void editProperties();
    void deleteTemplate();
    void sortTemplates();
    void massReplace();
    void preview();
    // Fills the list anew with the item of the form's template chosen.
    void selectTemplate(int32_t formIndex, int32_t outputIndex);
    // Makes the text-formula editor insert into the part editor, offering the template's fields.
    void bindFormulaEditor();

    void Form_Resize();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void TmpCombo_Click();
    void toButt_Click(int16_t index);
    void toDropButt_Click();
    void ArList_NodeClick(QTreeWidgetItem* node);
    void ArEditText_Change();
    void InsVarButt_Click();
    void InsFieldButt_Click();
    void InsMathButt_Click();
    void FormatButt_Click();
    void ReplaceButt_Click();
    void PreviewButt_Click();
    void HelpButt_Click();
    void OkButt_Click();

    int16_t toFormNowI = -1; // record-type index of the current template
    int16_t toTmpNowI = -1; // its index in that record type's list
    int16_t toKindNowI = 0;
    int16_t toPartNowI = 0; // the part shown, 0 to 8
};

// The one template editor, made on first use.
TextOutForm& gTextOutForm();

// Makes the editor the one the editor launcher opens (at program start).
void installTextOutputEditorWindow();

} // namespace korva
