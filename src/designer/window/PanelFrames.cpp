#include "designer/window/DesignerForm.h"

#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextBox.h"

namespace korva {

namespace {

template <class T, class Parent>
std::unique_ptr<ui::ControlArray<T>> controlArray(Parent* parent, const char* name, std::initializer_list<int16_t> indexes)
{
    auto array = std::make_unique<ui::ControlArray<T>>(parent, QLatin1String(name), *indexes.begin());
    for (const int16_t index : indexes)
        if (index != *indexes.begin())
            array->Load(index);
    return array;
}

} // namespace

// Stand-in: the frames and shared controls are made, unplaced and without captions.
void DesignerForm::buildPanelFrames()
{
    ElPropPic = ui::placeControl<ui::PictureBox>(this, "ElPropPic", 9000, 0, 3000, 8100);
    ElPropList = ui::placeControl<ui::ListView>(ElPropPic, "ElPropList", 0, 0, 3000, 1000);
    ElPropList->hide();
    ElPropList2 = new grid::Grid(ElPropPic);
    ElPropList2->setObjectName(QStringLiteral("ElPropList2"));
    ElPropTabLab = ui::placeControl<ui::Label>(ElPropPic, "ElPropTabLab", 0, 0);
    ElPropTabLab->hide();
    ElPropTabText = ui::placeControl<ui::PictureBox>(ElPropPic, "ElPropTabText", 0, 0, 3000, 255);
    GhFrame = ui::placeControl<ui::Frame>(ElPropPic, "GhFrame", 0, 480, 3000, 2535);
    GHLab = ui::placeControl<ui::Label>(GhFrame, "GHLab", 60, 60, 2880, 600);
    PrivateFrame = controlArray<ui::Frame>(ElPropPic, "PrivateFrame",
        { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 200, 201, 210 });
    DefaultFrame = ui::placeControl<ui::Frame>(ElPropPic, "DefaultFrame", 0, 480, 3000, 2535);
    ScalingFrame = ui::placeControl<ui::Frame>(ElPropPic, "ScalingFrame", 0, 480, 3000, 2535);
    PosFrame = ui::placeControl<ui::Frame>(ElPropPic, "PosFrame", 0, 480, 3000, 2535);
    TabsFrame = ui::placeControl<ui::Frame>(ElPropPic, "TabsFrame", 0, 480, 3000, 2535);
    OnChangeFrame = ui::placeControl<ui::Frame>(ElPropPic, "OnChangeFrame", 0, 480, 3000, 2535);
    RulesFrame = ui::placeControl<ui::Frame>(ElPropPic, "RulesFrame", 0, 480, 3000, 2535);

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
