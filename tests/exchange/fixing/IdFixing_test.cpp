// Id fixing after an import: action parameters by their catalogue types, scripts line by line,
// formulas (with the session's buffer), rule sets, record-set and sort specifications, and the
// folder mapping every fixer uses.
#include "exchange/IdFixing.h"

#include "StoredFormula.h"
#include "actions/ActionCatalogue.h"
#include "actions/StoredScript.h"
#include "base/CharCodes.h"
#include "base/TextCodec.h"
#include "exchange/ExchangeState.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportState.h"
#include "formula/FormulaCompiler.h"
#include "formula/MathCatalogue.h"
#include "store/ActionLine.h"
#include "store/FolderAncestry.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/FormulaValues.h"
#include "store/RuleSets.h"
#include "store/TypedValues.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace korva::idfixingtest {

using testing::storedFormula;

// Source ids of these tests and what they became here.
constexpr int32_t sourceForm = 7;
constexpr int32_t sourceRecord = 15;
constexpr int32_t sourceFolder = 40;

// Parameters fill P from index 0 in the order given, and slots without a value stay empty. The
// bound of P is not checked here, so a list must not be longer than the line has slots.
QString action(const QString& code, std::initializer_list<QString> params)
{
    ActionLine line;
    line.Code = code;
    size_t j = 0;
    for (const QString& p : params)
        line.P[j++] = p;
    return pvBuildActionLine(line);
}

// The packed lines go into the first parameter of the "script" action and names into the second.
// Because the result is itself an action line, it can serve as the text of a line in another
// script.
QString script(const std::vector<ScriptLine>& lines, const QString& names = {})
{
    return action(QStringLiteral("script"), { pvBuildScript(int32_t(lines.size()), lines), names });
}

// ParamType[j] describes P[j] of an action line, so the order of the types here must match the
// order in which the tests pass their parameters.
ActionCommandDef command(const char* code, std::initializer_list<int16_t> types)
{
    ActionCommandDef def;
    def.Code = QString::fromLatin1(code);
    def.DisplayText = QStringLiteral("TST  ") + def.Code;
    size_t j = 0;
    for (int16_t type : types)
        def.ParamType[j++] = type;
    def.ParamCount = int16_t(types.size());
    return def;
}

// Each test starts in a new database with an open import session and one pair in each of the form,
// record and folder maps: 7, 15 and 40 lead to objects that exist here. Other source ids have no
// pair unless a test adds one.
class IdFixing : public testing::DatabaseFixture {
protected:
    IdFixing()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The static local loads the function table once for the whole run, while the assertion
        // still stops every later test if that one load failed.
        static const bool mathLoaded = mathLoadFunctionTable();
        ASSERT_TRUE(mathLoaded);
        // Four made-up actions cover the parameter types by position. fix_ids takes a folder, a
        // record, a form and a plain text; fix_fields two field references, a padded form id and a
        // sort; fix_sets three record sets and a formula; fix_file a path. The tests depend on
        // these positions, so a type moved here changes what their parameters mean.
        setActionCommands({ command("fix_ids", { 101, 102, 103, 117 }),
            command("fix_fields", { 108, 143, 116, 130 }), command("fix_sets", { 120, 125, 126, 109 }),
            command("fix_file", { 112 }) });
        // The session begins before the pairs are entered, so that they count as pairs of this
        // session.
        ieImportSessionBegin();
        formHere = formAt(0).Id;
        folderHere = addFolder(mainFolderId, QStringLiteral("Imported"));
        recordHere = addRecord(folderHere, { { 1, "copy" } });
        txIntMapSet(gImportFormIdMap, sourceForm, formHere);
        txIntMapSet(gImportRecIdMap, sourceRecord, recordHere);
        txIntMapSet(gExchangeState.importFolderIdMap, sourceFolder, folderHere);
    }
    QString n(int32_t id) const { return QString::number(id); }

    int32_t formHere = 0;
    int32_t folderHere = 0;
    int32_t recordHere = 0;
};

