/*
 * Shows the groups and users of gDatabase in a tree and edits the selected one through the admin
 * functions, whose results go to accepted(), which reports a refusal. setUp fills the tree and
 * shows group 0; a click on a node turns its key into an id, then an index, for SetU or SetG,
 * which swap the two panels. uINow and gINow hold the current indexes and are shared by the
 * handlers; deleting can shift them, while node keys carry the lasting ids. The handlers compare a
 * control with the stored value first, so filling a control writes nothing back. Changes to groups
 * are passed on to the rights page.
 */
#include "dbprops/UsersPage.h"

#include "actions/NameLists.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dbprops/DBProps.h"
#include "dbprops/DbPropsPages.h"
#include "dbprops/RightsPage.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/NewPassword.h"
#include "dialogs/SmallServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/MenuImages.h"
#include "store/UserAdmin.h"
#include "store/UserLookup.h"
#include "store/UserRights.h"
#include "store/UsersGroups.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace korva {

namespace {

// The text group accepted() takes its refusals from; item 2 is the question asked before deleting.
constexpr int16_t userDeleteTexts = 2454;
// The two prefixes serve twice: before the id in a node key, as in "user7", and as the tags of the
// New menu's entries. Neither may begin with the other, since ugList_NodeClick tells users from
// groups by them.
const QString userKeyPrefix = QStringLiteral("user");
const QString groupKeyPrefix = QStringLiteral("grou");
const QString groupImageKey = QStringLiteral("fmgroup");
const QString userImageKey = QStringLiteral("fmuser");
// What the password box shows for a user with a password: a mask of fixed length, never the
// password or its verifier.
const QString userPasswordMask = QStringLiteral("********");

// A circle for the head above the upper half of an ellipse for the shoulders. With x 3, y 1.5 and
// size 10 the head spans 5.5 to 10.5 across and 1.5 to 6.5 down, and the shoulders run from 7 to
// 11.5. Qt counts chord angles in sixteenths of a degree, hence 180 * 16 for a half turn.
void drawHead(QPainter& p, double x, double y, double size, const QColor& colour)
{
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(x + size * 0.25, y, size * 0.5, size * 0.5));
    p.drawChord(QRectF(x, y + size * 0.55, size, size * 0.9), 0, 180 * 16);
}

void drawUserIcon(QPainter& p) { drawHead(p, 3, 1.5, 10, QColor(90, 140, 220)); }

void drawGroupIcon(QPainter& p)
{
    // The paler head is drawn first so that the second one covers part of it and stands in front.
    drawHead(p, 6, 1, 9, QColor(150, 180, 230));
    drawHead(p, 1, 4, 9, QColor(90, 140, 220));
}

// The tree's images from the main window's image list, drawn there first when missing.
void addUserTreeImages(ui::ImageList& images)
{
    if (!menuImageExists(groupImageKey))
        addMenuImage(groupImageKey, smallIcon(drawGroupIcon));
    if (!menuImageExists(userImageKey))
        addMenuImage(userImageKey, smallIcon(drawUserIcon));
    // This runs at each rebuild of the tree, so the list is emptied first; otherwise the same two
    // keys would be added again each time.
    images.Clear();
    images.Add(menuImage(groupImageKey), groupImageKey);
    images.Add(menuImage(userImageKey), userImageKey);
}

QString userNodeKey(int32_t id) { return userKeyPrefix + QString::number(id); }
QString groupNodeKey(int32_t id) { return groupKeyPrefix + QString::number(id); }

QString passwordBoxText(const QString& verifier) { return verifier.isEmpty() ? QString() : userPasswordMask; }

// The counts are kept apart from the vectors, so a count is held to what is really stored: a count
// of 5 with 3 entries gives 3, and -1 gives 0. Loops and range checks on this page use the
// results, which keeps indexing inside the vectors.
int32_t countedSize(int32_t count, size_t stored) { return std::clamp<int32_t>(count, 0, int32_t(stored)); }
int32_t usersListed() { return countedSize(gUserCount, gDatabase.users.size()); }
int32_t groupsListed() { return countedSize(gDatabase.groupCount, gDatabase.groups.size()); }

void fillGroupCombo(ui::ComboBox& combo)
{
    combo.Clear();
    for (int32_t g = 0; g < groupsListed(); ++g)
        combo.AddItem(gDatabase.groups[size_t(g)].Name);
}

} // namespace

