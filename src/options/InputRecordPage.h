// The input-record pages of the settings dialog (mode 11): the settings string that tells the
// folder and record picker which record type it offers, which records it lists, where its
// folder tree starts, what the user may do in it and how it looks. The string lives in the
// form's InputRecParSS; the set-up and most handlers write into it at once, Apply writes the
// rest.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "dialogs/OptionsDialogLaunch.h" // the mode's number

#include <QObject>
#include <QString>

#include <cstdint>

namespace korva {

class OptionsForm;

class InputRecordPage final : public QObject {
    Q_OBJECT
public:
    // The page's controls on the form's RecInputFrame(0) to (2).
    explicit InputRecordPage(OptionsForm& form);

    // The record type; its Tag holds the launcher's kind (above 0: the user may change it).
    ui::ComboBox* InputRecCombo {};
    // 0 quick-search query, 1, 4 and 5 preview, 2 rule filter, 3 top-level folder, 6 table
    // style, 7 default folder; the Tags of 2, 3, 6 and 7 hold their values.
    ui::ControlArray<ui::Button> InputRecButt;
    // 0 fixed folder, 1 no new records, 2 quick search, 3 custom size, 4 table style, 5 comment,
    // 6 title, 7 one record only, 8 folder list, 9 remember the folder.
    ui::ControlArray<ui::CheckBox> InputRecCheck;
    // 0 quick-search label, 1 comment (multi-line), 2 title.
    ui::ControlArray<ui::TextBox> InputRecText;
    // 0 and 2 quick search, 1 the query's name, 3 and 4 headings, 5 and 7 the folders.
    ui::ControlArray<ui::Label> InputRecLab;

    // Mode 11 set-up: fills the page from InputRecParSS, writing the defaults it finds missing.
    void setup();
    // Writes the page's controls into InputRecParSS.
    void apply();
    // True when the settings can open a working picker; says why not (and, unless silent,
    // warns of what will not work well).
    bool TestInputRec(QString& settings, bool silent);
    // The rule filter becomes an empty rule set of the page's record type.
    void InputRecResetFilter();
    // Enables the controls by their check boxes and shows the quick-search query's name.
    void RefreshInputRecPage();

private:
    void createSourcePage();
    void createLookPage();
    void createSearchPage();
    QString setting(const char* key) const;
    void setSetting(const char* key, const QString& value);
    int32_t formId() const;
    void showRuleFilter();
    void showFolderButton(int16_t index);
    void previewPicker();

    void InputRecCombo_Click();
    void InputRecCheck_Click(int16_t Index);
    void InputRecButt_Click(int16_t Index);
    void queryButtonClick();
    void ruleFilterClick();
    void folderButtonClick(int16_t index);

    OptionsForm& m_form;
    bool m_clearing = false; // the set-up clears the boxes
};

} // namespace korva
