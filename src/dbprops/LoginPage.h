// The login page of the database-properties window (tab "login"): whether the login window is
// always shown, whether it lists the users, whether users may change their own passwords, and
// its greeting, each written into the database's settings as it changes; and a preview of the
// login window.
#pragma once

#include "dbprops/DbPropsPage.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

#include <QObject>

namespace korva {

namespace ui {
class Button;
} // namespace ui

class DBProps;

class LoginPage final : public QObject, public DbPropsPage {
    Q_OBJECT
public:
    explicit LoginPage(DBProps& window);

    ui::PictureBox* panel() const override { return LoginFrame; }
    void setUp(int16_t mode) override;

    ui::PictureBox* LoginFrame;
    ui::ControlArray<ui::CheckBox> lCheck; // 0 always shown, 1 no user list, 2 own password
    ui::ControlArray<ui::Label> lLab; // 0 the greeting's label
    ui::ControlArray<ui::TextBox> lText; // 0 the greeting
    ui::Button* lPreviewButt {};

private:
    void lCheck_Click(int16_t Index);
    void lText_Change(int16_t Index);
    void lPreviewButt_Click();

    bool m_filling = false;
};

} // namespace korva
