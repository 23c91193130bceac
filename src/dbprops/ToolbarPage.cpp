/*
 * Edits one user toolbar through a tree of its items and a panel with the selected item's details.
 * bar() and item() return references into gButtonBars, so edits go straight into that array.
 * ubbINow holds the selected index: ShowToolbarItem sets it from the tree and the handlers act on
 * it. Changes of order, number or kind rebuild the tree with FillToolbarTree, which then shows the
 * selected item. While ubFilling is set, change handlers ignore values the code itself puts into
 * the controls. New items start in the menu, pass through a timer and end in AddToolbarItem.
 */
#include "dbprops/ToolbarPage.h"

#include "actions/KeyNames.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dbprops/DBProps.h"
#include "dbprops/DbPropsPages.h"
#include "dbprops/ToolbarItems.h"
#include "dbprops/ToolbarTreeImages.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/IconPicker.h"
#include "dialogs/ScriptEdit.h"
#include "dialogs/SmallServices.h"
#include "dialogs/UserPickers.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/MenuIcons.h"
#include "store/NewObjects.h"
#include "store/UserLookup.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QTreeWidgetItem>

#include <algorithm>

namespace korva {

namespace {

// The tree's node of item i is this prefix followed by i.
const QString itemKeyPrefix = QStringLiteral("ubit");
// Entries are numbered from 1 to this count; the switch in UBmenuTimer_Timer and the texts in
// setCaptions must follow the same order.
constexpr int menuEntryCount = 5;

// The item's details: labels in one column, boxes in the next (twips of the panel).
constexpr double detailLeft = 4560;
constexpr double boxLeft = 5880;
constexpr double boxWidth = 2880;
constexpr double rowHeight = 435;

// ShowToolbarItem turns the key back into an index, so keys are right only until items move; that
// is why each change of order rebuilds the tree.
QString itemKey(int index) { return itemKeyPrefix + QString::number(index); }

// The tree's picture and text of an item, by its kind.
QString itemImage(const ToolbarButton& item)
{
    switch (toolbarItemKind(item)) {
    case 1: return QStringLiteral("menu");
    case 2: return QStringLiteral("sep");
    default: return item.IconKey.isEmpty() ? QStringLiteral("freebox") : item.IconKey;
    }
}

QString itemText(const ToolbarButton& item)
{
    return toolbarItemKind(item) == 2 ? QStringLiteral("-----------") : item.Caption;
}

// Accepts a null node, so callers can pass the result of a lookup directly. The icon is ensured
// before toolbarTreeIcon asks for it.
void showItemNode(QTreeWidgetItem* node, const ToolbarButton& item)
{
    if (!node)
        return;
    node->setText(0, itemText(item));
    const QString image = itemImage(item);
    suEnsureMenuIcon(image);
    node->setIcon(0, toolbarTreeIcon(image));
}

} // namespace

ToolbarPage::ToolbarPage(DBProps& window)
    : ubFrame(new ui::PictureBox(&window))
    , ubButt(ubFrame, QStringLiteral("ubButt"))
    , ubBar(ubFrame, QStringLiteral("ubBar"), 1)
    , ubSep(ubFrame, QStringLiteral("ubSep"))
    , mnuUbNew(new ui::Menu(&window))
    , mnuUbNewItem(mnuUbNew, QStringLiteral("mnuUbNewItem"), 1)
    , m_window(window)
{
    setObjectName(QStringLiteral("ToolbarPage"));
    ubFrame->setObjectName(QStringLiteral("ubFrame"));
    // The controls must exist before the connections below, which use the pointers set in there.
    createControls();

    ui::on(ubbList2, &ui::TreeView::NodeClick, this, &ToolbarPage::ubbList2_NodeClick);
    mnuUbNewItem.on(&ui::Menu::Click, this, &ToolbarPage::mnuUbNewItem_Click);
    ui::on(UBmenuTimer, &ui::Timer::Tick, this, &ToolbarPage::UBmenuTimer_Timer);
    ubButt.on(&ui::Button::Click, this, &ToolbarPage::ubButt_Click);
    ui::on(ubBar(1), &ui::Toolbar::ButtonClick, this, &ToolbarPage::ubBar_ButtonClick);
    ui::on(ubbCapText, &ui::TextBox::Change, this, &ToolbarPage::ubbCapText_Change);
    ui::on(ubbPopUpText, &ui::TextBox::Change, this, &ToolbarPage::ubbPopUpText_Change);
    ui::on(ubbTypeCombo, &ui::ComboBox::Click, this, &ToolbarPage::ubbTypeCombo_Click);
    ui::on(ubbActButt, &ui::Button::Click, this, &ToolbarPage::ubbActButt_Click);
    ui::on(ubIcoPic, &ui::Button::Click, this, &ToolbarPage::ubIcoPic_Click);
    ui::on(ubbGrButt, &ui::Button::Click, this, &ToolbarPage::ubbGrButt_Click);
    ui::on(ubbGrCheck, &ui::CheckBox::Click, this, &ToolbarPage::ubbGrCheck_Click);
    ui::on(ubbHotKeyText->events(), &ui::ControlEvents::GotFocus, this, &ToolbarPage::ubbHotKeyText_GotFocus);
    ui::on(ubbHotKeyText->events(), &ui::ControlEvents::LostFocus, this, &ToolbarPage::ubbHotKeyText_LostFocus);
    ui::on(ubbHotKeyText->events(), &ui::ControlEvents::KeyDown, this, &ToolbarPage::ubbHotKeyText_KeyDown);
}

// Creates and places the controls without their texts, which setCaptions fills in. The frame
// starts hidden, and positions are twips within it.
void ToolbarPage::createControls()
{
    glPlaceTabPanel(*ubFrame, *m_window.TabStrip1);
    ubFrame->hide();
    QWidget* panel = ubFrame;

    ubSep(0)->Move(detailLeft, 60, 4260, 300);
    ubSep.Load(1);
    ubSep(1)->Move(detailLeft, 3420, 4260, 300);
    // Index 2 is not used, so the loop below names the loaded indexes instead of counting.
    ubSep.Load(3);
    ubSep(3)->Move(120, 60, 4200, 300);
    for (const int16_t index : {0, 1, 3})
        ubSep(index)->show();

    ubButt(0)->Move(120, 480, 1455, 375);
    ubButt.Load(1);
    ubButt(1)->Move(1635, 480, 375, 375);
    ubButt(1)->show();
    ubBar(1)->Move(2070, 480, 900, 375);
    ubBar(1)->setIconSize(QSize(16, 16));
    m_barImages = new ui::ImageList(this);
    for (const QString& key : {QStringLiteral("up"), QStringLiteral("down")})
        m_barImages->Add(toolbarEditorImage(key), key);
    ubBar(1)->setImageList(m_barImages);
    ubBar(1)->setStyleSheet(QStringLiteral("QToolBar { border: 0px; }"));

    ubbList2 = ui::placeControl<ui::TreeView>(panel, "ubbList2", 120, 960, 4200, 4560);
    ubbList2->setHeaderHidden(true);
    ubBorderPic = ui::placeControl<ui::PictureBox>(panel, "ubBorderPic", 4380, 60, 90, 5460);

    double top = 480;
    // Places a row's label and returns it with the row's top, then moves `top` on by at least
    // rowHeight. From 480 the rows start at 480, 915, 1350, 1785 and 2220; the last one is 375
    // high and so takes 375 + 120 = 495.
    const auto row = [&](const char* labelName, double height = 315) {
        auto* label = ui::placeControl<ui::Label>(panel, labelName, detailLeft, top + 45, boxLeft - detailLeft - 60, 255);
        label->setBackStyle(0);
        const double at = top;
        top += std::max(rowHeight, height + 120);
        return std::make_pair(label, at);
    };
    auto [kindLabel, kindTop] = row("ubbLabel5");
    ubbLabel5 = kindLabel;
    ubbTypeCombo = ui::placeControl<ui::ComboBox>(panel, "ubbTypeCombo", boxLeft, kindTop, boxWidth, 315);
    ubbTypeCombo->setStyle(2);
    auto [captionLabel, captionTop] = row("ubbLabel1");
    ubbLabel1 = captionLabel;
    ubbCapText = ui::placeControl<ui::TextBox>(panel, "ubbCapText", boxLeft, captionTop, boxWidth - 540, 315);
    ubIcoPic = ui::placeControl<ui::Button>(panel, "ubIcoPic", boxLeft + boxWidth - 480, captionTop - 45, 480, 405);
    auto [popupLabel, popupTop] = row("ubbLabel3");
    ubbLabel3 = popupLabel;
    ubbPopUpText = ui::placeControl<ui::TextBox>(panel, "ubbPopUpText", boxLeft, popupTop, boxWidth, 315);
    auto [hotKeyLabel, hotKeyTop] = row("ubbLabel4");
    ubbLabel4 = hotKeyLabel;
    ubbHotKeyText = ui::placeControl<ui::TextBox>(panel, "ubbHotKeyText", boxLeft, hotKeyTop, boxWidth, 315);
    // Locked, because the text shown is made from the captured key in ubbHotKeyText_KeyDown and
    // not typed.
    ubbHotKeyText->setLocked(true);
    auto [actionLabel, actionTop] = row("ubbLabel8", 375);
    ubbLabel8 = actionLabel;
    ubbActButt = ui::placeControl<ui::Button>(panel, "ubbActButt", boxLeft, actionTop, boxWidth, 375);

    ubbGrCheck = ui::placeControl<ui::CheckBox>(panel, "ubbGrCheck", detailLeft, 3840, 4200, 255);
    ubbGrButt = ui::placeControl<ui::Button>(panel, "ubbGrButt", detailLeft, 4200, 1695, 375);
    ubbGrLab = ui::placeControl<ui::Label>(panel, "ubbGrLab", detailLeft + 1800, 4245, 2400, 1200);
    ubbGrLab->setWordWrap(true);
    ubbGrLab->setAlignment(0);
    ubbGrLab->setBackStyle(0);

    mnuUbNew->setObjectName(QStringLiteral("mnuUbNew"));
    mnuUbNew->setVisible(false);
    // Entry 1 comes with the control array, so loading starts at 2.
    for (int16_t entry = 2; entry <= menuEntryCount; ++entry)
        mnuUbNewItem.Load(entry);
    ubButt(0)->setMenu(mnuUbNew->menu());

    UBmenuTimer = new ui::Timer(this);
    UBmenuTimer->setObjectName(QStringLiteral("UBmenuTimer"));
    UBmenuTimer->setInterval(10);
}

void ToolbarPage::setCaptions()
{
    SetSeparator(*ubSep(3), txGetText(1400, 1), false, false, false, QStringLiteral("arsel"), -1);
    SetSeparator(*ubSep(0), txGetText(1401, 0), false, false, false, QStringLiteral("arsel"), -1);
    SetSeparator(*ubSep(1), txGetText(1352, 1), false, false, false, QStringLiteral("arsel"), -1);
    ubBorderPic->Cls();
    glShadeRightEdge(*ubBorderPic);
    glSetCaptionOnPanel(*ubButt(0), txGetText(1407, 0));
    ubButt(0)->setToolTip(txGetText(1404, 0));
    ubButt(1)->setToolTip(txGetText(1404, 3));
    ubButt(1)->setText(QString());
    ubButt(1)->setIcon(QIcon(QPixmap::fromImage(toolbarEditorImage(QStringLiteral("delete")))));
    for (int16_t entry = 1; entry <= menuEntryCount; ++entry)
        mnuUbNewItem(entry)->setCaption(txGetText(1408, int16_t(entry - 1)));
    // The buttons are added only to an empty bar, so calling this again does not double them.
    if (ubBar(1)->ButtonCount() == 0) {
        ubBar(1)->AddButton(QStringLiteral("up"), QString(), QStringLiteral("up"), 0, txGetText(1404, 1));
        ubBar(1)->AddButton(QStringLiteral("down"), QString(), QStringLiteral("down"), 0, txGetText(1404, 2));
    }
    // The list position is used directly as the item's Kind, so the texts must stay in the order
    // button, sub-menu item, separator.
    ubbTypeCombo->Clear();
    for (int16_t kind = 0; kind <= 2; ++kind)
        ubbTypeCombo->AddItem(txGetText(1402, kind));
    glSetCaptionOnPanel(*ubbLabel5, txGetText(1401, 1));
    glSetCaptionOnPanel(*ubbLabel1, txGetText(1401, 2));
    glSetCaptionOnPanel(*ubbLabel3, txGetText(1401, 3));
    glSetCaptionOnPanel(*ubbLabel4, txGetText(1401, 4));
    glSetCaptionOnPanel(*ubbLabel8, txGetText(1401, 6));
    glSetCaptionOnPanel(*ubbActButt, txGetText(1350, 2));
    glSetCaptionOnPanel(*ubbGrCheck, txGetText(2620, 0));
    glSetCaptionOnPanel(*ubbGrButt, txGetText(2620, 1));
}

// The index is held within gButtonBars whatever the window's tbarINow says. Being called afresh
// each time, it follows a change of that index.
ToolbarDef& ToolbarPage::bar() const
{
    return gButtonBars[size_t(std::clamp<int>(m_window.tbarINow, 0, userButtonBarCount - 1))];
}

// The clamp guards the array, not the number of items: a slot past ButtonCount can still be
// returned, so ubbINow has to be kept current by showing an item after each change.
ToolbarButton& ToolbarPage::item() const
{
    return bar().Buttons[size_t(std::clamp<int>(ubbINow, 0, toolbarButtonSlots - 1))];
}

void ToolbarPage::setUp(int16_t mode)
{
    static_cast<void>(mode);
    // The tree images and the entries of the kind box have to be there before FillToolbarTree,
    // which draws the nodes and sets the box's list index.
    ensureToolbarTreeImages();
    setCaptions();
    // A bar the editor is given empty gets the default button: it never edits an empty bar.
    ToolbarDef& edited = bar();
    if (edited.ButtonCount < 1) {
        edited.ButtonCount = 1;
        neInitDefaultButton(edited.Buttons[0]);
        edited.Buttons[0].Params.clear();
    }
    FillToolbarTree(m_window.InputToolbarDefButtonI);
}

void ToolbarPage::shown() { ShowToolbarItem(); }

// Rebuilds the whole tree from the bar and selects the given item, or item 0 if the index is out
// of range. ubbINow is up to date on return, because selectItem ends in ShowToolbarItem.
void ToolbarPage::FillToolbarTree(int16_t select)
{
    ubFilling = true;
    ubbList2->Clear();
    const ToolbarDef& edited = bar();
    const int count = std::clamp<int>(edited.ButtonCount, 0, toolbarButtonSlots);
    int lastButton = -1;
    for (int i = 0; i < count; ++i) {
        const ToolbarButton& entry = edited.Buttons[size_t(i)];
        const int16_t kind = toolbarItemKind(entry);
        // A sub-menu item goes under the last button before it, and stands at the top level when
        // there is none. A separator does not reset lastButton: with button 0, separator 1 and
        // sub-menu item 2, item 2 still hangs under item 0.
        QTreeWidgetItem* node = kind == 1 && lastButton >= 0
            ? ubbList2->AddNode(itemKey(lastButton), ui::Relation::Child, itemKey(i), QString())
            : ubbList2->AddNode(QString(), ui::Relation::Last, itemKey(i), QString());
        showItemNode(node, entry);
        if (kind == 0)
            lastButton = i;
    }
    ubbList2->expandAll();
    selectItem(select >= 0 && select < count ? select : 0);
    ubFilling = false;
}

void ToolbarPage::selectItem(int16_t index)
{
    ubbList2->setSelectedItem(ubbList2->Node(itemKey(index)));
    // Called directly because ubbList2_NodeClick does nothing while the tree is being filled.
    ShowToolbarItem();
}

// Copies the selected item into the detail controls and shows only those its kind needs. Without a
// selection it leaves everything, ubbINow included, as it was.
void ToolbarPage::ShowToolbarItem()
{
    QTreeWidgetItem* node = ubbList2->SelectedItem();
    if (!node)
        return;
    // The earlier value is restored at the end instead of false, since FillToolbarTree calls this
    // while its own filling is still under way.
    const bool wasFilling = ubFilling;
    ubFilling = true;
    const ToolbarDef& edited = bar();
    ubbINow = int16_t(std::clamp<int32_t>(suKeyNumber(ui::TreeView::NodeKey(node)), 0, toolbarButtonSlots - 1));
    const ToolbarButton& shown = item();
    const int16_t kind = toolbarItemKind(shown);
    ubbCapText->setText(shown.Caption);
    ubbHotKeyText->setText(shown.HotKey != 0 ? pvGetShortcutText(shown.HotKey) : QString());
    ubbPopUpText->setText(shown.PopupText);
    ubbTypeCombo->setListIndex(kind);
    showItemNode(node, shown);

    ubBar(1)->setButtonEnabled(QStringLiteral("up"), ubbINow != 0);
    // With 4 items "down" is enabled for indexes 0 to 2 and off for 3, matching the moves that
    // moveToolbarItem accepts.
    ubBar(1)->setButtonEnabled(QStringLiteral("down"), ubbINow < edited.ButtonCount - 1);
    const bool opensMenu = toolbarItemOpensMenu(edited, ubbINow);

    ubbCapText->setVisible(kind != 2);
    ubbLabel1->setVisible(kind != 2);
    ubbPopUpText->setVisible(kind == 0);
    ubbLabel3->setVisible(kind == 0);
    ubIcoPic->setVisible(kind == 0);
    // Separators and buttons that open a menu run no action of their own, so their hot-key and
    // action controls are hidden. The stored values are not cleared.
    const bool runs = kind != 2 && !opensMenu;
    ubbHotKeyText->setVisible(runs);
    ubbLabel4->setVisible(runs);
    ubbActButt->setVisible(runs);
    ubbLabel8->setVisible(runs);

    glSetButtonIcon(*ubIcoPic, shown.IconKey.isEmpty() ? QStringLiteral("freebox") : shown.IconKey);
    ubbGrLab->setCaption(neGroupNames(toolbarItemGroups(shown)));
    ubbGrCheck->setValue(toolbarItemOnlyForGroups(shown) ? 1 : 0);
    ubbGrButt->setEnabled(ubbGrCheck->Value() == 1);
    ubbList2->scrollToItem(node);
    ubFilling = wasFilling;
}

// Inserts an item after the selected one and selects it. Kind -1 duplicates the selected item,
// actions included; noAction skips the action editor. Returns false when the bar is full or the
// editor was cancelled, and in both cases the bar holds the same items as before.
bool ToolbarPage::AddToolbarItem(int16_t kind, bool noAction)
{
    ToolbarDef& edited = bar();
    if (edited.ButtonCount >= toolbarItemLimit) {
        suMsgBox(glFillPlaceholder(txGetText(540, 3), toolbarItemLimit), MsgBoxExclamation);
        return false;
    }
    ToolbarButton added;
    if (kind == -1) {
        // A copy by value, since item() refers to a slot of the very array that the insertion
        // shifts.
        added = item();
    } else {
        neInitDefaultButton(added);
        added.Params.clear();
        added.Kind = kind;
        if (noAction)
            added.Caption = QStringLiteral("MyMenu");
        else
            added.Caption = kind == 1 ? QStringLiteral("SubMenu Item")
                                      : QStringLiteral("Button ") + QString::number(edited.ButtonCount);
    }
    if (!insertToolbarItem(edited, ubbINow, added))
        return false;
    // ubbINow still names the old item here. After the call it names the new one, which is what
    // the index saved below relies on.
    FillToolbarTree(int16_t(ubbINow + 1));
    if (kind == -1 || noAction)
        return true;
    // The new item shows while the action editor asks for its action, so that the window never
    // shows one item while another is being made; the editor sets the action alone, and a caption
    // typed meanwhile stays.
    const int16_t index = ubbINow;
    // The position is held in `index`, as ubbINow follows the tree's selection and may change
    // while the editor is open.
    const QString action = suEditScript(QString(), QString());
    if (suScriptEditCancelled()) {
        removeToolbarItem(bar(), index);
        // The new item never sits at slot 0, so index - 1 is valid and selects the item it was
        // inserted after.
        FillToolbarTree(int16_t(index - 1));
        return false;
    }
    bar().Buttons[size_t(index)].Actions = action;
    ShowToolbarItem();
    return true;
}

void ToolbarPage::ubbList2_NodeClick(QTreeWidgetItem*)
{
    if (!ubFilling)
        ShowToolbarItem();
}

// A New-menu entry waits for the timer: the action editor it may open must not run inside the
// menu's own event.
void ToolbarPage::mnuUbNewItem_Click(int16_t index)
{
    ubMenuPending = index;
    UBmenuTimer->setEnabled(true);
}

void ToolbarPage::UBmenuTimer_Timer()
{
    const int16_t entry = ubMenuPending;
    if (entry == 0)
        return;
    // Cleared before the entry runs, so a further tick during the action editor finds 0 and cannot
    // start the same entry twice.
    ubMenuPending = 0;
    switch (entry) {
    case 1: AddToolbarItem(0, false); break;
    case 2: AddToolbarItem(2, true); break;
    case 3:
        // Makes a menu: first a button without an action, then its first sub-menu item. If the
        // second step fails, the selection is on the new button again, whether the item was
        // cancelled or the bar was full, so deleting the current item removes that button and
        // leaves no empty menu.
        if (AddToolbarItem(0, true) && !AddToolbarItem(1, false))
            deleteCurrentItem();
        break;
    case 4: AddToolbarItem(1, false); break;
    case 5: AddToolbarItem(-1, false); break;
    default: break;
    }
}

void ToolbarPage::ubButt_Click(int16_t index)
{
    // The New button's face does nothing: its menu does the work.
    if (index == 1)
        deleteCurrentItem();
}

void ToolbarPage::deleteCurrentItem()
{
    ToolbarDef& edited = bar();
    if (edited.ButtonCount <= 1) {
        suMsgBox(txGetText(1410, 0), MsgBoxInformation);
        return;
    }
    removeToolbarItem(edited, ubbINow);
    // The item that moved into the free place gets selected, or the new last one. Deleting index 2
    // of 3 leaves a count of 2, and min(2, 1) selects index 1.
    FillToolbarTree(std::min<int16_t>(ubbINow, int16_t(edited.ButtonCount - 1)));
}

void ToolbarPage::ubBar_ButtonClick(const QString& key)
{
    int step = 0;
    if (key == QLatin1String("up"))
        step = -1;
    else if (key == QLatin1String("down"))
        step = 1;
    // A move can change which button a sub-menu item belongs to, so the tree is rebuilt; the
    // selection goes along with the moved item.
    if (step != 0 && moveToolbarItem(bar(), ubbINow, step))
        FillToolbarTree(int16_t(ubbINow + step));
}

void ToolbarPage::ubbCapText_Change()
{
    if (ubFilling)
        return;
    // A caption changes neither order nor nesting, so updating the one node is enough and the tree
    // is not rebuilt at each keystroke.
    item().Caption = ubbCapText->Text();
    showItemNode(ubbList2->Node(itemKey(ubbINow)), item());
}

void ToolbarPage::ubbPopUpText_Change()
{
    if (!ubFilling)
        item().PopupText = ubbPopUpText->Text();
}

void ToolbarPage::ubbTypeCombo_Click()
{
    if (ubFilling || ubbTypeCombo->ListIndex() < 0)
        return;
    item().Kind = int16_t(ubbTypeCombo->ListIndex());
    // The kind decides where an item hangs in the tree and whether the button before it opens a
    // menu, so a full rebuild is needed.
    FillToolbarTree(ubbINow);
}

void ToolbarPage::ubbActButt_Click()
{
    item().Actions = suEditScript(item().Actions, QString());
    ShowToolbarItem();
}

void ToolbarPage::ubIcoPic_Click()
{
    item().IconKey = suPickIcon(item().IconKey, true);
    // Redraws the icon both in the tree node and on the button, with "freebox" standing in for an
    // empty key.
    ShowToolbarItem();
}

void ToolbarPage::ubbGrButt_Click()
{
    const QString groups = suPickUserGroups(toolbarItemGroups(item()));
    // The ids are kept in the item's parameters; the label shows the names that belong to them.
    ParSet(item().Params, QStringLiteral("groups"), groups);
    ubbGrLab->setCaption(neGroupNames(groups));
}

void ToolbarPage::ubbGrCheck_Click()
{
    if (ubFilling)
        return;
    // Clearing the box only stores the switch and disables the group button. The chosen groups
    // stay in the parameters and are there again when it is ticked.
    ParSet(item().Params, QStringLiteral("only_for_groups"), QString::number(ubbGrCheck->Value()));
    ubbGrButt->setEnabled(ubbGrCheck->Value() == 1);
}

// The tag marks that the box has the focus; ubbHotKeyText_KeyDown takes keys only while it is "1".
void ToolbarPage::ubbHotKeyText_GotFocus() { ubbHotKeyText->setTag(QStringLiteral("1")); }

void ToolbarPage::ubbHotKeyText_LostFocus() { ubbHotKeyText->setTag(QString()); }

// The box is read-only: a key pressed in it becomes the item's hot key. The keys are taken from
// the box's key events (the keyboard is not polled).
void ToolbarPage::ubbHotKeyText_KeyDown(int16_t& keyCode, int16_t shift)
{
    if (ubbHotKeyText->Tag() != QLatin1String("1"))
        return;
    const int32_t code = capturedHotKey(keyCode, shift);
    // keyCode is a reference to the caller's value, so it is zeroed only after the capture has
    // read it. This happens for keys that are not accepted as well.
    keyCode = 0;
    if (code < 0)
        return;
    // The clash check looks at the bar edited as it is now, and for a folder's or a query's bar
    // also at the main toolbar, whose hot keys work beside it.
    const ToolbarDef* other = &bar();
    // Code 0 is not checked, because it means no hot key and many items may share it. The item
    // itself is skipped, so pressing its present key again is no clash.
    int clash = code == 0 ? -1 : toolbarHotKeyUser(*other, code, ubbINow);
    if (clash < 0 && code != 0 && m_window.tbarINow != 0) {
        other = &gDatabase.head.UserToolbar;
        // The item edited is not on this bar, so -1 is passed and no index is skipped.
        clash = toolbarHotKeyUser(*other, code, -1);
    }
    if (clash >= 0) {
        // Positions are told to the user from 1, so a clash at index 0 is reported as item 1.
        suMsgBox(glFillPlaceholder(txGetText(1410, 1), clash + 1) + QStringLiteral("\r\n")
                + other->Buttons[size_t(clash)].Caption,
            MsgBoxExclamation);
    }
    // After a clash the item is left with no hot key, not with its earlier one. The largest code,
    // 255 + 256 + 2048 = 2559, fits in int16_t.
    item().HotKey = int16_t(clash >= 0 ? 0 : code);
    ubbHotKeyText->setText(item().HotKey != 0 ? pvGetShortcutText(item().HotKey) : QString());
}

std::unique_ptr<DbPropsPage> createToolbarPage(DBProps& window) { return std::make_unique<ToolbarPage>(window); }

} // namespace korva
