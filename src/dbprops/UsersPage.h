// The users page of the database-properties window (tab "users"): the groups with their users in
// a tree, and the details of the user or group selected, every change made at once through the
// store's checked user administration (store/UserAdmin.h). No password is ever shown.
#pragma once

#include "dbprops/DbPropsPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"

#include <QObject>

#include <cstdint>
#include <vector>

class QTreeWidgetItem;

namespace korva {

namespace ui {
class CheckBox;
class ComboBox;
class ImageList;
class Menu;
class PictureBox;
class TextBox;
class TreeView;
} // namespace ui

enum class AdminResult;
class DBProps;
class RightsPage;

class UsersPage final : public QObject, public DbPropsPage {
    Q_OBJECT
public:
    explicit UsersPage(DBProps& window);

    ui::PictureBox* UsersFrame {};
    ui::TreeView* ugList {};
    ui::ControlArray<ui::Button> uButt;  // 0 new (a menu of "user" and "grou"), 1 delete
    ui::Menu* mnuNew {};                 // the entries of uButt(0)
    ui::Menu* mnuNewUser {};
    ui::Menu* mnuNewGroup {};

    ui::PictureBox* uPic {};
    ui::ControlArray<ui::Label> uLab;    // 0 login name, 1 password, 2 group, 3 comment
    ui::CheckBox* uActiveCheck {};
    ui::ComboBox* uGroupCombo {};
    ui::TextBox* uLogText {};
    ui::TextBox* uPassText {};           // only ever a mask
    ui::ControlArray<ui::Button> uButt2; // 0 set the password
    ui::TextBox* uDescText {};

    ui::PictureBox* gPic {};
    ui::ControlArray<ui::Label> gLab;    // 0 name, 1 description, 2 system group note, 3 access
    ui::TextBox* gNameText {};
    ui::ComboBox* gAccessCombo {};
    ui::TextBox* gDescText {};
    ui::CheckBox* gOwnerCheck {};
    ui::CheckBox* gBlockRootCheck {};

    int16_t uINow = 0; // the user shown
    int16_t gINow = 0; // the group shown, whose rights the rights page lists

    ui::PictureBox* panel() const override { return UsersFrame; }
    void setUp(int16_t mode) override;
    void settle() override;

    void FillUserGroupTree();
    void SetU(int32_t index);
    void SetG(int32_t index);

private:
    RightsPage* rightsPage() const;
    void placeControls();
    void setTexts();
    void selectNode(const QString& key);
    // Tells the user why the store refused a change; false when it was refused.
    bool accepted(AdminResult result, const QString& name);
    // The name to store for the cleaned name typed: renamed when another entry has it.
    template <class Entry>
    QString acceptableName(const QString& cleaned, const std::vector<Entry>& list, int32_t count, int32_t index);
    // True when what was typed can be the name as it stands: clean and no other entry's in any
    // letter case. Anything else waits until the box is left, so that a name is not replaced
    // halfway through typing it ("User 1" on the way to "User 10").
    template <class Entry>
    static bool takenAsTyped(const QString& typed, const std::vector<Entry>& list, int32_t count, int32_t index);
    // The box was left (or OK or Apply clicked): the typed name is cleaned, renamed when taken
    // and stored, with a word to the user where it changed.
    void settleUserName();
    void settleGroupName();

    void ugList_NodeClick(QTreeWidgetItem* node);
    void uButt_Click(int16_t index);
    void mnuNew_Click(const QString& key);
    void uButt2_Click(int16_t index);
    void uLogText_Change();
    void uDescText_Change();
    void uActiveCheck_Click();
    void uGroupCombo_Click();
    void gNameText_Change();
    void gAccessCombo_Click();
    void gDescText_Change();
    void gOwnerCheck_Click();
    void gBlockRootCheck_Click();

    DBProps& m_window;
    ui::ImageList* m_treeImages {};
    bool m_filled = false; // this opening is in the users' mode and filled the page
};

} // namespace korva