// Members are initialised in the order the class declares them, so UsersFrame has to stay declared
// before uPic and gPic, and these before their label and button arrays. Both panels take the same
// rectangle, so one must be hidden while the other is shown.
UsersPage::UsersPage(DBProps& window)
    : UsersFrame(ui::placeControl<ui::PictureBox>(&window, "UsersFrame", 180, 540, 8880, 5460))
    , uButt(UsersFrame, QStringLiteral("uButt"))
    , uPic(ui::placeControl<ui::PictureBox>(UsersFrame, "uPic", 3720, 120, 5040, 5220))
    , uLab(uPic, QStringLiteral("uLab"))
    , uButt2(uPic, QStringLiteral("uButt2"))
    , gPic(ui::placeControl<ui::PictureBox>(UsersFrame, "gPic", 3720, 120, 5040, 5220))
    , gLab(gPic, QStringLiteral("gLab"))
    , m_window(window)
{
    setObjectName(QStringLiteral("UsersPage"));
    placeControls();

    mnuNew = new ui::Menu(&window);
    mnuNew->setObjectName(QStringLiteral("mnuNew"));
    // The menu is only ever opened by uButt_Click as a pop-up, so it stays invisible itself.
    mnuNew->setVisible(false);
    mnuNewUser = new ui::Menu(mnuNew);
    mnuNewUser->setTag(userKeyPrefix);
    mnuNewGroup = new ui::Menu(mnuNew);
    mnuNewGroup->setTag(groupKeyPrefix);
    // The pointer is captured by value because the loop variable is gone by the time of a click.
    // The entry's tag tells mnuNew_Click what to add.
    for (ui::Menu* item : { mnuNewUser, mnuNewGroup })
        ui::on(item, &ui::Menu::Click, this, [item](UsersPage* self) { self->mnuNew_Click(item->Tag()); });

    ui::on(ugList, &ui::TreeView::NodeClick, this, &UsersPage::ugList_NodeClick);
    uButt.on(&ui::Button::Click, this, &UsersPage::uButt_Click);
    uButt2.on(&ui::Button::Click, this, &UsersPage::uButt2_Click);
    ui::on(uLogText, &ui::TextBox::Change, this, &UsersPage::uLogText_Change);
    ui::on(uLogText->events(), &ui::ControlEvents::LostFocus, this, &UsersPage::settleUserName);
    ui::on(uDescText, &ui::TextBox::Change, this, &UsersPage::uDescText_Change);
    ui::on(uActiveCheck, &ui::CheckBox::Click, this, &UsersPage::uActiveCheck_Click);
    ui::on(uGroupCombo, &ui::ComboBox::Click, this, &UsersPage::uGroupCombo_Click);
    ui::on(gNameText, &ui::TextBox::Change, this, &UsersPage::gNameText_Change);
    ui::on(gNameText->events(), &ui::ControlEvents::LostFocus, this, &UsersPage::settleGroupName);
    ui::on(gAccessCombo, &ui::ComboBox::Click, this, &UsersPage::gAccessCombo_Click);
    ui::on(gDescText, &ui::TextBox::Change, this, &UsersPage::gDescText_Change);
    ui::on(gOwnerCheck, &ui::CheckBox::Click, this, &UsersPage::gOwnerCheck_Click);
    ui::on(gBlockRootCheck, &ui::CheckBox::Click, this, &UsersPage::gBlockRootCheck_Click);
    setTexts();
}

