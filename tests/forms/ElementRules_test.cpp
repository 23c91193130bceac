// Element rules: the kinds of visibility and edit rules, rule sets prepared per record, group
// lists, and relation grids hidden by moving them away.
#include "ShowFixture.h"

#include "base/CurrentUser.h"
#include "forms/ElementRules.h"
#include "forms/FormsState.h"
#include "forms/GridVisibility.h"
#include "store/Database.h"
#include "store/RecordValues.h"
#include "store/RuleSets.h"

#include <memory>

using namespace korva;
using namespace korva::testing;

namespace {

// A rule set of "Tool": the name equals the text; bracket opens a bracket it never closes.
QString nameEquals(const QString& name, bool unbalanced = false)
{
    // Rule 0 is a head that carries only a parameter; the condition itself is rule 1, which is why
    // a case below copies Rules[1].
    RuleSet set;
    set.FormId = toolFormId;
    Rule head;
    ParSet(head.Params, QStringLiteral("comment"), QStringLiteral("1"));
    Rule equal;
    equal.Field = nameField;
    equal.Operator = 3;
    // The compared text follows a leading "0", so Drill is stored as "0Drill".
    equal.Right = u'0' + name;
    if (unbalanced)
        ParSet(equal.Params, QStringLiteral("br_o"), QStringLiteral("1"));
    set.Rules = { head, equal };
    // The count is kept beside the vector and has to be set along with it.
    set.RuleCount = 2;
    // Elements hold their rule sets as text inside their parameters, so the set is handed over in
    // that form.
    return frRuleSetToText(set);
}

class ElementRules : public ShowFixture {
protected:
    // Uses EXPECT because ASSERT can't be used in a function that returns a value; after a failed
    // load the case goes on with the record as it is.
    RecordData load(int32_t id)
    {
        RecordData r;
        EXPECT_TRUE(neLoadQeRec(id, r, false, true));
        return r;
    }
};

TEST_F(ElementRules, AlwaysNeverAndUnknownKinds)
{
    const RecordData any = load(addTool({ { nameField, QStringLiteral("Drill") } }));
    // A null kind leaves the parameter out altogether. Absent, "0" and text that isn't a number
    // all hold, while the numbers 5 and -1, which name no known kind, hold for none.
    const struct {
        const char* kind;
        bool holds;
    } cases[] = { { nullptr, true }, { "0", true }, { "1", false }, { "5", false }, { "-1", false },
        { "x", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind ? c.kind : "absent");
        const QString par = c.kind ? params({ { "edit_i", c.kind } }) : QString();
        // The last argument is the prefix of the parameters read: "edit" leads to edit_i,
        // "visible" to visible_i and its companions.
        EXPECT_EQ(frEvalElementRule(any, par, 2, QStringLiteral("edit")), c.holds);
    }
}

TEST_F(ElementRules, AGroupListHoldsForTheGroupsItNamesOnly)
{
    const RecordData any = load(addTool({}));
    gDatabase.groups.push_back(GroupDef { 4, QStringLiteral("Four"), 2, {}, {} });
    gDatabase.groups.push_back(GroupDef { 12, QStringLiteral("Twelve"), 2, {}, {} });
    // Group 2 is here because its digit occurs in "12", as does that of group 1: ids must be
    // matched whole, not as pieces of the list's text.
    gDatabase.groups.push_back(GroupDef { 2, QStringLiteral("Two"), 2, {}, {} });
    const QString par = params({ { "visible_i", "3" }, { "visible_groups", "4 12" } });
    const struct {
        int32_t groupId;
        bool holds;
    } cases[] = { { 4, true }, { 12, true }, { 1, false }, { 2, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groupId);
        // curGroup is a position in the groups vector, not a group id, so each id is looked up
        // first.
        gDatabase.curGroup
            = int32_t(std::find_if(gDatabase.groups.begin(), gDatabase.groups.end(), [&](const GroupDef& g) {
                  return g.Id == c.groupId;
              }) - gDatabase.groups.begin());
        EXPECT_EQ(frEvalElementRule(any, par, 2, QStringLiteral("visible")), c.holds);
    }
    gDatabase.curGroup = -1; // nobody logged in
    // With no current group there is nothing the list could name, and the index -1 must not be
    // used to read the vector.
    EXPECT_FALSE(frEvalElementRule(any, par, 2, QStringLiteral("visible")));
}

TEST_F(ElementRules, ARuleSetIsTestedOnEachRecordItIsEvaluatedFor)
{
    const RecordData drill = load(addTool({ { nameField, QStringLiteral("Drill") } }));
    const RecordData saw = load(addTool({ { nameField, QStringLiteral("Saw") } }));
    QString par = params({ { "visible_i", "2" } });
    ParSet(par, QStringLiteral("visible_rule"), nameEquals(QStringLiteral("Drill")));
    // Same element as the visibility rule but the opposite condition, so mixing up the two
    // prepared sets would turn the results round.
    QString editPar = params({ { "edit_i", "2" } });
    ParSet(editPar, QStringLiteral("edit_rule"), nameEquals(QStringLiteral("Saw")));

    // The second round meets sets prepared in the first; only the set may be reused, never the
    // answer for an earlier record.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(frEvalElementRule(drill, par, 4, QStringLiteral("visible")));
        EXPECT_FALSE(frEvalElementRule(drill, editPar, 4, QStringLiteral("edit")))
            << "edit rules are kept apart";
        EXPECT_FALSE(frEvalElementRule(saw, par, 4, QStringLiteral("visible")));
        EXPECT_TRUE(frEvalElementRule(saw, editPar, 4, QStringLiteral("edit")));
    }
    // Elements far past the first ones get their own prepared sets.
    EXPECT_TRUE(frEvalElementRule(drill, par, 300, QStringLiteral("visible")));

