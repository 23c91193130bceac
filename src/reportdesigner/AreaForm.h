// The report-style designer: the report styles of every record type in a tree, one area of the
// current style on a canvas with the style's other areas greyed above and below it, the element
// property panel, and the tools that add and arrange elements. It edits a working copy of the
// area shown (CurArea) and writes it back when another area opens and when the window closes.
//
// The window's routines live in several files, one concern each: AreaForm.cpp (the window's
// controls, menus and wiring; AreaFormEvents.cpp its events, tree events, layout and closing,
// AreaFormTexts.cpp its texts, AreaBars.cpp the area bars, AreaImages.cpp the pictures),
// StyleList.cpp (the style tree, style commands and
// options), AreaCanvas.cpp (canvas, rulers, scroll bars, grips), AreaSelection.cpp (selection and
// mouse editing), PositionRules.cpp (auto-size, alignment links, fixed positions),
// ElementPanel.cpp (property pages), ElementOps.cpp (adding, clipboard, z-order, alignment),
// ContentPage.cpp (the content page).
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "store/ReportModel.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QTreeWidgetItem;

namespace korva {

namespace grid {
class Grid;
}

namespace ui {
class ImageList;
}

namespace ui {
class Button;
class CheckBox;
class ComboBox;
class Frame;
class Label;
class ListView;
class Menu;
class PictureBox;
class ScrollBar;
class Shape;
class Slider;
class TextBox;
class Toolbar;
class TreeView;
} // namespace ui

// One 16-bit flag per element index of the area shown; -1 marks a member of the multi-selection.
inline constexpr int areaSelectedSize = 4049;
extern std::array<int16_t, areaSelectedSize> gAreaSelected;

class AreaForm final : public ui::Form {
    Q_OBJECT
public:
    explicit AreaForm(QWidget* parent = nullptr);
    ~AreaForm() override;

    // ---- Window state shared by every part of the designer ----
    ReportArea CurArea; // working copy of the area shown
    int16_t CurAreaIndex = -1; // in gReportAreas
    int16_t CurStyle = -1; // in gReportStyles
    int16_t CurSlot = 0;
    int16_t SelIndex = -1; // selected element in CurArea.Elements, -1 none
    std::array<int16_t, 6> SlotRow{3, 0, 5, 1, 4, 2};
    int16_t BarHeight = 0; // twips
    double MaxViewHeight = 12000;
    std::array<double, 6> SlotViewOffsets{};
    std::array<int16_t, 6> SlotScrollValues{};
    int32_t OtherAreasWidth = -1;
    int32_t BarsHeight = 0;
    float BarMouseX = 0, BarMouseY = 0;
    int32_t LastBarsStyleId = 0;
    int16_t LastBarsAreaIndex = 0;
    int16_t ClipCount = 0;
    bool ElAutoSet = false; // the property panel is being loaded: change handlers do nothing

    // ---- Controls that several parts use. Each is made by the part named beside it, while the
    // window loads; the other parts only use it. ----
    // Made by the window (AreaForm.cpp): the items of the canvas pop-up menu mnuEdit (0 change,
    // 1 separator, 2 cut, 3 copy, 4 paste, 5 delete, 6 separator), its z-order submenu, the add
    // menu and the grid switch of the tools menu.
    std::unique_ptr<ui::ControlArray<ui::Menu>> mnuEdit2;
    ui::Menu* mnuZOrder{};
    ui::Menu* mnuElFront{};
    ui::Menu* mnuElBack{};
    std::unique_ptr<ui::ControlArray<ui::Menu>> mnuAddEl;
    ui::Menu* mnuGrid{};
    // Made by the canvas (AreaCanvas.cpp): the in-place text editor and the rubber band (children
    // of ViewPic), the eight grips and four guide lines (children of BackPic), the rulers.
    ui::TextBox* EditText{};
    ui::Shape* SelShape{};
    std::unique_ptr<ui::ControlArray<ui::PictureBox>> SelPic;
    std::unique_ptr<ui::ControlArray<ui::PictureBox>> DragLinePic;
    ui::PictureBox* GridXPic{};
    ui::PictureBox* GridYPic{};
    // Made by the panel (ElementPanel.cpp, buildPanel()): the page list, the page frames, the
    // position, alignment and margin controls, the multi-selection frame and the content page's
    // text box.
    grid::Grid* ElPropList2{};
    ui::Label* ArPropLab{};
    ui::Frame* PubPFrame{};
    ui::Frame* PubPFrame2{};
    ui::Frame* PubPFrame3{};
    ui::Frame* PubPFrame4{};
    ui::Frame* PubPFrame5{};
    ui::Frame* PubPFrame6{};
    ui::Frame* MultiElFrame{};
    ui::Label* NoMultiPosLab{};
    ui::CheckBox* VarXCheck{};
    ui::CheckBox* VarYCheck{};
    ui::CheckBox* ElAlignXCheck{};
    ui::CheckBox* ElAlignYCheck{};
    ui::CheckBox* ElFixPosCheck{};
    ui::Button* arPosUp{};
    ui::Button* arPosDown{};
    std::unique_ptr<ui::ControlArray<ui::TextBox>> taMarText; // margins 0..3
    std::unique_ptr<ui::ControlArray<ui::PictureBox>> BorderPartPic; // border sides 0..3
    ui::TextBox* taTextText{};

