/*
 * Brings one object chosen in a source database into the open one. Each importer begins an
 * ImportStep, copies the object out by value while the source is in memory, translates form or
 * group ids where the object has them, settles a clash with an object here of the same id, then
 * writes over that object or adds a new one and commits. Leaving early at any point after the step
 * has begun lets its destructor roll back, which also undoes changes already made to lists and id
 * counters in memory.
 */
#include "exchange/ObjectImport.h"

#include "actions/ImExPresets.h"
#include "actions/UserFunctionIndex.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/ObjectPickers.h"
#include "dialogs/QueryPicker.h"
#include "dialogs/UserFunctionPicker.h"
#include "exchange/ImExPresetPickers.h"
#include "exchange/ImportCourse.h"
#include "exchange/ImportStep.h"
#include "folderview/SavedQueryMenu.h"
#include "query/SavedQueryRecords.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/HeadLists.h"
#include "store/Parsers.h"
#include "store/RuleSetDelete.h"
#include "store/RuleSets.h"
#include "store/TextOutputRefs.h"
#include "store/Timers.h"
#include "store/ValueType.h"
#include "textout/TextOutputTemplates.h"

#include <optional>

namespace korva {

namespace {

// The clash question's answer when the open database has an object with the imported id; an
// add without asking when it has none.
int16_t clashAnswer(bool clash, int16_t textGroup, const QString& nameHere, const QString& importedName)
{
    // Without a clash the answer equals the user's choice to add, so the importers need only one
    // path for adding.
    return clash ? ieAskImportClash(textGroup, nameHere, importedName) : clashAddAsNew;
}

// A saved query with the rule set it selects by, as read from the source.
struct SourceQuery {
    SavedQuery query;
    // Empty when the source has no rule set with the query's RuleSetId.
    std::optional<RuleSet> ruleSet;
};

} // namespace

bool ieImportTextOutput(const QString& sourcePath)
{
    // The step has to begin before the source is read: its constructor saves the database in
    // memory, which must still be the open one.
    ImportStep step;
    if (!step.begun())
        return false;
    int32_t sourceFormId = -1;
    TextOutput imported;
    const bool found = ieReadFromSource(sourcePath, [&] {
        // Making a text output in the source would only change a copy that is thrown away.
        const QString reference = suPickTextOutput(QString(), QString(), QString(), true);
        int32_t index = -1;
        neParseTextOutRef(reference, sourceFormId, index);
        if (index < 0)
            return false;
        // Copied by value, because the form it sits in belongs to the source and is gone from
        // memory after the switch back.
        imported = formAt(frFormIndex(sourceFormId)).TextOutputs[size_t(index)];
        return true;
    });
    if (!found)
        return false;
    const int32_t formId = ieMappedFormId(sourceFormId, 1835);
    if (formId == -1)
        return false;
    const int16_t formIndex = frFormIndex(formId);
    FormDef& form = formAt(formIndex);
    // The id is looked up only within the mapped form, as each form numbers its text outputs with
    // its own counter; the same id in another form is no clash.
    const int32_t here = neTextOutIndex(neTextOutRef(formId, imported.Id));
    const int16_t answer
        = clashAnswer(here >= 0, 1836, here >= 0 ? form.TextOutputs[size_t(here)].Name : QString(), imported.Name);
    if (answer < 0)
        return false;
    if (answer == clashWriteOver) {
        form.TextOutputs[size_t(here)] = imported;
    } else {
        if (!ieAddTextOutput(formIndex, imported.Kind))
            return false;
        TextOutput& added = form.TextOutputs[size_t(form.TextOutputCount - 1)];
        // The assignment below overwrites the whole entry, including the id it was given when
        // appended. That id is put back only on a clash; otherwise the text output keeps its
        // source id, which is free in this form.
        const int32_t appendedId = added.Id;
        added = imported;
        if (here >= 0)
            added.Id = appendedId;
        // Keeps the counter above each id in use: an imported id of 9 with the counter at 4 moves
        // it to 10, so that 9 is not handed out a second time.
        if (imported.Id >= form.NextTextOutputId)
            form.NextTextOutputId = imported.Id + 1;
    }
    ieCommitImportStep(step);
    // Callers learn nothing from the result: the form's list shows what came.
    return false;
}

bool ieImportQuery(const QString& sourcePath)
{
    ImportStep step;
    if (!step.begun())
        return false;
    SourceQuery source;
    const bool found = ieReadFromSource(sourcePath, [&source] {
        const int32_t queryId = suPickQuery(0, QString(), QString(), -1, false);
        if (queryId <= 0)
            return false;
        // The lookup runs on the source's list, as the source is still in memory here; the same
        // call further down searches the open database.
        source.query = gDatabase.head.SavedQueries[size_t(qeFindSavedQuery(queryId, false))];
        const int32_t ruleSet = frFindRuleSet(source.query.RuleSetId);
        if (ruleSet >= 0)
            source.ruleSet = gDatabase.ruleSets[size_t(ruleSet)];
        return true;
    });
    if (!found)
        return false;
    SavedQuery& query = source.query;
    const int32_t formId = ieMappedFormId(query.FormId, 1820);
    if (formId == -1)
        return false;
    query.FormId = formId;

    const int32_t here = qeFindSavedQuery(query.Id);
    const int16_t answer = clashAnswer(
        here >= 0, 1821, here >= 0 ? gDatabase.head.SavedQueries[size_t(here)].Name : QString(), query.Name);
    bool imported = false;
    // Only an added query needs a free place, so a full list still allows writing over.
    if (answer >= 0 && answer != clashWriteOver && gDatabase.head.SavedQueryCount >= savedQuerySlots) {
        suMsgBox(glFillPlaceholder(txGetText(1820, 1), savedQuerySlots), MsgBoxExclamation);
    } else if (answer >= 0) {
        // The rule set always comes as a new one, so that it cannot overwrite a set here.
        const int32_t ruleSetId = frAddRuleSet(formId);
        // The copied set brings its source id along, so the new id is written back over it; the
        // query is then pointed at that id. When the source had no set, the query uses the newly
        // added one as it is.
        if (source.ruleSet) {
            RuleSet& set = gDatabase.ruleSets[size_t(frFindRuleSet(ruleSetId))];
            set = *source.ruleSet;
            set.Id = ruleSetId;
        }
        query.RuleSetId = ruleSetId;
        ParSet(query.Params, QStringLiteral("ts_form_id"), QString::number(formId));
        int32_t& nextId = gDbHead.NextSavedQueryId;
        if (answer == clashWriteOver) {
            // The old query's rule set is deleted before the query is overwritten, because its id
            // is known only from there and the set would otherwise stay behind with no query using
            // it.
            frDeleteRuleSet(gDatabase.head.SavedQueries[size_t(here)].RuleSetId);
            gDatabase.head.SavedQueries[size_t(here)] = query;
        } else {
            // The counter is raised before a clashing query draws from it. Imported id 12 with the
            // counter at 5: it becomes 13, and on a clash the query takes 13 and leaves 14.
            // Imported id 3 with a clash takes 5 and leaves 6.
            if (query.Id >= nextId)
                nextId = query.Id + 1;
            if (here >= 0)
                query.Id = nextId++;
            gDatabase.head.SavedQueries[size_t(gDatabase.head.SavedQueryCount++)] = query;
        }
        imported = ieCommitImportStep(step);
    }
    // The menu is refilled after a failed commit too, since the queries may then have been read
    // again from the file.
    frFillSavedQueryMenu();
    return imported;
}

bool ieImportParser(const QString& sourcePath, int32_t& parserId)
{
    ImportStep step;
    if (!step.begun())
        return false;
    QString parser;
    const bool found = ieReadFromSource(sourcePath, [&] {
        // An id of -1 asks the user, and the choice goes back to the caller through parserId; any
        // other id is looked up in the source without a question.
        if (parserId == -1)
            parserId = ieParserChoose(-1, 0, QString());
        const int32_t index = parserId > 0 ? ieParserFind(parserId) : -1;
        if (index < 0)
            return false;
        parser = gDatabase.head.Parsers[size_t(index)];
        return true;
    });
    if (!found)
        return false;
    const int32_t formId = ieMappedFormId(int32_t(mathSafeVal(ParGet(parser, QStringLiteral("form_id")), true)), 1840);
    if (formId == -1)
        return false;
    ParSet(parser, QStringLiteral("form_id"), QString::number(formId));

    // The parser still carries its source id at this point, which is what the clash test compares
    // with the parsers here.
    const int32_t here = ieParserFind(ParGetNum(parser, QStringLiteral("id")));
    const QString name = ParGet(parser, QStringLiteral("name"));
    const int16_t answer = clashAnswer(here >= 0, 1841,
        here >= 0 ? ParGet(gDatabase.head.Parsers[size_t(here)], QStringLiteral("name")) : QString(), name);
    bool imported = false;
    if (answer == clashWriteOver) {
        gDatabase.head.Parsers[size_t(here)] = parser;
        imported = ieCommitImportStep(step);
    } else if (answer == clashAddAsNew && ieParserAdd(formId, parser)) {
        // Reached only when ieParserAdd accepted the parser; if it refuses, imported stays false
        // and the step is rolled back on return.
        imported = ieCommitImportStep(step);
    }
    frFillSavedQueryMenu();
    return imported;
}

bool ieImportTimer(const QString& sourcePath, int32_t& timerId)
{
    ImportStep step;
    if (!step.begun())
        return false;
    TimerDef timer;
    SourceGroupNames groups;
    const bool found = ieReadFromSource(sourcePath, [&] {
        if (timerId == -1)
            timerId = int32_t(mathSafeVal(suPickTimer(QString(), QString()), true));
        const int32_t index = timerId > 0 ? frTimerIndex(timerId) : -1;
        if (index < 0)
            return false;
        timer = gDatabase.timers[size_t(index)];
        // The group names must be read before the switch back, as the ids in the timer's
        // parameters can be paired with groups here only through them.
        groups = ieReadSourceGroups();
        return true;
    });
    if (!found)
        return false;
    ieMapGroupsParam(timer.Params, groups);
    // A timer runs its script by itself: it comes switched off until the user has read it.
    if (timer.Enabled) {
        timer.Enabled = 0;
        txLogEvent(glFillPlaceholder(txGetText(1843, 3), timer.Name), QStringLiteral("info"));
    }

    const int32_t here = frTimerIndex(timer.Id);
    const int16_t answer = clashAnswer(
        here >= 0, 1843, here >= 0 ? gDatabase.timers[size_t(here)].Name : QString(), timer.Name);
    if (answer < 0)
        return false;
    if (answer == clashWriteOver) {
        gDatabase.timers[size_t(here)] = timer;
    } else {
        // An added timer takes a new id even when its source id is free here. The id is set in the
        // copy first, so that it survives the assignment over the appended entry below; 0 means
        // that no timer was added.
        timer.Id = frAddTimer();
        if (timer.Id == 0)
            return false;
        gDatabase.timers[size_t(gDatabase.timerCount - 1)] = timer;
        // Tells the caller the id the timer has here. After writing over, the id passed in or
        // chosen is already the right one. It is set before the commit, so it counts only when the
        // result is true.
        timerId = timer.Id;
    }
    return ieCommitImportStep(step);
}

bool ieImportUserFunction(const QString& sourcePath, int32_t& userFuncId)
{
    ImportStep step;
    if (!step.begun())
        return false;
    UserFunction function;
    const bool found = ieReadFromSource(sourcePath, [&] {
        if (userFuncId == -1)
            userFuncId = suPickUserFunction(0, QString());
        const int32_t index = userFuncId > 0 ? suUserFunctionIndex(userFuncId) : -1;
        if (index < 0)
            return false;
        function = gDatabase.userFuncs[size_t(index)];
        return true;
    });
    if (!found)
        return false;

    const int32_t here = suUserFunctionIndex(function.Id);
    const int16_t answer = clashAnswer(
        here >= 0, 1828, here >= 0 ? gDatabase.userFuncs[size_t(here)].Name : QString(), function.Name);
    if (answer < 0)
        return false;
    if (answer == clashWriteOver) {
        gDatabase.userFuncs[size_t(here)] = function;
    } else {
        if (!frAddUserFunction())
            return false;
        UserFunction& added = gDatabase.userFuncs[size_t(gDatabase.userFuncCount - 1)];
        // Remembered because the copy below replaces the whole entry. On a clash the imported id
        // already belongs to another function here, so the new entry goes back to the id it was
        // appended with.
        const int32_t appendedId = added.Id;
        added = function;
        if (here >= 0)
            added.Id = appendedId;
        else if (function.Id >= gDatabase.nextUserFuncId)
            gDatabase.nextUserFuncId = function.Id + 2;
    }
    return ieCommitImportStep(step);
}

bool ieImportImExPreset(const QString& sourcePath, bool importPresets)
{
    ImportStep step;
    if (!step.begun())
        return false;
    QString preset;
    const bool found = ieReadFromSource(sourcePath, [&] {
        const int32_t presetId = ieImExPresetChoose(importPresets, 0);
        const int32_t index = presetId > 0 ? ieImExPresetFind(presetId) : -1;
        if (index < 0)
            return false;
        preset = gDbHead.ImExPresets[size_t(index)];
        return true;
    });
    if (!found)
        return false;

    DbHead& head = gDbHead;
    const int32_t here = ieImExPresetFind(ParGetNum(preset, QStringLiteral("id")));
    const QString name = ParGet(preset, QStringLiteral("name"));
    const int16_t answer = clashAnswer(
        here >= 0, 1829, here >= 0 ? ParGet(head.ImExPresets[size_t(here)], QStringLiteral("name")) : QString(), name);
    if (answer < 0)
        return false;
    if (answer == clashWriteOver) {
        head.ImExPresets[size_t(here)] = preset;
    } else {
        // Checked only when adding, as writing over uses the place of the preset already here.
        if (ieImExPresetsFull()) {
            suMsgBox(txGetText(353, 3), MsgBoxExclamation);
            return false;
        }
        // This counter holds the last id given, not the next one, so it is raised before use: at
        // 8, the new preset gets 9. An added preset never keeps its source id, clash or not.
        ++head.LastImExPresetId;
        ParSet(preset, QStringLiteral("id"), QString::number(head.LastImExPresetId));
        head.ImExPresets[size_t(head.ImExPresetCount++)] = preset;
    }
    return ieCommitImportStep(step);
}

} // namespace korva
