// Importing single objects from another database: each lands on the record type here that its
// source record type became, keeps or gets an id as its kind does, and a clash with an object of
// the same id asks whether to add or write over. Nothing changes when the user cancels, the
// record type has no counterpart, or the step fails half way.
#include "ImportFixture.h"

#include "actions/UserFunctionIndex.h"
#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "dialogs/InputForm.h"
#include "dialogs/PickList.h"
#include "exchange/ImportCourse.h"
#include "exchange/ObjectImport.h"
#include "exchange/ReportStyleImport.h"
#include "exchange/SourceDatabase.h"
#include "platform/ui/Label.h"
#include "query/SavedQueryRecords.h"
#include "store/Database.h"
#include "store/PictureLibraries.h"
#include "store/TextOutputRefs.h"
#include "support/FileSizeLimit.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"

#include <QFileInfo>

#include <optional>

using namespace korva;
using namespace korva::testing;

namespace {

// Adds three look-ups to the import fixture. The tests here share one order of work: note the
// counts in gDatabase, queue the answers for the list and the clash question, call the import with
// sourcePath, then compare. The answers have to be queued before the call, because the import asks
// while it runs. Names with "there" hold ids from the source, names with "here" ids from the
// target.
class ObjectImportTest : public ImportFixture {
protected:
    static const ReportStyle& lastStyle()
    {
        // The count, not the size of the array, says where the styles in use end, so the newest
        // one sits at count - 1. There must be at least one style.
        return gDatabase.reportStyles[size_t(gDatabase.reportStyleCount - 1)];
    }
    static const ReportArea& areaOf(const ReportStyle& style, int slot)
    {
        // A style holds the ids of its areas, not their positions, so each id is looked up first.
        // The reference points into gDatabase and shows whatever a later import or reopen puts
        // there.
        return gDatabase.reportAreas[size_t(repAreaIndex(style.AreaIds[size_t(slot)]))];
    }
    static QString screenshot(const char* name)
    {
        // The directory is joined to "/objects/" while compiling, so KORVA_SCREENSHOT_DIR has to
        // be a string literal.
        return QStringLiteral(KORVA_SCREENSHOT_DIR "/objects/") + QString::fromLatin1(name);
    }
};

TEST_F(ObjectImportTest, AReportStyleLandsOnTheMappedFormWithNewAreasAndFormReferencesMapped)
{
    // The checks below count from what the target holds already, so they stay right if the fixture
    // gives it more styles or areas.
    const int32_t styles = gDatabase.reportStyleCount;
    const int32_t areas = gDatabase.reportAreaCount;
    // With -1 the import asks which style to take and writes the chosen id back. With a real id,
    // as in the clash tests below, no list needs an answer.
    int32_t styleId = -1;
    ShownList shown;
    answerList(pickKey(there.style), &shown);
    ASSERT_TRUE(ieImportReportStyle(sourcePath, styleId, 0, 0));
    EXPECT_TRUE(shown.captions.contains(QStringLiteral("Sales"))) << "the source's styles are offered";
    EXPECT_EQ(styleId, there.style);

    ASSERT_EQ(gDatabase.reportStyleCount, styles + 1) << "no style here has that id, so no question";
    // One style brings six areas of its own. It does not share areas that are already here.
    ASSERT_EQ(gDatabase.reportAreaCount, areas + 6);
    const ReportStyle& style = lastStyle();
    EXPECT_EQ(style.Name, QStringLiteral("Sales"));
    // The form id is stored in three places: the style's options, each area's FormId and the props
    // of single elements. Each is mapped separately, so each has its own check.
    EXPECT_EQ(ParGet(style.Options, QStringLiteral("formid")), QString::number(gadgetHere));
    for (int slot = 0; slot < reportStyleSlots; ++slot)
        EXPECT_EQ(areaOf(style, slot).FormId, gadgetHere) << "slot " << slot;
    const ReportArea& record = areaOf(style, 0);
    ASSERT_EQ(record.ElementCount, 3);
    // The three elements of the first area stand for the three cases of a form reference: mapped,
    // zero and unmapped.
    const auto formRef = [&record](int e) { return ParGet(record.Elements[size_t(e)].Props, QStringLiteral("ts_form_id")); };
    EXPECT_EQ(formRef(0), QString::number(gadgetHere)) << "a mapped form";
    EXPECT_EQ(formRef(1), QStringLiteral("0")) << "0 names no form";
    EXPECT_EQ(formRef(2), QString::number(unmappedForm)) << "an unmapped form keeps its id";
    EXPECT_EQ(ParGet(record.Elements[0].Props, QStringLiteral("pic")), QStringLiteral("pp_logo"));
    EXPECT_GT(nePictureId(QStringLiteral("pp_logo"), true), 0) << "the picture it shows comes along";

    // Kept: the file holds it after the step.
    ASSERT_TRUE(reopen(targetPath));
    EXPECT_EQ(gDatabase.reportStyleCount, styles + 1);
}

// Both databases were made alike, so a first style here has the source's first style's id and
// areas; one made after an extra area has the same id but other areas.
struct StyleClash {
    const char* name;
    // False makes the test append an area before the local style, so the style ids still match but
    // the area ids do not.
    bool sameAreas;
    int16_t answer; // -2: no question expected
    // 0 when the local style is written over, 1 in the rows where the source's style is appended
    // beside it.
    int32_t addedStyles;
};

// Joins the object import fixture with one row of StyleClash. The test below runs once for each
// row in the list after it.
class ReportStyleClashTest : public ObjectImportTest, public ::testing::WithParamInterface<StyleClash> {};

TEST_P(ReportStyleClashTest, AReportStyleOfTheSameIdAndAreasIsWrittenOverOrAddedAsTheUserSays)
{
    const StyleClash& c = GetParam();
    if (!c.sameAreas)
        repAppendArea();
    const int32_t local = addStyle(gadgetHere, "Local");
    // Both styles must have the same id. Otherwise there would be no clash and the rows would
    // prove nothing.
    ASSERT_EQ(local, there.style);
    const int32_t styles = gDatabase.reportStyleCount;
    QString prompt;
    if (c.answer != -2)
        answerChoice(c.answer, [&prompt](InputForm& box) { prompt = box.Label1->Caption(); });
    int32_t styleId = there.style;
    ASSERT_TRUE(ieImportReportStyle(sourcePath, styleId, 0, 0));
    EXPECT_EQ(gDatabase.reportStyleCount, styles + c.addedStyles);
    if (c.answer != -2) {
        EXPECT_TRUE(prompt.contains(QStringLiteral("\"Local\""))) << prompt.toStdString();
    }
    // In the write-over row this is the same record as lastStyle(), since the local style was
    // added last and nothing was appended. In the other rows they are two records: the local one
    // keeps its name and the source's comes last.
    const ReportStyle& here = gDatabase.reportStyles[size_t(repStyleIndex(local, true))];
    EXPECT_EQ(here.Name, c.answer == clashWriteOver ? QStringLiteral("Sales") : QStringLiteral("Local"));
    EXPECT_EQ(lastStyle().Name, QStringLiteral("Sales"));
    if (c.answer == clashWriteOver) {
        EXPECT_EQ(areaOf(here, 0).ElementCount, 3) << "the areas are written over too";
    }
}

// For report styles a cancelled question (-1) still adds the style, while text outputs, user
// functions and timers are left alone on -1. The rows are named by their index because a test name
// may not hold the spaces and colons of the descriptions.
INSTANTIATE_TEST_SUITE_P(Clashes, ReportStyleClashTest,
    ::testing::Values(StyleClash { "write over", true, clashWriteOver, 0 },
        StyleClash { "add as new", true, clashAddAsNew, 1 }, StyleClash { "cancel adds as new", true, -1, 1 },
        StyleClash { "other areas: added without a question", false, -2, 1 }),
    [](const ::testing::TestParamInfo<StyleClash>& info) { return std::to_string(info.index); });

TEST_F(ObjectImportTest, AnObjectWhoseFormHasNoCounterpartHereIsRefusedWithItsMessage)
{
    // Only form 1 is left in the map, so the form the source's objects belong to has no entry.
    txIntMapClear(gImportFormIdMap);
    txIntMapSet(gImportFormIdMap, 1, 1);
    const int32_t styles = gDatabase.reportStyleCount;
    const int32_t queries = gDatabase.head.SavedQueryCount;
    const int16_t parsers = gDatabase.head.ParserCount;
    int32_t styleId = there.style;
    int32_t parserId = there.parser;
    // The style and the parser are given by id and need no list. The query and text output imports
    // take only the path, so their choice is queued as a list answer.
    EXPECT_FALSE(ieImportReportStyle(sourcePath, styleId, 0, 0));
    EXPECT_FALSE(ieImportParser(sourcePath, parserId));
    answerList(pickKey(there.query));
    EXPECT_FALSE(ieImportQuery(sourcePath));
    answerList(pickKey(neTextOutRef(gadgetThere, there.textOutput)));
    EXPECT_FALSE(ieImportTextOutput(sourcePath));
    // The messages must come in the order of the four calls, one for each. An extra message would
    // fail the comparison as well.
    EXPECT_EQ(takeMessages(),
        (QStringList { txGetText(1830, 0), txGetText(1840, 0), txGetText(1820, 0), txGetText(1835, 0) }));
    EXPECT_EQ(gDatabase.reportStyleCount, styles);
    EXPECT_EQ(gDatabase.head.SavedQueryCount, queries);
    EXPECT_EQ(gDatabase.head.ParserCount, parsers);
    EXPECT_EQ(formAt(frFormIndex(gadgetHere)).TextOutputCount, 0);
}

TEST_F(ObjectImportTest, ATextOutputKeepsAFreeIdAndMovesTheFormsNextIdAboveIt)
{
    // The source's text output has id 7, which "Gadget" here has not handed out.
    const int16_t gadget = frFormIndex(gadgetHere);
    // Text output ids are counted separately in each form, so a reference needs both the form's id
    // and the output's own id.
    const QString reference = neTextOutRef(gadgetThere, there.textOutput);
    answerList(pickKey(reference));
    // As the result is False on success too, only the form's contents show whether the import
    // worked.
    EXPECT_FALSE(ieImportTextOutput(sourcePath)) << "the text-output import answers False always";
    ASSERT_EQ(formAt(gadget).TextOutputCount, 1);
    EXPECT_EQ(formAt(gadget).TextOutputs[0].Name, QStringLiteral("Letters"));
    EXPECT_EQ(formAt(gadget).TextOutputs[0].Id, there.textOutput);
    EXPECT_EQ(formAt(gadget).TextOutputs[0].Parts[0], QStringLiteral("Dear [name]"));
    // Id 7 is kept and the form's next id becomes 8, so the next output made here cannot get 7
    // again.
    EXPECT_EQ(formAt(gadget).NextTextOutputId, there.textOutput + 1);

    // Now the id is taken: add as new gets the next id; write over replaces; cancel does nothing.
    formAt(gadget).TextOutputs[0].Name = QStringLiteral("Local");
    // The cases build on each other and must stay in this order. Cancelling leaves one output,
    // adding makes two, and writing over keeps two but turns the first, which has the clashing id,
    // from "Local" into "Letters".
    const struct {
        int16_t answer;
        int16_t count;
        const char* firstName;
    } cases[] = { { -1, 1, "Local" }, { clashAddAsNew, 2, "Local" }, { clashWriteOver, 2, "Letters" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        answerList(pickKey(reference));
        answerChoice(c.answer);
        ieImportTextOutput(sourcePath);
        const FormDef& form = formAt(gadget);
        ASSERT_EQ(form.TextOutputCount, c.count);
        EXPECT_EQ(form.TextOutputs[0].Name, QString::fromUtf8(c.firstName));
    }
    // The second output is the one the add-as-new case appended. Writing over went by id and did
    // not touch it.
    const FormDef& form = formAt(gadget);
    EXPECT_EQ(form.TextOutputs[1].Name, QStringLiteral("Letters"));
    EXPECT_NE(form.TextOutputs[1].Id, form.TextOutputs[0].Id) << "added as new under a new id";
}

TEST_F(ObjectImportTest, ASavedQueryAlwaysBringsANewRuleSetAndWritingOverDropsTheOldOne)
{
    const int16_t queries = gDatabase.head.SavedQueryCount;
    const int16_t ruleSets = gDatabase.ruleSetCount;
    answerList(pickKey(there.query));
    ASSERT_TRUE(ieImportQuery(sourcePath));
    ASSERT_EQ(gDatabase.head.SavedQueryCount, queries + 1);
    ASSERT_EQ(gDatabase.ruleSetCount, ruleSets + 1);
    // A copy, not a reference, so the id and the rule set id of this first import can still be
    // compared after the query is written over.
    SavedQuery query = gDatabase.head.SavedQueries[size_t(gDatabase.head.SavedQueryCount - 1)];
    EXPECT_EQ(query.Name, QStringLiteral("Cheap"));
    EXPECT_EQ(query.FormId, gadgetHere);
    EXPECT_EQ(ParGet(query.Params, QStringLiteral("ts_form_id")), QString::number(gadgetHere));
    // The query names its rule set by id. The look-up gives a position, or -1 when there is none,
    // so it is checked before it is used as an index.
    const int32_t set = frFindRuleSet(query.RuleSetId);
    ASSERT_GE(set, 0);
    EXPECT_EQ(gDatabase.ruleSets[size_t(set)].Note, QStringLiteral("price below 10"));
    EXPECT_EQ(query.Id, there.query) << "a free id is kept";
    EXPECT_EQ(gDbHead.NextSavedQueryId, there.query + 1);

    // The query is here now: writing over keeps one query of that id with a new rule set.
    const int32_t oldSet = query.RuleSetId;
    answerList(pickKey(there.query));
    answerChoice(clashWriteOver);
    ASSERT_TRUE(ieImportQuery(sourcePath));
    EXPECT_EQ(gDatabase.head.SavedQueryCount, queries + 1);
    // One rule set came and one went, so the count is the same as after the first import. The next
    // line shows that it was the old one that went.
    EXPECT_EQ(gDatabase.ruleSetCount, ruleSets + 1);
    EXPECT_EQ(frFindRuleSet(oldSet), -1) << "the namesake's rule set is gone";
    // Fetched again by id, because the copy taken above still holds the old rule set id.
    query = gDatabase.head.SavedQueries[size_t(qeFindSavedQuery(query.Id))];
    EXPECT_NE(query.RuleSetId, oldSet);

    // Adding as new gives the next id.
    const int32_t nextId = gDbHead.NextSavedQueryId;
    answerList(pickKey(there.query));
    answerChoice(clashAddAsNew);
    ASSERT_TRUE(ieImportQuery(sourcePath));
    EXPECT_EQ(gDatabase.head.SavedQueries[size_t(gDatabase.head.SavedQueryCount - 1)].Id, nextId);
    EXPECT_EQ(gDbHead.NextSavedQueryId, nextId + 1);
}

TEST_F(ObjectImportTest, AQueryIsRefusedWhenEverySlotIsInUse)
{
    while (gDatabase.head.SavedQueryCount < savedQuerySlots)
        addQuery(gadgetHere, "Filler", "");
    // Counted after the fillers are in, so that only a rule set brought by the refused import
    // could change it.
    const int16_t ruleSets = gDatabase.ruleSetCount;
    answerList(pickKey(there.query));
    answerChoice(clashAddAsNew); // the first filler has the source query's id
    EXPECT_FALSE(ieImportQuery(sourcePath));
    // The text holds a placeholder for the limit, which is filled in here to match the message as
    // the user sees it.
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(1820, 1), savedQuerySlots) });
    EXPECT_EQ(gDatabase.head.SavedQueryCount, savedQuerySlots);
    EXPECT_EQ(gDatabase.ruleSetCount, ruleSets) << "no rule set is left behind";
}

