// The rule rows of the designer's panel (visibility and edit rules by mode), choosing a rule mode
// from the Edit menu for one element or a multi-selection, and the actions of the event rows.
#include "DesignerFixture.h"

#include "actions/ParValueDescription.h"
#include "common/ParamString.h"
#include "designer/model/DesignerState.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "store/RuleSets.h"
#include "store/UserLookup.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"
#include "support/ScriptEditorAnswers.h"

namespace korva::testing {
namespace {

namespace driver = ui::testing;

// Each test starts with the text field shown and its rules group chosen. Row 0 and row 1 are rule
// rows, each made of a mode combo, a button and a description; the accessors find them by row. The
// button's tag holds the rule set as text and the combo's tag the group numbers.
class RuleEditors : public DesignerFixture {
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        showElement(ElText);
        choosePanelGroup(*designer, "rules");
    }
    void TearDown() override
    {
        // The editor callbacks capture local variables of the test by reference, so the last one
        // is dropped before it could be called with those gone. The selection frame and flags are
        // reset as well, because together they make up a multi-selection.
        setRuleSetEditorWindow({});
        designer->msSelPic->hide();
        gDesignerState.multiSelFlags.clear();
        // Problems the driver gathered during the test fail it here, even if every expectation in
        // its body held.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        DesignerFixture::TearDown();
    }
    ui::ComboBox* mode(int16_t row) const { return (*designer->evCombo)(row); }
    ui::Button* button(int16_t row) const { return (*designer->evButt)(row); }
    // The descriptions are the odd labels of evLab: row 0 uses label 1, row 1 label 3.
    ui::Label* description(int16_t row) const { return (*designer->evLab)(int16_t(2 * row + 1)); }
    static QString emptyRuleSet()
    {
        // The same start values the button must use for a new set: the Item form and id -1.
        RuleSet set;
        frInitRuleSet(set, itemForm, -1);
        return frRuleSetToText(set);
    }
};

TEST_F(RuleEditors, EachModeShowsItsButtonAndDescription)
{
    const QString rules = emptyRuleSet();
    // Both tags are filled before a mode is set, because the description comes from them: mode 2
    // describes the rule set in the button's tag, mode 3 names the groups in the combo's tag.
    button(0)->setTag(rules);
    mode(0)->setTag(QStringLiteral("1"));
    const struct {
        int mode;
        bool buttonOn;
        int16_t caption;
        bool described;
        QString text;
    } cases[] = {
        { 0, false, 0, false, {} },
        { 1, false, 0, false, {} },
        { 2, true, 1, true, pvDescribeParValue(162, rules) },
        { 3, true, 2, true, neGroupNames(QStringLiteral("1")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        mode(0)->setListIndex(c.mode);
        EXPECT_EQ(button(0)->isEnabled(), c.buttonOn);
        EXPECT_EQ(button(0)->text(), txGetText(2640, c.caption));
        EXPECT_EQ(description(0)->Visible(), c.described);
        if (c.described) {
            EXPECT_EQ(description(0)->Caption(), c.text);
        }
    }
    mode(1)->setListIndex(2);
    driver::screenshot(designer->RulesFrame, QStringLiteral(KORVA_SCREENSHOT_DIR "/sheets_rules.png"));
    // A hidden combo marks a row as not offered. SetEVControls has to run again for the
    // description to follow.
    mode(1)->hide();
    designer->SetEVControls();
    EXPECT_FALSE(description(1)->Visible()) << "a row the object does not offer shows no description";

}

TEST_F(RuleEditors, TheRuleSetButtonStartsANewSetForTheFormAndKeepsItOnCancel)
{
    mode(0)->setListIndex(2);
    QString started;
    // The callback plays the editor: it gets the text by reference, and its result tells whether
    // the edit was confirmed. False stands for Cancel, so the tag must stay empty even though a
    // new set was passed in.
    setRuleSetEditorWindow([&started](QString& text) {
        started = text;
        return false;
    });
    driver::click(button(0));
    RuleSet set;
    EXPECT_TRUE(frRuleSetFromText(set, started, false));
    EXPECT_EQ(set.FormId, itemForm);
    EXPECT_EQ(set.Id, -1);
    EXPECT_EQ(button(0)->Tag(), QString()) << "cancelled: nothing changes";

    // Confirmed this time: the changed text, with the name "edited", must end up in the button's
    // tag.
    setRuleSetEditorWindow([&started](QString& text) {
        started = text;
        RuleSet edited;
        EXPECT_TRUE(frRuleSetFromText(edited, text, false));
        edited.Name = QStringLiteral("edited");
        text = frRuleSetToText(edited);
        return true;
    });
    driver::click(button(0));
    ASSERT_TRUE(frRuleSetFromText(set, button(0)->Tag(), false));
    EXPECT_EQ(set.Name, QStringLiteral("edited"));

    // Copied before the click, since the confirmed edit writes the tag anew. The callback records
    // what it was given in started, which must now be the stored set and no longer a fresh one.
    const QString stored = button(0)->Tag();
    driver::click(button(0));
    EXPECT_EQ(started, stored) << "an existing set is edited from the button's tag";
    EXPECT_EQ(description(0)->Caption(), pvDescribeParValue(162, button(0)->Tag()));
}

TEST_F(RuleEditors, TheEditMenuWritesAChosenModeIntoEveryMemberOfAMultiSelection)
{
    // A multi-selection takes both the visible frame and the flags of its members.
    designer->msSelPic->show();
    setMultiSelected(ElText, true);
    setMultiSelected(ElFlag, true);
    // The tags of row 1 go along with the mode: the button's becomes edit_rule and the combo's
    // edit_groups in each selected element.
    button(1)->setTag(QStringLiteral("kept rule"));
    mode(1)->setTag(QStringLiteral("2 5"));

    // The click only notes the command "ev1". The list opens when the pending command runs, so its
    // answer is prepared in between.
    designer->mnuOther2_Click(1);
    EXPECT_EQ(designer->PendingRuleCommand, QStringLiteral("ev1"));
    ShownList shown;
    answerList(QStringLiteral("ffff1"), &shown);
    designer->RunPendingRuleCommand();
    EXPECT_EQ(designer->PendingRuleCommand, QString()) << "runs once";
    // The digit at the end of a key is the mode: answering "ffff1" sets list index 1 and stores
    // "1" as edit_i.
    EXPECT_EQ(shown.keys, (QStringList { "ffff0", "ffff1", "ffff2", "ffff3" }));
    EXPECT_EQ(shown.captions.first(), mode(0)->List(0));
    EXPECT_EQ(mode(1)->ListIndex(), 1);
    // The kind serves directly as the index into Elements, which holds only as long as the Item
    // form keeps its elements in the order of their kinds.
    for (int16_t kind : { ElText, ElFlag }) {
        const QString& params = formAt(0).Elements[size_t(kind)].Params;
        EXPECT_EQ(ParGet(params, QStringLiteral("edit_i")), QStringLiteral("1"));
        EXPECT_EQ(ParGet(params, QStringLiteral("edit_rule")), QStringLiteral("kept rule"));
        EXPECT_EQ(ParGet(params, QStringLiteral("edit_groups")), QStringLiteral("2 5"));
    }
    EXPECT_EQ(ParGet(formAt(0).Elements[ElLabel].Params, QStringLiteral("edit_i")), QString()) << "not selected";

    // Choosing nothing leaves everything as it was.
    const FormDef before = formAt(0);
    const int modeBefore = mode(0)->ListIndex();
    // An empty key is the answer of a user who closes the list without choosing.
    answerList(QString());
    designer->ChooseRuleMode(0);
    EXPECT_EQ(mode(0)->ListIndex(), modeBefore);
    EXPECT_EQ(formAt(0).Elements[ElText].Params, before.Elements[ElText].Params);
}

TEST_F(RuleEditors, AChosenModeWithoutMultiSelectionOnlyChangesThePanel)
{
    // Without the selection frame the choice stops at the panel's combo and button; the stored
    // parameters must still equal this copy.
    const FormDef before = formAt(0);
    answerList(QStringLiteral("ffff0"));
    designer->ChooseRuleMode(0);
    EXPECT_EQ(mode(0)->ListIndex(), 0);
    EXPECT_FALSE(button(0)->isEnabled());
    EXPECT_EQ(formAt(0).Elements[ElText].Params, before.Elements[ElText].Params);
}

TEST_F(RuleEditors, EventRowsOfferTheirVariablesAndTheirButtonFollowsTheCombo)
{
    // The variables depend on the row and on the kind of object together: row 0 offers old_value
    // for a text field and nothing for the form.
    const struct {
        int16_t row;
        int16_t kind; // -1 the form
        const char* variables;
    } cases[] = {
        { 0, ElText, "old_value" },
        { 1, ElText, "" },
        { 3, ElText, "" },
        { 4, ElRelationGrid, "key" },
        { 0, -1, "" },
        { 1, -1, "is_ok cancel" },
        { 2, -1, "type" },
        { 4, -1, "key" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " kind " << c.kind);
        if (c.kind < 0)
            showForm();
        else
            showElement(c.kind);
        ui::Button* action = (*designer->ocButt)(c.row);
        // A disabled button ignores click(), so it is enabled whatever the combo says.
        action->setEnabled(true);
        // Differs from the empty list that some cases expect, so an editor that never opened
        // cannot pass for one that offered nothing.
        QString offered = QStringLiteral("not asked");
        answerScriptEditor(QStringLiteral("Beep"), [&offered](ScriptForm& editor) { offered = editor.PredefinedVars; });
        action->click(); // rows a kind does not offer are hidden; their variables are still its own
        EXPECT_EQ(offered, QString::fromLatin1(c.variables));
        EXPECT_EQ(pvParseActionLine(action->Tag()).P[0], pvParseActionLine(editedScript(QStringLiteral("Beep"))).P[0]);
    }

    showForm();
    ui::ComboBox* use = (*designer->ocCombo)(2);
    use->setListIndex(1);
    EXPECT_TRUE((*designer->ocButt)(2)->isEnabled());
    // Switching the combo off must disable the button and also store the panel, with no separate
    // call to save it.
    use->setListIndex(0);
    EXPECT_FALSE((*designer->ocButt)(2)->isEnabled());
    EXPECT_EQ(ParGet(formAt(0).Params, QStringLiteral("onadd_use")), QStringLiteral("0")) << "the panel was stored";
}

} // namespace
} // namespace korva::testing