void UsersPage::placeControls()
{
    UsersFrame->setBorderStyle(0);
    ugList = ui::placeControl<ui::TreeView>(UsersFrame, "ugList", 120, 120, 3480, 4740);
    m_treeImages = new ui::ImageList(ugList);
    ugList->setImageList(m_treeImages);
    ui::placeMember(uButt, 0, UsersFrame, 120, 4965, 1680, 375);
    ui::placeMember(uButt, 1, UsersFrame, 1920, 4965, 1680, 375);

    for (ui::PictureBox* box : { uPic, gPic })
        box->setBorderStyle(0);
    auto* uHead = ui::placeControl<ui::PictureBox>(uPic, "uHead", 0, 0, 5040, 300);
    auto* gHead = ui::placeControl<ui::PictureBox>(gPic, "gHead", 0, 0, 5040, 300);
    for (ui::PictureBox* box : { uHead, gHead })
        box->setBorderStyle(0);

    constexpr double labelLeft = 120, fieldLeft = 1800, fieldWidth = 3120;
    ui::placeMember(uLab, 0, uPic, labelLeft, 510, 1620, 255);
    uLogText = ui::placeControl<ui::TextBox>(uPic, "uLogText", fieldLeft, 480, fieldWidth, 315);
    ui::placeMember(uLab, 1, uPic, labelLeft, 930, 1620, 255);
    uPassText = ui::placeControl<ui::TextBox>(uPic, "uPassText", fieldLeft, 900, 1440, 315);
    // The box shows a mask, so typing into it must not be possible; a new password goes through
    // uButt2_Click instead.
    uPassText->setLocked(true);
    uPassText->setPasswordChar(QStringLiteral("*"));
    ui::placeMember(uButt2, 0, uPic, 3360, 870, 1560, 375);
    ui::placeMember(uLab, 2, uPic, labelLeft, 1380, 1620, 255);
    uGroupCombo = ui::placeControl<ui::ComboBox>(uPic, "uGroupCombo", fieldLeft, 1350, fieldWidth, 315);
    uGroupCombo->setStyle(2);
    uActiveCheck = ui::placeControl<ui::CheckBox>(uPic, "uActiveCheck", fieldLeft, 1770, fieldWidth, 285);
    ui::placeMember(uLab, 3, uPic, labelLeft, 2190, 1620, 255);
    uDescText = ui::placeControl<ui::TextBox>(uPic, "uDescText", labelLeft, 2460, 4800, 1500);
    uDescText->setMultiLine(true);
    uDescText->setScrollBars(2);

    ui::placeMember(gLab, 0, gPic, labelLeft, 510, 1620, 255);
    gNameText = ui::placeControl<ui::TextBox>(gPic, "gNameText", fieldLeft, 480, fieldWidth, 315);
    ui::placeMember(gLab, 3, gPic, labelLeft, 930, 1620, 255);
    gAccessCombo = ui::placeControl<ui::ComboBox>(gPic, "gAccessCombo", fieldLeft, 900, fieldWidth, 315);
    gAccessCombo->setStyle(2);
    ui::placeMember(gLab, 1, gPic, labelLeft, 1350, 1620, 255);
    gDescText = ui::placeControl<ui::TextBox>(gPic, "gDescText", labelLeft, 1620, 4800, 1200);
    gDescText->setMultiLine(true);
    gDescText->setScrollBars(2);
    gOwnerCheck = ui::placeControl<ui::CheckBox>(gPic, "gOwnerCheck", labelLeft, 2940, 4800, 285);
    gBlockRootCheck = ui::placeControl<ui::CheckBox>(gPic, "gBlockRootCheck", labelLeft, 3300, 4800, 285);
    ui::placeMember(gLab, 2, gPic, labelLeft, 3720, 4800, 600);
    gLab(2)->setWordWrap(true);

    for (QWidget* control : std::initializer_list<QWidget*> { ugList, uHead, gHead, uLogText, uPassText, uGroupCombo,
             uActiveCheck, uDescText, gNameText, gAccessCombo, gDescText, gOwnerCheck, gBlockRootCheck })
        control->show();
    for (ui::Label* label : uLab.members())
        label->setBackStyle(0);
    for (ui::Label* label : gLab.members())
        label->setBackStyle(0);
    // The panels start with the user's one showing; SetG(0) at the end of setUp turns that round.
    gPic->hide();
}

void UsersPage::setTexts()
{
    uButt(0)->setCaption(txGetText(2450, 0) + QStringLiteral(" \u25BE"));
    mnuNewUser->setCaption(txGetText(2450, 1));
    mnuNewGroup->setCaption(txGetText(2450, 2));
    uButt(1)->setCaption(txGetText(2456, 1));
    uButt(1)->setToolTip(txGetText(2456, 0));
    // The two heads are not kept as members but found by the names placeControls gave them. A name
    // changed there must be changed here too, and placeControls has to run first.
    SetSeparator(*uPic->findChild<ui::PictureBox*>(QStringLiteral("uHead")), txGetText(2460, 1), false, false, false,
        QStringLiteral("arsel"), -1);
    SetSeparator(*gPic->findChild<ui::PictureBox*>(QStringLiteral("gHead")), txGetText(2460, 0), false, false, false,
        QStringLiteral("arsel"), -1);
    glSetCaptionOnPanel(*uActiveCheck, txGetText(2468, 0));
    constexpr int16_t userLabelTexts[] { 2, 3, 1, 4 }; // login name, password, group, comment
    for (int16_t i = 0; i <= 3; ++i)
        uLab(i)->setCaption(txGetText(2468, userLabelTexts[i]));
    uButt2(0)->setCaption(txGetText(2468, 5));
    gLab(0)->setCaption(txGetText(2470, 0));
    gLab(1)->setCaption(txGetText(2470, 1));
    gLab(2)->setCaption(txGetText(2470, 3));
    gLab(3)->setCaption(txGetText(2470, 4));
    glSetCaptionOnPanel(*gOwnerCheck, txGetText(2520, 1));
    glSetCaptionOnPanel(*gBlockRootCheck, txGetText(2520, 2));
    gAccessCombo->Clear();
    // The levels are added in order from 0 up to and including accessFull, so a list index is the
    // access level itself. SetG and gAccessCombo_Click both rely on that.
    for (int16_t level = 0; level <= accessFull; ++level)
        gAccessCombo->AddItem(txGetText(2472, level));
}

