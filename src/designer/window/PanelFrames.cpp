// The property panel's structure: the list of property groups, the title line, the notice for
// groups an object lacks, and the group frames that the other sections of the panel fill.
#include "designer/window/DesignerForm.h"

#include "base/LanguageTexts.h"
#include "designer/model/PropertyPanel.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "tableview/IconList.h"
#include "tableview/ListGrids.h"

#include <algorithm>

namespace korva {

namespace {

// Places in the panel (twips). The panel's header (form or element, its icon and name) takes
// the top; the group frames come below it, fitted to groupTop and groupHeight
// (edFitGroupFrame), and the list of groups below them.
constexpr double panelLeft = 9000, panelWidth = 3000, panelHeight = 8100;
constexpr double groupTop = 480, groupHeight = 2535;
constexpr double titleHeight = 270;
constexpr double groupListTop = groupTop + groupHeight + 60;
constexpr double groupRowFactor = 1.35;

// The property groups in the order the panel lists them: key and caption.
constexpr struct {
    const char* key;
    int16_t group, item;
} propertyGroups[] = {
    { "spec", 140, 1 },
    { "comm", 140, 0 },
    { "scal", 130, 0 },
    { "pos", 130, 1 },
    { "tabs", 130, 2 },
    { "tooltiptext", 130, 3 },
    { "onchange", 130, 4 },
    { "rules", 130, 5 },
    { "system", 5300, 0 },
};

template <class T, class Parent>
std::unique_ptr<ui::ControlArray<T>> controlArray(Parent* parent, const char* name, std::initializer_list<int16_t> indexes)
{
    auto array = std::make_unique<ui::ControlArray<T>>(parent, QLatin1String(name), *indexes.begin());
    for (const int16_t index : indexes)
        if (index != *indexes.begin())
            array->Load(index);
    return array;
}

// A group frame: borderless, in the frames' place, hidden until its group is shown.
void placeGroupFrame(ui::Frame& frame)
{
    frame.setBorderStyle(0);
    frame.Move(0, groupTop, panelWidth, groupHeight);
    frame.hide();
}

// The list of groups takes the panel's height below the frames, up to the height of all its
// rows; a shorter panel scrolls it.
void ElPropPic_Resize(DesignerForm* designer)
{
    const double row = listTextHeight() * groupRowFactor;
    const double allRows = double(std::max(designer->ElPropList->ItemCount(), 1)) * row + 120;
    const double height = std::clamp(designer->ElPropPic->Height() - groupListTop, row, allRows);
    designer->ElPropList2->setGeometry(ui::pixelsFromTwips(0), ui::pixelsFromTwips(groupListTop),
        ui::pixelsFromTwips(panelWidth), ui::pixelsFromTwips(height));
}

void ElPropList_ItemClick(DesignerForm*, QTreeWidgetItem*) { edShowPropertyGroup(); }

// The grid is the list the user clicks: its current row chooses the group in the hidden list.
void ElPropList2_RowColChange(DesignerForm* designer)
{
    const QString key = iconListCurrentKey(*designer->ElPropList2);
    if (QTreeWidgetItem* item = designer->ElPropList->Item(key))
        designer->ElPropList->setSelectedItem(item);
    edShowPropertyGroup();
}

} // namespace

void DesignerForm::buildPanelFrames()
{
    ElPropPic = ui::placeControl<ui::PictureBox>(this, "ElPropPic", panelLeft, 0, panelWidth, panelHeight);
    ElPropPic->setAutoRedraw(true);

    // The title line: drawn on ElPropTabText; the hidden label ElPropTabLab holds its text.
    ElPropTabLab = ui::placeControl<ui::Label>(ElPropPic, "ElPropTabLab", 0, groupTop);
    ElPropTabLab->setUseMnemonic(false);
    ElPropTabLab->setAutoSize(true);
    ElPropTabLab->hide();
    ElPropTabText = ui::placeControl<ui::PictureBox>(ElPropPic, "ElPropTabText", 0, groupTop, panelWidth, titleHeight);
    ElPropTabText->setAutoRedraw(true);
    for (ui::Control* title : std::initializer_list<ui::Control*> { ElPropTabLab, ElPropTabText }) {
        title->setFontName(FontName());
        title->setFontSize(FontSize());
        title->setFontBold(true);
    }

    GhFrame = ui::placeControl<ui::Frame>(ElPropPic, "GhFrame", 0, groupTop, panelWidth, groupHeight);
    placeGroupFrame(*GhFrame);
    GHLab = ui::placeControl<ui::Label>(GhFrame, "GHLab", 120, titleHeight + 120, panelWidth - 240, 900);
    GHLab->setWordWrap(true);
    GHLab->setCaption(txGetText(172, 0));

    PrivateFrame = controlArray<ui::Frame>(ElPropPic, "PrivateFrame",
        { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 200, 201, 210 });
    for (ui::Frame* frame : PrivateFrame->members())
        placeGroupFrame(*frame);
    DefaultFrame = ui::placeControl<ui::Frame>(ElPropPic, "DefaultFrame", 0, groupTop);
    ScalingFrame = ui::placeControl<ui::Frame>(ElPropPic, "ScalingFrame", 0, groupTop);
    PosFrame = ui::placeControl<ui::Frame>(ElPropPic, "PosFrame", 0, groupTop);
    TabsFrame = ui::placeControl<ui::Frame>(ElPropPic, "TabsFrame", 0, groupTop);
    OnChangeFrame = ui::placeControl<ui::Frame>(ElPropPic, "OnChangeFrame", 0, groupTop);
    RulesFrame = ui::placeControl<ui::Frame>(ElPropPic, "RulesFrame", 0, groupTop);
    for (ui::Frame* frame : { DefaultFrame, ScalingFrame, PosFrame, TabsFrame, OnChangeFrame, RulesFrame })
        placeGroupFrame(*frame);

    // The groups: the hidden list view holds the chosen group and the ghosted marks; the grid
    // below the frames is what the user sees and clicks.
    ElPropList = ui::placeControl<ui::ListView>(ElPropPic, "ElPropList", 0, groupListTop, panelWidth, 1000);
    ElPropList->hide();
    ElPropList2 = new grid::Grid(ElPropPic);
    ElPropList2->setObjectName(QStringLiteral("ElPropList2"));
    tsSetupIconList(*ElPropList2, groupRowFactor);
    ElPropList2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const auto& group : propertyGroups) {
        const QString key = QLatin1String(group.key);
        const QString caption = txGetText(group.group, group.item);
        ElPropList->AddItem(key, caption, QStringLiteral("prop"));
        tsAddIconListRow(*ElPropList2, key, caption, QStringLiteral("prop"));
    }
    ElPropList->setSelectedItem(ElPropList->Item(1));
    ElPropList2->refresh();
    ElPropList2->setCurrentRow(1);
    ElPropPic_Resize(this);
    ui::on(ElPropPic, &ui::PictureBox::Resize, this, &ElPropPic_Resize);
    ui::on(ElPropList, &ui::ListView::ItemClick, this, &ElPropList_ItemClick);
    ui::on(ElPropList2, &grid::Grid::selectionChanged, this, &ElPropList2_RowColChange);

