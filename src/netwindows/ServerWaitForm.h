// The window a read of the server shows while the server is slow to answer: it says that the
// program waits for the server and lets the user give the read up.
#pragma once

#include "platform/ui/Form.h"

namespace korva {

namespace ui {
class Button;
class Label;
} // namespace ui

class ServerWaitForm final : public ui::Form {
    Q_OBJECT
public:
    explicit ServerWaitForm(QWidget* parent = nullptr);

    ui::Label* WaitLab{};
    ui::Button* CancelButt{};

private:
    void Form_Load();
    void CancelButt_Click();
};

// Shows the window above the program's others, taking their input, while waiting is true; hides
// it when false.
void showServerWait(bool waiting);

} // namespace korva