TEST_F(IdFixing, ActionParametersAreRewrittenByTheirCatalogueTypes)
{
    const QString f = n(formHere);
    // Each row lists the parameters before and after the rewriting. The ids are chosen to catch a
    // wrong match: in "15 7" the 15 is a field and stays although it is also the source record's
    // id, and only the 7 after the blank becomes the form here. "9 F 4" stays because 4 is not 40.
    // In "7    Title" the id fills five characters and the text begins at the sixth, so the new id
    // is padded to the same width.
    const struct {
        const char* name;
        QString code;
        std::vector<QString> in, out;
    } cases[] = {
        { "folder, record and form ids; a plain text keeps its number", QStringLiteral("fix_ids"),
            { n(sourceFolder), n(sourceRecord), n(sourceForm), QStringLiteral("7") },
            { n(folderHere), n(recordHere), f, QStringLiteral("7") } },
        { "ids of 0, ids without entry and empty parameters stay", QStringLiteral("fix_ids"),
            { QStringLiteral("0"), QStringLiteral("16"), QStringLiteral("8"), QString() },
            { QStringLiteral("0"), QStringLiteral("16"), QStringLiteral("8"), QString() } },
        { "the code is found whatever its case", QStringLiteral("FIX_IDS"), { n(sourceFolder) },
            { n(folderHere) } },
        { "field references, a form id in five characters and a sort", QStringLiteral("fix_fields"),
            { QStringLiteral("15 7"), QStringLiteral("3 7"), QStringLiteral("7    Title"),
                QStringLiteral("7;3z;4") },
            { QStringLiteral("15 ") + f, QStringLiteral("3 ") + f,
                f.leftJustified(5, u' ') + QStringLiteral("Title"), f + QStringLiteral(";3z;4") } },
        { "a field id without a blank and a five-character text stay", QStringLiteral("fix_fields"),
            { QStringLiteral("15"), QString(), QStringLiteral("7    ") },
            { QStringLiteral("15"), QString(), QStringLiteral("7    ") } },
        { "record sets of folders, other kinds stay", QStringLiteral("fix_sets"),
            { QStringLiteral("9 F 40"), QStringLiteral("13 REL_FORM 7 REL_FIELD 3"),
                QStringLiteral("9 F 4") },
            { QStringLiteral("9 F ") + n(folderHere), QStringLiteral("13 REL_FORM 7 REL_FIELD 3"),
                QStringLiteral("9 F 4") } },
        { "variables and lists are no ids", QStringLiteral("fix_ids"),
            { QStringLiteral("[$folder]"), QStringLiteral("15 16"), QStringLiteral("[$form]") },
            { QStringLiteral("[$folder]"), QStringLiteral("15 16"), QStringLiteral("[$form]") } },
        { "variables in field references, padded form ids and sorts", QStringLiteral("fix_fields"),
            { QStringLiteral("15 [$f]"), {}, QStringLiteral("[$v]  Title"), QStringLiteral("[$sort]") },
            { QStringLiteral("15 [$f]"), {}, QStringLiteral("[$v]  Title"), QStringLiteral("[$sort]") } },
        { "a file path is no field reference", QStringLiteral("fix_file"), { QStringLiteral("out 7") },
            { QStringLiteral("out 7") } },
        { "an action the catalogue does not know", QStringLiteral("no_such_action"), { QStringLiteral("40") },
            { QStringLiteral("40") } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActionLine in;
        in.Code = c.code;
        // The expected line is copied while it holds just the code, so it keeps the spelling of
        // the input: FIX_IDS is found in the catalogue but is not rewritten to lower case.
        ActionLine out = in;
        std::copy(c.in.begin(), c.in.end(), in.P.begin());
        std::copy(c.out.begin(), c.out.end(), out.P.begin());
        // Both sides are compared as packed lines, so a change in a parameter that the row leaves
        // empty is noticed too.
        EXPECT_EQ(korvaImportRestoreAction(pvBuildActionLine(in)), pvBuildActionLine(out));
    }
}

TEST_F(IdFixing, MapsWithoutPairsOfThisSessionLeaveTheirIdsAlone)
{
    // The folder map keeps its pair; only the form and record maps are emptied, and the parameters
    // below use just these two.
    txIntMapClear(gImportFormIdMap);
    txIntMapClear(gImportRecIdMap);
    // Without pairs the form map would still answer every id as itself; a record id of the
    // source that happens to be listed stays too.
    const QString ids
        = action(QStringLiteral("fix_ids"), { QStringLiteral("0"), n(sourceRecord), n(sourceForm) });
    EXPECT_EQ(korvaImportRestoreAction(ids), ids);
    // With a pair, a sort of just "7" would gain the main field of the form here. Without one
    // nothing may be appended, or the sort would name a field of an unrelated form.
    const QString fields = action(QStringLiteral("fix_fields"),
        { QStringLiteral("15 7"), {}, QStringLiteral("7    Title"), QStringLiteral("7") });
    EXPECT_EQ(korvaImportRestoreAction(fields), fields) << "a bare sort form stays bare";
}

TEST_F(IdFixing, TextsThatAreNoActionLinePassUnchanged)
{
    // The last two texts each have part of what an action line needs: one has the leading control
    // character but no code, the other has a code but lacks that character.
    for (const QString& text :
        { QString(), QStringLiteral("plain"), QStringLiteral("\bACT"), QStringLiteral("ACTfix_ids") })
        EXPECT_EQ(korvaImportRestoreAction(text), text);
}

TEST_F(IdFixing, AFormulaParameterIsConvertedThroughItsCharacterCodes)
{
    // The formula sits in the fourth slot because fix_sets declares its formula type there. It is
    // stored as character codes, so the restore has to decode it, convert it and encode it again.
    const QString in = action(QStringLiteral("fix_sets"),
        { {}, {}, {}, suTextToCharCodes(storedFormula(QStringLiteral("foldercount(40)"))) });
    const ActionLine out = pvParseActionLine(korvaImportRestoreAction(in));
    // The check undoes the character codes and compares the readable formula text, which does not
    // depend on how the compiled part is laid out.
    EXPECT_EQ(neFormulaText(suCharCodesToText(out.P[3])), QStringLiteral("foldercount(%1)").arg(folderHere));
}

TEST_F(IdFixing, ScriptsAreFixedLineByLineAndComeBackInTheCurrentFormat)
{
    // The condition has a formula on both sides: LeftText is the encoded formula alone, while
    // Right has the mode character 6 in front of it. The left one names a folder and the right one
    // a record, so both maps are needed.
    RuleSet condition;
    condition.FormId = sourceForm;
    condition.RuleCount = 1;
    Rule rule;
    rule.Field = ruleFieldFormula;
    rule.LeftText = txEncodeString(storedFormula(QStringLiteral("foldercount(40)")));
    rule.Right = QStringLiteral("6") + txEncodeString(storedFormula(QStringLiteral("recordfield(15,1)")));
    condition.Rules = { rule };
    // A complete script action that becomes the text of one line below; its folder id is reached
    // only if the fixing descends into nested scripts.
    const QString inner
        = script({ { ScriptLineKind::Action, action(QStringLiteral("fix_ids"), { n(sourceFolder) }), {} } });
    // The script mixes line kinds that need different treatment: a rule set, an action with line
    // options, a nested script, a comment that mentions mapped ids, and a line without text.
    const QString stored = script(
        {
            { ScriptLineKind::If, frRuleSetToText(condition), {} },
            { ScriptLineKind::Action, action(QStringLiteral("fix_ids"), { {}, n(sourceRecord) }),
                QStringLiteral("varname\x07x") },
            { ScriptLineKind::Action, inner, {} },
            { ScriptLineKind::Comment, QStringLiteral("form 7, folder 40"), {} },
            { ScriptLineKind::EndIf, {}, {} },
        },
        QStringLiteral("text pars"));

    const ActionLine fixed = pvParseActionLine(korvaImportRestoreAction(stored));
    EXPECT_EQ(fixed.Code, QStringLiteral("script"));
    EXPECT_EQ(fixed.P[1], QString()) << "the other parameters are emptied";
    std::vector<ScriptLine> lines;
    // This must be an assertion that stops the test, as the count and the indexed lines below have
    // no meaning after a failed parse.
    ASSERT_TRUE(pvParseScript(fixed.P[0], lines));
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_TRUE(fixed.P[0].startsWith(u'2'));

    RuleSet set;
    ASSERT_TRUE(frRuleSetFromText(set, lines[0].Text, false));
    EXPECT_EQ(set.FormId, formHere);
    ASSERT_EQ(set.RuleCount, 1);
    EXPECT_EQ(neFormulaText(txDecodeString(set.Rules[0].LeftText)),
        QStringLiteral("foldercount(%1)").arg(folderHere));
    // The first character is the mode, so decoding starts at the second; including the 6 would
    // corrupt the encoded text.
    EXPECT_EQ(neFormulaText(txDecodeString(set.Rules[0].Right.mid(1))),
        QStringLiteral("recordfield(%1,1)").arg(recordHere));
    EXPECT_EQ(lines[1].Text, action(QStringLiteral("fix_ids"), { {}, n(recordHere) }));
    EXPECT_EQ(lines[1].Params, QStringLiteral("varname\x07x")) << "line options are kept";
    std::vector<ScriptLine> innerLines;
    // Two layers are unpacked: the line's text is parsed as an action line, and its first
    // parameter is then parsed as a script.
    ASSERT_TRUE(pvParseScript(pvParseActionLine(lines[2].Text).P[0], innerLines));
    EXPECT_EQ(innerLines.at(0).Text, action(QStringLiteral("fix_ids"), { n(folderHere) }))
        << "a script inside a script";
    // Both 7 and 40 have pairs, so the unchanged text shows that comments are not searched for
    // ids.
    EXPECT_EQ(lines[3].Text, QStringLiteral("form 7, folder 40"));
}

// An unreadable script is kept as it is, rather than erased.
TEST_F(IdFixing, AScriptThatCannotBeReadIsKeptWhole)
{
    for (const QString& body : { QStringLiteral("garbage"), QString() }) {
        const QString stored = action(QStringLiteral("script"), { body, QStringLiteral("text") });
        // The second parameter must survive as well, unlike in a script that can be read, where
        // the restore empties it.
        EXPECT_EQ(korvaImportRestoreAction(stored), stored);
    }
}

TEST_F(IdFixing, RecordFormulasAreConvertedOncePerSession)
{
    // One formula names a folder with a pair and the other a folder without. Converting both with
    // the buffer on stores a changed and an unchanged result, and the repeats below check each
    // kind.
    const QString mapped = storedFormula(QStringLiteral("foldercount(40)*2"));
    const QString same = storedFormula(QStringLiteral("foldercount(4)"));
    const QString first = korvaImportRestoreMath(mapped, true);
    EXPECT_EQ(neFormulaText(first), QStringLiteral("foldercount(%1)*2").arg(folderHere));
    EXPECT_EQ(korvaImportRestoreMath(same, true), same);

    // The buffer answers repeats without converting again: a changed map does not reach them.
    txIntMapSet(gExchangeState.importFolderIdMap, sourceFolder, 4);
    // Now 40 leads to 4 and 4 to folderHere, so a fresh conversion of either formula would give a
    // different result from the buffered one.
    txIntMapSet(gExchangeState.importFolderIdMap, 4, folderHere);
    EXPECT_EQ(korvaImportRestoreMath(mapped, true), first);
    EXPECT_EQ(korvaImportRestoreMath(same, true), same);
    // With the buffer off the changed map is used, and just one step of it: 40 becomes 4 and is
    // not carried on to folderHere.
    EXPECT_EQ(neFormulaText(korvaImportRestoreMath(mapped, false)), QStringLiteral("foldercount(4)*2"));
    // Once the buffer is empty, the formula with folder 4 is converted under the changed map,
    // which it had not been before.
    ieFormulaBufferClear();
    EXPECT_EQ(
        neFormulaText(korvaImportRestoreMath(same, true)), QStringLiteral("foldercount(%1)").arg(folderHere));

    // Texts that are not stored formulas come back as they are, even the number 12, which could be
    // mistaken for an id.
    for (const QString& plain : { QString(), QStringLiteral("12"), QStringLiteral("text") })
        EXPECT_EQ(korvaImportRestoreMath(plain, true), plain);
}

TEST_F(IdFixing, AFormulaNamingFieldsConvertsWithItsForm)
{
    // The readable text names the field in brackets while the second text refers to it as f(1).
    // Converting the readable text requires knowing which form the name belongs to.
    const QString field = u'[' + formAt(0).Elements[0].Name + u']';
    const QString named
        = storedFormula(field + QStringLiteral("+foldercount(40)"), QStringLiteral("f(1)+foldercount(40)"));
    EXPECT_EQ(korvaImportRestoreMath(named, true), named) << "without its form the names cannot be read";
    // The last argument is the index of the form, the same 0 as in formAt(0) above, and not a form
    // id.
    const QString fixed = korvaImportRestoreMath(named, true, 0);
    EXPECT_EQ(neFormulaText(fixed), field + QStringLiteral("+foldercount(%1)").arg(folderHere));
    // The successful conversion just before must not answer this call, or a formula could be
    // returned that was read with the fields of another form.
    EXPECT_EQ(korvaImportRestoreMath(named, true), named) << "buffered apart by form";
}

TEST_F(IdFixing, RuleSetsKeepTheirFormWhenAsked)
{
    RuleSet set;
    set.FormId = sourceForm;
    set.RuleCount = 2;
    Rule plain;
    plain.Field = 1;
    // Mode 0 marks what follows as a plain value. It is spelled like a formula naming folder 40,
    // so a conversion that ignored the mode would alter it.
    plain.Right = QStringLiteral("0") + QStringLiteral("foldercount(40)");
    Rule computed;
    computed.Field = 1;
    computed.Right = QStringLiteral("6") + txEncodeString(storedFormula(QStringLiteral("foldercount(40)")));
    set.Rules = { plain, computed, computed }; // a spare entry beyond the count stays as it is

    // The restore changes the set it is given, so the first call works on a copy and the second
    // still starts from source ids.
    RuleSet kept = set;
    korvaImportRestoreRuleset(kept, true);
    EXPECT_EQ(kept.FormId, sourceForm);
    EXPECT_EQ(kept.Rules[0].Right, plain.Right) << "only mode 6 holds a formula";
    EXPECT_EQ(neFormulaText(txDecodeString(kept.Rules[1].Right.mid(1))),
        QStringLiteral("foldercount(%1)").arg(folderHere));
    // This entry equals the one at index 1, which was converted; the rule count of 2 alone keeps
    // it out.
    EXPECT_EQ(kept.Rules[2].Right, computed.Right);
    korvaImportRestoreRuleset(set, false);
    EXPECT_EQ(set.FormId, formHere);
}

TEST_F(IdFixing, RecordSetSpecificationsOfFoldersNameTheFolderHere)
{
    // An id is replaced in the folder kind "9 F" when it has a pair. The 7 after REL_FORM has a
    // pair in the form map and still stays, as does a variable whose value is not known yet.
    const struct {
        QString in, out;
    } cases[] = {
        { QString(), QString() },
        { QStringLiteral("9 F 40"), QStringLiteral("9 F ") + n(folderHere) },
        { QStringLiteral("9 F 999"), QStringLiteral("9 F 999") },
        { QStringLiteral("13 REL_FORM 7 REL_FIELD 3"), QStringLiteral("13 REL_FORM 7 REL_FIELD 3") },
        { QStringLiteral("9 F [$folder]"), QStringLiteral("9 F [$folder]") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ieFixRecSetFolder(c.in), c.out) << c.in;
}

TEST_F(IdFixing, SortSpecificationsNameTheFormHere)
{
    const QString f = n(formHere);
    // In "7;1;2z" the form before the first semicolon is replaced and the field parts are kept. A
    // bare "7" gains the main field of the form here, while a bare "8" has no pair and gains
    // nothing.
    const struct {
        QString in, out;
    } cases[] = {
        { QString(), QString() },
        { QStringLiteral("7;1;2z"), f + QStringLiteral(";1;2z") },
        { QStringLiteral("8;1"), QStringLiteral("8;1") },
        { QStringLiteral("8"), QStringLiteral("8") },
        { QStringLiteral("7"), f + u';' + n(formAt(0).MainFieldId) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ieFixSortSpecForm(c.in), c.out) << c.in;
}

TEST_F(IdFixing, FolderIdsMapByTheImportThenByTheirPathHere)
{
    const int32_t shared = addFolder(mainFolderId, QStringLiteral("Shared"));
    const int32_t other = addFolder(mainFolderId, QStringLiteral("Other"));
    // Two tables work together: the first leads from a source id to its path there, the second
    // from a path to the folder here. So 41 gives the path of Shared, and that path gives the id
    // of shared.
    ParSet(gExchangeState.importSourceFolderPaths, QStringLiteral("41"), qeFolderPath(shared, true));
    ParSet(gExchangeState.importSourceFolderPaths, n(other), qeFolderPath(shared, true));
    // This source folder has a path, but the second table has no entry for it, so the lookup ends
    // half way and the id is kept.
    ParSet(gExchangeState.importSourceFolderPaths, QStringLiteral("42"), QStringLiteral("Nowhere\\"));
    ParSet(gExchangeState.importHereFolderIds, qeFolderPath(shared, true), n(shared));
    // 41 must not exist here, so that it covers the plain case; the source id equal to other
    // covers the case where the number is already taken by a different folder.
    ASSERT_FALSE(neIsFolder(41));
    const struct {
        int32_t in, out;
        const char* why;
    } cases[] = {
        { sourceFolder, folderHere, "imported" },
        { 41, shared, "the folder here with the source folder's path" },
        { other, shared, "the source's Shared has the id of another folder here: its path counts" },
        { mainFolderId, mainFolderId, "the main folder has no path: kept" },
        { 42, 42, "a path that is not here" },
        { 43, 43, "unknown everywhere" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ieMapImportedId(c.in), c.out) << c.why;
}

} // namespace korva::idfixingtest
