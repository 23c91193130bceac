// The form designer window: the forms tree, the canvas the current form is built on in design
// mode (with the selection handles, guide lines and the multi-selection frame), the seven element
// tool bars and the property panel with its groups of settings.
//
// The window's routines live in several files, one concern each. Window (designer/window/DesignerForm.cpp:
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
#include <QPoint>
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
    ui::PictureBox* MultiElHead{}; // the page's section header
    ui::Label* mLabel1{};
    ui::Label* mLabel2{};
    std::unique_ptr<ui::ControlArray<ui::Button>> AlignButt2; // 0..7; each tag names its rule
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
    // The window's title: "Form Designer - " and the name of the form it edits.
    void showFormInCaption(const QString& formName);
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
    // The scaling page's help (0) and its link to the form's size mode (1, 2).
    void ScFrameHelp_Click(int16_t index);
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
    // A press on an element or on the multi-selection frame (tag "ms"), the moves that drag it
    // and the release that drops it; x and y are twips inside the control that reports them.
    void StartElPress(QWidget* control, double x, double y, int16_t button, const QString& tag);
    void TrackElDrag(QWidget* control, int16_t button, double x, double y);
    void EndElPress(int16_t button);
    void DropDraggedEl();
    // Moves the dragged control to the canvas place, keeping a selected element near the canvas.
    void MoveElTo(QWidget* control, double left, double top);

private:
    // The press in force (twips): the grab point, or the selected control's Left and Top after a
    // press on a handle; the pressed control's size; the cursor on the screen at a handle press
    // (pixels); "ms" after a press on the frame; the pressed control's identity.
    int32_t PressX = 0;
    int32_t PressY = 0;
    int32_t PressWidth = 0;
    int32_t PressHeight = 0;
    int16_t PressScreenX = 0;
    int16_t PressScreenY = 0;
    QString PressTag;
    QString PressKey;
    bool PressActive = false;
    // The pointer relative to the dragged control's Left and Top (twips).
    int32_t DragX = 0;
    int32_t DragY = 0;
    // Which edges the pressed handle moves.
    bool ResizeH = false;
    bool ResizeV = false;
    bool ResizeRightEdge = false;
    bool ResizeBottomEdge = false;
    // The band: where a button last went down on the empty canvas (-1: no band may start) and its
    // moving corner (twips).
    int32_t gBandStartX = -1;
    int32_t gBandStartY = -1;
    int32_t gBandEndX = 0;
    int32_t gBandEndY = 0;

    void ShowDragLines(double x, double y);
    void PlaceBand(double left, double top, double width, double height);
    void SelectBandElements();
    void OpenEditPopup();
    void ElementMouseDown(int16_t kind, QWidget* control, int16_t button, double x, double y);
    void ElementGotFocus(int16_t kind);
    void MainPic_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void MainPic_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    void MainPic_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void SelPic_MouseDown(int16_t Index, QPoint screen);
    void SelPic_MouseMove(QPoint screen);
    void SelPic_MouseUp();
    // The multi-selection frame and list (MultiSelection.cpp).
    void msSelPic_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void msList_Click();
    void AlignButt2_Click(int16_t Index);

