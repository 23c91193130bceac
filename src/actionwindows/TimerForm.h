// The timer editor: the database's timers in a list, the one chosen shown on the right with its
// name, script, schedule and switches. Every change goes into the timer list at once (the list
// is saved with the database head); there is nothing to cancel. It opens modally from the
// Designer menu, and while it shows no timer runs.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"

#include <cstdint>

class QTreeWidgetItem;

namespace korva {

namespace ui {
class ComboBox;
class ImageList;
class TextBox;
class TreeView;
} // namespace ui

struct TimerDef;

class TimerForm final : public ui::Form {
    Q_OBJECT
public:
    explicit TimerForm(QWidget* parent = nullptr);

    // Lists the timers and shows the first one.
    void Init();
    // Lists the timers and shows the one with the id (the first when the id is 0 or below, or
    // names no timer); with no timers the right pane gives way to a note.
    void FillList(int32_t timerId);
    // The node of the timer shows its name.
    void RefreshNode(int32_t timerId);
    // Sets the controls from the timer at CurTimer; showing a timer never changes it.
    void ShowTimer();

    int16_t CurTimer = -1; // index in gTimers of the timer shown, -1 for none

    ui::PictureBox* tLeftPic {};
    ui::ControlArray<ui::PictureBox>
        tSep; // section headers: 0 list, 1 timer, 2 period, 3 switches, 4 buttons
    ui::TreeView* tList {};
    ui::ControlArray<ui::Button> tButt; // 0 add, 1 delete
    ui::Label* tNoLab {};

    ui::PictureBox* tPic {};
    ui::ControlArray<ui::Label> tLab; // 0 name, 3 script, 5 time
    ui::TextBox* tNameText {};
    ui::Button* ActButt {};
    ui::ControlArray<ui::OptionButton> tPeriod; // the kinds 0 to 4
    ui::TextBox* tSecsText {};
    ui::ControlArray<ui::CheckBox> tWeekCheck; // 0 Monday to 6 Sunday
    ui::ComboBox* tDayCombo {};
    ui::TextBox* tTimeText {};
    ui::CheckBox* EnabledCheck {};
    ui::CheckBox* DontCheckActiveCheck {};
    ui::CheckBox* tGrCheck {};
    ui::Button* tGrButt {};
    ui::Label* tGrLab {};
    ui::Label* tWarnLab {}; // why a typed or stored setting is not taken

    ui::Button* HelpButt {};
    ui::Button* CancelButt {};

private:
    void createControls();
    void setTexts();
    TimerDef* current() const;
    // The fields of the other kinds are disabled.
    void enablePeriodFields(int32_t kind);
    // Tells what is wrong with the seconds or time typed, else with the stored schedule.
    void showWarning();
    void addTimer();
    void deleteTimer();

    void tList_NodeClick(QTreeWidgetItem* node);
    void tButt_Click(int16_t index);
    void tNameText_Change();
    void ActButt_Click();
    void tPeriod_Click(int16_t index);
    void tSecsText_Change();
    void tWeekCheck_Click(int16_t index);
    void tDayCombo_Click();
    void tTimeText_Change();
    void EnabledCheck_Click();
    void DontCheckActiveCheck_Click();
    void tGrCheck_Click();
    void tGrButt_Click();
    void HelpButt_Click();
    void CancelButt_Click();

    ui::ImageList* m_images {};
    bool m_filling = false; // set while ShowTimer fills the controls
};

// The shared timer editor, made on first use.
TimerForm& gTimerForm();

// Lists the timers in the editor and shows it modally over the main window.
void showTimerForm();

} // namespace korva
