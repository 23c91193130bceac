// The rights page of the database-properties window (tab "group"): the rights of one group by
// category, every tick stored in the group at once. The group is the one the users page shows.
#pragma once

#include "dbprops/DbPropsPage.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"

#include <QObject>

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}
namespace ui {
class ComboBox;
class ListBox;
class PictureBox;
} // namespace ui

class DBProps;
class UsersPage;

class RightsPage final : public QObject, public DbPropsPage {
    Q_OBJECT
public:
    explicit RightsPage(DBProps& window);

    ui::PictureBox* GroupFrame {};
    ui::ControlArray<ui::Label> GroupLab;
    ui::ComboBox* GroupCombo {};
    ui::ListBox* AbilitiesList {};
    grid::Grid* FeaturesList {};

    ui::PictureBox* panel() const override { return GroupFrame; }
    void setUp(int16_t mode) override;

    // The users page's choices: the group names in table order, and the group to list.
    void fillGroups();
    void showGroup(int32_t groupIndex);

private:
    int32_t shownGroup() const;
    void listRights();
    void saveRights();
    UsersPage* usersPage() const;

    void AbilitiesList_Click();
    void GroupCombo_Click();
    void FeaturesList_KeyDown(int key, Qt::KeyboardModifiers modifiers, bool& cancel);
    void FeaturesList_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
    void FeaturesList_BeforeEdit(int row, int column, int startValue, bool& cancel);

    DBProps& m_window;
    bool m_selecting = false; // the users page is choosing in GroupCombo
};

} // namespace korva