    // ---- The window, its bars, tree and menus (AreaForm.cpp) ----
    ui::TextBox* actText{};
    ui::TreeView* TmpList{};
    ui::ImageList* TmpListIm{}; // the record types' icons and the style mark, taken from the menu images
    ui::PictureBox* BackPic{};
    ui::ControlArray<ui::PictureBox> ViewPicB;
    ui::PictureBox* ButtPic{};
    ui::ControlArray<ui::Label> ArLab;
    ui::PictureBox* BorderPic{};
    static constexpr double areaFormDesignWidth = 12900; // twips
    static constexpr double areaFormDesignHeight = 9090;
    ui::Toolbar* RSBar{};
    ui::Toolbar* ElOpBar{};
    ui::ControlArray<ui::Toolbar> AddElBar;
    ui::Menu* mnuEdit{}; // popped up on the canvas
    ui::Menu* mnuRS{}; // popped up on the style tree
    ui::Menu* mnuEd{};
    ui::Menu* mnuExit{};
    std::unique_ptr<ui::ControlArray<ui::Menu>> mnuRS2; // one item per RSBar button
    ui::Menu* mnuEl2{};
    ui::Menu* mnuTools{};
    ui::Menu* mnuOptions{};
    ui::Menu* mnuHelp{};
    ui::Menu* mnuHelp2{};
    // The tool bars' pictures: 0 adding elements, 1 element operations, 2 style commands.
    std::array<ui::ImageList*, 3> AreaEdBarIm{};
    void LayoutAreaBars(bool fullRedraw);
    int32_t DrawAreaBar(ui::PictureBox& bar, int16_t slot);
    // The captions, list items and tool tips of the window's controls, its own and those the other
    // parts make, from the language texts (at load).
    void loadTexts();
    // Events of the window, its bars, tree and menus.
    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);
    void actText_Change();
    void ViewPicB_Click(int16_t index);
    void ViewPicB_MouseMove(int16_t index, int16_t button, int16_t shift, double x, double y);
    void TmpList_NodeClick(QTreeWidgetItem* node);
    void TmpList_MouseUp(int16_t button, int16_t shift, double x, double y);
    void mnuExit_Click();
    void mnuHelp2_Click();
    void mnuOptions_Click();
    void mnuGrid_Click();

    // ---- The style list and the style options (StyleList.cpp) ----
    ui::PictureBox* RepOptPic{}; // style panel, shown while no element is selected
    ui::ControlArray<ui::Label> RepOptLab; // 1 the columns, 4 the name
    ui::TextBox* RepNameText{};
    ui::ComboBox* RSColCombo{};
    ui::ControlArray<ui::Button> RepModButt; // 0 the general options, 1 printer and margins
    bool RepOptsLoading = false; // SetRepOpts fills the style panel: its handlers do nothing
    void buildStylePanel();
    void RSBar_ButtonClick(const QString& key);
    void mnuRS2_Click(int16_t index);
    void RepNameText_Change();
    void RSColCombo_Click();
    void RepModButt_Click(int16_t index);
    void FillStyleList(int32_t styleId, bool noOpen);
    void AddStyleNodes(int16_t styleIndex);
    void OpenArea(int32_t areaId, bool refill);
    void CloneStyle();
    void DeleteStyle();
    void ShowRSOptions(int16_t tab);
    void SetRepOpts();

