// The rule list: a rule set shown as rows in a grid (its status, each rule in words, the
// brackets and And/Or words), the commands of the buttons beside it, the rule clipboard shared
// by every such list, and inserting and deleting rules of a set. The saved-query editor and the
// rule-set page of the settings dialog host the list and forward their events here.
//
// Row keys are a four-letter kind and the rule's index: "comm" the status row of the head rule,
// "rule" a rule, "br_c" its closing and "br_o" its opening brackets, "isor" its And/Or word on
// a row of its own.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ControlArray.h"
#include "store/RuleSets.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

inline constexpr int ruleClipboardSlots = 33;

// Rules copied in any rule list, for pasting into any other.
extern std::array<Rule, ruleClipboardSlots> gRuleClipboard;
extern int16_t gRuleClipboardCount;

// The buttons of the window hosting a list: ruleButt 0 add, 2 edit, 3 delete, 4 And/Or,
// 5 "(", 6 ")"; ruleBuffButt 0 cut, 1 copy, 2 paste (the command is each button's Tag).
struct RuleGridButtons {
    ui::ControlArray<ui::Button>& ruleButt;
    ui::ControlArray<ui::Button>& ruleBuffButt;
};

// Inserts a rule after the position (beyond the last rule: after the last), a copy of the rule
// at the template index (below 0: an empty rule on field -1), edited first in the one-rule editor
// with the formula-editor mode unless skipDialog. False, with the set unchanged, when the set is
// full (said) or the editor was cancelled.
bool qeInsertRule(RuleSet& set, int16_t formulaMode, int32_t templateIndex, int32_t position, bool skipDialog);
// Removes the rule at the position.
bool qeDeleteRule(RuleSet& set, int32_t position);

// A rule-list grid for a host window, placed in twips: several rows may be selected; no header.
grid::Grid* tsMakeRuleGrid(QWidget* parent, double left, double top, double width, double height);

// Fills the grid from the set (a set without rules first gets its head rule), keeping the
// current row's position and the view where they were.
void tsFillRuleGrid(grid::Grid& grid, RuleSet& set);
// Enables the buttons that apply to the current row.
void tsRuleGridRowChanged(const RuleGridButtons& buttons, const grid::Grid& grid, const RuleSet& set);
// Edits the current row: a rule in the one-rule editor; on any other row switches And and Or.
void tsRuleGridEditRow(grid::Grid& grid, RuleSet& set);
// Runs the command of ruleButt(button).
void tsRuleGridCommand(grid::Grid& grid, RuleSet& set, int16_t button);
// Adds a rule after the current row; kind "" on a field, "var" on a variable, "formula" on a
// formula (the name or formula is asked first).
void tsRuleGridAddRule(grid::Grid& grid, RuleSet& set, const QString& kind);
// The clipboard commands "copy", "cut" and "paste".
void tsRuleClipboard(const RuleGridButtons& buttons, grid::Grid& grid, RuleSet& set, const QString& command);
// Enables the paste button while the clipboard holds rules.
void tsUpdatePasteButton(const RuleGridButtons& buttons);

// The current row's key ("" when none), its position as text ("" when none), the first row in
// view (-1 when none), and making the row with the key current.
QString tsRuleGridCurrentKey(const grid::Grid& grid);
QString tsRuleGridCurrentPos(const grid::Grid& grid);
int tsRuleGridViewPos(const grid::Grid& grid);
void tsRuleGridSelectKey(grid::Grid& grid, const QString& key);

} // namespace korva
