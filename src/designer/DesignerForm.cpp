/*
 * Lays out the designer window in twips and hands out one shared instance of it. The constructor
 * creates the toolbar lists, the tree, the canvas with its markers and handles, the scroll bars
 * and the property panel, then passes the canvas and scroll bars to a FormHost. The captions wait
 * for the Load event, which runs Form_Load, and the tree has no nodes until SetFormsList is
 * called.
 */
#include "designer/DesignerForm.h"

#include "forms/FormHost.h"
#include "platform/ui/Color.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TreeView.h"
#include "shell/LanguageTexts.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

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

ui::ScrollBar* scrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, double left, double top,
    double width, double height)
{
    auto* bar = new ui::ScrollBar(orientation, parent);
    bar->setObjectName(QLatin1String(name));
    bar->Move(left, top, width, height);
    return bar;
}

} // namespace

DesignerForm::DesignerForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("DesignerForm"));
    resize(ui::pixelsFromTwips(clientWidthTwips), ui::pixelsFromTwips(clientHeightTwips));

    mnuForms = new ui::Menu(this);
    mnuForms->setObjectName(QStringLiteral("mnuForms"));

    const int canvasLeft = treeWidthTwips;
    // Room for a scroll bar is taken off the right and bottom: 12000 - 2400 - 3000 - 255 leaves a
    // canvas 6345 twips wide, and 8100 - 420 - 255 makes it 7425 high.
    const int canvasWidth = clientWidthTwips - treeWidthTwips - panelWidthTwips - scrollTwips;
    const int canvasHeight = clientHeightTwips - toolbarHeightTwips - scrollTwips;

    // Element 0 of a control array is fetched directly, while a higher index has to be loaded
    // first. The lists start at 2460 and 4260, which leaves 120 twips between them.
    for (int16_t i = 0; i < 2; ++i) {
        ui::ComboBox* combo = i == 0 ? RTFCombo(0) : RTFCombo.Load(i);
        combo->Move(canvasLeft + 60 + i * 1800, 60, 1680, 300);
        combo->show();
    }
    FormsTree = ui::placeControl<ui::TreeView>(this, "FormsTree", 0, 0, treeWidthTwips, clientHeightTwips);
    FormPic = ui::placeControl<ui::PictureBox>(this, "FormPic", canvasLeft, toolbarHeightTwips, canvasWidth, canvasHeight);
    FormPic->setBackColor(ui::sys::WindowBackground);
    PlaceHerePic = ui::placeControl<ui::PictureBox>(FormPic, "PlaceHerePic", 0, 0, 120, 120);
    msSelPic = ui::placeControl<ui::PictureBox>(FormPic, "msSelPic", 0, 0, 120, 120);
    for (int16_t i = 0; i < designerSelectionHandles; ++i) {
        ui::PictureBox* handle = i == 0 ? SelPic(0) : SelPic.Load(i);
        // The array belongs to the window, so each handle is moved under the canvas before it is
        // placed. At -200 with a width of 90 it ends left of the canvas edge and stays out of
        // sight.
        handle->setParent(FormPic);
        handle->Move(-200, 0, 90, 90);
        handle->setBackColor(0x000000);
    }
    HScroll = scrollBar(
        this, "HScroll", Qt::Horizontal, canvasLeft, toolbarHeightTwips + canvasHeight, canvasWidth, scrollTwips);
    VScroll = scrollBar(this, "VScroll", Qt::Vertical, canvasLeft + canvasWidth, toolbarHeightTwips, scrollTwips,
        canvasHeight);
    ElPropPic = ui::placeControl<ui::PictureBox>(
        this, "ElPropPic", clientWidthTwips - panelWidthTwips, 0, panelWidthTwips, clientHeightTwips);
    // The host receives these pointers as they are now, so the canvas and both scroll bars must
    // exist before this line.
    Host = std::make_unique<FormHost>(this, nullptr, FormPic, nullptr, HScroll, VScroll, true);

    ui::on(this, &ui::Form::Load, this, &DesignerForm::Form_Load);
}

DesignerForm::~DesignerForm() = default;

void DesignerForm::Form_Load()
{
    setCaption(txGetText(2549, 0));
    mnuForms->setCaption(txGetText(2549, 1));
}

void DesignerForm::SetFormsList()
{
    FormsTree->Clear();
    // The clamp keeps the loop from asking formAt for an index at or past formLimit, and a
    // negative count gives an empty tree.
    const int32_t count = std::clamp<int32_t>(gFormCount, 0, formLimit);
    for (int32_t i = 0; i < count; ++i) {
        const FormDef& form = formAt(i);
        FormsTree->AddNode(QString(), ui::Relation::Last, QStringLiteral("form") + QString::number(form.Id), form.Name);
    }
}

DesignerForm& designerForm()
{
    // A QPointer turns null when the window is destroyed, so the next call creates a new one
    // instead of returning a dangling reference.
    static QPointer<DesignerForm> form;
    if (!form) {
        form = new DesignerForm;
        // The window has no parent to delete it, so it is deleted while the application object
        // shuts down. If it is already gone, the pointer is null and the delete does nothing.
        qAddPostRoutine([] { delete form; });
    }
    return *form;
}

} // namespace korva
