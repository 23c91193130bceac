/*
 * Evaluates the rules kept as text in an element's Params and turns the visibility answer into
 * widget state. The questions of showing and editing both end in frEvalElementRule, which picks a
 * constant answer, a rule set or a group list. Two pieces of state outlive a call: the compiled
 * rule sets, held for one record at a time, and gFormsState.gridVisibilityParSS, which keeps a
 * shown flag and a saved top for relation grids. forgetPreparedRules drops the first,
 * resetElementRules drops both.
 */
#include "forms/ElementRules.h"

#include "actions/FormParts.h"
#include "actions/ScriptVars.h"
#include "base/CurrentUser.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "forms/ElementWidgets.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "forms/FormsState.h"
#include "forms/GridVisibility.h"
#include "query/RuleTest.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/IdList.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RuleSets.h"
#include "store/UsersGroups.h"

#include <QObject>
#include <QVariant>

#include <vector>

namespace korva {

namespace {

// These numbers are compared with the ones stored in element parameters, so renumbering them would
// change what existing forms mean.
enum RuleKind : int { ruleAlways = 0, ruleNever = 1, ruleRuleSet = 2, ruleGroups = 3 };

// Rule sets prepared for one record, by element index; one list for edit rules, one for the
// others. Preparing resolves a set's operands for the record, so a set is prepared again when a
// rule is evaluated for another record.
struct PreparedRules {
    int32_t recordId = 0;
    std::vector<CompiledRuleSet> edit;
    std::vector<CompiledRuleSet> other;
};

// One static instance serves the whole program. Evaluating rules for records 5, 6 and 5 in turn
// therefore prepares the same set three times.
PreparedRules& preparedRules()
{
    static PreparedRules rules;
    return rules;
}

const VarStore& noRuleVariables()
{
    static const VarStore none;
    return none;
}

// Returns the slot whether or not it is prepared; the caller looks at Ready. The reference points
// into a vector that may grow, so it must not be kept past the next call. The index must not be
// negative.
CompiledRuleSet& preparedRule(const RecordData& record, int16_t elementIndex, const QString& ruleName)
{
    PreparedRules& rules = preparedRules();
    // Another record makes the operands stale in both lists, so Ready is cleared everywhere while
    // the slots stay.
    if (record.Id != rules.recordId) {
        for (auto* list : { &rules.edit, &rules.other })
            for (CompiledRuleSet& set : *list)
                set.Ready = false;
        rules.recordId = record.Id;
    }
    auto& list = ruleName == QLatin1String("edit") ? rules.edit : rules.other;
    // Index 4 on an empty list makes five slots, the new ones default-built.
    if (size_t(elementIndex) >= list.size())
        list.resize(size_t(elementIndex) + 1);
    return list[size_t(elementIndex)];
}

bool ruleSetHolds(
    const RecordData& record, const QString& elementParams, int16_t elementIndex, const QString& ruleName)
{
    // A negative index cast to size_t would turn into a huge slot number.
    if (elementIndex < 0)
        return false;
    CompiledRuleSet& prepared = preparedRule(record, elementIndex, ruleName);
    // A text that fails to parse or compile leaves the slot unready, so the next evaluation tries
    // again instead of remembering the failure.
    if (!prepared.Ready) {
        RuleSet set;
        // A set cut short, like one that cannot be prepared, holds for no record.
        if (!frRuleSetFromText(set, ParGet(elementParams, ruleName + QStringLiteral("_rule")), false))
            return false;
        prepared = qeCompileRuleSet(set, record, {}, false, noRuleVariables(), true);
    }
    // A set that could not be prepared (unbalanced brackets) holds for no record.
    return prepared.Ready && qeTestRecord(record, prepared, noRuleVariables());
}

bool userGroupListed(const QString& elementParams, const QString& ruleName)
{
    // A database without users has no current group: no group list names it.
    if (gDatabase.curGroup < 0 || size_t(gDatabase.curGroup) >= gDatabase.groups.size())
        return false;
    // The list holds group ids, while curGroup is a position in the groups list, so it is
    // translated first.
    return pvListHasId(ParGet(elementParams, ruleName + QStringLiteral("_groups")),
        gDatabase.groups[size_t(gDatabase.curGroup)].Id);
}

QString gridKey(QWidget* window, RelationGrid& grid) { return gridVisibilityKey(window, &grid); }

// Rebuilds the list without the grid's entries, which are its key plus one letter, "v" or "t". For
// the key "a1" the entries "a1v" and "a1t" go, while "a12v" stays because it is two characters
// longer.
void dropGridEntries(const QString& key)
{
    QStringList keys, values;
    int32_t count = 0;
    ParSplit(gFormsState.gridVisibilityParSS, keys, values, count);
    QString kept;
    for (int32_t i = 0; i < count; ++i)
        if (!keys[i].startsWith(key) || keys[i].size() != key.size() + 1)
            ParSet(kept, keys[i], values[i]);
    gFormsState.gridVisibilityParSS = kept;
}

// Handles are never reused, so a gone grid's entries would only take room.
void forgetGridWhenGone(RelationGrid& grid, const QString& key)
{
    // The property remembers which key is already connected, so repeated calls for the same grid
    // do not pile up connections. The key is captured by value because it is needed while the grid
    // is being destroyed.
    static const char* const keyProperty = "korvaGridRuleKey";
    if (grid.property(keyProperty).toString() == key)
        return;
    grid.setProperty(keyProperty, key);
    QObject::connect(&grid, &QObject::destroyed, &grid, [key] { dropGridEntries(key); });
}

// The designer draws a graphic shape with a companion shape that follows it.
QWidget* designShapeCompanion(QWidget* window, QWidget* shape)
{
    FormHost* host = formHost(window);
    const ui::Control* control = ui::controlOf(shape);
    return host && control && control->Index() >= 0 ? host->SomeGrR(control->Index()) : nullptr;
}

// A grid hidden by its rule is moved above the canvas, where it keeps its rows; shown again, it
// goes back to its top.
void applyGridVisibility(QWidget* window, RelationGrid& grid, bool shown)
{
    const QString key = gridKey(window, grid);
    forgetGridWhenGone(grid, key);
    const int32_t before = ParGetNum(gFormsState.gridVisibilityParSS, key + QStringLiteral("v"));
    const int32_t now = shown ? 1 : -1;
    // Acts only on a change. A second hide in a row would otherwise save the moved-away top as the
    // place to return to.
    if (before != now) {
        if (!shown) {
            // The top is saved before the move. A grid at 150 with height 200 stores 150 and goes
            // to -300, so its bottom edge ends 100 above the canvas.
            ParSet(gFormsState.gridVisibilityParSS, key + QStringLiteral("t"), QString::number(grid.Top()));
            grid.setTop(-(grid.Height() + 100));
        } else if (before == -1) {
            // Only a grid that was hidden before has a saved top to go back to; one shown for the
            // first time stays where it is.
            grid.setTop(
                mathSafeVal(ParGet(gFormsState.gridVisibilityParSS, key + QStringLiteral("t")), true));
        }
        ParSet(gFormsState.gridVisibilityParSS, key + QStringLiteral("v"), QString::number(now));
    }
    if (shown)
        grid.setVisible(true);
}

} // namespace

bool frEvalElementRule(
    const RecordData& record, const QString& elementParams, int16_t elementIndex, const QString& ruleName)
{
    switch (int(mathSafeVal(ParGet(elementParams, ruleName + QStringLiteral("_i")), true))) {
    case ruleAlways:
        return true;
    case ruleNever:
        return false;
    case ruleRuleSet:
        return ruleSetHolds(record, elementParams, elementIndex, ruleName);
    case ruleGroups:
        return userGroupListed(elementParams, ruleName);
    default:
        return false;
    }
}

bool frApplyElementVisibility(
    QWidget* window, const RecordData& record, QWidget* control, int16_t elementIndex)
{
    const FormWindowState& state = formWindowState(window);
    if (state.FormFormI < 0)
        return false;
    const FormDef& form = formAt(state.FormFormI);
    if (elementIndex < 0 || elementIndex >= formElementCount(form))
        return false;
    const ElementDef& element = form.Elements[size_t(elementIndex)];
    const bool designer = isDesignerWindow(window);
    // The part is tested first, so the rule of an element on another part is not evaluated.
    const bool shown = elementOnPart(form, element, state.FormFormPart)
        && (designer || frEvalElementRule(record, element.Params, elementIndex, QStringLiteral("visible")));
    // Without a control the call only answers the question and changes nothing.
    if (!control)
        return shown;
    if (element.Kind == ElRelationGrid) {
        if (auto* grid = dynamic_cast<RelationGrid*>(control))
            applyGridVisibility(window, *grid, shown);
        return shown;
    }
    control->setVisible(shown);
    if (designer && element.Kind == ElShape)
        if (QWidget* companion = designShapeCompanion(window, control))
            companion->setVisible(shown);
    return shown;
}

bool frCanEditElement(
    const RecordData& record, int16_t formIndex, int16_t elementIndex, bool checkRecordAccess)
{
    if (checkRecordAccess) {
        // The access check takes a changeable record, so it gets a copy and the caller's stays as
        // it was.
        RecordData asked = record;
        if (!qeCanEditRecord(asked, true))
            return false;
    }
    if (formIndex < 0 || formIndex + 1 >= formSlots)
        return false;
    const FormDef& form = formAt(formIndex);
    if (elementIndex < 0 || elementIndex >= formElementCount(form))
        return false;
    return frEvalElementRule(
        record, form.Elements[size_t(elementIndex)].Params, elementIndex, QStringLiteral("edit"));
}

void forgetPreparedRules() { preparedRules() = PreparedRules {}; }

void resetElementRules()
{
    forgetPreparedRules();
    gFormsState.gridVisibilityParSS.clear();
}

} // namespace korva