public:

    // ---- Common and form settings (CommonFrames.cpp, AppearanceEditors.cpp) ----
    // DefaultFrame: border, colours (ColPic1 back, ColPic2 fore), transparency, alignment, font;
    // FormGrPic holds the form's background picture buttons and its drop shadow.
    ui::Label* BorderLab{};
    ui::ComboBox* BorderCombo{};
    ui::Label* ColLab{};
    ui::PictureBox* ColPic1{};
    ui::PictureBox* ColPic2{};
    ui::CheckBox* TranspCheck{};
    ui::Label* AlignLab{};
    ui::ComboBox* AlignCombo{};
    ui::Label* FontLab{};
    ui::Button* FontButt{};
    ui::PictureBox* FormGrPic{};
    ui::Label* FormBLabel{};
    ui::Button* FormBackButt{};
    ui::Button* FormDelBack{};
    ui::CheckBox* FormCheck1{};
    // ScalingFrame: the anchor toggles ScButt(0..2) horizontal, (3..5) vertical, tagged "1" fixed
    // or "0" free, placed around the layout picture on the side they hold; ScLab(6) heads the
    // page; ScFrameHelp(0) help, (1) the form's position; (2), in PosFrame, the form's sheets.
    std::unique_ptr<ui::ControlArray<ui::Label>> ScButt;
    std::unique_ptr<ui::ControlArray<ui::Label>> ScLab;
    ui::PictureBox* LayoutPic{};
    std::unique_ptr<ui::ControlArray<ui::Button>> ScFrameHelp;
    // PosFrame: PosLab(0) and the element's sheet list (tabList2(1): row 0 every sheet, row k + 1
    // sheet k); PosLab(1), posCombo(1) and the preview EditHelpPic(0) of the form's size mode.
    std::unique_ptr<ui::ControlArray<ui::Label>> PosLab;
    grid::Grid* tabList2Element{};
    std::unique_ptr<ui::ControlArray<ui::PictureBox>> EditHelpPic;
    // The tool tip page (PrivateFrame(200)): LLab1(0) over LText1(0), LLab1(2) the note shown
    // when there is no tool tip; the array is declared with the kind frames, which place LLab1(1).
    // RulesFrame: RuleLab(0), the note shown for the form.
    std::unique_ptr<ui::ControlArray<ui::Label>> RuleLab;
    // PrivateFrame(210): the system-field options.
    ui::CheckBox* evSystemCheck{};
    std::unique_ptr<ui::ControlArray<ui::Label>> SysLab;
    std::unique_ptr<ui::ControlArray<ui::ComboBox>> SysCombo; // 0 mandatory, 1 unique
    // PrivateFrame(1): the form's icon button (its tag is the icon key) and the labels of the
    // icon (FormPicLab(0)) and the title field (FormPicLab(1)).
    ui::Button* FormPic{};
    std::unique_ptr<ui::ControlArray<ui::Label>> FormPicLab;

    // The editors of the name, the appearance, the anchors and the form's background and icon.
    void NameTxt_Change();
    // A name typed into NameTxt is checked when the box loses the focus (edCommitTypedName).
    void NameTxt_LostFocus();
    void BorderCombo_Click();
    void TranspCheck_Click();
    void FormCheck1_Click();
    void AlignCombo_Click();
    void ColPic1_Click();
    void ColPic2_Click();
    void FontButt_Click();
    void FormBackButt_Click();
    void FormDelBack_Click();
    void FormPic_Click();
    void ScButt_Click(int16_t Index);
    void mnuEpMisc_Click(int16_t Index);
    void mnuEpFont_Click();
    void mnuEpBorder2_Click(int16_t Index);
    void mnuEpTextA2_Click(int16_t Index);

    // ---- Kind settings (KindFrames.cpp, KindEditors.cpp, ComboListEditor.cpp,
    // RelationEditors.cpp) ----
    // The frame of each element kind k is PrivateFrame(k + 2). A control's Tag holds what the
    // panel stores under the kind's key where no text shows the value itself.
    // Image (kind 0).
    ui::ComboBox* ICombo2{};
    std::unique_ptr<ui::ControlArray<ui::Button>> ImFButt; // 0: the import settings
    std::unique_ptr<ui::ControlArray<ui::Label>> ILab2; // 0, 1: the import settings' summary
    // Label (kind 1): LText1(1) and its caption LLab1(1); the tool tip page makes the array with
    // LLab1(0) and (2).
    std::unique_ptr<ui::ControlArray<ui::Label>> LLab1; // 1
    // Text field (kind 2).
    ui::TextBox* TFormatText{};
    std::unique_ptr<ui::ControlArray<ui::Button>> TFormatButt; // 0 format, 1 default formula, 2 help
    ui::TextBox* TSizeText{};
    std::unique_ptr<ui::ControlArray<ui::CheckBox>> MathElDisableCheck; // 0 "mathexp", 1 "initdatetime"
    std::unique_ptr<ui::ControlArray<ui::ComboBox>> TMathCombo; // 0
    std::unique_ptr<ui::ControlArray<ui::Label>> TLabel2; // 0..2
    // Value field with a button (kind 3) and multi-relational grid (kind 9): BButt 0..2 and
    // BLab 0..2, 5 in kind 3's frame, BButt 3, 4, 5, 7 and BLab 3, 4 in kind 9's, BButt(6) in
    // DefaultFrame.
    std::unique_ptr<ui::ControlArray<ui::Button>> BButt;
    std::unique_ptr<ui::ControlArray<ui::Label>> BLab;
    std::unique_ptr<ui::ControlArray<ui::TextBox>> BText; // 0: the last ID given out
    ui::TextBox* bEmptyText{};
    ui::ComboBox* FileExtCombo{};
    ui::Label* RelSetLab{};
    ui::CheckBox* OneWayCheck{};
    // Combo (kind 4).
    ui::CheckBox* CCheck1{};
    ui::Button* CEditList{};
    ui::Button* CInitCombo{};
    ui::ComboBox* cSortCombo{};
    std::unique_ptr<ui::ControlArray<ui::Label>> CLab; // 0..2
    // Flag (kind 5).
    std::unique_ptr<ui::ControlArray<ui::TextBox>> FText; // 0
    std::unique_ptr<ui::ControlArray<ui::Button>> FButt; // 0
    ui::CheckBox* FCheck1{};
    ui::CheckBox* FCheck2{};
    std::unique_ptr<ui::ControlArray<ui::Label>> FLab; // 0
    // Multi-line text (kind 6).
    ui::TextBox* MText1{};
    ui::ComboBox* MTextSpellCombo{};
    std::unique_ptr<ui::ControlArray<ui::Label>> MLab1; // 0, 1
    // List (kind 7).
    ui::TextBox* PText1{};
    ui::CheckBox* PCheck1{};
    ui::Label* Plab1{};
    // Button (kind 8) and action text (kind 10): RBButt2 0..2 and RBLab 0, 1 in the button's
    // frame, RBButt2(3) and RBLab 2, 3, 5 in the action text's.
    std::unique_ptr<ui::ControlArray<ui::Button>> RBButt2;
    ui::CheckBox* RBHideCaptionCheck{};
    std::unique_ptr<ui::ControlArray<ui::Label>> RBLab;
    std::unique_ptr<ui::ControlArray<ui::ComboBox>> RBCombo; // 0
    // Graphic shape (kind 11); GrCombo(2) sits in DefaultFrame.
    std::unique_ptr<ui::ControlArray<ui::ComboBox>> GrCombo; // 0 shape, 1 border width, 2 border style
    std::unique_ptr<ui::ControlArray<ui::Label>> grLab; // 0, 2
    // Static image (kind 12).
    std::unique_ptr<ui::ControlArray<ui::Button>> StImButt; // 0
    std::unique_ptr<ui::ControlArray<ui::Label>> stImLab; // 0
    // Rich text (kind 13): RTFCombo 0..2.
    std::unique_ptr<ui::ControlArray<ui::Label>> RTFLab; // 0..3
    // HTML (kind 14).
    std::unique_ptr<ui::ControlArray<ui::ComboBox>> HTMLCombo; // 0
    std::unique_ptr<ui::ControlArray<ui::TextBox>> HTMLText; // 0 the text, 1 the address
    std::unique_ptr<ui::ControlArray<ui::Button>> HTMLButt; // 0
    std::unique_ptr<ui::ControlArray<ui::Label>> HTMLLab; // 0, 1

    // Edits the item list of the combo shown in the panel.
    void EditComboList();
    // The whole-list text of a dependent combo: a header line "::item::" for each item of the
    // source list, each followed by that item's sub-list ("liststr_" + item of params).
    QString ComboBaseOnConvertToOld(const QString& sourceList, QString& params);
    // Writes the blocks of a whole-list text back into the "liststr_" keys of params.
    void ComboBaseOnConvertToNew(const QString& text, QString& params);
    // The relation-set conflict check after a grid was created or its set changed.
    void CheckRelSet();
    // A double click on an element's control on the canvas (kind, control index).
    void ElementDblClick(int16_t kind, int16_t controlIndex);

