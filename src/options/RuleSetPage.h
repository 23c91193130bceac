// The rule-set page of the settings dialog (mode 7): a record-type list over the rule list of
// one rule set, with the buttons that add, edit and delete rules, switch And and Or, add
// brackets and copy and paste rules. The set comes in and goes out as its text form in the
// dialog's RuleSetNowSS; Apply writes it back.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "querywindows/RuleListGrid.h"
#include "store/RuleSets.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

namespace ui {
class Menu;
class Timer;
} // namespace ui

class OptionsForm;

inline constexpr int16_t optionsRuleSetMode = 7;

class RuleSetPage final : public QObject {
    Q_OBJECT
public:
    // The page's controls on the form's RuleSetFrame.
    explicit RuleSetPage(OptionsForm& form);

    ui::ControlArray<ui::Label> RuleSetLab;
    ui::ComboBox* RuleSetFormCombo {};
    grid::Grid* RulesGrid {};
    ui::ControlArray<ui::Button> ruleButt;
    ui::ControlArray<ui::Button> ruleBuffButt;
    ui::Menu* mnuNewRule {}; // the drop-down of ruleButt(1): on a field, a variable, a formula
    ui::Timer* popupTimer {};

    // Mode 7 set-up from RuleSetNowSS.
    void setup();
    // Writes the edited set into RuleSetNowSS.
    void apply();
    // Once the dialog has closed: no drop-down choice waits any more.
    void stop();
    const RuleSet& workRuleSet() const { return WorkRuleSet; }

private:
    void RuleSetFormCombo_Click();
    void ruleButt_Click(int16_t Index);
    void mnuNewRule_Click(int16_t entry);
    void popupTimer_Timer();
    void ruleBuffButt_Click(int16_t Index);
    void RulesGrid_DblClick();
    void RulesGrid_SelChange();
    RuleGridButtons buttons() { return { ruleButt, ruleBuffButt }; }
    int32_t formComboEntry(int32_t formId) const;

    OptionsForm& m_form;
    RuleSet WorkRuleSet;
    int16_t PendingRuleKind = 0;
};

// Lets the user edit the rule set given as its text form in the settings dialog; true, with the
// text replaced, when the dialog was confirmed.
bool suEditRuleSetText(QString& ruleSetText);

} // namespace korva