TEST_F(ObjectImportTest, ParsersAndTimersAlwaysGetNewIdsAndTimersComeSwitchedOff)
{
    // The target's first parser and timer get the ids the source's got.
    const int32_t localParser = addParser(gadgetHere, "Local parser");
    const int32_t localTimer = addTimer("Local timer", {});
    // Both kinds must clash by id, or the clash answers queued below would have no question to
    // answer.
    ASSERT_EQ(localParser, there.parser);
    ASSERT_EQ(localTimer, there.timer);

    int32_t parserId = -1;
    answerList(pickKey(there.parser));
    answerChoice(clashAddAsNew);
    ASSERT_TRUE(ieImportParser(sourcePath, parserId));
    // A parser is kept as one parameter string and read by key, while a timer is a record with
    // fields of its own.
    const QString parser = gDatabase.head.Parsers[size_t(gDatabase.head.ParserCount - 1)];
    EXPECT_EQ(ParGet(parser, QStringLiteral("name")), QStringLiteral("Mail parser"));
    EXPECT_NE(ParGetNum(parser, QStringLiteral("id")), there.parser);
    EXPECT_EQ(ParGet(parser, QStringLiteral("form_id")), QString::number(gadgetHere));

    int32_t timerId = -1;
    answerList(pickKey(there.timer));
    answerChoice(clashAddAsNew);
    ASSERT_TRUE(ieImportTimer(sourcePath, timerId));
    const TimerDef& timer = gDatabase.timers[size_t(gDatabase.timerCount - 1)];
    EXPECT_EQ(timer.Name, QStringLiteral("Nightly"));
    EXPECT_EQ(timer.Id, timerId) << "the new id comes back";
    EXPECT_NE(timerId, there.timer);
    EXPECT_EQ(timer.Enabled, 0) << "a timer runs by itself: it comes switched off";
    EXPECT_EQ(timer.Script, QStringLiteral("msgbox \"tick\""));
    // The source's "Editors" is "editors" here; "Ghosts" has no namesake and grants nothing.
    EXPECT_EQ(ParGet(timer.Params, QStringLiteral("groups")), QString::number(editorsHere));

    // Writing over keeps the id.
    timerId = there.timer;
    answerChoice(clashWriteOver);
    ASSERT_TRUE(ieImportTimer(sourcePath, timerId));
    // This id belonged to "Local timer", so finding "Nightly" under it shows that the record was
    // replaced in place.
    EXPECT_EQ(gDatabase.timers[size_t(frTimerIndex(there.timer))].Name, QStringLiteral("Nightly"));
}