// Null when the window has no such page or it is of another type, so callers test the result
// before using it.
RightsPage* UsersPage::rightsPage() const { return dynamic_cast<RightsPage*>(m_window.page(QStringLiteral("group"))); }

// In any mode but 1 the page is left as it was, and m_filled then keeps settle from judging its
// old contents.
void UsersPage::setUp(int16_t mode)
{
    m_filled = mode == 1;
    if (!m_filled)
        return;
    // Only an administrator manages users; the store checks every change again.
    UsersFrame->setEnabled(neIsAdmin(false));
    // gINow is reset before the tree is filled because FillUserGroupTree shows the rights of that
    // group. The node is chosen by id 1 and the details by index 0: the system group is expected
    // to be first in the list with that id.
    gINow = 0;
    FillUserGroupTree();
    selectNode(groupNodeKey(1));
    SetG(0);
}

void UsersPage::FillUserGroupTree()
{
    ugList->Clear();
    addUserTreeImages(*m_treeImages);
    // Groups go in before users, since a user's node is hung under the node of his group and that
    // has to exist by then.
    for (int32_t g = 0; g < groupsListed(); ++g) {
        const GroupDef& group = gDatabase.groups[size_t(g)];
        ugList->AddNode({}, ui::Relation::Last, groupNodeKey(group.Id), group.Name, groupImageKey);
    }
    for (int32_t u = 0; u < usersListed(); ++u) {
        const UserDef& user = gDatabase.users[size_t(u)];
        // A user of no group (a damaged list) stays reachable at the top, so it can be moved.
        const QString parent = ugList->Node(groupNodeKey(user.GroupId)) ? groupNodeKey(user.GroupId) : QString();
        ugList->AddNode(parent, parent.isEmpty() ? ui::Relation::Last : ui::Relation::Child, userNodeKey(user.Id),
            user.Name, userImageKey);
    }
    ugList->expandAll();
    // The rights page has its own list of the groups, so it is refilled with the tree and then put
    // back on the current group.
    if (RightsPage* rights = rightsPage()) {
        rights->fillGroups();
        rights->showGroup(gINow);
    }
}

// Only marks the node and scrolls to it; callers fill the details with SetU or SetG themselves. A
// key without a node leaves the selection as it is.
void UsersPage::selectNode(const QString& key)
{
    if (QTreeWidgetItem* node = ugList->Node(key)) {
        ugList->setSelectedItem(node);
        ugList->scrollToItem(node);
    }
}

// An index out of range is ignored and the panel stays as it was.
void UsersPage::SetU(int32_t index)
{
    if (index < 0 || index >= usersListed())
        return;
    const bool manage = mayAdministerUsers();
    // Filling the group list could pass through an entry that is not this user's group, and
    // uGroupCombo_Click would then move him there. The flag holds that handler off, and a return
    // added before it is cleared would leave the combo without effect.
    gIgnoreControlEvents = true;
    // Set before the boxes are filled: their change handlers compare the text with user uINow.
    // With the old index still in place, the new user's name would be taken as a renaming of the
    // user shown before.
    uINow = int16_t(index);
    fillGroupCombo(*uGroupCombo);
    const UserDef& user = gDatabase.users[size_t(index)];
    uLogText->setText(user.Name);
    uPassText->setText(passwordBoxText(user.Password));
    uDescText->setText(user.Description);
    // The current group follows the user shown, so a user added next goes into the same group and
    // the rights page lists that group. The combo holds the groups in stored order, so the group's
    // index is also its list index.
    gINow = neGroupIndex(user.GroupId);
    uGroupCombo->setListIndex(gINow);
    uActiveCheck->setValue(user.Active == 1 ? 1 : 0);
    for (QWidget* control : std::initializer_list<QWidget*> { uLogText, uDescText, uButt2(0), uButt(0), uButt(1) })
        control->setEnabled(manage);
    // The first user's group and active state are fixed, so both controls stay disabled for index
    // 0. Delete stays enabled for him, and uButt_Click answers with the reason for the refusal.
    uGroupCombo->setEnabled(manage && index > 0);
    uActiveCheck->setEnabled(manage && index > 0);
    uPic->show();
    gPic->hide();
    gIgnoreControlEvents = false;
    if (RightsPage* rights = rightsPage())
        rights->showGroup(gINow);
}

