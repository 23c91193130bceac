#include "reportdesigner/AreaForm.h"

#include "base/MainWindowLink.h"
#include "dialogs/FormActivation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "reportdesigner/AreaImages.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QPointer>

#include <memory>

namespace korva {

namespace {

// The window's design (twips).
constexpr double areaToolPaneWidth = 2895;
constexpr double areaToolPaneHeight = 3135;
constexpr double areaToolPaneInner = 2655; // the width of the labels, bars and the tree in the tool pane
constexpr double areaLabelHeight = 240;
constexpr double areaToolBarHeight = 420;
constexpr double areaTreeTop = 3120;
constexpr double areaSeparatorLeft = 2760;
constexpr double areaSeparatorWidth = 150;
constexpr double areaWorkLeft = 3000;
constexpr double areaWorkTop = 2280;

// The window, deleted with the application's other windows before the application ends.
QPointer<AreaForm>& areaFormSlot()
{
    static QPointer<AreaForm> form;
    return form;
}

ui::Menu* designerMenuTitle(ui::Form* form, const char* name)
{
    auto* menu = new ui::Menu(form);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

ui::Menu* designerMenuItem(ui::Menu* parent, const char* name)
{
    auto* menu = new ui::Menu(parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// A menu array of members 0 to last under the parent.
std::unique_ptr<ui::ControlArray<ui::Menu>> designerMenuArray(
    ui::Menu* parent, const char* name, int16_t last)
{
    auto array = std::make_unique<ui::ControlArray<ui::Menu>>(parent, QLatin1String(name));
    for (int16_t i = 1; i <= last; ++i)
        array->Load(i);
    return array;
}

void designerShortcut(ui::Menu* menu, const QKeySequence& keys)
{
    menu->action()->setShortcut(keys);
    menu->action()->setShortcutContext(Qt::WindowShortcut);
}

// The 1-based place of the button with the key on the bar; 0 when it has none.
int16_t barButtonNumber(const ui::Toolbar& bar, const QString& key)
{
    const QList<QAction*> actions = bar.actions();
    for (int i = 0; i < actions.size(); ++i)
        if (actions[i]->data().toString() == key)
            return int16_t(i + 1);
    return 0;
}

ui::Toolbar* setUpDesignerBar(ui::Toolbar* bar, ui::ImageList* images)
{
    bar->setImageList(images);
    bar->setIconSize(QSize(16, 16));
    return bar;
}

void addDesignerBarButtons(
    ui::Toolbar& bar, std::initializer_list<std::pair<const char*, const char*>> buttons)
{
    for (const auto& [key, image] : buttons) {
        const QString k = QString::fromLatin1(key);
        if (k == QLatin1String("-"))
            bar.AddButton(QString(), QString(), QString(), 3);
        else
            bar.AddButton(k, QString(), QString::fromLatin1(image));
    }
}

} // namespace

AreaForm* gAreaFormIfMade()
{
    return areaFormSlot().data();
}

AreaForm& gAreaForm()
{
    if (!areaFormSlot()) {
        areaFormSlot() = new AreaForm;
        qAddPostRoutine([] { delete areaFormSlot().data(); });
    }
    return *areaFormSlot();
}

void showAreaDesigner(int32_t areaId)
{
    AreaForm& form = gAreaForm();
    form.load();
    form.actText->setTag(QString::number(areaId));
    // A new text sets the window up, so the stamp must differ from what the box holds.
    QString stamp = activationStamp();
    if (stamp == form.actText->Text())
        stamp += QLatin1Char('0');
    form.actText->setText(stamp);
    form.Show(true, mainWindowLink().window());
    form.unload();
}

AreaForm::AreaForm(QWidget* parent)
    : ui::Form(parent)
    , ViewPicB(this, QStringLiteral("ViewPicB"))
    , ArLab(this, QStringLiteral("ArLab"))
    , AddElBar(this, QStringLiteral("AddElBar"))
    , RepOptLab(this, QStringLiteral("RepOptLab"), 1)
    , RepModButt(this, QStringLiteral("RepModButt"))
{
    setObjectName(QStringLiteral("AreaForm"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint
        | Qt::WindowMinimizeButtonHint);
    resize(ui::pixelsFromTwips(areaFormDesignWidth), ui::pixelsFromTwips(areaFormDesignHeight));
    ensureAreaDesignerImages();
    for (size_t i = 0; i < AreaEdBarIm.size(); ++i) {
        AreaEdBarIm[i] = new ui::ImageList(this);
        fillAreaBarImages(*AreaEdBarIm[i], AreaBarImages(i));
    }

    // Menus, in the order of the menu bar; made first, as the client area starts below them.
    mnuEd = designerMenuTitle(this, "mnuEd");
    mnuExit = designerMenuItem(mnuEd, "mnuExit");
    mnuEdit = designerMenuTitle(this, "mnuEdit");
    mnuEdit2 = designerMenuArray(mnuEdit, "mnuEdit2", 6);
    mnuZOrder = designerMenuItem(mnuEdit, "mnuZOrder");
    mnuElFront = designerMenuItem(mnuZOrder, "mnuElFront");
    mnuElBack = designerMenuItem(mnuZOrder, "mnuElBack");
    designerShortcut((*mnuEdit2)(0), QKeySequence(Qt::Key_F2));
    designerShortcut((*mnuEdit2)(2), QKeySequence(Qt::CTRL | Qt::Key_X));
    designerShortcut((*mnuEdit2)(3), QKeySequence(Qt::CTRL | Qt::Key_C));
    designerShortcut((*mnuEdit2)(4), QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuRS = designerMenuTitle(this, "mnuRS");
    mnuRS2 = designerMenuArray(mnuRS, "mnuRS2", 7);
    designerShortcut((*mnuRS2)(0), QKeySequence(Qt::CTRL | Qt::Key_N));
    designerShortcut((*mnuRS2)(7), QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuEl2 = designerMenuTitle(this, "mnuEl2");
    mnuAddEl = designerMenuArray(mnuEl2, "mnuAddEl", 7);
    (*mnuAddEl)(3)->setVisible(false);
    mnuTools = designerMenuTitle(this, "mnuTools");
    mnuOptions = designerMenuItem(mnuTools, "mnuOptions");
    mnuGrid = designerMenuItem(mnuTools, "mnuGrid");
    designerShortcut(mnuOptions, QKeySequence(Qt::CTRL | Qt::Key_O));
    designerShortcut(mnuGrid, QKeySequence(Qt::CTRL | Qt::Key_G));
    mnuHelp = designerMenuTitle(this, "mnuHelp");
    mnuHelp2 = designerMenuItem(mnuHelp, "mnuHelp2");
    designerShortcut(mnuHelp2, QKeySequence(Qt::Key_F1));
    // The titles carry their names until the texts are set at load, so that the menu bar has
    // its height when the controls are placed below it.
    for (ui::Menu* menu : { mnuEd, mnuEdit, mnuRS, mnuEl2, mnuTools, mnuHelp })
        menu->setCaption(menu->objectName());

    actText = ui::placeControl<ui::TextBox>(this, "actText", 0, 0, 100, 100);
    actText->hide();

    // The left tool pane: the section labels above the style, element and adding bars.
    ButtPic = ui::placeControl<ui::PictureBox>(this, "ButtPic", 0, 0, areaToolPaneWidth, areaToolPaneHeight);
    ButtPic->setBorderStyle(0);
    const double labelTops[] = { 1560, 840, 120, 2880 };
    for (int16_t i = 0; i < 4; ++i)
        ui::placeMember(ArLab, i, ButtPic, 120, labelTops[i], areaToolPaneInner, areaLabelHeight);
    RSBar = setUpDesignerBar(
        ui::placeControl<ui::Toolbar>(ButtPic, "RSBar", 120, 360, areaToolPaneInner, areaToolBarHeight),
        AreaEdBarIm[size_t(AreaBarImages::StyleCommands)]);
    addDesignerBarButtons(*RSBar,
        { { "new", "new" }, { "clone", "clone" }, { "delete", "delete" }, { "-", "" }, { "up", "up" },
            { "down", "down" }, { "-", "" }, { "props", "props" } });
    ElOpBar = setUpDesignerBar(
        ui::placeControl<ui::Toolbar>(ButtPic, "ElOpBar", 120, 1080, areaToolPaneInner, areaToolBarHeight),
        AreaEdBarIm[size_t(AreaBarImages::ElementOps)]);
    addDesignerBarButtons(*ElOpBar,
        { { "cut", "cut" }, { "copy", "copy" }, { "paste", "paste" }, { "delete", "delete" }, { "-", "" },
            { "front", "front" }, { "back", "back" } });
    // Each button of the first adding bar has the element kind it adds as its key; the third
    // (every class of special value) stays hidden, the other bar offers them class by class.
    ui::placeMember(AddElBar, 0, ButtPic, 120, 1800, areaToolPaneInner, areaToolBarHeight);
    ui::placeMember(AddElBar, 1, ButtPic, 120, 2280, areaToolPaneInner, areaToolBarHeight);
    for (int16_t i = 0; i < 2; ++i)
        setUpDesignerBar(AddElBar(i), AreaEdBarIm[size_t(AreaBarImages::AddElements)]);
    addDesignerBarButtons(*AddElBar(0),
        { { "1", "db" }, { "2", "formula" }, { "3", "" }, { "6", "chart" }, { "-", "" }, { "0", "statt" },
            { "4", "stati" }, { "5", "statg" } });
    AddElBar(0)->setButtonVisible(QStringLiteral("3"), false);
    addDesignerBarButtons(
        *AddElBar(1), { { "d", "special" }, { "n", "pagenumber" }, { "u", "user" }, { "t", "tf" } });

    TmpList = ui::placeControl<ui::TreeView>(
        this, "TmpList", 120, areaTreeTop, areaToolPaneInner, areaFormDesignHeight - areaTreeTop);
    TmpList->setHeaderHidden(true);
    TmpListIm = new ui::ImageList(TmpList);
    TmpList->setImageList(TmpListIm);
    BorderPic = ui::placeControl<ui::PictureBox>(
        this, "BorderPic", areaSeparatorLeft, 0, areaSeparatorWidth, areaFormDesignHeight);
    BorderPic->setBorderStyle(0);

    // The work area: the canvas with its rulers and scroll bars (made by the canvas) and the six
    // area bars, which keep their drawings.
    BackPic = ui::placeControl<ui::PictureBox>(this, "BackPic", areaWorkLeft, areaWorkTop,
        areaFormDesignWidth - areaWorkLeft - 200, areaFormDesignHeight - areaWorkTop - 200);
    BackPic->setBorderStyle(0);
    BackPic->setBackColor(ui::sys::ButtonShadow);
    for (int16_t row = 0; row < reportStyleSlots; ++row) {
        ui::PictureBox* bar = ui::placeMember(ViewPicB, row, BackPic, 0, 0, 10000, 1000);
        bar->setBorderStyle(0);
        bar->setAutoRedraw(true);
    }
    buildStylePanel();

    buildCanvas();
    buildPanel();

    ui::on(this, &ui::Form::Load, this, &AreaForm::Form_Load);
    ui::on(this, &ui::Form::Resize, this, &AreaForm::Form_Resize);
    ui::on(this, &ui::Form::Activate, this, &AreaForm::Form_Activate);
    ui::on(this, &ui::Form::QueryUnload, this, &AreaForm::Form_QueryUnload);
    ui::on(actText, &ui::TextBox::Change, this, &AreaForm::actText_Change);
    ViewPicB.on(&ui::PictureBox::Click, this, &AreaForm::ViewPicB_Click);
    ViewPicB.onEachMember([this](ui::PictureBox* bar) {
        const auto track = [bar](AreaForm* f, int16_t button, int16_t shift, double x, double y) {
            f->ViewPicB_MouseMove(bar->Index(), button, shift, x, y);
        };
        // The press records the point too, so a click without a move before it hits where it
        // was pressed.
        ui::on(bar->events(), &ui::ControlEvents::MouseMove, this, track);
        ui::on(bar->events(), &ui::ControlEvents::MouseDown, this, track);
    });
    ui::on(TmpList, &ui::TreeView::NodeClick, this, &AreaForm::TmpList_NodeClick);
    ui::on(TmpList->events(), &ui::ControlEvents::MouseUp, this, &AreaForm::TmpList_MouseUp);
    ui::on(mnuExit, &ui::Menu::Click, this, &AreaForm::mnuExit_Click);
    ui::on(mnuHelp2, &ui::Menu::Click, this, &AreaForm::mnuHelp2_Click);
    ui::on(mnuOptions, &ui::Menu::Click, this, &AreaForm::mnuOptions_Click);
    ui::on(mnuGrid, &ui::Menu::Click, this, &AreaForm::mnuGrid_Click);
    // The style commands.
    ui::on(RSBar, &ui::Toolbar::ButtonClick, this, &AreaForm::RSBar_ButtonClick);
    mnuRS2->on(&ui::Menu::Click, this, &AreaForm::mnuRS2_Click);
    ui::on(RepNameText, &ui::TextBox::Change, this, &AreaForm::RepNameText_Change);
    ui::on(RSColCombo, &ui::ComboBox::Click, this, &AreaForm::RSColCombo_Click);
    RepModButt.on(&ui::Button::Click, this, &AreaForm::RepModButt_Click);
    // The element commands, carried out by the element operations.
    ui::on(ElOpBar, &ui::Toolbar::ButtonClick, this, &AreaForm::ElOpBar_ButtonClick);
    AddElBar.onEachMember([this](ui::Toolbar* bar) {
        ui::on(bar, &ui::Toolbar::ButtonClick, this, [bar](AreaForm* f, const QString& key) {
            f->AddElBar_ButtonClick(bar->Index(), barButtonNumber(*bar, key));
        });
    });
    mnuAddEl->on(&ui::Menu::Click, this,
        [](AreaForm* f, int16_t index) { f->AddElBar_ButtonClick(0, int16_t(index + 1)); });
    mnuEdit2->on(&ui::Menu::Click, this, &AreaForm::mnuEdit2_Click);
    ui::on(mnuElFront, &ui::Menu::Click, this, &AreaForm::BringToFront);
    ui::on(mnuElBack, &ui::Menu::Click, this, &AreaForm::SendToBack);
}

AreaForm::~AreaForm() = default;

} // namespace korva
