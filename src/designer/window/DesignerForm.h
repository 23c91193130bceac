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

    // ---- Tool bars, menus and captions (DesignerBars.cpp) ----
    void SetDesignerCaptions();

    // ---- Placing new elements (ElementPlacing.cpp) ----
    // Creates the armed tool's element at the press point; false when no tool is armed.
    bool TryCreateEl(float& x, float& y);
    void MakeNoElPrepared();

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
    // Made by the sheet editors: the buttons of the sheet list (TabsFrame) and of the tab order
    // list (PrivateFrame(0)).
    ui::Button* tabAddButt{};
    ui::Button* tabDelButt{};
    ui::Button* tabNameButt{};
    std::unique_ptr<ui::ControlArray<ui::Button>> tabMoveButt; // 0 up, 1 down
    // 0 up, 1 down, 2 numbered top to bottom, 3 numbered left to right
    std::unique_ptr<ui::ControlArray<ui::Button>> tabOrdButt;
    // Fills the sheet list and the Sheet menu's sheet items from the form the panel shows.
    void edFillSheetList();
    // Takes the first whole-word occurrence of the id out of the blank-separated list and puts
    // the id first (which 0) or last (which 1).
    static void MoveIdInZOrder(QString& list, int32_t id, int16_t which);
    // The Edit menu's Sheet items (0 every sheet, k sheet k - 1) and Order items (0 to the
    // front, 1 to the back).
    void mnuEpSheet_Click(int16_t index);
    void mnuOrder2_Click(int16_t index);

private:
    void tabAddButt_Click();
    void tabDelButt_Click();
    void tabNameButt_Click();
    void tabMoveButt_Click(int16_t index);
    void tabList2_SelChange();
    void posCombo_Click(int16_t index);
    void tabOrdButt_Click(int16_t index);
    // The position of the sheet of tabList2's current row; -1 when none.
    int32_t currentSheetRow() const;
    // Makes the row of the sheet at that position current without showing the sheet.
    void markSheetRow(int32_t position);
    void showSizeModePreview();
    bool m_fillingSheets = false; // the sheet list is being filled or marked: no sheet is shown

public:
    // ---- Rule and action editors (RuleEditors.cpp) ----
    // Shows the rule rows by their modes.
    void SetEVControls();
    // Run by the window's timer: the rule editor the Other menu left pending, once.
    void RunPendingRuleCommand();
    // Asks for the mode of rule 0 (visibility) or 1 (editability) in a list and, for a rule set
    // or user groups, for those; with a multi-selection writes the rule into every member.
    void ChooseRuleMode(int16_t rule);
    // The Edit menu's Other items: 0 the visibility rule, 1 the edit rule.
    void mnuOther2_Click(int16_t index);

private:
    void evCombo_Click(int16_t index);
    void evButt_Click(int16_t index);
    void ocCombo_Click(int16_t index);
    void ocButt_Click(int16_t index);

public:
    // ---- The form's pop-up menu and settings (FormMenuEditors.cpp) ----
    // Made by the pop-up menu editors in PrivateFrame(201).
    ui::Toolbar* FormPopupButts{}; // "add", "del", "up", "down"
    ui::ListBox* FormPopupMenuList{};
    ui::TextBox* FormPopupMenuText{};
    ui::CheckBox* FormPopupMenuOneTimeCheck{};
    std::unique_ptr<ui::ControlArray<ui::Button>> FormPopupMenuButt; // 0 the script
    std::unique_ptr<ui::ControlArray<ui::Label>> FormPopupMenuLabel; // 0 the hint while empty
    // Shows the item editors while the form has pop-up items, the hint while it has none.
    void FormPopupUpdateFieldsVisiblity();

private:
    void FormPopupButts_ButtonClick(const QString& key);
    void FormPopupMenuList_Click();
    void FormPopupMenuText_Change();
    void FormPopupMenuOneTimeCheck_Click();
    void FormPopupMenuButt_Click(int16_t index);
    void FormTitleCombo_Click();
    void FolderCheck_Click(int16_t index);
    void FormFolderButt_Click();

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
