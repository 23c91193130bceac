/*
 * Shows a RuleSet as grid rows and applies the button and clipboard commands to the set. A command
 * decodes the current row's key into a kind and a rule index, changes the set and has
 * tsFillRuleGrid rebuild the rows, because the old keys no longer fit. Brackets and the And/Or
 * choice are stored in the Params of the rule they follow, so inserting, deleting and pasting also
 * have to move them. RuleCount tells how many entries of Rules are in use; the vector may hold
 * spare slots behind them.
 */
#include "querywindows/RuleListGrid.h"

#include "actions/ScriptVars.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/Fonts.h"
#include "dialogs/FormulaEditLaunch.h"
#include "dialogs/RuleEditLaunch.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/Scale.h"
#include "query/RuleTest.h"
#include "query/RuleText.h"
#include "querywindows/QueryWindowsState.h"
#include "store/Database.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/ValueType.h"

#include <QFontMetrics>

#include <algorithm>

namespace korva {

namespace {

const QString keyOpen = QStringLiteral("br_o");
const QString keyClose = QStringLiteral("br_c");
const QString keyIsOr = QStringLiteral("isor");
// Stands for a position behind the last rule and must stay above the real rule indexes.
// qeInsertRule clamps it: with 3 rules it becomes 2, and the new rule goes to index 3.
constexpr int32_t afterLastRule = 1000;
constexpr int16_t formulaModeForNewRule = 4;

struct RowKey {
    QString kind; // "" when there is no current row
    int32_t index = -1;
};

// "br_o12" gives the kind "br_o" and index 12. A key under five characters, such as the empty one
// when no row is current, gives an empty kind and index -1.
RowKey splitKey(const QString& key)
{
    if (key.size() < 5)
        return {};
    return {key.left(4), key.mid(4).toInt()};
}

RowKey currentRowKey(const grid::Grid& grid)
{
    return splitKey(tsRuleGridCurrentKey(grid));
}

int32_t bracketCount(const Rule& rule, const QString& key) { return qeRuleBrackets(rule, key); }

void setParam(Rule& rule, const QString& key, int32_t value)
{
    ParSet(rule.Params, key, QString::number(value));
}

int16_t formIndexOf(const RuleSet& set)
{
    return frFormIndex(set.FormId);
}

// The list always has room for the slot after the last rule.
void reserveSlots(RuleSet& set)
{
    // tsRuleGridAddRule prepares its new rule in this spare slot, and qeInsertRule then reads it
    // from there as the template.
    if (int(set.Rules.size()) < set.RuleCount + 1)
        set.Rules.resize(size_t(set.RuleCount + 1));
}

void addRow(grid::Grid& grid, const QString& key, const QString& text)
{
    const int row = grid.appendRow(QVariantList { text });
    grid.setRowKey(row, key);
}

void appendToLastRow(grid::Grid& grid, const QString& text)
{
    // Row numbers and positions are different things: cells are addressed by row number, and a
    // number of 0 or less is treated as no row.
    const int row = grid.rowAtPosition(grid.rowCount() - 1);
    if (row > 0)
        grid.setCellValue(row, 1, QString(grid.cellText(row, 1) + text));
}

// Deletes the item of the current row; true when a rule was deleted.
bool deleteCurrentItem(grid::Grid& grid, RuleSet& set)
{
    const RowKey key = currentRowKey(grid);
    if (key.index < 0 || key.index >= set.RuleCount)
        return false;
    Rule& rule = set.Rules[size_t(key.index)];
    if (key.kind == keyClose) {
        // One call removes one bracket, so "((" takes two; the count stops at 0.
        setParam(rule, keyClose, std::max(bracketCount(rule, keyClose) - 1, 0));
    } else if (key.kind == keyOpen) {
        setParam(rule, keyOpen, std::max(bracketCount(rule, keyOpen) - 1, 0));
    } else if (key.kind == u"rule") {
        // The rule before takes over the brackets and the And/Or choice, so deleting B from "(A
        // And B)" leaves "(A)" with its closing bracket. A rule that already has brackets keeps
        // its own values instead.
        if (key.index > 0) {
            Rule& before = set.Rules[size_t(key.index - 1)];
            if (bracketCount(before, keyOpen) == 0 && bracketCount(before, keyClose) == 0) {
                for (const QString& name : { keyOpen, keyClose, keyIsOr })
                    ParSet(before.Params, name, ParGet(rule.Params, name));
            }
        }
        qeDeleteRule(set, key.index);
        return true;
    }
    // Removing a bracket also ends here with false, as no rule has gone.
    return false;
}

void toggleAndOr(grid::Grid& grid, RuleSet& set, int32_t index)
{
    if (index < 0 || index >= set.RuleCount)
        return;
    Rule& rule = set.Rules[size_t(index)];
    // The stored value flips between 0 (And) and 1 (Or).
    setParam(rule, keyIsOr, 1 - ParGetNum(rule.Params, keyIsOr));
    tsFillRuleGrid(grid, set);
}

// The status of the set as the rule lists show it in their first row, and its colour (BGR).
QString qeRuleSetStatus(const RuleSet& set, int32_t& colour)
{
    const int32_t green = ui::rgb(120, 255, 120);
    // tsFillRuleGrid asks for the status only when the first rule is the head rule, so a count of
    // 1 means there are no conditions to compile.
    if (set.RuleCount == 1) {
        colour = ui::rgb(200, 200, 200);
        return txGetText(1290, 0);
    }
    const VarStore noVariables;
    const CompiledRuleSet compiled
        = qeCompileRuleSet(set, gDatabase.curRecord, {}, false, noVariables, false);
    if (compiled.ErrorFlag) {
        colour = ui::rgb(255, 120, 120);
        return compiled.ErrorText;
    }
    // Tested before EngineCapable, so a set that comes down to a single constant condition gets
    // its own text and green, whatever that flag says.
    if (compiled.Groups.size() == 1 && compiled.Groups[0].Members.size() == 1) {
        const CompiledCondition& only = compiled.Groups[0].Members[0];
        if (only.AlwaysTrue || only.AlwaysFalse) {
            colour = green;
            return txGetText(1295, only.AlwaysTrue ? 3 : 2);
        }
    }
    // A single member that is not EngineCapable decides the status of the whole set.
    for (const ConditionGroup& group : compiled.Groups) {
        if (std::any_of(group.Members.begin(), group.Members.end(),
                [](const CompiledCondition& member) { return !member.EngineCapable; })) {
            colour = ui::rgb(255, 255, 100);
            return txGetText(1295, 1);
        }
    }
    colour = green;
    return txGetText(1295, 0);
}

} // namespace

// The rule is built in a local copy and inserted only at the end, so a cancelled editor leaves
// RuleCount and the rules in use as they were.
bool qeInsertRule(RuleSet& set, int16_t formulaMode, int32_t templateIndex, int32_t position, bool skipDialog)
{
    if (set.RuleCount >= ruleLimit) {
        suMsgBox(glFillPlaceholder(txGetText(1212, 4), ruleLimit), MsgBoxExclamation, QString());
        return false;
    }
    reserveSlots(set);
    Rule added;
    // Compared with the vector's size and not with RuleCount, so that the spare slot at index
    // RuleCount can serve as the template.
    if (templateIndex >= 0 && templateIndex < int32_t(set.Rules.size()))
        added = set.Rules[size_t(templateIndex)];
    else
        added.Field = -1;
    if (!skipDialog) {
        added = suEditRule(added, formIndexOf(set), formulaMode);
        if (!gRuleEditOk)
            return false;
    }
    // The new rule lands one behind the clamped position. With 3 rules, -1 inserts at index 0, 1
    // inserts at 2, and 1000 is cut to 2 and inserts at 3.
    const int32_t after = std::clamp(position, int32_t(-1), int32_t(set.RuleCount - 1));
    set.Rules.resize(size_t(std::max<int>(int(set.Rules.size()), set.RuleCount)));
    set.Rules.insert(set.Rules.begin() + (after + 1), added);
    ++set.RuleCount;
    return true;
}

// The rules behind the position move down by one, so indexes and row keys taken earlier are out of
// date until the grid is filled again.
bool qeDeleteRule(RuleSet& set, int32_t position)
{
    if (position < 0 || position >= set.RuleCount || position >= int32_t(set.Rules.size()))
        return false;
    set.Rules.erase(set.Rules.begin() + position);
    --set.RuleCount;
    return true;
}

grid::Grid* tsMakeRuleGrid(QWidget* parent, double left, double top, double width, double height)
{
    auto* grid = new grid::Grid(parent);
    grid->setObjectName(QStringLiteral("RulesGrid"));
    grid->setGeometry(ui::pixelsFromTwips(left), ui::pixelsFromTwips(top), ui::pixelsFromTwips(width),
        ui::pixelsFromTwips(height));
    // tsRuleClipboard reads the selected ranges when copying; the button commands work on the
    // current row.
    grid->setSelectionMode(grid::SelectionMode::Multiple);
    grid->setHeaderRowCount(0);
    grid->setGridLines(grid::GridLines::None);
    return grid;
}

void tsFillRuleGrid(grid::Grid& grid, RuleSet& set)
{
    // The place is remembered as a position, not a row number, since all rows are removed and
    // added anew below.
    const int oldRow = grid.currentRow();
    const int oldPosition = oldRow > 0 ? grid.positionOfRow(oldRow) : -1;
    const int oldTop = tsRuleGridViewPos(grid);
    // Drawing stays off while the rows are rebuilt. The function must not return before the
    // matching setRedraw(true) at its end.
    grid.setRedraw(false);
    grid.removeAllRows();
    grid.removeAllColumns();
    grid.setHeaderRowCount(0);
    suApplyCharset(&grid);
    const QWidget* main = mainWindowLink().window();
    const QFontMetrics metrics = (main ? main : static_cast<const QWidget*>(&grid))->fontMetrics();
    grid.setDefaultRowHeight(int(ui::twipsFromPixels(metrics.boundingRect(QStringLiteral("Aaqwjgdaert")).height())));
    grid.addColumn(QStringLiteral("text"));
    grid.setLastColumnStretched(true);

    // The set itself is changed here, not only the display: afterwards RuleCount is at least 1 and
    // the loop has a status row to show.
    if (set.RuleCount <= 0) {
        Rule head;
        head.Field = ruleFieldHead;
        ParSet(head.Params, QStringLiteral("comment"), QStringLiteral("1"));
        set.Rules.assign(1, head);
        set.RuleCount = 1;
    }

    // The number of brackets open so far, which sets the indent. Each rule gives its own row, then
    // its closing brackets, its And/Or word and its opening brackets. For example, rule 1 with one
    // opening bracket is drawn at depth 0, as is its "(" row, and depth becomes 1. Rule 2 with one
    // closing bracket is drawn at depth 1, and its ")" row is back at 0.
    int32_t depth = 0;
    for (int32_t i = 0; i < set.RuleCount && i < int32_t(set.Rules.size()); ++i) {
        const Rule& rule = set.Rules[size_t(i)];
        const int32_t closing = bracketCount(rule, keyClose);
        const int32_t opening = bracketCount(rule, keyOpen);
        // A first rule without the comment mark is listed like an ordinary rule, and the set then
        // shows no status row.
        if (i == 0 && ParGetNum(rule.Params, QStringLiteral("comment")) == 1) {
            int32_t colour = 0;
            addRow(grid, QStringLiteral("comm0"), qeRuleSetStatus(set, colour));
            grid::CellStyle look;
            look.backColor = ui::toQColor(colour);
            grid.setRowStyle(grid.rowAtPosition(grid.rowCount() - 1), look);
        } else {
            addRow(grid, QStringLiteral("rule") + QString::number(i),
                qeRuleIndentText(depth, 0, {}) + qeRuleText(set.FormId, rule));
        }
        if (closing > 0) {
            depth -= closing;
            addRow(grid, keyClose + QString::number(i), qeRuleIndentText(depth, closing, QStringLiteral(")")));
        }
        // The word joins a rule to what follows, so the last rule shows it only if brackets open
        // behind it.
        if (opening > 0 || i != set.RuleCount - 1) {
            const QString word = txGetText(2600, ParGetNum(rule.Params, keyIsOr) == 1 ? 1 : 0);
            // Between ")" and "(" the word gets a row and key of its own. Otherwise it is added to
            // the row written last, which is the rule's row or its ")" row. The first entry gets
            // no added word, which keeps it out of the status text.
            if (closing > 0 && opening > 0)
                addRow(grid, keyIsOr + QString::number(i), qeRuleIndentText(depth, 0, {}) + word);
            else if (i != 0)
                appendToLastRow(grid, QLatin1Char(' ') + word);
        }
        if (opening > 0) {
            addRow(grid, keyOpen + QString::number(i), qeRuleIndentText(depth, opening, QStringLiteral("(")));
            depth += opening;
        }
    }

    // Later calls override earlier ones: the first row, then the second if there is one, then the
    // old position. That is capped to the new length, so old position 6 in a list that now has 5
    // rows becomes 4.
    if (grid.rowCount() > 0) {
        grid.moveFirst();
        if (grid.rowCount() > 1)
            grid.setCurrentRow(grid.rowAtPosition(1));
        if (oldPosition >= 0)
            grid.setCurrentRow(grid.rowAtPosition(std::min(oldPosition, grid.rowCount() - 1)));
        if (oldTop >= 0)
            grid.setTopPosition(std::min(oldTop, grid.rowCount() - 1));
        grid.ensureVisible(grid.currentRow());
    }
    grid.setRedraw(true);
}

void tsRuleGridRowChanged(const RuleGridButtons& buttons, const grid::Grid& grid, const RuleSet& set)
{
    const auto enable = [&buttons](int16_t index, bool on) {
        if (ui::Button* button = buttons.ruleButt(index))
            button->setEnabled(on);
    };
    const RowKey key = currentRowKey(grid);
    // Button 0 is left alone, because a rule can be added without a current row.
    if (key.kind.isEmpty()) {
        for (int16_t i = 2; i <= 6; ++i)
            enable(i, false);
        return;
    }
    const bool status = key.kind == u"comm";
    const QString lastKey = grid.rowKey(grid.rowAtPosition(grid.rowCount() - 1));
    const bool lastRow = grid.positionOfRow(grid.currentRow()) == grid.rowCount() - 1;
    // RuleCount includes the head rule, so a closing bracket needs at least two rules besides it.
    enable(6, !status && set.RuleCount > 2);
    // Off where no And/Or word is shown. If rule 3 is the last and has closing brackets, its own
    // row is not the last row, but the last key is "br_c3", so the button is off there too.
    enable(4, !status && !lastRow && lastKey != keyClose + QString::number(key.index));
    // An And/Or row holds nothing to delete; deleteCurrentItem ignores that kind.
    enable(3, !status && key.kind != keyIsOr);
    // Allowed on the status row as well, since brackets stored with the head rule open in front of
    // the first listed rule.
    enable(5, true);
    enable(2, !status);
}

void tsRuleGridEditRow(grid::Grid& grid, RuleSet& set)
{
    const RowKey key = currentRowKey(grid);
    if (key.index < 0 || key.index >= set.RuleCount)
        return;
    if (key.kind != u"rule") {
        toggleAndOr(grid, set, key.index);
        return;
    }
    Rule& rule = set.Rules[size_t(key.index)];
    rule = suEditRule(rule, formIndexOf(set), 0);
    if (gRuleEditOk)
        tsFillRuleGrid(grid, set);
}

void tsRuleGridCommand(grid::Grid& grid, RuleSet& set, int16_t button)
{
    const RowKey key = currentRowKey(grid);
    switch (button) {
    case 0: tsRuleGridAddRule(grid, set, QString()); return;
    case 2: tsRuleGridEditRow(grid, set); return;
    case 3: {
        // Worked out before the deletion, which changes both RuleCount and the rows.
        const bool wasLast = key.kind == u"rule" && key.index == set.RuleCount - 1;
        const bool deleted = deleteCurrentItem(grid, set);
        tsFillRuleGrid(grid, set);
        if (deleted && wasLast)
            grid.moveLast();
        break;
    }
    case 4: toggleAndOr(grid, set, key.index); return;
    case 5:
    case 6: {
        if (key.index < 0 || key.index >= set.RuleCount)
            return;
        const QString& name = button == 5 ? keyOpen : keyClose;
        Rule& rule = set.Rules[size_t(key.index)];
        // Each press adds one bracket. The bracket row is selected after the refill and its key
        // names the same rule, so further presses keep adding to that rule.
        setParam(rule, name, bracketCount(rule, name) + 1);
        tsFillRuleGrid(grid, set);
        tsRuleGridSelectKey(grid, name + QString::number(key.index));
        break;
    }
    default: return;
    }
    suSafeSetFocus(&grid);
}

void tsRuleGridAddRule(grid::Grid& grid, RuleSet& set, const QString& kind)
{
    const RowKey key = currentRowKey(grid);
    const int32_t position = key.kind.isEmpty() ? afterLastRule : key.index;
    // The new rule is prepared behind the last one and does not belong to the set until
    // qeInsertRule raises RuleCount, so the early returns below add nothing. The slot reference
    // must not be used after that call, because inserting can move the vector's storage.
    reserveSlots(set);
    Rule& slot = set.Rules[size_t(set.RuleCount)];
    slot = Rule {};
    slot.Operator = 3;
    if (kind == u"var") {
        // Cleared first, or a "1" left by an earlier dialog would be taken as cancelling this one.
        gProgram.dialogCancelled.clear();
        const QString name = suInputTextFormula(QString(), QString());
        if (gProgram.dialogCancelled == QLatin1String("1"))
            return;
        slot.Field = ruleFieldVariable;
        slot.LeftText = name;
    } else if (kind == u"formula") {
        gProgram.dialogCancelled.clear();
        const QString formula = suEditFormula(QString(), formulaModeForNewRule, formIndexOf(set), 0);
        if (gProgram.dialogCancelled == QLatin1String("1") || formula.isEmpty())
            return;
        slot.Field = ruleFieldFormula;
        slot.LeftText = txEncodeString(formula);
    }
    // Passing RuleCount as the template index names the slot prepared above.
    if (!qeInsertRule(set, formulaModeForNewRule, set.RuleCount, position, false)) {
        suSafeSetFocus(&grid);
        return;
    }
    if (key.kind.isEmpty()) {
        tsFillRuleGrid(grid, set);
        grid.moveLast();
    } else {
        // Brackets behind the current rule move behind the new one. If rule 2 carries ")", the new
        // rule 3 receives it and rule 2 is left without, so the new rule stays inside the group.
        // On a bracket row nothing moves, and the new rule comes after those brackets.
        if (key.kind == u"rule") {
            Rule& current = set.Rules[size_t(key.index)];
            Rule& added = set.Rules[size_t(key.index + 1)];
            for (const QString& name : { keyOpen, keyClose }) {
                ParSet(added.Params, name, ParGet(current.Params, name));
                ParSet(current.Params, name, QStringLiteral("0"));
            }
        }
        tsFillRuleGrid(grid, set);
        tsRuleGridSelectKey(grid, QStringLiteral("rule") + QString::number(std::min(position + 1, set.RuleCount - 1)));
    }
    suSafeSetFocus(&grid);
}

void tsRuleClipboard(const RuleGridButtons& buttons, grid::Grid& grid, RuleSet& set, const QString& command)
{
    if (command == u"copy" || command == u"cut") {
        gQueryWindowsState.ruleClipboardCount = 0;
        for (const grid::PositionRange& range : grid.selectedRanges()) {
            for (int position = range.first; position <= range.last; ++position) {
                const RowKey key = splitKey(grid.rowKey(grid.rowAtPosition(position)));
                // More rules than the clipboard holds (only older, converted sets) are left out.
                if (key.kind != u"rule" || key.index >= set.RuleCount
                    || gQueryWindowsState.ruleClipboardCount >= ruleClipboardSlots)
                    continue;
                gQueryWindowsState.ruleClipboard[size_t(gQueryWindowsState.ruleClipboardCount++)]
                    = set.Rules[size_t(key.index)];
            }
        }
        if (gQueryWindowsState.ruleClipboardCount > 0) {
            // Brackets between the copied rules are kept. Those behind the last one are dropped,
            // because pasting after a rule puts that rule's brackets there.
            Rule& last = gQueryWindowsState.ruleClipboard[size_t(gQueryWindowsState.ruleClipboardCount - 1)];
            ParSet(last.Params, keyOpen, QStringLiteral("0"));
            ParSet(last.Params, keyClose, QStringLiteral("0"));
        }
        if (command == u"cut")
            tsRuleGridCommand(grid, set, 3);
    } else if (command == u"paste") {
        const RowKey key = currentRowKey(grid);
        int32_t position = key.kind.isEmpty() ? afterLastRule : key.index;
        QString opening;
        QString closing;
        const bool afterRule = key.kind == u"rule" && key.index < set.RuleCount;
        // The values are taken and cleared before the loop, since inserting can move the vector's
        // storage and end this reference.
        if (afterRule) {
            Rule& current = set.Rules[size_t(key.index)];
            opening = ParGet(current.Params, keyOpen);
            closing = ParGet(current.Params, keyClose);
            ParSet(current.Params, keyOpen, QStringLiteral("0"));
            ParSet(current.Params, keyClose, QStringLiteral("0"));
        }
        int32_t lastPasted = -1;
        for (int16_t i = 0; i < gQueryWindowsState.ruleClipboardCount; ++i) {
            // Makes room with an empty rule, without a dialog; the clipboard entry then overwrites
            // it. When the set is full the loop stops, and the rules pasted so far stay.
            if (!qeInsertRule(set, 0, -1, position, true))
                break;
            // Repeats the clamping of qeInsertRule to find the new rule. RuleCount is already
            // raised, so RuleCount - 2 is the former last index: with 4 rules and position 1000
            // the count is now 5, the clamp gives 3, and the rule is at 4.
            const int32_t at = std::clamp(position, int32_t(-1), int32_t(set.RuleCount - 2)) + 1;
            set.Rules[size_t(at)] = gQueryWindowsState.ruleClipboard[size_t(i)];
            lastPasted = at;
            position = at;
        }
        if (afterRule) {
            // The brackets that followed the rule follow the pasted rules (or the rule again).
            Rule& holder = set.Rules[size_t(lastPasted >= 0 ? lastPasted : key.index)];
            ParSet(holder.Params, keyOpen, opening);
            ParSet(holder.Params, keyClose, closing);
        }
        tsFillRuleGrid(grid, set);
    }
    // Needed after copying too: a selection without rules leaves the clipboard empty.
    tsUpdatePasteButton(buttons);
}

void tsUpdatePasteButton(const RuleGridButtons& buttons)
{
    if (ui::Button* paste = buttons.ruleBuffButt(2))
        paste->setEnabled(gQueryWindowsState.ruleClipboardCount > 0);
}

// A row number that is no longer in the grid also gives the empty key, which splitKey turns into
// index -1.
QString tsRuleGridCurrentKey(const grid::Grid& grid)
{
    const int row = grid.currentRow();
    return row > 0 && grid.rowExists(row) ? grid.rowKey(row) : QString();
}

QString tsRuleGridCurrentPos(const grid::Grid& grid)
{
    const int row = grid.currentRow();
    const int position = row > 0 ? grid.positionOfRow(row) : -1;
    return position >= 0 ? QString::number(position) : QString();
}

// tsFillRuleGrid takes the -1 of an empty grid to mean that there is no view to restore.
int tsRuleGridViewPos(const grid::Grid& grid)
{
    return grid.rowCount() > 0 ? grid.topPosition() : -1;
}

// If no row has the key, the current row stays as it is.
void tsRuleGridSelectKey(grid::Grid& grid, const QString& key)
{
    for (int position = 0; position < grid.rowCount(); ++position) {
        const int row = grid.rowAtPosition(position);
        if (grid.rowKey(row) == key) {
            grid.setCurrentRow(row);
            return;
        }
    }
}

} // namespace korva
