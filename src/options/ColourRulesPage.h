// The colour-rules page of the settings dialog (mode 18): one row per rule of the list in the
// dialog's crParSS, with the rule in words, its colour swatches and a delete button, five rows in
// view; rules are added, edited, recoloured and deleted in crParSS, which the opener takes over
// when the dialog is confirmed.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class ScrollBar;
} // namespace ui

class OptionsForm;

inline constexpr int16_t optionsColourRulesMode = 18;

class ColourRulesPage final : public QObject {
    Q_OBJECT
public:
    // The page's controls on the form's ColRuleFrame.
    explicit ColourRulesPage(OptionsForm& form);

    ui::ControlArray<ui::Label> ColRuleLab;
    ui::Button* ColRuleAddButt {};
    ui::ScrollBar* CRScroll {};
    // One row per rule, loaded as needed and kept while the window lives.
    ui::ControlArray<ui::Label> ColRuleRLab;
    ui::ControlArray<ui::PictureBox> ColRuleAPic;
    ui::ControlArray<ui::PictureBox> ColRuleBPic;
    ui::ControlArray<ui::Button> ColRuleDelButt;

    // Mode 18 set-up: the placeholder tab, the rows, the caption. A damaged list is said and
    // shown empty, with nothing to edit.
    void setup();
    // Loads and fills the rows from crParSS, then places them.
    void SetColRules();
    // Places and shows the rows for the scroll position.
    void SetColRulesScroll();
    // The count the page works on; nothing while the stored list is damaged.
    std::optional<int32_t> ruleCount() const;

private:
    void ColRuleAddButt_Click();
    void ColRuleRLab_Click(int16_t index);
    void ColRuleAPic_Click(int16_t index);
    void ColRuleBPic_Click(int16_t index);
    void ColRuleDelButt_Click(int16_t index);
    void pickColour(int16_t index, const QString& name);
    void loadRow(int16_t index);

    OptionsForm& m_form;
};

// Edits the colour-rule list of the identifier inside the owner's parameter string, whose rules
// test records of the form; true, with the string replaced, when the dialog was confirmed.
bool suEditColorRules(QString& par, const QString& listId, int32_t formId, bool onlyOneColour);

} // namespace korva
