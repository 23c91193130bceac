// The form designer window: the canvas the form is built on in design mode, the selection
// handles, the property panel, the rich-text toolbar lists and the tree of forms.
#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"

#include <memory>

namespace korva {

class FormHost;

namespace ui {
class Menu;
class ScrollBar;
class TreeView;
} // namespace ui

inline constexpr int16_t designerSelectionHandles = 8;

class DesignerForm final : public ui::Form {
    Q_OBJECT
public:
    explicit DesignerForm(QWidget* parent = nullptr);
    ~DesignerForm() override;

    // Rebuilds the tree of forms: one node per form, keyed "form" + id.
    void SetFormsList();

    ui::Menu* mnuForms{};
    ui::PictureBox* FormPic{};      // the canvas
    ui::PictureBox* PlaceHerePic{}; // the drop marker
    ui::PictureBox* msSelPic{};     // the multi-selection frame
    ui::ControlArray<ui::PictureBox> SelPic{this, QStringLiteral("SelPic")};
    ui::ScrollBar* HScroll{};
    ui::ScrollBar* VScroll{};
    ui::PictureBox* ElPropPic{};    // the property panel
    ui::ControlArray<ui::ComboBox> RTFCombo{this, QStringLiteral("RTFCombo")};
    ui::TreeView* FormsTree{};
    std::unique_ptr<FormHost> Host; // the element controls on the canvas, in design mode

private:
    void Form_Load();
};

// The one designer window, created on first use.
DesignerForm& designerForm();

} // namespace korva
