// The designer's seven element tool bars, its menus, the commands behind both, and the texts
// the window's own controls take when it loads.
#include "designer/window/DesignerForm.h"

#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "designer/model/DesignerClipboard.h"
#include "designer/model/DesignerGrid.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "designer/model/FormOps.h"
#include "designer/window/DesignerImages.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "dialogs/WizardLaunch.h"
#include "forms/FormWindowState.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Application.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Mnemonics.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

#include <QAction>
#include <QKeySequence>

#include <utility>

namespace korva {

namespace {

// The column of tool bars in EditorBarPic (twips): each bar under its caption label.
constexpr double barLeft = 120;
constexpr double barWidth = 2820;
constexpr double barHeight = 390;
constexpr double barLabelHeight = 240;
// Measured from one bar's top to the next: 390 for the bar and 240 for the next label leave a gap
// of 90.
constexpr double barSpacing = 720;
// The first label needs the room above its bar: its top is 360 - 240 = 120. The seventh bar starts
// at 360 + 6 * 720 = 4680 and ends at 5070, inside the 5160 given to EditorBarPic.
constexpr double firstBarTop = 360;
// The bars from the top of the column: forms, elements, then the four palettes.
constexpr int16_t barOrder[] = { 3, 4, 0, 2, 5, 1, 6 };

// One button of a tool bar: its key, its icon key and the text group and item of its tool
// tip; an empty key is a separator.
struct BarButton {
    // Has to be unique over all the bars, because EditorButtonImage looks a key up without knowing
    // its bar.
    const char* key;
    const char* icon;
    int16_t tipGroup;
    int16_t tipItem;
};

// Takes the bar's index in EditorBar, not its place in the column. The table is built on the first
// call and kept, so the returned reference stays valid. The index is not checked and must be from
// 0 to designerToolBars - 1.
const std::vector<BarButton>& barButtons(int16_t bar)
{
    // Positions matter here: row 3 holds the form commands that mnuForm2_Click asks for, and the
    // order cut, copy, paste, del in row 4 has to match items 0 to 3 of mnuFrEdit2.
    static const std::vector<BarButton> bars[designerToolBars] = {
        { { "elma0", "2text", 260, 0 }, { "elma1", "2pass", 260, 1 }, { "", "", 0, 0 },
            { "elma2", "2number", 260, 2 }, { "elma3", "2formula", 260, 3 }, { "", "", 0, 0 },
            { "elma4", "2date", 260, 4 }, { "elma5", "2time", 260, 5 } },
        { { "elmc0", "2mail", 262, 0 }, { "elmc1", "2url", 262, 1 }, { "", "", 0, 0 },
            { "elmc5", "rel2", 262, 5 }, { "", "", 0, 0 }, { "elmc2", "rel1", 262, 2 },
            { "elmc3", "rel0", 262, 3 }, { "", "", 0, 0 }, { "elmc4", "rootid", 262, 4 } },
        { { "elmb1", "2c", 261, 1 }, { "elmb2", "2m", 261, 2 }, { "elmb4", "2f", 261, 4 },
            { "elmb5", "2p", 261, 5 }, { "", "", 0, 0 }, { "elmb13", "2id", 261, 10 } },
        { { "fnew", "fnew", 75, 1 }, { "fclone", "fclone", 75, 2 }, { "fdel", "fdel", 75, 3 },
            { "", "", 0, 0 }, { "fup", "fup", 73, 2 }, { "fdown", "fdown", 73, 2 }, { "", "", 0, 0 },
            { "fprop", "fprop", 73, 3 } },
        { { "cut", "cut", 1607, 0 }, { "copy", "copy", 1607, 1 }, { "paste", "paste", 1607, 2 },
            { "del", "del", 1607, 3 } },
        { { "elmb0", "2l", 261, 0 }, { "elmb6", "rb", 261, 6 }, { "elmb7", "addat", 261, 7 },
            { "", "", 0, 0 }, { "elmb11", "addgr", 261, 8 }, { "elmb12", "stim", 261, 9 } },
        { { "elmb3", "2i", 261, 3 }, { "elmb15", "file", 3900, 0 }, { "", "", 0, 0 },
            { "elmb14", "rtf", 3500, 0 }, { "elmb16", "html", 6500, 0 } },
    };
    return bars[bar];
}

// Tells buttons that arm an element, such as "elma0", from those that run a command at once, such
// as "cut".
bool isPaletteKey(const QString& key) { return glSafeLeft(key, 3) == QLatin1String("elm"); }

ui::Menu* menuTitle(ui::Form* form, const char* name)
{
    auto* menu = new ui::Menu(form);
    menu->setObjectName(QLatin1String(name));
    // The title carries its name until the texts are set, so that the menu bar has its height
    // when the controls are placed below it.
    menu->setCaption(menu->objectName());
    return menu;
}

// The parent may be a title or another item; an item that gets children of its own, such as
// mnuEpBorder, serves as a submenu.
ui::Menu* menuItem(ui::Menu* parent, const char* name)
{
    auto* menu = new ui::Menu(parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// The caption "-" is what marks a separator. No pointer is kept, since the parent menu owns the
// item and nothing changes it later.
void menuSeparator(ui::Menu* parent) { (new ui::Menu(parent))->setCaption(QStringLiteral("-")); }

// The last argument is the highest index, not a count. Element 0 comes with the array and only the
// others are loaded, so 4 gives five items and 0 gives a single one.
std::unique_ptr<ui::ControlArray<ui::Menu>> menuArray(ui::Menu* parent, const char* name, int16_t last)
{
    auto array = std::make_unique<ui::ControlArray<ui::Menu>>(parent, QLatin1String(name));
    for (int16_t i = 1; i <= last; ++i)
        array->Load(i);
    return array;
}

// The window context limits the keys to the designer's own window, so Ctrl+C in another window of
// the program does not reach this menu.
void setShortcut(ui::Menu* menu, const QKeySequence& keys)
{
    menu->action()->setShortcut(keys);
    menu->action()->setShortcutContext(Qt::WindowShortcut);
}

} // namespace

// Has to run before the rest of the window is built: later steps move EditorBarPic and connect
// menus made here. The texts are still missing at this point and come with SetDesignerCaptions and
// Form_Load.
void DesignerForm::buildBars()
{
    // Menus, in the order of the menu bar.
    mnuEditFile = menuTitle(this, "mnuEditFile");
    mnuDBMode = menuItem(mnuEditFile, "mnuDBMode");
    mnuFrEdit = menuTitle(this, "mnuFrEdit");
    mnuFrEdit2 = menuArray(mnuFrEdit, "mnuFrEdit2", 4);
    (*mnuFrEdit2)(4)->setCaption(QStringLiteral("-"));
    // The shortcuts take the same way as a mouse click on the item, through mnuFrEdit2_Click, and
    // so are subject to its focus test.
    setShortcut((*mnuFrEdit2)(0), QKeySequence(Qt::CTRL | Qt::Key_X));
    setShortcut((*mnuFrEdit2)(1), QKeySequence(Qt::CTRL | Qt::Key_C));
    setShortcut((*mnuFrEdit2)(2), QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuEpMisc = menuArray(mnuFrEdit, "mnuEpMisc", 1);
    mnuEpBorder = menuItem(mnuFrEdit, "mnuEpBorder");
    mnuEpBorder2 = menuArray(mnuEpBorder, "mnuEpBorder2", 2);
    menuSeparator(mnuFrEdit);
    mnuEpFont = menuItem(mnuFrEdit, "mnuEpFont");
    mnuEpTextA = menuItem(mnuFrEdit, "mnuEpTextA");
    mnuEpTextA2 = menuArray(mnuEpTextA, "mnuEpTextA2", 2);
    mnuMR = menuItem(mnuFrEdit, "mnuMR");
    menuSeparator(mnuFrEdit);
    mnuEpSheetP = menuItem(mnuFrEdit, "mnuEpSheetP");
    // A last index of 0 loads nothing further, so this submenu starts with its element 0 alone.
    mnuEpSheet = menuArray(mnuEpSheetP, "mnuEpSheet", 0);
    mnuOrder = menuItem(mnuFrEdit, "mnuOrder");
    mnuOrder2 = menuArray(mnuOrder, "mnuOrder2", 1);
    mnuOther = menuItem(mnuFrEdit, "mnuOther");
    mnuOther2 = menuArray(mnuOther, "mnuOther2", 1);
    mnuAddLabel = menuArray(mnuFrEdit, "mnuAddLabel", 1);
    (*mnuAddLabel)(0)->setCaption(QStringLiteral("-"));
    mnuForms = menuTitle(this, "mnuForms");
    mnuForm2 = menuArray(mnuForms, "mnuForm2", 2);
    mnuEditOpt = menuTitle(this, "mnuEditOpt");
    mnuEditOpt2 = menuItem(mnuEditOpt, "mnuEditOpt2");
    mnuGrid = menuItem(mnuEditOpt, "mnuGrid");
    setShortcut(mnuGrid, QKeySequence(Qt::CTRL | Qt::Key_G));
    mnuDesHelp = menuTitle(this, "mnuDesHelp");
    mnuDesHelp2 = menuItem(mnuDesHelp, "mnuDesHelp2");
    setShortcut(mnuDesHelp2, QKeySequence(Qt::Key_F1));

    // The tool bars, each under its label, in a fixed column.
    EditorImages = new ui::ImageList(this);
    // One image list serves all the bars, and frSetFormInfo takes the icons of the panel header
    // from it too.
    fillDesignerImages(*EditorImages);
    EditorBarPic = ui::placeControl<ui::PictureBox>(this, "EditorBarPic", 0, 0, 3000, 5160);
    EditorBarPic->setBorderStyle(0);
    EditorLab = std::make_unique<ui::ControlArray<ui::Label>>(EditorBarPic, QStringLiteral("EditorLab"));
    EditorBar = std::make_unique<ui::ControlArray<ui::Toolbar>>(EditorBarPic, QStringLiteral("EditorBar"));
    // The row gives the place and barOrder the array index: row 2 is bar 0, with its top at 360 +
    // 2 * 720 = 1800.
    for (int16_t row = 0; row < int16_t(std::size(barOrder)); ++row) {
        const int16_t index = barOrder[row];
        const double top = firstBarTop + row * barSpacing;
        ui::placeMember(*EditorLab, index, EditorBarPic, barLeft, top - barLabelHeight, barWidth, barLabelHeight);
        ui::Toolbar* bar = ui::placeMember(*EditorBar, index, EditorBarPic, barLeft, top, barWidth, barHeight);
        bar->setImageList(EditorImages);
        bar->setIconSize(QSize(16, 16));
        for (const BarButton& b : barButtons(index)) {
            const QString key = QString::fromLatin1(b.key);
            // The last argument of AddButton is the style: 3 for a separator, 1 for a palette
            // button that stays down, 0 for a plain one.
            if (key.isEmpty())
                bar->AddButton(QString(), QString(), QString(), 3);
            else
                bar->AddButton(key, QString(), QString::fromLatin1(b.icon), isPaletteKey(key) ? 1 : 0);
        }
        // All bars share one handler, so the index is captured by value; a reference to the loop's
        // variable would be dead when a click comes.
        ui::on(bar, &ui::Toolbar::ButtonClick, this,
            [index](DesignerForm* form, const QString& key) { form->EditorBar_ButtonClick(index, key); });
    }

    ui::on(mnuGrid, &ui::Menu::Click, this, [](DesignerForm*) { edToggleGrid(); });
    ui::on(mnuEditOpt2, &ui::Menu::Click, this, &DesignerForm::mnuEditOpt2_Click);
    mnuForm2->on(&ui::Menu::Click, this, &DesignerForm::mnuForm2_Click);
    mnuFrEdit2->on(&ui::Menu::Click, this, &DesignerForm::mnuFrEdit2_Click);
}

// Expects the controls of all the build steps to exist, as it also fills FormRTLab, which
// buildBars does not make. Form_Load calls it and sets the few menu texts left out here.
void DesignerForm::SetDesignerCaptions()
{
    const auto tx = [](int16_t group, int16_t item) { return txGetText(group, item); };
    for (int16_t i = 0; i <= 5; ++i)
        (*EditorLab)(i)->setCaption(tx(134, i));
    (*EditorLab)(6)->setCaption(tx(3900, 1));
    // Separators have an empty key and are skipped by the test on its first character. The texts
    // are also used for menus, so their access key marks are removed for the tips.
    for (int16_t index = 0; index < designerToolBars; ++index)
        for (const BarButton& b : barButtons(index))
            if (QAction* button = (*EditorBar)(index)->Button(QString::fromLatin1(b.key)); button && *b.key)
                button->setToolTip(ui::withoutMnemonics(tx(b.tipGroup, b.tipItem)));

    mnuEditFile->setCaption(tx(20, 0));
    mnuDBMode->setCaption(tx(23, 1));
    mnuFrEdit->setCaption(tx(1620, 0));
    // The same four texts as the tips of bar 4, so menu and bar name the commands alike.
    for (int16_t i = 0; i <= 3; ++i)
        (*mnuFrEdit2)(i)->setCaption(tx(1607, i));
    mnuForms->setCaption(tx(73, 0));
    // Text i + 1 of group 75 is also the tip of the matching button in bar 3: item 0 takes text 1,
    // as "fnew" does.
    for (int16_t i = 0; i <= 2; ++i)
        (*mnuForm2)(i)->setCaption(tx(75, int16_t(i + 1)));
    mnuEditOpt->setCaption(tx(50, 0));
    mnuEditOpt2->setCaption(tx(23, 0) + QStringLiteral("..."));
    mnuGrid->setCaption(tx(40, 1));
    mnuDesHelp->setCaption(tx(55, 0));
    mnuDesHelp2->setCaption(tx(55, 0));
    (*mnuEpMisc)(0)->setCaption(tx(1618, 1));
    (*mnuEpMisc)(1)->setCaption(tx(1618, 0));
    mnuEpBorder->setCaption(tx(160, 0));
    // Item 0 of groups 160 and 175 is the title of the submenu, so the choices below it start at i
    // + 1.
    for (int16_t i = 0; i <= 2; ++i) {
        (*mnuEpBorder2)(i)->setCaption(tx(160, int16_t(i + 1)));
        (*mnuEpTextA2)(i)->setCaption(tx(175, int16_t(i + 1)));
    }
    mnuEpFont->setCaption(tx(211, 0));
    mnuEpTextA->setCaption(tx(175, 0));
    mnuEpSheetP->setCaption(tx(184, 2));
    mnuOther->setCaption(tx(130, 5));
    for (int16_t i = 0; i <= 1; ++i) {
        // The last character of the text is replaced by dots, so a text "Rule:" would read
        // "Rule...". For an empty text left(-1) returns it whole, and only the dots remain.
        const QString rule = tx(2647, i);
        (*mnuOther2)(i)->setCaption(rule.left(rule.size() - 1) + QStringLiteral("..."));
    }
    (*mnuAddLabel)(1)->setCaption(tx(132, 1));
    FormRTLab->setCaption(tx(156, 0));
    FormRTLab->show();
}

// The one place where button keys turn into actions. The forms menu and the delayed edit commands
// come here as well, with the key of the button they stand for. A key that is not listed runs
// nothing.
void DesignerForm::EditorBar_ButtonClick(int16_t index, const QString& key)
{
    if (isPaletteKey(key)) {
        // The button's state goes along, because a palette button can be released as well as
        // pressed and the key alone does not tell which.
        ArmPaletteButton(key, (*EditorBar)(index)->ButtonValue(key));
    } else if (key == QLatin1String("cut")) {
        edCutSelection();
    } else if (key == QLatin1String("copy")) {
        edCopySelection();
    } else if (key == QLatin1String("paste")) {
        edPasteClipboard();
    } else if (key == QLatin1String("del")) {
        edDeleteSelection();
    } else if (key == QLatin1String("fnew")) {
        // The wizard call takes these two strings, which start out empty and are not read after it
        // returns.
        QString params;
        QString tag;
        suOpenWizardPage(4, params, tag);
    } else if (key == QLatin1String("fclone")) {
        edCloneForm();
    } else if (key == QLatin1String("fdel")) {
        edDeleteForm();
    } else if (key == QLatin1String("fprop")) {
        // Kind -1 stands for the form itself, so the panel turns to the form's properties instead
        // of an element's.
        glSelectDesignerObject(-1, 0);
    } else if (key == QLatin1String("fup") || key == QLatin1String("fdown")) {
        MoveCurrentForm(key == QLatin1String("fup") ? -1 : 1);
    }
    for (int16_t bar = 0; bar <= 2; ++bar)
        (*EditorBar)(bar)->update();
}

// Searches every bar in turn. An unknown key gives an empty string, and so does an empty key,
// which meets a separator first.
QString DesignerForm::EditorButtonImage(const QString& key)
{
    for (int16_t index = 0; index < designerToolBars; ++index)
        for (const BarButton& b : barButtons(index))
            if (key == QLatin1String(b.key))
                return QString::fromLatin1(b.icon);
    return {};
}

// The number counts from 1: in bar 4, number 1 is "cut" and number 4 is "del". The key is read
// back from the action's data. A number out of range does nothing, but the bar index is not
// checked.
void DesignerForm::clickEditorButton(int16_t index, int16_t number)
{
    const QList<QAction*> buttons = (*EditorBar)(index)->actions();
    if (number >= 1 && number <= buttons.size())
        EditorBar_ButtonClick(index, buttons[number - 1]->data().toString());
}

// Moves the current form one place up (-1) or down (1) by changing places with its neighbour; the
// other forms keep their indexes.
void DesignerForm::MoveCurrentForm(int16_t step)
{
    const int32_t target = gCurFormIndex + step;
    // With five forms, a step of 1 from index 4 gives 5 and is refused with a beep before anything
    // has changed.
    if (target < 0 || target >= gDatabase.head.FormCount) {
        ui::Beep();
        return;
    }
    std::swap(formAt(gCurFormIndex), formAt(target));
    // The property panel refers to its form by index, so that index has to move by the same step
    // as the form.
    gDesignerState.propFormIndex = int16_t(gDesignerState.propFormIndex + step);
    gCurFormIndex = target;
    // The window keeps showing the same form, now at its new place.
    formWindowState(this).FormFormI = int16_t(target);
    // The tree's nodes are keyed by form index, as in "form2", so the list is refilled first and
    // the node of the new index selected after that.
    SetFormsList();
    if (QTreeWidgetItem* node = FormsList->Node(QStringLiteral("form") + QString::number(gCurFormIndex)))
        FormsList->setSelectedItem(node);
}

// Goes through the buttons of bar 3, so that menu and bar cannot drift apart: item 0 acts as
// "fnew", item 2 as "fdel".
void DesignerForm::mnuForm2_Click(int16_t index)
{
    static const char* const keys[] = { "fnew", "fclone", "fdel" };
    if (index >= 0 && index < int16_t(std::size(keys)))
        EditorBar_ButtonClick(3, QString::fromLatin1(keys[index]));
}

// Only notes the command, and only while the canvas has the focus; otherwise the click is dropped.
// MiscTimer_Timer takes the note and resets it to -1. A second click before that replaces the
// first.
void DesignerForm::mnuFrEdit2_Click(int16_t index)
{
    // Carried out by the window timer once the menu has closed.
    if (index >= 0 && index <= 3 && CanvasHasFocus)
        PendingEditCommand = index;
}

void DesignerForm::mnuEditOpt2_Click()
{
    suEditFormEditorOptions();
}

} // namespace korva