TEST_F(ObjectImportTest, AUserFunctionKeepsAFreeIdAndTheNextIdMovesAboveIt)
{
    addUserFunction(0, "Local");
    // Set below the id that comes in, so that the import has to raise it.
    gDatabase.nextUserFuncId = 12;
    int32_t id = there.userFunc;
    ASSERT_TRUE(ieImportUserFunction(sourcePath, id));
    ASSERT_GE(suUserFunctionIndex(40), 0);
    EXPECT_EQ(gDatabase.userFuncs[size_t(suUserFunctionIndex(40))].Name, QStringLiteral("Tax"));
    // The function keeps id 40 and the counter goes from 12 to 42, two above it. Saved queries and
    // text outputs move theirs to one above the kept id.
    EXPECT_EQ(gDatabase.nextUserFuncId, 42);

    const struct {
        int16_t answer;
        int16_t added;
    } cases[] = { { -1, 0 }, { clashAddAsNew, 1 } };
    // The function imported above now holds the id, so each pass meets a clash. The count and next
    // id are read anew in each pass. Cancelling returns False and adds nothing, and adding takes
    // the next id as it stood before the call.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const int16_t count = gDatabase.userFuncCount;
        const int32_t next = gDatabase.nextUserFuncId;
        answerChoice(c.answer);
        EXPECT_EQ(ieImportUserFunction(sourcePath, id), c.added == 1);
        EXPECT_EQ(gDatabase.userFuncCount, count + c.added);
        if (c.added) {
            EXPECT_EQ(gDatabase.userFuncs[size_t(gDatabase.userFuncCount - 1)].Id, next) << "the appended id";
        }
    }
}

