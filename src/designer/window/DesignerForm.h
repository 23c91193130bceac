// The form designer window: the forms tree, the canvas the current form is built on in design
// mode (with the selection handles, guide lines and the multi-selection frame), the seven element
// tool bars and the property panel with its groups of settings.
//
// The window's routines live in several files, one concern each. Window (window/DesignerForm.cpp:
// layout, opening, closing; DesignerBars.cpp: tool bars, menus and captions; ElementPlacing.cpp:
// arming a tool and placing an element); forms tree (FormsTree.cpp); panel structure
// (PanelFrames.cpp); canvas mouse handling (CanvasMouse.cpp) and multi-selection
// (MultiSelection.cpp); common and form settings (CommonFrames.cpp, AppearanceEditors.cpp); kind
// settings (KindFrames.cpp, KindEditors.cpp); sheets and order (SheetEditors.cpp), rules and
// actions (RuleEditors.cpp), the form's pop-up menu and settings (FormMenuEditors.cpp). The
// designer's model (designer/model) holds the state and the operations that these call.
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPixmap>
#include <QString>

#include <cstdint>
#include <memory>

namespace korva {

class FormHost;
class FormsSnapshot;

namespace grid {
class Grid;
}

namespace ui {
class Button;
class CheckBox;
class ComboBox;
class Frame;
class ImageList;
class Label;
class ListBox;
class ListView;
class Menu;
class PictureBox;
class ScrollBar;
class TextBox;
class Timer;
class Toolbar;
class TreeView;
} // namespace ui

inline constexpr int16_t designerSelectionHandles = 8;
inline constexpr int16_t designerToolBars = 7; // EditorBar(0) to (6)

class DesignerForm final : public ui::Form {
    Q_OBJECT
public:
    explicit DesignerForm(QWidget* parent = nullptr);
    ~DesignerForm() override;

    // ---- Window state (DesignerForm.cpp) ----
    int16_t PendingEditCommand = -1; // an Edit command run by the timer once the menu closed
    QString PendingRuleCommand; // "ev0" or "ev1": a rule editor run by the timer
    QPixmap FormDemoPicture; // the picture of the form-position preview
    bool CanvasHasFocus = false;
    std::unique_ptr<FormHost> Host; // the element controls on the canvas, in design mode
    ui::Label* FormRTLab{}; // the note under the forms tree
    ui::PictureBox* EditorBorderPic{}; // the shaded strip between the tool bars and the canvas
    ui::Timer* MiscTimer{}; // 20 ms: Esc, the tab strip's hot tab, the pending commands
    std::unique_ptr<FormsSnapshot> OpeningForms; // the forms as they were when the designer opened