private:
    void ImFButt_Click(int16_t Index);
    void LText1_Change(int16_t Index);
    void TFormatText_Change();
    void TFormatButt_Click(int16_t Index);
    void TMathCombo_Click(int16_t Index);
    void MathElDisableCheck_Click(int16_t Index);
    void BButt_Click(int16_t Index);
    void BText_Change(int16_t Index);
    void RelSetLab_Click();
    void CEditList_Click();
    void CInitCombo_Click();
    void RBButt2_Click(int16_t Index);
    void GrCombo_Click(int16_t Index);
    void StImButt_Click(int16_t Index);
    void RTFCombo_Click(int16_t Index);
    void HTMLCombo_Click(int16_t Index);
    void HTMLButt_Click(int16_t Index);
    void SomeFlag_Click(int16_t Index);
    void FButt_Click(int16_t Index);
    void TSizeText_LostFocus();
    void MText1_LostFocus();
    // The value controls without an editor of their own store the panel when they change.
    void KindValue_Change();
    void EditRelationGrid(int16_t Index);
    void EditValueButtonRelation(int16_t Index);
    void ChooseRelSet();
    void AskElementName();

public:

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
    void tabList2Element_SelChange();
    void sizeModeCombo_Click();
    void tabOrdButt_Click(int16_t index);
    // The position of the sheet of tabList2's current row; -1 when none.
    int32_t currentSheetRow() const;
    // The current row of the element's sheet list: 0 every sheet, k sheet k - 1; -1 when none.
    int32_t elementSheetRow() const;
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
