// The database login window: collects a user name and a password. Comparing them with the
// users, and what a wrong login leads to, belong to its callers.
#pragma once

#include "dialogs/LoginDialog.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"

#include <QString>

namespace korva {

namespace ui {
class Button;
class ComboBox;
class PictureBox;
class TextBox;
} // namespace ui

class LoginForm final : public ui::Form {
    Q_OBJECT
public:
    explicit LoginForm(QWidget* parent = nullptr);

    // Takes the greeting and the active users' names from the open database, empties the
    // password and marks the outcome as cancelled until OK is pressed.
    void Init();

    ui::PictureBox* LogPic{};
    ui::PictureBox* LogIcoPic{};
    ui::ControlArray<ui::Label> lLab{this, QStringLiteral("lLab")};
    ui::ComboBox* UserCombo{};
    ui::TextBox* PassText{};
    ui::Button* OkButt{};
    ui::Button* CancelButt{}; // its Tag holds the outcome: "1" cancelled, "" confirmed

protected:
    // Every showing starts in the right box, also where the window was still the active one.
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void OkButt_Click();
    void CancelButt_Click();
    void UserCombo_KeyPress(int& keyAscii);
    void PassText_KeyPress(int& keyAscii);
};

// The one login window, created on first use and kept loaded between uses.
LoginForm* loginWindow();

} // namespace korva