    // ---- Controls that several parts use. Each is made by the part named beside it, while the
    // window is constructed; the other parts only use it. ----
    // Made by the window (DesignerForm.cpp): the canvas area and the canvas, the sheet tab
    // strip, the scroll bars; on BackPic the eight handles, the guide lines, the selection band
    // and the multi-selection frame; the place-here marker; the two rich-text tool bar lists
    // RTFCombo(0) and (1) (kind 13's frame loads RTFCombo(2)).
    ui::PictureBox* BackPic{};
    ui::PictureBox* MainPic{};
    ui::PictureBox* FormsSwitch{};
    ui::ScrollBar* HScroll1{};
    ui::ScrollBar* VScroll1{};
    std::unique_ptr<ui::ControlArray<ui::PictureBox>> SelPic;
    std::unique_ptr<ui::ControlArray<ui::PictureBox>> HLinePic;
    std::unique_ptr<ui::ControlArray<ui::PictureBox>> VLinePic;
    ui::PictureBox* msPic{};
    ui::PictureBox* msSelPic{};
    ui::PictureBox* PlaceHerePic{};
    std::unique_ptr<ui::ControlArray<ui::ComboBox>> RTFCombo;
    // Made by the tool bars and menus (DesignerBars.cpp): the seven element tool bars with their
    // images, the menus of the window and the Edit menu that is also the canvas's pop-up menu.
    // mnuEpSheet holds item 0 ("every sheet"); the sheet editors load the items of the sheets.
    std::unique_ptr<ui::ControlArray<ui::Toolbar>> EditorBar;
    ui::ImageList* EditorImages{};
    ui::PictureBox* EditorBarPic{}; // holds the tool bars and their labels
    std::unique_ptr<ui::ControlArray<ui::Label>> EditorLab;
    ui::Menu* mnuEditFile{};
    ui::Menu* mnuDBMode{}; // File > Exit
    ui::Menu* mnuEditOpt{};
    ui::Menu* mnuEditOpt2{}; // the form editor's settings
    ui::Menu* mnuDesHelp{};
    ui::Menu* mnuDesHelp2{};
    ui::Menu* mnuForms{};
    std::unique_ptr<ui::ControlArray<ui::Menu>> mnuForm2;
    ui::Menu* mnuFrEdit{};
    std::unique_ptr<ui::ControlArray<ui::Menu>> mnuFrEdit2; // 0 cut, 1 copy, 2 paste, 3 delete
    ui::Menu* mnuEpFont{};
    std::unique_ptr<ui::ControlArray<ui::Menu>> mnuEpMisc; // 0 fore colour, 1 back colour
    ui::Menu* mnuEpTextA{};
    std::unique_ptr<ui::ControlArray<ui::Menu>> mnuEpTextA2; // 0 left, 1 right, 2 centre
    ui::Menu* mnuEpBorder{};
    std::unique_ptr<ui::ControlArray<ui::Menu>> mnuEpBorder2; // 0 none, 1 single, 2 3-D
    std::unique_ptr<ui::ControlArray<ui::Menu>> mnuAddLabel;
    ui::Menu* mnuEpSheetP{};
    std::unique_ptr<ui::ControlArray<ui::Menu>> mnuEpSheet;
    ui::Menu* mnuMR{};
    ui::Menu* mnuGrid{};
    ui::Menu* mnuOrder{};
    std::unique_ptr<ui::ControlArray<ui::Menu>> mnuOrder2; // 0 to the front, 1 to the back
    ui::Menu* mnuOther{};
    std::unique_ptr<ui::ControlArray<ui::Menu>> mnuOther2; // 0 visibility rule, 1 edit rule
    // Made by the forms tree (FormsTree.cpp).
    ui::TreeView* FormsList{};
    // Made by the panel structure (PanelFrames.cpp): the panel, its group list and grid, the
    // title line, the notice frame, and every group frame, empty; the parts named in the frame
    // table fill the frames with their controls. PrivateFrame holds 0..16, 200, 201 and 210.
    ui::PictureBox* ElPropPic{};
    ui::ListView* ElPropList{};
    grid::Grid* ElPropList2{};
    ui::Label* ElPropTabLab{};
    ui::PictureBox* ElPropTabText{};
    ui::Frame* GhFrame{};
    ui::Label* GHLab{};
    std::unique_ptr<ui::ControlArray<ui::Frame>> PrivateFrame;
    ui::Frame* DefaultFrame{};
    ui::Frame* ScalingFrame{};
    ui::Frame* PosFrame{};
    ui::Frame* TabsFrame{};
    ui::Frame* OnChangeFrame{};
    ui::Frame* RulesFrame{};
    // Made by the multi-selection (MultiSelection.cpp): the multi-selection page and its list.
    ui::Frame* MultiElFrame{};
    ui::ListBox* msList{};
    // Made by the common settings (CommonFrames.cpp): the name, the common controls of
    // DefaultFrame, ScalingFrame and PosFrame, the tool tip (LText1(0) in PrivateFrame(200)), the
    // event rows of OnChangeFrame, the rule rows of RulesFrame, the system-field controls of
    // PrivateFrame(210), and the form's own controls in PrivateFrame(1). The kind frames load
    // LText1(1) into PrivateFrame(3).
    ui::Label* NameLab{};
    ui::TextBox* NameTxt{};
    std::unique_ptr<ui::ControlArray<ui::TextBox>> LText1;
    std::unique_ptr<ui::ControlArray<ui::ComboBox>> posCombo; // 0 the element's sheet, 1 the form's size mode
    std::unique_ptr<ui::ControlArray<ui::Label>> ocLab; // 0..4 the event rows, 100 the notice
    std::unique_ptr<ui::ControlArray<ui::ComboBox>> ocCombo;
    std::unique_ptr<ui::ControlArray<ui::Button>> ocButt;
    std::unique_ptr<ui::ControlArray<ui::Label>> evLab; // 0..3
    std::unique_ptr<ui::ControlArray<ui::ComboBox>> evCombo; // 0 visibility, 1 edit
    std::unique_ptr<ui::ControlArray<ui::Button>> evButt;
    ui::ComboBox* FormTitleCombo{};
    std::unique_ptr<ui::ControlArray<ui::CheckBox>> FolderCheck;
    ui::Button* FormFolderButt{};
    // Made by the sheet editors (SheetEditors.cpp): the sheet list of TabsFrame and the tab order
    // list of PrivateFrame(0).
    grid::Grid* tabList2{}; // tabList2(0) of the settings pages
    ui::ListBox* TabOrdList{};

