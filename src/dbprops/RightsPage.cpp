/*
 * Lists one group's rights and stores them after key presses and mouse releases in the list. Which
 * group that is gets decided in shownGroup, which asks the users page first; the combo box mirrors
 * that choice and passes the user's own pick on through SetG. Listing reads the group table
 * directly, while saving goes through adminSetGroupRights, whose refusal brings the stored ticks
 * back.
 */
#include "dbprops/RightsPage.h"

#include "base/LanguageTexts.h"
#include "dbprops/DBProps.h"
#include "dbprops/DbPropsPages.h"
#include "dbprops/FeaturesList.h"
#include "dbprops/UsersPage.h"
#include "platform/grid/Grid.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "store/Database.h"
#include "store/UserAdmin.h"
#include "store/UsersGroups.h"
#include "tableview/ListGrids.h"

#include <algorithm>

namespace korva {

namespace {

constexpr int16_t rightsEnterKey = 13;
constexpr int16_t rightsSpaceKey = 32;

int32_t rightsGroupCount()
{
    // Held within the table's size, so an index below the result is valid even when the stored
    // count is negative or too large.
    return std::clamp<int32_t>(gDatabase.groupCount, 0, int32_t(gDatabase.groups.size()));
}

} // namespace

RightsPage::RightsPage(DBProps& window)
    : GroupFrame(ui::placeControl<ui::PictureBox>(&window, "GroupFrame", 180, 540, 8880, 5460))
    , GroupLab(GroupFrame, QStringLiteral("GroupLab"))
    , m_window(window)
{
    setObjectName(QStringLiteral("RightsPage"));
    GroupFrame->setBorderStyle(0);
    GroupLab(0)->Move(120, 165, 2280, 255);
    GroupLab(0)->setBackStyle(0);
    GroupLab(0)->setCaption(txGetText(2541, 0));
    GroupCombo = ui::placeControl<ui::ComboBox>(GroupFrame, "GroupCombo", 2520, 120, 3600, 315);
    GroupCombo->setStyle(2);
    AbilitiesList = ui::placeControl<ui::ListBox>(GroupFrame, "AbilitiesList", 120, 600, 2760, 4740);
    FeaturesList = new grid::Grid(GroupFrame);
    FeaturesList->setObjectName(QStringLiteral("FeaturesList"));
    FeaturesList->setGeometry(ui::pixelsFromTwips(3000), ui::pixelsFromTwips(600), ui::pixelsFromTwips(5760),
        ui::pixelsFromTwips(4740));
    for (QWidget* control : std::initializer_list<QWidget*> { GroupLab(0), GroupCombo, AbilitiesList, FeaturesList })
        control->show();

    ui::on(AbilitiesList, &ui::ListBox::Click, this, &RightsPage::AbilitiesList_Click);
    ui::on(GroupCombo, &ui::ComboBox::Click, this, &RightsPage::GroupCombo_Click);
    ui::on(FeaturesList, &grid::Grid::keyDown, this, &RightsPage::FeaturesList_KeyDown);
    ui::on(FeaturesList, &grid::Grid::mouseUp, this, &RightsPage::FeaturesList_MouseUp);
    ui::on(FeaturesList, &grid::Grid::beforeEdit, this, &RightsPage::FeaturesList_BeforeEdit);
    // Comes after the handlers are connected, since selecting the first category raises Click and
    // so lists the rights. The window's page lookup must therefore already work while this
    // constructor runs.
    elsInitFeaturesList(*AbilitiesList, *FeaturesList);
}

// Null when the window has no such page or it is of another type; callers then fall back on the
// combo box.
UsersPage* RightsPage::usersPage() const { return dynamic_cast<UsersPage*>(m_window.page(QStringLiteral("users"))); }

int32_t RightsPage::shownGroup() const
{
    const UsersPage* users = usersPage();
    const int32_t group = users ? users->gINow : GroupCombo->ListIndex();
    // An index past the table becomes -1 and a negative one passes through, so callers need only
    // test for below 0.
    return group < rightsGroupCount() ? group : -1;
}

void RightsPage::setUp(int16_t mode)
{
    if (mode != 1)
        return;
    GroupFrame->setEnabled(mayAdministerUsers());
    fillGroups();
    // After fillGroups, because clearing the combo box loses its selection and the index is
    // checked against its new count.
    showGroup(shownGroup());
}

void RightsPage::fillGroups()
{
    m_selecting = true;
    GroupCombo->Clear();
    for (int32_t g = 0; g < rightsGroupCount(); ++g)
        GroupCombo->AddItem(gDatabase.groups[size_t(g)].Name);
    m_selecting = false;
}

// The index only sets the combo box. The rights listed are those of shownGroup, so with a users
// page its gINow must already name the new group when this is called.
void RightsPage::showGroup(int32_t groupIndex)
{
    m_selecting = true;
    GroupCombo->setListIndex(groupIndex < GroupCombo->ListCount() ? groupIndex : -1);
    m_selecting = false;
    listRights();
}

void RightsPage::listRights()
{
    const int32_t group = shownGroup();
    if (group < 0) {
        FeaturesList->removeAllRows();
        return;
    }
    elsShowFeatures(*AbilitiesList, *FeaturesList, gDatabase.groups[size_t(group)].Params);
}

void RightsPage::saveRights()
{
    const int32_t group = shownGroup();
    if (group < 0)
        return;
    // Works on a copy of all the group's parameters, because the list holds the rows of one
    // category only and the rest must go back unchanged.
    QString rights = gDatabase.groups[size_t(group)].Params;
    elsSaveFeatures(*FeaturesList, rights);
    // The store refuses when the acting user may not change rights: the list shows the stored
    // rights again.
    if (adminSetGroupRights(group, rights) != AdminResult::Done)
        listRights();
}

void RightsPage::AbilitiesList_Click() { listRights(); }

void RightsPage::GroupCombo_Click()
{
    if (m_selecting)
        return;
    const int index = GroupCombo->ListIndex();
    if (index < 0)
        return;
    // shownGroup reads the users page's gINow, so listing here without SetG would show the
    // previous group again.
    if (UsersPage* users = usersPage())
        users->SetG(index);
    else
        listRights();
}

void RightsPage::FeaturesList_KeyDown(int key, Qt::KeyboardModifiers, bool& cancel)
{
    int16_t code = 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        code = rightsEnterKey;
    else if (key == Qt::Key_Space)
        code = rightsSpaceKey;
    // The key is cancelled only when the check list took it, which leaves other keys their usual
    // effect in the grid.
    if (code != 0 && tsCheckListKeyPress(*FeaturesList, code)) {
        cancel = true;
        FeaturesList->refresh();
    }
    saveRights();
}

void RightsPage::FeaturesList_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint)
{
    // Row 0 and below hold no right, so a click there toggles nothing.
    if (button == Qt::LeftButton && FeaturesList->currentRow() > 0)
        tsCheckListMouseUp(*FeaturesList);
    saveRights();
}

// Refuses cell editing altogether; ticks change through the key and mouse handlers, which also
// save them.
void RightsPage::FeaturesList_BeforeEdit(int, int, int, bool& cancel) { cancel = true; }

std::unique_ptr<DbPropsPage> createRightsPage(DBProps& window) { return std::make_unique<RightsPage>(window); }

} // namespace korva