    QString broken = params({ { "visible_i", "2" } });
    ParSet(broken, QStringLiteral("visible_rule"), nameEquals(QStringLiteral("Drill"), true));
    EXPECT_FALSE(frEvalElementRule(drill, broken, 5, QStringLiteral("visible")))
        << "unbalanced brackets hold for none";
    // Element 5 has just been evaluated with the broken set, so its changed rule text must replace
    // what was prepared for it.
    EXPECT_TRUE(frEvalElementRule(drill, par, 5, QStringLiteral("visible")))
        << "and the set is prepared again";

    // "Name is Drill and name is Saw" holds for none; cut short in its last rule, the set read
    // holds the first condition only, which must not stand for the whole.
    RuleSet both;
    // Read back from text to get a valid set that can be extended; the case stops if that fails.
    ASSERT_TRUE(frRuleSetFromText(both, nameEquals(QStringLiteral("Drill")), false));
    both.Rules.push_back(both.Rules[1]);
    both.Rules[2].Right = QStringLiteral("0Saw");
    // Two conditions and the head make three.
    both.RuleCount = 3;
    QString cut = params({ { "visible_i", "2" } });
    // Splits the text at character 5 and keeps everything up to the third field from the end,
    // which drops the last two fields.
    ParSet(cut, QStringLiteral("visible_rule"), frRuleSetToText(both).section(QChar(5), 0, -3));
    EXPECT_FALSE(frEvalElementRule(drill, cut, 6, QStringLiteral("visible"))) << "a set cut short holds for none";
}

TEST_F(ElementRules, HiddenElementsFollowTheirVisibilityRuleOnTheShownPart)
{
    const int32_t drill = addTool({ { nameField, QStringLiteral("Drill") } });
    // Three elements, three situations: notes is never visible, colour depends on the record's
    // name, and the name field has no rule.
    setParam(notesField, "visible_i", QStringLiteral("1"));
    setParam(colourField, "visible_i", QStringLiteral("2"));
    setParam(colourField, "visible_rule", nameEquals(QStringLiteral("Drill")));
    show(drill);
    EXPECT_FALSE(ui::controlOf(control(notesField))->Visible());
    EXPECT_TRUE(ui::controlOf(control(colourField))->Visible());
    EXPECT_TRUE(ui::controlOf(control(nameField))->Visible());

    // The same window now shows another record, so a control that was visible a moment ago has to
    // be hidden again.
    show(addTool({ { nameField, QStringLiteral("Saw") } }));
    EXPECT_FALSE(ui::controlOf(control(colourField))->Visible());
}