// Works as SetU does for a group, but without the flag: the group handlers find the control equal
// to the stored value and do nothing. For that gINow has to be set before the first control is
// filled.
void UsersPage::SetG(int32_t index)
{
    if (index < 0 || index >= groupsListed())
        return;
    const bool manage = mayAdministerUsers();
    gINow = int16_t(index);
    const GroupDef& group = gDatabase.groups[size_t(index)];
    gNameText->setText(group.Name);
    // A level below 0 selects nothing, as list index -1, and one above accessFull is shown as
    // accessFull.
    gAccessCombo->setListIndex(std::clamp<int>(group.Level, -1, accessFull));
    gDescText->setText(group.Description);
    // Both switches are kept as parameters in the group's Params text. Only the number 1 counts as
    // on, and the click handlers test it the same way.
    gOwnerCheck->setValue(ParGetNum(group.Params, QLatin1String(groupOwnerSwitch)) == 1 ? 1 : 0);
    gBlockRootCheck->setValue(ParGetNum(group.Params, QLatin1String(groupBlockRootSwitch)) == 1 ? 1 : 0);
    gDescText->setEnabled(manage);
    gBlockRootCheck->setEnabled(manage);
    // The name, access level and owner switch of group 0 cannot be changed, whoever is logged in;
    // its description can be edited by those who may manage users.
    for (QWidget* control : std::initializer_list<QWidget*> { gNameText, gAccessCombo, gOwnerCheck })
        control->setEnabled(manage && index > 0);
    gBlockRootCheck->setVisible(index > 0);
    gPic->show();
    uPic->hide();
    // The note about the system group explains the disabled fields, so it appears only to someone
    // who could otherwise edit them.
    gLab(2)->setVisible(index == 0 && manage);
    uButt(0)->setEnabled(manage);
    uButt(1)->setEnabled(manage);
    if (RightsPage* rights = rightsPage())
        rights->showGroup(gINow);
}

// Turns a result into a message with the name put into the text, and returns true only for Done.
// uButt_Click also passes results it has chosen itself, so that a refusal reads the same whether
// the page or the store found it.
bool UsersPage::accepted(AdminResult result, const QString& name)
{
    const auto tell = [&](int16_t item, int32_t icon) {
        suMsgBox(glFillPlaceholder(txGetText(userDeleteTexts, item), name), MsgBoxOkOnly | icon);
    };
    switch (result) {
    case AdminResult::Done:
        return true;
    case AdminResult::NotAllowed:
        tell(6, MsgBoxExclamation);
        break;
    case AdminResult::FirstUser:
        tell(0, MsgBoxInformation);
        break;
    case AdminResult::SystemGroup:
        tell(1, MsgBoxInformation);
        break;
    case AdminResult::GroupHasUsers:
        tell(3, MsgBoxInformation);
        break;
    case AdminResult::LastAdministrator:
        tell(4, MsgBoxExclamation);
        break;
    case AdminResult::OwnEntry:
        tell(5, MsgBoxInformation);
        break;
    case AdminResult::BadName:
        tell(7, MsgBoxExclamation);
        break;
    // These two results are refused without a message; the caller just gets false.
    case AdminResult::NoSuchEntry:
    case AdminResult::BadPassword:
        break;
    }
    return false;
}

template <class Entry>
QString UsersPage::acceptableName(const QString& cleaned, const std::vector<Entry>& list, int32_t count, int32_t index)
{
    // The entry at index is left out, so its own name does not count as taken. Only count entries
    // are read, which is why callers pass usersListed() or groupsListed() and not the size of the
    // vector.
    QString name = cleaned;
    QStringList others;
    for (int32_t i = 0; i < count; ++i)
        if (i != index)
            others << list[size_t(i)].Name;
    if (others.contains(name))
        name = pvRenameDuplicate(name, others);
    return name;
}

