// The settings dialog's pages of one text-output template (mode 10): "to_props" (its name, the
// output file, line breaks, HTML escaping, the document switch and the mail attachments), and for
// the mail kinds 7 and 8 also "to_mail" (the route and the SMTP account with its connection test)
// and "to_maila" (recipients, blind copies and the copy in the mail store).
//
// Every control writes its value into the working copy gEditTextOutput as soon as it changes; the
// dialog's Apply does nothing in this mode. The caller copies the working copy back only after a
// confirmed dialog, so Cancel and the close box discard every edit at once.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "store/FormDef.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace korva {

namespace ui {
class ComboBox;
class Frame;
} // namespace ui

class OptionsForm;

inline constexpr int16_t optionsTextOutputMode = 10;

// The output kinds that send e-mails (one a record, one for all records) and so have mail pages.
constexpr bool textOutputSendsMail(int16_t kind)
{
    return kind == 7 || kind == 8;
}

// The template the dialog's mode 10 edits: its name, its output kind (read only here) and its
// settings. The template editor fills it before the opening and copies it back after OK.
extern TextOutput gEditTextOutput;
void resetEditTextOutput();

// Edits the template's properties in a free settings dialog: the template changes only when the
// dialog was confirmed (true). False when cancelled, nothing when no dialog could be shown.
std::optional<bool> suEditTextOutputProperties(TextOutput& output);

// A switch of the working copy's settings for its check box: checked (1) exactly when its number
// is 1, as the output reads it; written back as "1" or "0".
int16_t editTextOutputCheck(const QString& key);
void writeEditTextOutputCheck(const QString& key, const ui::CheckBox& box);

// Mode 10 set-up of the dialog's pages from gEditTextOutput: the properties page, the mail pages
// for the mail kinds, the older attachment keys converted, the name and the file set shown.
void setupTextOutputPages(OptionsForm& form);

// The properties page "to_props" (on toPropFrame).
class TextOutputPropsPage final : public QObject {
    Q_OBJECT
public:
    explicit TextOutputPropsPage(OptionsForm& form);

    ui::ControlArray<ui::Label> toLab; // 0 the name, 1 the attachments, 2 the file set described
    ui::TextBox* toNamText {};
    ui::PictureBox* toSepPic {};
    ui::Label* FileExtLab {};
    ui::ComboBox* ExtText {};
    ui::CheckBox* ReturnCheck {};
    ui::TextBox* BRText {};
    ui::CheckBox* HTMLRepCheck {};
    ui::CheckBox* NoOpenCheck {};
    ui::CheckBox* WordCreateCheck {};
    ui::PictureBox* toMailPic {}; // the attachments panel of the mail kinds
    ui::Button* toMailAttButt {};

    // The captions set once, when the window loads.
    void loadTexts();
    // Mode 10 set-up of this page from gEditTextOutput: the tab, the controls the kind shows
    // and their values.
    void setup();
    // The name and the file set described, after the mail pages were loaded.
    void showNameAndFileSet();

private:
    void toNamText_Change();
    void ExtText_Change();
    void ReturnCheck_Click();
    void BRText_Change();
    void HTMLRepCheck_Click();
    void NoOpenCheck_Click();
    void WordCreateCheck_Click();
    void toMailAttButt_Click();

    OptionsForm& m_form;
};

// The mail pages "to_mail" (on toMailFrame) and "to_maila" (on toMailAdvFrame).
class MailPages final : public QObject {
    Q_OBJECT
public:
    explicit MailPages(OptionsForm& form);

    ui::ControlArray<ui::OptionButton>
        toMailTypeOpt; // 0 the desktop's mail program, 1 the mail store, 2 SMTP
    // Section headers: 0 recipients, 1 the SMTP account panel, 2 blind copies, 3 the stored copy.
    ui::ControlArray<ui::PictureBox> toMailSepPic;
    ui::ControlArray<ui::Label> toMailLab; // 1 server, 2 login, 3 password, 4 sender
    ui::ControlArray<ui::TextBox> toSMTP_Text; // 0 server, 1 login, 2 password (masked), 3 sender
    ui::CheckBox* toSMTPACheck {};
    ui::Button* toSMTPTest {};
    ui::Frame* PleaseWaitFrame {};
    ui::Label* PleaseWaitLab {};
    ui::ControlArray<ui::CheckBox> toMailCheck; // 0 recipients from the contacts, 2 a copy in the store
    ui::ControlArray<ui::OptionButton> BCCOption; // 0 typed, 1 from the contacts, 2 a distribution list
    ui::TextBox* toMailBCCText {};

    // Mode 10 set-up of both pages from gEditTextOutput (kinds 7 and 8 only). A stored route or
    // blind-copy source outside 0 to 2 selects no option, keeps its value and is reported.
    void setup();
    void BCCOption_Click(int16_t index);

private:
    void toMailTypeOpt_Click(int16_t index);
    void toSMTP_Text_Change(int16_t index);
    void toSMTPACheck_Click();
    void toSMTPTest_Click();
    void toMailCheck_Click(int16_t index);
    void toMailBCCText_Change();
    void captionDistListOption(int16_t index);

    OptionsForm& m_form;
};

} // namespace korva