    // ---- Canvas, rulers, scroll bars and grips (AreaCanvas.cpp) ----
    // Created by buildCanvas() inside BackPic.
    ui::PictureBox* ViewPic{};
    ui::ScrollBar* VScroll1{};
    ui::ScrollBar* HScroll1{};
    ui::ScrollBar* ViewPicScroll{};
    void buildCanvas();
    void DrawArea();
    void LayoutCanvas();
    void PlaceHandles();
    void PlaceAreaBars();
    void PlaceAreaScroll();
    // The border-part switches sit on the border page of the panel; their release is handled here.
    void BorderPartPic_MouseUp(int16_t index);
    ui::PictureBox* CorPic{}; // the corner where the rulers meet, showing the unit
    ui::Label* XBorderLab{}; // grip of the style's page width, right of the canvas
    ui::Label* YBorderLab{}; // grip of the area's height, along the canvas's bottom (child of ViewPic)
    std::unique_ptr<ui::ControlArray<ui::PictureBox>> GroupPic; // the two group lines (children of ViewPic)
    // Markers of the selected element's edges on the rulers.
    ui::PictureBox* GridXLine1{};
    ui::PictureBox* GridXLine2{};
    ui::PictureBox* GridYLine1{};
    ui::PictureBox* GridYLine2{};
    bool NoScrollSetup = false; // LayoutCanvas leaves the outer scroll bars alone
    bool AreaScrollLock = false; // the Change of ViewPicScroll does nothing
    double GridStep = 0; // grid step in use (twips), 0 while the grid is off
    int32_t DragStartX = 0, DragStartY = 0, DragDeltaY = 0; // border-grip drags
    void VScroll1_Change();
    void HScroll1_Change();
    void ViewPicScroll_Change();
    void XBorderLab_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void XBorderLab_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    void XBorderLab_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void YBorderLab_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void YBorderLab_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    void YBorderLab_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void GroupPic_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void GroupPic_MouseMove(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void GroupPic_MouseUp(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void BackPic_MouseUp(int16_t Button, int16_t Shift, double X, double Y);

    // ---- Selection and mouse editing (AreaSelection.cpp) ----
    ui::Label* MultiSelLab{};
    ui::Label* DragLab{};
    void RefreshView(int16_t mode);
    int16_t HitTest(double x, double y);
    void SelectElements(int16_t count, const std::vector<ReportElement>& list);
    void ClearMultiSelection();
    void UpdateSelectionControls();
    void MoveSelected(double dx, double dy);
    void SnapToGrid(double& value);
    double Snapped(double value);
    void SetDragLinePics(int16_t show, ui::Label* overlay);
    // Press and drag state.
    int32_t DownX = 0, DownY = 0; // last press on the canvas, whole twips
    int32_t DownLeft = 0, DownTop = 0; // stored left and top of the element pressed
    int16_t ElDragging = 0; // -1 while the selected element is dragged
    double BandX1 = 0, BandY1 = 0, BandX2 = 0, BandY2 = 0; // rubber band corners
    int32_t GroupCurX = 0, GroupCurY = 0; // pointer (pixels) when the marker was pressed
    int32_t GroupLeft = 0, GroupTop = 0; // marker place (twips) when it was pressed
    int16_t GroupMoving = 0; // -1 while the marker is dragged
    int32_t HandleCurX = 0, HandleCurY = 0; // pointer (twips) when a handle was pressed
    double HandleLastX = 0, HandleLastY = 0; // pointer at the last handle move acted on
    void ViewPic_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void ViewPic_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    void ViewPic_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void ViewPic_DblClick();
    void ViewPic_KeyUp(int16_t& KeyCode, int16_t Shift);
    void SelPic_MouseDown(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void SelPic_MouseMove(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void SelPic_MouseUp(int16_t Index, int16_t Button, int16_t Shift, double X, double Y);
    void MultiSelLab_MouseDown(int16_t Button, int16_t Shift, double X, double Y);
    void MultiSelLab_MouseMove(int16_t Button, int16_t Shift, double X, double Y);
    void MultiSelLab_MouseUp(int16_t Button, int16_t Shift, double X, double Y);
    void EditText_Change();
    void EditText_KeyPress(int& KeyAscii);

private:
    // Widget geometry is kept in whole pixels; these hold the exact twips the drags compute.
    struct OverlayBox {
        double left = 0, top = 0, width = 0, height = 0;
    };
    void wireCanvas();
    void drawColumnShadows();
    void drawGroupCaptions();
    void drawHorizontalRuler();
    void drawVerticalRuler();
    void syncDesignSelection();
    struct CanvasPoint {
        double x = 0, y = 0;
    };
    CanvasPoint cursorOnBackPic(QWidget* control, double x, double y) const;
    void moveOverlay(ui::Label& overlay, OverlayBox& box, const OverlayBox& place);
    void alignCheckClick(ui::CheckBox* box, const QString& key);
    bool m_canvasPressed = false; // a press on the canvas itself is being followed
    bool m_handleMoved = false; // the pressed handle moved since its press
    OverlayBox m_dragBox; // DragLab, in canvas twips
    OverlayBox m_markerBox; // MultiSelLab, in canvas twips

public:

    // ---- Position rules (PositionRules.cpp) ----
    int16_t SetElementX(int16_t index, double left, double width);
    int16_t SetElementY(int16_t index, double top, double height);
    void ApplyAutoSize(int16_t index);
    void CheckAlignCycle(const QString& key);
    // The position and margins pages' controls are made by buildPanel(); their events land here.
    void VarXCheck_Click();
    void VarYCheck_Click();
    void ElAlignXCheck_Click();
    void ElAlignYCheck_Click();
    void ElFixPosCheck_Click();
    void taMarText_Change(int16_t index);

    // ---- The element property panel (ElementPanel.cpp) ----
    // Created by buildPanel(): the page list ElPropList2, the six pages and the content page.
    void buildPanel();
    void ShowElProps();
    void ShowPropPage();
    void SetElProp(const QString& key, const QString& value, bool noRefresh = false);
    // True while the multi-selection marker is shown: several elements are selected.
    bool panelMultiSelected() const;
    // The current element (SelIndex), nullptr when none is current.
    ReportElement* panelElement();
    // The page headings (0 content, 1 position, 2 background, 3 text, 4 border, 5 margins, 6 the
    // notice page) and the notice page shown in place of a page that does not apply.
    std::unique_ptr<ui::ControlArray<ui::PictureBox>> PageHeadPic;
    ui::Frame* NoTextFrame{};
    ui::Label* NoTextLab{};
    ui::Button* NoTextButt{};
    // Text page.
    ui::Label* taLabel6{};
    ui::ComboBox* taAlignCombo{};
    ui::Label* taLabel5{};
    ui::Button* taFontButt{};
    ui::Label* taLabel8{};
    ui::TextBox* taLineSpace{};
    ui::Label* taLabel8a{};
    ui::PictureBox* taColPic{};
    ui::Button* taCRButt{};
    // Background page.
    ui::Label* taLabel1{};
    ui::PictureBox* taColBkPic{};
    ui::Button* taBkXButt{};
    ui::Label* taLabel4{};
    ui::Button* taPicButt{};
    ui::Button* taPicXButt{};
    ui::CheckBox* taPicCheck{};
    ui::Label* taLabel9{};
    ui::Slider* taPicXSl{};
    ui::Slider* taPicYSl{};
    // Border page: BorderLine(i) is the side drawn inside BorderPartPic(i).
    std::unique_ptr<ui::ControlArray<ui::Label>> taLabel2;
    ui::Slider* taLineWSlider{};
    ui::PictureBox* taBorderPic{};
    std::unique_ptr<ui::ControlArray<ui::Shape>> BorderLine;
    // Margins page.
    std::unique_ptr<ui::ControlArray<ui::Label>> taMarLab;
    // The alignment buttons of a multi-selection, told apart by their tags ("ax1" ... "ay3").
    ui::PictureBox* MultiHeadPic{};
    ui::Label* mLabel1{};
    ui::Label* mLabel2{};
    std::unique_ptr<ui::ControlArray<ui::Button>> AlignButt2;
    // Handlers of the text, background and border pages.
    void taAlignCombo_Click();
    void taFontButt_Click();
    void taLineSpace_Change();
    void taColPic_Click();
    void taColBkPic_Click();
    void taBorderPic_Click();
    void taBkXButt_Click();
    void taPicButt_Click();
    void taPicXButt_Click();
    void taPicCheck_Click();
    void taPicXSl_Change();
    void taPicYSl_Change();
    void taLineWSlider_Change();
    void taCRButt_Click();

    // ---- Element creation and operations (ElementOps.cpp) ----
    void AddElement(int16_t kind, const QString& classLetter);
    std::vector<ReportElement> GetSelectedElements();
    void CopyElements();
    void CutElements();
    void PasteElements();
    void DeleteElements();
    void UpdatePasteState();
    // Tool-bar and menu events (the bars and menus are made by the window).
    void AddElBar_ButtonClick(int16_t bar, int16_t button);
    void ElOpBar_ButtonClick(const QString& key);
    void mnuEdit2_Click(int16_t index);
    void BringToFront();
    void SendToBack();
    // The designer's clipboard: the record type of the area copied from and the copies.
    int32_t ClipRecordType = 0;
    std::vector<ReportElement> ClipElements;
    struct SpecialValueChoice {
        int32_t number = 0;
        bool cancelled = false;
    };
    SpecialValueChoice PickSpecialValue(int16_t current, const QString& classLetter);
    void AlignButt2_Click(int16_t index);
    void ChartButt_Click(int16_t index);
    // The change command: opens the editor that suits the selected element's kind.
    void ChangeSelectedElement();

    // ---- The content page (ContentPage.cpp) ----
    bool ChangeRecSource(QString& props, bool fromDesigner);
    // Fills the content page from the current element (the loading flag is set by the caller).
    void LoadContentPage(int16_t contentClass);
    void buildContentPage();
    ui::Label* taLabel3{};
    ui::Button* taFieldButt{};
    ui::Label* taRecLab{};
    ui::ComboBox* taRecCombo{};
    ui::Button* MRConfig{};
    ui::Button* taMathButt{};
    ui::Label* taLabel3f{};
    ui::TextBox* taFormatText{};
    ui::Button* taFormatButt{};
    ui::ComboBox* taSpecCombo{};
    ui::Label* taLabel3a{};
    ui::TextBox* taSpecText{};
    ui::Label* taLabel3b{};
    ui::TextBox* taSpecName{};
    ui::TextBox* taVarText{};
    ui::Button* taVarButt{};
    ui::Button* StatIButt{};
    ui::ComboBox* taFigCombo{};
    ui::PictureBox* taFigPic{};
    ui::Slider* RotSlider{};
    ui::Slider* VertexSlider{};
    ui::Slider* StarSlider{};
    std::unique_ptr<ui::ControlArray<ui::Label>> FigLab; // 0..5
    ui::PictureBox* LinePic{};
    std::unique_ptr<ui::ControlArray<ui::Label>> LineLab;
    ui::Button* LinePosButt{};
    ui::PictureBox* ChartPic{};
    std::unique_ptr<ui::ControlArray<ui::Button>> ChartButt; // 0 look, 1 data
    void taTextText_Change();
    void taFieldButt_Click();
    void taRecCombo_Click();
    void MRConfig_Click();
    void taMathButt_Click();
    void taFormatText_Change();
    void taFormatButt_Click();
    void taSpecCombo_Click();
    void taSpecText_Change();
    void taSpecName_Change();
    void taVarText_Change();
    void taVarButt_Click();
    void StatIButt_Click();
    void taFigCombo_Click();
    void FigSlider_Change(ui::Slider* slider);
    void LinePosButt_Click();
};

// The designer window of the program, made on first use; nullptr until then.
AreaForm* gAreaFormIfMade();
AreaForm& gAreaForm();

// Opens the designer on the report style that holds the area (an id that names no area: the
// first area), modally, and unloads it when the user has closed it.
void showAreaDesigner(int32_t areaId);

// How many times in this run the designer was activated; the first activation centres and
// maximises it, the later ones leave its place alone.
extern int32_t gAreaFormActivations;

} // namespace korva