TEST_F(ObjectImportTest, AFullPresetListRefusesANewPresetButTakesOneWrittenOver)
{
    // Filling the list also gives one filler the source preset's id, so both imports below meet
    // the clash question.
    while (!ieImExPresetsFull())
        addPreset("Filler");
    const int16_t count = gDbHead.ImExPresetCount;
    answerList(pickKey(there.preset));
    answerChoice(clashAddAsNew);
    EXPECT_FALSE(ieImportImExPreset(sourcePath, true));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(353, 3) });
    EXPECT_EQ(gDbHead.ImExPresetCount, count);

    // Writing over needs no free place, so the same preset goes through while the list is still
    // full, and the count does not change.
    answerList(pickKey(there.preset));
    answerChoice(clashWriteOver);
    ASSERT_TRUE(ieImportImExPreset(sourcePath, true));
    const QString preset = gDbHead.ImExPresets[size_t(ieImExPresetFind(there.preset))];
    EXPECT_EQ(ParGet(preset, QStringLiteral("name")), QStringLiteral("From sheet"));
    EXPECT_EQ(gDbHead.ImExPresetCount, count);
}

TEST_F(ObjectImportTest, APresetWithAFreeIdStillGetsTheNextPresetId)
{
    // Adding a preset and removing it again moves the last id on while its own id becomes free.
    // The imported preset meets no clash and still gets last + 1, not the id it had in the source.
    ieImExPresetRemove(ieImExPresetFind(addPreset("Gone")));
    const int32_t last = gDbHead.LastImExPresetId;
    answerList(pickKey(there.preset));
    ASSERT_TRUE(ieImportImExPreset(sourcePath, true));
    const QString preset = gDbHead.ImExPresets[size_t(gDbHead.ImExPresetCount - 1)];
    EXPECT_EQ(ParGetNum(preset, QStringLiteral("id")), last + 1);
    EXPECT_EQ(ParGet(preset, QStringLiteral("table")), QStringLiteral("Sheet1"));
}

