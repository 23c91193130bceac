// The selection window: one choice from an icon list (mode "list"), the same list drawn as a
// picture list of several columns (mode "actions", chosen by IsActions), ticks in a check list
// ("checks"), a multi-line text to edit ("text") or the fields of one form mapped to those of
// another ("formtoform", read from and written to the field map). One shared instance serves every caller:
// the caller fills the lists or the text, writes the mode into actText's Tag and activates the
// window, then reads the answer from Tag and whether it was cancelled from CancelButt's Tag.
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPoint>
#include <QRectF>

#include <cstdint>
#include <vector>

namespace korva {

namespace grid {
class Grid;
}

namespace ui {
class Button;
class CheckBox;
class Label;
class Menu;
class PictureBox;
class TextBox;
class Timer;
} // namespace ui

class SelectFieldForm final : public ui::Form {
    Q_OBJECT
public:
    explicit SelectFieldForm(QWidget* parent = nullptr);

    // The mode the last activation set the window up for.
    QString mode() const { return m_mode; }

    ui::Label* Label1{};
    grid::Grid* lv2{};
    grid::Grid* ListGrid{};
    ui::TextBox* ListText{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{};
    ui::CheckBox* SortCheck{};
    ui::TextBox* actText{};
    // The picture list of mode "actions": the rows of lv2 drawn in columns, each item its
    // icon and caption; hovering highlights an item, a click or the arrow keys pick one.
    ui::PictureBox* ActPic{};
    ui::Timer* HWNDTimer{}; // ends the hover highlight once the pointer has left the picture
    // Confirms a choice in the single-choice list on its second tick, about 100 ms after the
    // double click or key, so that the list has finished handling it.
    ui::Timer* DblClickTimer{};
    // The target menu of mode "formtoform": item 0 no target, then one item per data field of
    // the target form, its id in the Tag.
    ui::Menu* mnuF{};
    ui::ControlArray<ui::Menu> mnuF2;

    // True: the next activation shows mode "actions" whatever mode actText's Tag names. The
    // action chooser sets it for one call and resets it afterwards.
    bool IsActions = false;
    int32_t HoverIndex = -1;  // the picture-list item under the pointer, -1 for none
    int32_t PickedIndex = -1; // the picture-list item chosen, -1 for none
    // The items' rectangles as last drawn, in twips of ActPic.
    std::vector<QRectF> ItemRects;

    // Draws the picture list over lv2's place.
    void RedrawActions();
    // Makes the picture list's items as wide as its longest caption, then widens the window
    // (within the screen, taller first when the screen is too narrow) until every column shows.
    void fitActionColumns();
    // An item of the picture list, in twips: its icon and the longest caption.
    double ActionItemWidth = 2300;

    // Mode "formtoform": one row of lv2 per data field of the source form, with its target.
    void FillMappingList();
    // Opens the target menu at the mouse for the current row.
    void ShowTargetMenu();

private:
    void layOut();
    // The list's text column holds its longest item, and the window widens (within the screen)
    // until the list shows that column whole.
    void fitListItems(grid::Grid& list, int textColumn);
    void createPictureList();
    QString checkedKeys() const;
    // Mode "formtoform": the target menu, the starting map and the list.
    void setUpMapping();
    // The map may be confirmed: no pair joins a picture field with another kind, and pairs of
    // different kinds were accepted by the user.
    bool mappingConfirmed();
    void mnuF2_Click(int16_t index);
    void lv2_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
    void lv2_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
    void lv2_KeyDown(int key, Qt::KeyboardModifiers modifiers, bool& cancel);

    void Form_Activate();
    void Form_Resize();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void actText_Change();
    void OkButt_Click();
    void CancelButt_Click();
    void lv2_RowActivated(int row);
    void lv2_KeyPress(QChar character, bool& cancel);
    void startDeferredConfirmation();
    void DblClickTimer_Timer();
    void SortCheck_Click();
    // The check list ticks on Enter, Space and a click in its check column; a read-only check
    // cell (a locked row) stays ticked, and a click on it beeps.
    void ListGrid_KeyDown(int key, Qt::KeyboardModifiers modifiers, bool& cancel);
    void ListGrid_KeyPress(QChar character, bool& cancel);
    void ListGrid_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
    // False when the current row's check cell is read-only.
    bool toggleCurrentCheck();
    void ActPic_MouseMove(int16_t button, int16_t shift, double x, double y);
    void ActPic_MouseDown(int16_t button, int16_t shift, double x, double y);
    void ActPic_Click();
    void ActPic_DblClick();
    void ActPic_KeyUp(int16_t& keyCode, int16_t shift);
    void HWNDTimer_Timer();
    int actionRowCount() const;
    int actionRow(int32_t index) const; // lv2's row of the picture-list item
    void setHoverIndex(int32_t index);
    int32_t actionItemAt(double x, double y) const; // -1 when no item is there

    QString m_mode;
    int m_confirmTicks = 0; // DblClickTimer's ticks left before the confirmation
    bool m_downOnData = false; // the last mouse-down on lv2 hit a data row
};

// The shared selection window, made on first use.
SelectFieldForm& gSelectFieldForm();

} // namespace korva
