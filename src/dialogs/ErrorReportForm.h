// The error report window: shows an unexpected error with the trace, and lets the user save
// the report for the development team, ignore the error or close the program.
#pragma once

#include "platform/ui/Form.h"

namespace korva {

namespace ui {
class Button;
class Label;
class TextBox;
} // namespace ui

class mErrHandlerForm final : public ui::Form {
    Q_OBJECT
public:
    explicit mErrHandlerForm(QWidget* parent = nullptr);

    // Puts the two texts into the window and clears the Ignore button's tag.
    void Init(const QString& errorText, const QString& reportText);

    // Saves the report into a new file of the per-user data folder and tells the user where.
    // Nothing is sent anywhere: the user passes the file on. Answers the file's path, "" on failure.
    QString SubmitReport();

    ui::Label* TitleLab{};
    ui::Label* ErrorLab{};
    ui::TextBox* ErrorText{};
    ui::Label* ReportLab{};
    ui::TextBox* ReportText{};
    ui::Label* AdviceLab{};
    ui::Label* ButtonBand{};
    ui::Button* MoreInfoButt{};
    ui::Button* SendButt{};
    ui::Button* CloseButt{};
    ui::Button* IgnoreButt{};

private:
    void Form_Activate();
    void Form_QueryUnload(int16_t& cancel, int16_t unloadMode);
    void SendButt_Click();
    void CloseButt_Click();
    void IgnoreButt_Click();
};

// Shows the report modally; answers true when the user chose "Ignore Error".
bool showErrorReport(const QString& errorText, const QString& reportText);

} // namespace korva