    // ---- The window: layout, opening and closing (DesignerForm.cpp) ----
    // Redraws the property panel's header.
    void frSetFormInfo();
    // What the window does after the form runtime has built a form on its canvas: cancels an
    // armed tool, refills the title-field list, draws the grid.
    void AfterFormBuilt();
    // Lays the window out for its client size.
    void Form_Resize();
    // The close request: unload mode 0 (close box, File > Exit) hides the window.
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);

private:
    void HScroll1_Change();
    void VScroll1_Change();
    void mnuDBMode_Click();
    void mnuDesHelp2_Click();
    void MiscTimer_Timer();
    // Asks whether the forms changed since opening are kept; false when the user stays.
    bool askKeepChanges();
    // Puts every form's elements in ascending "tabo" order, equal keys keeping their order.
    static void sortElementsByTabOrder();

public:

    // ---- Tool bars, menus and captions (DesignerBars.cpp) ----
    void SetDesignerCaptions();
    // The command dispatcher of every tool bar button (the key of the clicked button).
    void EditorBar_ButtonClick(int16_t index, const QString& key);
    // Passes button `number` (counted from 1, separators included) of tool bar `index` on.
    void clickEditorButton(int16_t index, int16_t number);
    // The icon key of the tool bar button with the key ("" for none).
    static QString EditorButtonImage(const QString& key);

private:
    void mnuForm2_Click(int16_t index);
    void mnuFrEdit2_Click(int16_t index);
    void mnuEditOpt2_Click();
    // Moves the current form one place up (-1) or down (+1) in the forms table.
    void MoveCurrentForm(int16_t step);

public:

    // ---- Placing new elements (ElementPlacing.cpp) ----
    // Creates the armed tool's element at the press point; false when no tool is armed.
    bool TryCreateEl(float& x, float& y);
    void MakeNoElPrepared();
    // Arms or disarms the palette button with the key, as its click left it.
    void ArmPaletteButton(const QString& key, bool pressed);
    // True while a tool is armed.
    bool ElementPrepared() const;

private:
    void PlaceHerePic_MouseDown(int16_t button, int16_t shift, double x, double y);
    void mnuAddLabel_Click(int16_t index);
    // Sets the pointer of the canvas, its labels and its static images.
    void setPlacingPointer(bool crosshair);

public:

    // ---- Forms tree (FormsTree.cpp) ----
    // Rebuilds the tree of forms.
    void SetFormsList();

    // ---- Canvas mouse handling (CanvasMouse.cpp) ----
    QWidget* desObjInDrag{}; // the control being dragged

    // ---- Common and form settings (CommonFrames.cpp, AppearanceEditors.cpp) ----

    // ---- Kind settings (KindFrames.cpp, KindEditors.cpp) ----
    // Edits the item list of the combo shown in the panel.
    void EditComboList();
    // The relation-set conflict check after a grid was created or its set changed.
    void CheckRelSet();
    // A double click on an element's control on the canvas (kind, control index).
    void ElementDblClick(int16_t kind, int16_t controlIndex);

    // ---- Sheets and element order (SheetEditors.cpp) ----

    // ---- Rule and action editors (RuleEditors.cpp) ----
    // Shows the rule rows by their modes.
    void SetEVControls();

    // ---- The form's pop-up menu and settings (FormMenuEditors.cpp) ----
    void FormPopupUpdateFieldsVisiblity();

private:
    // Each part makes and wires its controls, in this order, while the window is constructed.
    void buildWindowControls(); // DesignerForm.cpp
    void buildBars(); // DesignerBars.cpp
    void buildPlacing(); // ElementPlacing.cpp
    void buildFormsTree(); // FormsTree.cpp
    void buildPanelFrames(); // PanelFrames.cpp: the frames and the shared panel controls
    void buildCanvasMouse(); // CanvasMouse.cpp
    void buildMultiSelection(); // MultiSelection.cpp
    void buildCommonFrames(); // CommonFrames.cpp
    void buildAppearanceEditors(); // AppearanceEditors.cpp
    void buildKindFrames(); // KindFrames.cpp
    void buildKindEditors(); // KindEditors.cpp
    void buildSheetEditors(); // SheetEditors.cpp
    void buildRuleEditors(); // RuleEditors.cpp
    void buildFormMenuEditors(); // FormMenuEditors.cpp
    void Form_Load();
};

// The one designer window, created on first use.
DesignerForm& designerForm();
// The designer window when it exists, else nullptr.
DesignerForm* loadedDesignerForm();

} // namespace korva