TEST_F(ObjectImportTest, NothingChosenInTheSourceImportsNothing)
{
    const int16_t timers = gDatabase.timerCount;
    int32_t timerId = -1;
    answerList(QString());
    EXPECT_FALSE(ieImportTimer(sourcePath, timerId));
    EXPECT_EQ(gDatabase.timerCount, timers);
    // The source had to be opened to fill the list. Choosing nothing must close it and leave the
    // target as the current database.
    EXPECT_FALSE(ieSourceDbIsOpen());
    EXPECT_EQ(gDatabase.head.FilePath, targetPath);
}

TEST_F(ObjectImportTest, AStepThatCannotBeStoredLeavesTheDatabaseAsItWas)
{
    // Half way, while the clash question is shown, the disk fills up: the file may not grow, so
    // the appended style and areas cannot be stored.
    addStyle(gadgetHere, "Local");
    // The local style has to be in the file before the failure, because the reopen at the end
    // compares the file with these counts.
    ASSERT_TRUE(neSaveAll());
    const int32_t styles = gDatabase.reportStyleCount;
    const int32_t areas = gDatabase.reportAreaCount;
    const int32_t nextArea = gDatabase.nextReportAreaId;
    std::optional<FileSizeLimit> fullDisk;
    // The limit is the file's present size, so the file can be rewritten but cannot grow. It is
    // set inside the question because an earlier limit might stop the import before it had
    // anything to undo.
    answerChoice(clashAddAsNew, [&](InputForm&) { fullDisk.emplace(QFileInfo(targetPath).size()); });
    int32_t styleId = there.style;
    EXPECT_FALSE(ieImportReportStyle(sourcePath, styleId, 0, 0));
    ASSERT_TRUE(fullDisk.has_value()) << "the step got as far as the question";
    // Lifted before the checks, so that the reopen below works on a normal disk again.
    fullDisk.reset();
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    // The text is compared only up to its first "[", where the part that is filled in begins.
    EXPECT_TRUE(messages[0].startsWith(txGetText(2903, 3).section(u'[', 0, 0))) << messages[0];
    EXPECT_EQ(gDatabase.reportStyleCount, styles);
    EXPECT_EQ(gDatabase.reportAreaCount, areas);
    // The id counter must go back too, not just the arrays. The memory is checked first and the
    // file after the reopen, since either could be left changed on its own.
    EXPECT_EQ(gDatabase.nextReportAreaId, nextArea);
    EXPECT_EQ(gDatabase.head.FilePath, targetPath);
    ASSERT_TRUE(reopen(targetPath));
    EXPECT_EQ(gDatabase.reportStyleCount, styles);
    EXPECT_EQ(gDatabase.reportAreaCount, areas);
}

TEST_F(ObjectImportTest, TheClashQuestionNamesBothObjects)
{
    addTimer("Local timer", {});
    int32_t timerId = there.timer;
    QString prompt, first, second;
    // The captions are read while the box is open, and -1 then cancels it. The prompt names the
    // timer that is here, and both options name the one coming in.
    answerChoice(-1, [&](InputForm& box) {
        prompt = box.Label1->Caption();
        first = box.TValOpt(0)->Caption();
        second = box.TValOpt(1)->Caption();
        ui::testing::screenshot(&box, screenshot("clash-question.png"));
    });
    EXPECT_FALSE(ieImportTimer(sourcePath, timerId));
    EXPECT_TRUE(prompt.contains(QStringLiteral("\"Local timer\""))) << prompt.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("\"Nightly\""))) << first.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("\"Nightly\""))) << second.toStdString();
}

} // namespace
