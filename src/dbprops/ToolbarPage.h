// The user toolbar editor of the database-properties window (tab "ub"): the tree of the
// bar's items, adding, copying, deleting and moving items, and the fields of the selected one.
// Every change is made at once in the bar edited (gButtonBars at the window's tbarINow).
#pragma once

#include "dbprops/DbPropsPage.h"
#include "platform/ui/ControlArray.h"

#include <QObject>

#include <cstdint>

class QTreeWidgetItem;

namespace korva {

struct ToolbarButton;
struct ToolbarDef;
class DBProps;

namespace ui {
class Button;
class CheckBox;
class ImageList;
class ComboBox;
class Label;
class Menu;
class PictureBox;
class TextBox;
class Timer;
class Toolbar;
class TreeView;
} // namespace ui

class ToolbarPage final : public QObject, public DbPropsPage {
    // Owned by the window's list of pages; its controls belong to the window.
    Q_OBJECT
public:
    explicit ToolbarPage(DBProps& window);

    ui::PictureBox* panel() const override { return ubFrame; }
    void setUp(int16_t mode) override;
    void shown() override;

    // Rebuilds the tree from the bar edited, selects the item at `select` (item 0 when that is
    // not an item) and shows it.
    void FillToolbarTree(int16_t select);
    // Shows the item whose node is selected.
    void ShowToolbarItem();
    // Adds an item of the kind (-1: a copy of the current item) after the current item and shows
    // it; then the action editor asks for its action unless noAction, and a cancelled editor
    // takes the item away again. False when refused or cancelled.
    bool AddToolbarItem(int16_t kind, bool noAction);

    ui::PictureBox* ubFrame {};
    ui::TreeView* ubbList2 {};
    ui::ControlArray<ui::Button> ubButt; // 0 New (with its menu), 1 Delete
    ui::ControlArray<ui::Toolbar> ubBar; // 1: "up" and "down"
    ui::ControlArray<ui::PictureBox> ubSep; // section headers 0, 1 and 3
    ui::PictureBox* ubBorderPic {};
    ui::ComboBox* ubbTypeCombo {};
    ui::TextBox* ubbCapText {};
    ui::Button* ubIcoPic {};
    ui::Button* ubbActButt {};
    ui::TextBox* ubbHotKeyText {};
    ui::TextBox* ubbPopUpText {};
    ui::CheckBox* ubbGrCheck {};
    ui::Button* ubbGrButt {};
    ui::Label* ubbGrLab {};
    ui::Label* ubbLabel1 {};
    ui::Label* ubbLabel3 {};
    ui::Label* ubbLabel4 {};
    ui::Label* ubbLabel5 {};
    ui::Label* ubbLabel8 {};
    ui::Menu* mnuUbNew {}; // the New button's menu
    ui::ControlArray<ui::Menu> mnuUbNewItem; // its entries 1 to 5
    ui::Timer* UBmenuTimer {}; // carries out a New-menu entry once the menu has closed

    int16_t ubbINow = 0; // the item shown
    bool ubFilling = false; // the tree is being rebuilt or an item shown: edits are not the user's
    int16_t ubMenuPending = 0; // the New-menu entry chosen and not yet carried out, 0 none

private:
    ToolbarDef& bar() const;
    ToolbarButton& item() const;
    void createControls();
    void setCaptions();
    void deleteCurrentItem();
    void selectItem(int16_t index);

    void ubbList2_NodeClick(QTreeWidgetItem* node);
    void mnuUbNewItem_Click(int16_t index);
    void UBmenuTimer_Timer();
    void ubButt_Click(int16_t index);
    void ubBar_ButtonClick(const QString& key);
    void ubbCapText_Change();
    void ubbPopUpText_Change();
    void ubbTypeCombo_Click();
    void ubbActButt_Click();
    void ubIcoPic_Click();
    void ubbGrButt_Click();
    void ubbGrCheck_Click();
    void ubbHotKeyText_GotFocus();
    void ubbHotKeyText_LostFocus();
    void ubbHotKeyText_KeyDown(int16_t& keyCode, int16_t shift);

    DBProps& m_window;
    ui::ImageList* m_barImages {}; // the pictures of "up" and "down"
};

} // namespace korva
