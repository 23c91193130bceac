// The walk's operations that look inside a script: making assigned variables global and writing
// the rule sets of conditions and rule-set parameters in the current text form.
#include "exchange/ScriptOperation.h"

#include "actions/ActionCatalogue.h"
#include "actions/StoredScript.h"
#include "actions/VarNameLists.h"
#include "base/TextCodec.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RuleSets.h"
#include "support/QStringPrinting.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace korva {
namespace {

// Applies single script operations to packed actions and compares the text that comes back, with
// no database opened. actionText and scriptOf build the input, apply runs one operation by its
// mode name, and linesOf unpacks a resulting script so that its lines can be checked one by one.
// The operations also work on shared state: vars_to_global adds to the global names in gDatabase,
// and convert_rules_to_6 is tested against the action catalogue set up beforehand. The tests
// therefore set that state themselves before they start.
QString actionText(const char* code, const QString& p1 = {}, const QString& p2 = {}, const QString& p3 = {})
{
    ActionLine line;
    line.Code = QString::fromUtf8(code);
    line.P[0] = p1;
    line.P[1] = p2;
    line.P[2] = p3;
    return pvBuildActionLine(line);
}

// A script is itself an action, with its packed lines as the first parameter, so the result can
// serve as a line of another script.
QString scriptOf(const std::vector<ScriptLine>& lines)
{
    return actionText("script", pvBuildScript(int32_t(lines.size()), lines));
}

// The reverse of scriptOf; a script that cannot be parsed fails the test here.
std::vector<ScriptLine> linesOf(const QString& scriptAction)
{
    std::vector<ScriptLine> lines;
    EXPECT_TRUE(pvParseScript(pvParseActionLine(scriptAction).P[0], lines));
    return lines;
}

QString apply(const char* mode, const QString& value, const QString& key = QStringLiteral("Timers::Nightly"))
{
    return ieApplyScriptOp(QString::fromUtf8(mode), value, key, QString(), QString());
}

// A rule set in the older text form: no version, an all-or flag, four fields a rule.
QString olderRuleSet(const char* right)
{
    // Eleven fields joined by character 5. The last is the encoded right text, so dropping one
    // field from the end cuts into the set's single rule.
    return QStringList{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("False"), QStringLiteral("Old"),
        QStringLiteral("False"), QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        txEncodeString(QString()), txEncodeString(QString::fromUtf8(right))}
        .join(QChar(5));
}

// Reads a rule set and writes it again, which gives the expected text without spelling the current
// form out in the tests.
QString currentForm(const QString& text)
{
    RuleSet set;
    EXPECT_TRUE(frRuleSetFromText(set, text, false));
    return frRuleSetToText(set);
}

TEST(ScriptOperation, VariablesThatActionsAssignBecomeGlobalInNestedScriptsToo)
{
    // The list belongs to the shared database head, so names from an earlier test would spoil the
    // exact comparison below.
    gDatabase.head.GlobalVarNames.clear();
    const QString inner = scriptOf({{ScriptLineKind::Action, actionText("var_math", QStringLiteral("Rate")), {}}});
    const QString outer = scriptOf({{ScriptLineKind::Action, actionText("var_str", QStringLiteral("total")), {}},
        {ScriptLineKind::Action, actionText("show", QStringLiteral("message")), {}},
        {ScriptLineKind::Comment, actionText("var_str", QStringLiteral("commented")), {}},
        {ScriptLineKind::Action, inner, {}}});
    // The operation gathers names and hands the value back unchanged, for a whole script and for a
    // single action alike.
    EXPECT_EQ(apply("vars_to_global", outer), outer);
    EXPECT_EQ(apply("vars_to_global", actionText("var_strn", QStringLiteral("single"))), actionText("var_strn", QStringLiteral("single")));
    // A damaged script is passed over.
    EXPECT_EQ(apply("vars_to_global", actionText("script", QStringLiteral("2\x05x"))), actionText("script", QStringLiteral("2\x05x")));
    StringList globals;
    pvGetGlobalVarNames(globals);
    // Names are stored in lower case ("Rate" becomes "rate") in the order met. The parameter of
    // show and the commented line add nothing.
    EXPECT_EQ(globals.Items.mid(0, globals.Count), (QStringList{"total", "rate", "single"}));
}

TEST(ScriptOperation, RuleSetsOfConditionsAndRuleParametersAreWrittenInTheCurrentForm)
{
    ActionCommandDef filter;
    // Of these parameters just the third has type 161, and just its value is expected to be
    // rewritten; show's parameter, of type 117, keeps the same text.
    filter.Code = QStringLiteral("var_rset_filter");
    filter.ParamCount = 3;
    filter.ParamType = {150, 150, 161, 0, 0};
    ActionCommandDef show;
    show.Code = QStringLiteral("show");
    show.ParamCount = 1;
    show.ParamType = {117, 0, 0, 0, 0};
    setActionCommands({show, filter});

    const QString old = olderRuleSet("0Oslo");
    // The last rule of a set cut short: rewritten it would lose that rule.
    const QString cut = old.section(QChar(5), 0, -2);
    // The catalogue does not list this code, so nothing says which parameter holds rules and the
    // line must stay as it is.
    const QString unknown = actionText("not_in_catalogue", old);
    const QString value = scriptOf({{ScriptLineKind::If, old, {}}, {ScriptLineKind::Action, actionText("show", old), {}},
        {ScriptLineKind::Action, actionText("var_rset_filter", QStringLiteral("v"), QStringLiteral("w"), old), {}},
        {ScriptLineKind::ElseIf, cut, {}}, {ScriptLineKind::Action, unknown, {}}, {ScriptLineKind::EndIf, {}, {}}});
    const std::vector<ScriptLine> lines = linesOf(apply("convert_rules_to_6", value));
    ASSERT_EQ(lines.size(), 6u);
    // The older text starts with "1" and the current one with "-10". Were they equal, the
    // comparisons below would pass without any conversion.
    EXPECT_TRUE(currentForm(old).startsWith(QStringLiteral("-10"))) << "the fixture's set is of the older form";
    EXPECT_EQ(lines[0].Text, currentForm(old));
    EXPECT_EQ(lines[1].Text, actionText("show", old)) << "not a rule-set parameter";
    EXPECT_EQ(lines[2].Text, actionText("var_rset_filter", QStringLiteral("v"), QStringLiteral("w"), currentForm(old)));
    EXPECT_EQ(lines[3].Text, cut);
    EXPECT_EQ(lines[4].Text, unknown);

    // A value that is no script, or whose lines cannot be read, stays as it is.
    for (const QString& other : {actionText("show", old), actionText("script", QStringLiteral("9\x05x\x05y")), QString()})
        EXPECT_EQ(apply("convert_rules_to_6", other), other);
    // The catalogue is shared by the whole program, so the two commands made up here are taken out
    // again.
    setActionCommands({});
}

} // namespace
} // namespace korva