TEST_F(ElementRules, ARelationGridHiddenByItsRuleKeepsItsPlaceAndReturnsToIt)
{
    const RecordData drill = load(addTool({}));
    // The rule is applied to elements on the shown part, so the window must be on the grid's part
    // first.
    formWindowState(form).FormFormPart = 1; // "More", where the grid lies
    auto& grid = as<RelationGrid>(partsGrid);
    // The place to which the grid must return at the end.
    const double top = grid.Top();
    const auto index = int16_t(partsGrid - 1);

    EXPECT_TRUE(frApplyElementVisibility(form, drill, &grid, index));
    EXPECT_TRUE(grid.Visible());
    EXPECT_EQ(grid.Top(), top);

    setParam(partsGrid, "visible_i", QStringLiteral("1"));
    EXPECT_FALSE(frApplyElementVisibility(form, drill, &grid, index));
    EXPECT_TRUE(grid.Visible()) << "moved away, not made invisible";
    const double away = grid.Top();
    // A top of -(Height + 100) puts the grid's lower edge 100 units above the canvas; the
    // tolerance of 15 twips is one pixel at 96 dpi.
    EXPECT_NEAR(away, -(grid.Height() + 100), 15) << "above the canvas (to the pixel)";
    // A second hide finds the grid already away. Saving that position as its place would lose the
    // real one.
    EXPECT_FALSE(frApplyElementVisibility(form, drill, &grid, index));
    EXPECT_EQ(grid.Top(), away);

    setParam(partsGrid, "visible_i", QStringLiteral("0"));
    EXPECT_TRUE(frApplyElementVisibility(form, drill, &grid, index));
    EXPECT_EQ(grid.Top(), top) << "its top before it was hidden, not the top it had away";

    // A grid that goes leaves no entries behind.
    const QString before = gFormsState.gridVisibilityParSS;
    auto other = std::make_unique<RelationGrid>(form->MainPic);
    setParam(partsGrid, "visible_i", QStringLiteral("1"));
    frApplyElementVisibility(form, drill, other.get(), index);
    EXPECT_NE(gFormsState.gridVisibilityParSS, before);
    // Destroying the hidden grid has to remove its entry, although it was never shown again.
    other.reset();
    EXPECT_EQ(gFormsState.gridVisibilityParSS, before);
}

TEST_F(ElementRules, EditingNeedsTheRecordAccessWhenAskedAndTheEditRule)
{
    // These two fields are set so that the user logged in below may read the record but not change
    // it.
    const int32_t id = addTool({ { -201, QStringLiteral("1") }, { -100050, QStringLiteral("1") } });
    const RecordData readOnly = load(id);
    loginAs(annIndex); // who may only read it
    // With false as the last argument the user's access isn't considered and the edit rule alone
    // decides; this element has none yet.
    EXPECT_TRUE(frCanEditElement(readOnly, toolIndex, int16_t(nameField - 1), false));
    EXPECT_FALSE(frCanEditElement(readOnly, toolIndex, int16_t(nameField - 1), true));
    EXPECT_TRUE(takeMessages().isEmpty()) << "asked quietly";
    // This user may change the record, so the same question now gets a yes.
    loginAs(0);
    EXPECT_TRUE(frCanEditElement(readOnly, toolIndex, int16_t(nameField - 1), true));
    // Kind 1 holds for none, so the answer is no even with access: both conditions have to be met.
    setParam(nameField, "edit_i", QStringLiteral("1"));
    EXPECT_FALSE(frCanEditElement(readOnly, toolIndex, int16_t(nameField - 1), true));
}

} // namespace
