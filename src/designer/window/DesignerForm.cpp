#include "designer/window/DesignerForm.h"

#include "forms/FormHost.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/ScrollBar.h"
#include "shell/LanguageTexts.h"

#include <QCoreApplication>
#include <QPointer>

namespace korva {

namespace {

constexpr int clientWidthTwips = 12000;
constexpr int clientHeightTwips = 8100;
constexpr int treeWidthTwips = 2400;
constexpr int panelWidthTwips = 3000;
constexpr int toolbarHeightTwips = 420;
constexpr int scrollTwips = 255;

QPointer<DesignerForm> gDesigner;

} // namespace

DesignerForm::DesignerForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("DesignerForm"));
    resize(ui::pixelsFromTwips(clientWidthTwips), ui::pixelsFromTwips(clientHeightTwips));
    buildWindowControls();
    buildBars();
    buildPlacing();
    buildFormsTree();
    buildPanelFrames();
    buildCanvasMouse();
    buildMultiSelection();
    buildCommonFrames();
    buildAppearanceEditors();
    buildKindFrames();
    buildKindEditors();
    buildSheetEditors();
    buildRuleEditors();
    buildFormMenuEditors();
    ui::on(this, &ui::Form::Load, this, &DesignerForm::Form_Load);
}

DesignerForm::~DesignerForm() = default;

void DesignerForm::buildWindowControls()
{
    const int canvasLeft = treeWidthTwips;
    const int canvasWidth = clientWidthTwips - treeWidthTwips - panelWidthTwips - scrollTwips;
    const int canvasHeight = clientHeightTwips - toolbarHeightTwips - scrollTwips;

    RTFCombo = std::make_unique<ui::ControlArray<ui::ComboBox>>(this, QStringLiteral("RTFCombo"));
    for (int16_t i = 0; i < 2; ++i) {
        ui::ComboBox* combo = i == 0 ? (*RTFCombo)(0) : RTFCombo->Load(i);
        combo->Move(canvasLeft + 60 + i * 1800, 60, 1680, 300);
        combo->show();
    }
    BackPic = ui::placeControl<ui::PictureBox>(this, "BackPic", canvasLeft, toolbarHeightTwips, canvasWidth,
        canvasHeight);
    MainPic = ui::placeControl<ui::PictureBox>(BackPic, "MainPic", 150, 150, 6000, 4500);
    MainPic->setBackColor(ui::sys::WindowBackground);
    FormsSwitch = ui::placeControl<ui::PictureBox>(BackPic, "FormsSwitch", 0, 0, canvasWidth, 0);
    HScroll1 = new ui::ScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->Move(canvasLeft, toolbarHeightTwips + canvasHeight, canvasWidth, scrollTwips);
    VScroll1 = new ui::ScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->Move(canvasLeft + canvasWidth, toolbarHeightTwips, scrollTwips, canvasHeight);
    PlaceHerePic = ui::placeControl<ui::PictureBox>(BackPic, "PlaceHerePic", 0, 0, 120, 120);
    msPic = ui::placeControl<ui::PictureBox>(BackPic, "msPic", 0, 0, 120, 120);
    msPic->hide();
    msSelPic = ui::placeControl<ui::PictureBox>(BackPic, "msSelPic", 0, 0, 120, 120);
    msSelPic->hide();
    SelPic = std::make_unique<ui::ControlArray<ui::PictureBox>>(BackPic, QStringLiteral("SelPic"));
    for (int16_t i = 0; i < designerSelectionHandles; ++i) {
        ui::PictureBox* handle = i == 0 ? (*SelPic)(0) : SelPic->Load(i);
        handle->Move(-200, 0, 100, 100);
        handle->setBackColor(0x000000);
    }
    HLinePic = std::make_unique<ui::ControlArray<ui::PictureBox>>(BackPic, QStringLiteral("HLinePic"));
    VLinePic = std::make_unique<ui::ControlArray<ui::PictureBox>>(BackPic, QStringLiteral("VLinePic"));
    for (int16_t i = 0; i < 4; ++i) {
        ui::PictureBox* h = i == 0 ? (*HLinePic)(0) : HLinePic->Load(i);
        ui::PictureBox* v = i == 0 ? (*VLinePic)(0) : VLinePic->Load(i);
        h->hide();
        v->hide();
    }
    Host = std::make_unique<FormHost>(this, BackPic, MainPic, FormsSwitch, HScroll1, VScroll1, true);
}

void DesignerForm::Form_Load()
{
    setCaption(txGetText(2549, 0));
}

// Stand-in: the panel header is not drawn.
void DesignerForm::frSetFormInfo() {}

// Stand-in: nothing follows the build of a form.
void DesignerForm::AfterFormBuilt() {}

DesignerForm& designerForm()
{
    if (!gDesigner) {
        gDesigner = new DesignerForm;
        qAddPostRoutine([] { delete gDesigner; });
    }
    return *gDesigner;
}

DesignerForm* loadedDesignerForm() { return gDesigner; }

} // namespace korva