template <class Entry>
bool UsersPage::takenAsTyped(const QString& typed, const std::vector<Entry>& list, int32_t count, int32_t index)
{
    if (!pvNameIsClean(typed))
        return false;
    // Skipping the entry itself lets a name be changed in letter case alone, such as "anna" to
    // "Anna".
    for (int32_t i = 0; i < count; ++i)
        if (i != index && list[size_t(i)].Name.compare(typed, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

// Only the shown panel's box holds what was typed; the other may still show an earlier entry.
// A page this opening did not fill, or that is not shown, holds nothing typed: its boxes may be
// empty or show another opening's entry, and judging them would rename that entry.
void UsersPage::settle()
{
    // isHidden asks whether a widget itself was hidden; isVisible would also be false while a
    // parent is not on screen. What matters here is which page and panel were chosen, not whether
    // the window can be seen.
    if (!m_filled || UsersFrame->isHidden())
        return;
    if (!uPic->isHidden())
        settleUserName();
    if (!gPic->isHidden())
        settleGroupName();
}

void UsersPage::ugList_NodeClick(QTreeWidgetItem* node)
{
    const QString key = ui::TreeView::NodeKey(node);
    // The key carries an id, which survives deletions, so it is looked up again to get the present
    // index. If that lies outside the list, SetU and SetG leave the panel alone.
    const int32_t id = suKeyNumber(key);
    if (key.startsWith(userKeyPrefix))
        SetU(neUserIndex(id));
    else if (key.startsWith(groupKeyPrefix))
        SetG(neGroupIndex(id));
}

void UsersPage::uButt_Click(int16_t index)
{
    if (index == 0) {
        // The button's place is relative to UsersFrame, so the frame's own offset is added to get
        // the window's coordinates just below the button. With the places set above that is 180 +
        // 120 = 300 across and 540 + 4965 + 375 = 5880 down.
        m_window.PopupMenu(mnuNew, UsersFrame->Left() + uButt(0)->Left(),
            UsersFrame->Top() + uButt(0)->Top() + uButt(0)->Height());
        return;
    }
    // One Delete button serves both kinds, and the panel showing decides which is meant. uINow
    // alone cannot tell, since it keeps its value while a group is shown.
    const bool userShown = !uPic->isHidden();
    if (userShown) {
        if (uINow < 0 || uINow >= usersListed())
            return;
        // Name and id are copied now because the entry is gone from the list after the deletion,
        // while the message and the node key still need them.
        const QString name = gDatabase.users[size_t(uINow)].Name;
        const int32_t id = gDatabase.users[size_t(uINow)].Id;
        // Refused before the question, so that nobody confirms a deletion that cannot happen.
        if (uINow == 0) {
            accepted(AdminResult::FirstUser, name);
            return;
        }
        if (suMsgBox(glFillPlaceholder(txGetText(userDeleteTexts, 2), name), MsgBoxYesNoCancel | MsgBoxQuestion)
            != AnswerYes)
            return;
        // The node goes only once the store has deleted the user. gINow was set to his group by
        // SetU, so that group is shown next, and uINow is not used again until another user is
        // chosen.
        if (accepted(adminDeleteUser(uINow), name)) {
            ugList->RemoveNode(userNodeKey(id));
            SetG(gINow);
        }
        return;
    }
    if (gINow < 0 || gINow >= groupsListed())
        return;
    const QString name = gDatabase.groups[size_t(gINow)].Name;
    const int32_t id = gDatabase.groups[size_t(gINow)].Id;
    if (gINow == 0) {
        accepted(AdminResult::SystemGroup, name);
        return;
    }
    // Users refer to their group by id and not by index. The search ends at usersListed(), so
    // stored entries beyond the count do not hold a group back.
    if (std::any_of(gDatabase.users.begin(), gDatabase.users.begin() + usersListed(),
            [id](const UserDef& u) { return u.GroupId == id; })) {
        accepted(AdminResult::GroupHasUsers, name);
        return;
    }
    if (suMsgBox(glFillPlaceholder(txGetText(userDeleteTexts, 2), name), MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes)
        return;
    if (accepted(adminDeleteGroup(gINow), name)) {
        ugList->RemoveNode(groupNodeKey(id));
        // The groups after the deleted one have moved up by one, so the rights page gets its new
        // list before SetG(0) asks it to show a group.
        if (RightsPage* rights = rightsPage())
            rights->fillGroups();
        SetG(0);
    }
}

void UsersPage::mnuNew_Click(const QString& key)
{
    // Filled in by the store with the new entry's place and read only after success.
    int32_t index = -1;
    if (key == userKeyPrefix) {
        // A new user goes into the current group. No name is passed for a refusal, as there is no
        // entry yet to name.
        if (!accepted(adminAddUser(gINow, index), {}))
            return;
        // The tree is rebuilt first, because the new node has to exist before it can be selected;
        // the details follow last.
        FillUserGroupTree();
        selectNode(userNodeKey(gDatabase.users[size_t(index)].Id));
        SetU(index);
    } else {
        if (!accepted(adminAddGroup(index), {}))
            return;
        FillUserGroupTree();
        selectNode(groupNodeKey(gDatabase.groups[size_t(index)].Id));
        SetG(index);
    }
}

void UsersPage::uButt2_Click(int16_t)
{
    if (uINow < 0 || uINow >= usersListed())
        return;
    const GroupDef* own = loggedInGroup();
    // True when gCurUser is negative or the logged-in user's own group has full access; own may be
    // null, so it is tested before its level is read.
    const bool skipOld = gCurUser < 0 || (own && own->Level == accessFull);
    const QString before = gDatabase.users[size_t(uINow)].Password;
    const QString verifier = suAskNewPassword(before, skipOld);
    // A verifier equal to the old one means there is nothing to store, so the store is not called.
    if (verifier != before)
        accepted(adminSetUserPassword(uINow, verifier), gDatabase.users[size_t(uINow)].Name);
    // Read again from the stored user, so after a refusal the box still tells whether he has a
    // password. An empty verifier shows an empty box.
    uPassText->setText(passwordBoxText(gDatabase.users[size_t(uINow)].Password));
}

// Runs while the user types and stores only a name that can stand as it is; other text waits for
// settleUserName. The box itself is not rewritten here, so the typing is not disturbed.
void UsersPage::uLogText_Change()
{
    if (uINow < 0 || uINow >= usersListed() || uLogText->Text() == gDatabase.users[size_t(uINow)].Name
        || !takenAsTyped(uLogText->Text(), gDatabase.users, usersListed(), uINow))
        return;
    if (accepted(adminRenameUser(uINow, uLogText->Text()), uLogText->Text()))
        if (QTreeWidgetItem* node = ugList->Node(userNodeKey(gDatabase.users[size_t(uINow)].Id)))
            node->setText(0, gDatabase.users[size_t(uINow)].Name);
}

void UsersPage::settleUserName()
{
    if (uINow < 0 || uINow >= usersListed() || uLogText->Text() == gDatabase.users[size_t(uINow)].Name)
        return;
    const QString cleaned = pvCleanName(uLogText->Text());
    const QString name = acceptableName(cleaned, gDatabase.users, usersListed(), uINow);
    // The store is asked only when the final name differs from the present one. For example, text
    // that cleans up to the stored name causes no renaming and no message.
    const bool renamed
        = name != gDatabase.users[size_t(uINow)].Name && accepted(adminRenameUser(uINow, name), name);
    if (renamed)
        if (QTreeWidgetItem* node = ugList->Node(userNodeKey(gDatabase.users[size_t(uINow)].Id)))
            node->setText(0, name);
    // A name given in place of the typed one, or a refused one, was just named to the user:
    // the box shows the name the user now has.
    if (name != cleaned || (!renamed && name != gDatabase.users[size_t(uINow)].Name))
        uLogText->setText(gDatabase.users[size_t(uINow)].Name);
}

void UsersPage::uDescText_Change()
{
    // A description needs neither cleaning nor a check for duplicates, so it is stored at each
    // change. The comparison keeps SetU's own filling from being stored again.
    if (uINow >= 0 && uINow < usersListed()
        && uDescText->Text() != gDatabase.users[size_t(uINow)].Description)
        accepted(adminSetUserDescription(uINow, uDescText->Text()), gDatabase.users[size_t(uINow)].Name);
}

void UsersPage::uActiveCheck_Click()
{
    if (uINow < 0 || uINow >= usersListed())
        return;
    const bool active = uActiveCheck->Value() == 1;
    if (active == (gDatabase.users[size_t(uINow)].Active == 1))
        return;
    // A refusal, for instance for the last administrator, leaves the stored state as it was, and
    // SetU puts the tick back. The click this may raise finds both equal and ends above, so it
    // does not go round in circles.
    if (!accepted(adminSetUserActive(uINow, active), gDatabase.users[size_t(uINow)].Name))
        SetU(uINow);
}

void UsersPage::uGroupCombo_Click()
{
    // Unlike the other handlers this one needs the flag, because the list passes through
    // unfinished states while SetU fills it.
    if (gIgnoreControlEvents || uINow < 0 || uINow >= usersListed())
        return;
    const int32_t group = uGroupCombo->ListIndex();
    if (group < 0 || group >= groupsListed()
        || gDatabase.groups[size_t(group)].Id == gDatabase.users[size_t(uINow)].GroupId)
        return;
    if (accepted(adminSetUserGroup(uINow, group), gDatabase.users[size_t(uINow)].Name)) {
        // Set before the rebuild, which shows the rights of gINow. The rebuild is needed because
        // the user's node moves under another group, and it clears the selection, so the node is
        // selected again.
        gINow = int16_t(group);
        FillUserGroupTree();
        selectNode(userNodeKey(gDatabase.users[size_t(uINow)].Id));
    }
    // Runs after success and refusal alike: a refused move puts the old group back into the combo.
    SetU(uINow);
}

void UsersPage::gNameText_Change()
{
    if (gINow < 0 || gINow >= groupsListed() || gNameText->Text() == gDatabase.groups[size_t(gINow)].Name
        || !takenAsTyped(gNameText->Text(), gDatabase.groups, groupsListed(), gINow))
        return;
    // A name that passed the test above is free and clean, so it goes through without being
    // replaced. The full method is used because a new group name also has to reach the rights
    // page.
    settleGroupName();
}

void UsersPage::settleGroupName()
{
    if (gINow < 0 || gINow >= groupsListed() || gNameText->Text() == gDatabase.groups[size_t(gINow)].Name)
        return;
    const QString cleaned = pvCleanName(gNameText->Text());
    const QString name = acceptableName(cleaned, gDatabase.groups, groupsListed(), gINow);
    const bool renamed
        = name != gDatabase.groups[size_t(gINow)].Name && accepted(adminRenameGroup(gINow, name), name);
    // As for a user's name: the box shows the name the group now has.
    if (name != cleaned || (!renamed && name != gDatabase.groups[size_t(gINow)].Name))
        gNameText->setText(gDatabase.groups[size_t(gINow)].Name);
    // Past this point the name has really changed, so the tree and the rights page have to follow.
    // Without a change neither is touched.
    if (!renamed)
        return;
    if (QTreeWidgetItem* node = ugList->Node(groupNodeKey(gDatabase.groups[size_t(gINow)].Id)))
        node->setText(0, name);
    // Refilling the list of groups may lose its current entry, so the group is shown again
    // afterwards.
    if (RightsPage* rights = rightsPage()) {
        rights->fillGroups();
        rights->showGroup(gINow);
    }
}

void UsersPage::gAccessCombo_Click()
{
    if (gINow < 0 || gINow >= groupsListed())
        return;
    // The list index is the level. A negative index means no entry is chosen, and an unchanged
    // level comes from SetG filling the combo; neither is stored.
    const auto level = int16_t(gAccessCombo->ListIndex());
    if (level < 0 || level == gDatabase.groups[size_t(gINow)].Level)
        return;
    // After a refusal SetG brings the combo back to the stored level.
    if (!accepted(adminSetGroupLevel(gINow, level), gDatabase.groups[size_t(gINow)].Name))
        SetG(gINow);
}

void UsersPage::gDescText_Change()
{
    // Stored at each change, as a user's description is; text equal to the stored one comes from
    // SetG and is passed over.
    if (gINow >= 0 && gINow < groupsListed()
        && gDescText->Text() != gDatabase.groups[size_t(gINow)].Description)
        accepted(adminSetGroupDescription(gINow, gDescText->Text()), gDatabase.groups[size_t(gINow)].Name);
}

void UsersPage::gOwnerCheck_Click()
{
    if (gINow < 0 || gINow >= groupsListed())
        return;
    const bool on = gOwnerCheck->Value() == 1;
    // The tick already matches the stored switch when SetG has just set it, so nothing is written.
    // After a refusal SetG restores the tick and this test ends the matter.
    if (on == (ParGetNum(gDatabase.groups[size_t(gINow)].Params, QLatin1String(groupOwnerSwitch)) == 1))
        return;
    if (!accepted(adminSetGroupSwitch(gINow, QLatin1String(groupOwnerSwitch), on),
            gDatabase.groups[size_t(gINow)].Name))
        SetG(gINow);
}

// The same steps as for the owner switch. Group 0 needs no test of its own here, since SetG hides
// this box for it.
void UsersPage::gBlockRootCheck_Click()
{
    if (gINow < 0 || gINow >= groupsListed())
        return;
    const bool on = gBlockRootCheck->Value() == 1;
    if (on == (ParGetNum(gDatabase.groups[size_t(gINow)].Params, QLatin1String(groupBlockRootSwitch)) == 1))
        return;
    if (!accepted(adminSetGroupSwitch(gINow, QLatin1String(groupBlockRootSwitch), on),
            gDatabase.groups[size_t(gINow)].Name))
        SetG(gINow);
}

// The caller owns the page. The page keeps a reference to the window and its controls are the
// window's children, so it must not be used after the window is gone.
std::unique_ptr<DbPropsPage> createUsersPage(DBProps& window) { return std::make_unique<UsersPage>(window); }

} // namespace korva