    // Shared controls that one part lays out and captions and others load, store or handle.
    MultiElFrame = ui::placeControl<ui::Frame>(ElPropPic, "MultiElFrame", 0, 0, 3000, 3000);
    MultiElFrame->hide();
    msList = ui::placeControl<ui::ListBox>(ElPropPic, "msList", 0, 0, 3000, 2000);
    msList->hide();
    NameLab = ui::placeControl<ui::Label>(ElPropPic, "NameLab", 0, 0);
    NameTxt = ui::placeControl<ui::TextBox>(ElPropPic, "NameTxt", 0, 0, 3000, 285);
    LText1 = controlArray<ui::TextBox>((*PrivateFrame)(200), "LText1", { 0, 1 });
    (*LText1)(1)->setParent((*PrivateFrame)(3));
    posCombo = controlArray<ui::ComboBox>(PosFrame, "posCombo", { 0, 1 });
    ocLab = controlArray<ui::Label>(OnChangeFrame, "ocLab", { 0, 1, 2, 3, 4, 100 });
    ocCombo = controlArray<ui::ComboBox>(OnChangeFrame, "ocCombo", { 0, 1, 2, 3, 4 });
    ocButt = controlArray<ui::Button>(OnChangeFrame, "ocButt", { 0, 1, 2, 3, 4 });
    evLab = controlArray<ui::Label>(RulesFrame, "evLab", { 0, 1, 2, 3 });
    evCombo = controlArray<ui::ComboBox>(RulesFrame, "evCombo", { 0, 1 });
    evButt = controlArray<ui::Button>(RulesFrame, "evButt", { 0, 1 });
    FormTitleCombo = ui::placeControl<ui::ComboBox>((*PrivateFrame)(1), "FormTitleCombo", 0, 0, 2800, 315);
    FolderCheck = controlArray<ui::CheckBox>((*PrivateFrame)(1), "FolderCheck", { 0, 1 });
    FormFolderButt = ui::placeControl<ui::Button>((*PrivateFrame)(1), "FormFolderButt", 0, 0, 1200, 330);
    tabList2 = new grid::Grid(TabsFrame);
    tabList2->setObjectName(QStringLiteral("tabList2"));
    TabOrdList = ui::placeControl<ui::ListBox>((*PrivateFrame)(0), "TabOrdList", 0, 0, 2800, 2000);
}

} // namespace korva
