#include "exchange/FormImport.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "designer/model/FormOps.h"
#include "dialogs/FormPick.h"
#include "exchange/ImportCourse.h"
#include "exchange/ImportGroupIds.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportStep.h"
#include "exchange/LibraryCopyQueues.h"
#include "exchange/SourceDatabase.h"
#include "folderview/FolderShow.h"
#include "folderview/FormMenus.h"
#include "forms/FormBuild.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/TableStyleDefaults.h"
#include "store/ValueType.h"
#include "tableview/TableStyleKeys.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace korva {

namespace {

// Lines of the merge's list of changes; the message box shows them under its question.
const QString changeListBreak = QStringLiteral("\n");

// The name tsAddStyle turns into its default name; the source's name replaces it anyway.
const QString importedStyleName = QStringLiteral("N-N-M");

// What the import takes from the source while it is open.
struct ImportedForm {
    FormDef form;
    std::vector<QString> tableStyles; // the source's table styles of the form, in list order
    std::map<int32_t, int> valueTypes; // element id -> its value type in the source
    SourceGroupNames groups;
};

struct ImportedFormRead {
    bool opened = false;
    std::optional<ImportedForm> form; // none when no form was chosen or the id names none
};

int32_t importFormCount()
{
    return std::clamp<int32_t>(gDatabase.head.FormCount, 0, formLimit);
}

int32_t importElementCount(const FormDef& form)
{
    return std::clamp<int32_t>(form.ElementCount, 0, int32_t(form.Elements.size()));
}

// The index of the source's form to import; -1 for none.
int16_t pickedSourceFormIndex(int32_t formId)
{
    if (formId != -1)
        return frFormIndex(formId);
    if (importFormCount() == 0)
        return -1;
    // The picker sets its cancel Tag when it shows or answers by itself; when it has no record
    // type to offer it leaves the Tag alone, and nothing counts as chosen.
    SelectFieldForm& picker = gSelectFieldForm();
    picker.CancelButt->setTag(QStringLiteral("1"));
    const int32_t chosen = suPickForm(formAt(0).Id, QString(), QString());
    if (picker.CancelButt->Tag() == QLatin1String("1"))
        return -1;
    return frFormIndex(chosen);
}

// The form's icon, background picture and static images go into the copy queues.
void queueFormLibraryCopies(const FormDef& form)
{
    const auto queuePicture = [](const QString& key) {
        if (!key.isEmpty())
            ieQueueLibPicture(key);
    };
    if (!form.IconKey.isEmpty())
        ieQueueLibIcon(form.IconKey);
    queuePicture(form.BackPicture);
    for (int32_t i = 0; i < importElementCount(form); ++i) {
        const ElementDef& element = form.Elements[size_t(i)];
        if (element.Kind == ElStaticImage)
            queuePicture(ParGet(element.Params, QStringLiteral("stim_pic")));
    }
}

ImportedForm copySourceForm(int16_t index)
{
    ImportedForm source;
    source.form = formAt(index);
    for (int32_t i = 0; i < importElementCount(source.form); ++i) {
        const int32_t id = source.form.Elements[size_t(i)].Id;
        source.valueTypes.emplace(id, qeValueType(index, id, false));
    }
    const int32_t styles = std::clamp<int32_t>(gDbHead.TableStyleCount, 0, headListSlots);
    for (int32_t s = 0; s < styles; ++s) {
        const QString& style = gDbHead.TableStyles[size_t(s)];
        if (mathSafeVal(ParGet(style, QStringLiteral("ts_form_id")), true) == source.form.Id)
            source.tableStyles.push_back(style);
    }
    source.groups = ieReadSourceGroups();
    return source;
}

ImportedFormRead readImportedForm(const QString& path, int32_t formId)
{
    ImportedFormRead read;
    if (!ieSourceDbOpen(path))
        return read;
    read.opened = true;
    const int16_t index = pickedSourceFormIndex(formId);
    if (index >= 0) {
        read.form = copySourceForm(index);
        queueFormLibraryCopies(read.form->form);
    }
    ieSourceDbClose();
    return read;
}

// The groups that may see or edit a field are the source's: each is replaced by the group of
// the same name here, and those missing here are left out and reported.
void mapFormElementGroups(FormDef& form, const SourceGroupNames& groups)
{
    static const char* const keys[] = { "visible_groups", "edit_groups" };
    for (int32_t i = 0; i < importElementCount(form); ++i) {
        ElementDef& element = form.Elements[size_t(i)];
        for (const char* key : keys) {
            const QString name = QString::fromLatin1(key);
            const QString ids = ParGet(element.Params, name);
            if (ids.trimmed().isEmpty())
                continue;
            QStringList missing;
            const QString mapped = ieMapGroupIds(ids, groups, missing);
            if (mapped != ids)
                ParSet(element.Params, name, mapped);
            if (!missing.isEmpty())
                txLogEvent(QStringLiteral("Import of record type \"%1\": field \"%2\" names user groups this "
                                          "database lacks (%3); they were taken out of its \"%4\".")
                               .arg(form.Name, element.Name, missing.join(QStringLiteral(", ")), name),
                    QStringLiteral("warning"));
        }
    }
}

struct FormMergeChanges {
    QString list; // one line per element kept, removed or new, each after a line break
    QString clash; // the message of the last field pair whose values cannot be carried over
};

// What merging the imported form into the form here at existingIndex changes.
FormMergeChanges formMergeChanges(int16_t existingIndex, const ImportedForm& source)
{
    FormMergeChanges changes;
    const FormDef& existing = formAt(existingIndex);
    const FormDef& imported = source.form;
    std::vector<bool> matched(size_t(importElementCount(imported)), false);
    for (int32_t i = 0; i < importElementCount(existing); ++i) {
        const ElementDef& here = existing.Elements[size_t(i)];
        const auto* end = imported.Elements.data() + importElementCount(imported);
        const auto* found = std::find_if(
            imported.Elements.data(), end, [&here](const ElementDef& e) { return e.Id == here.Id; });
        if (found == end) {
            changes.list += changeListBreak + here.Name + txGetText(1811, 2);
            continue;
        }
        matched[size_t(found - imported.Elements.data())] = true;
        changes.list
            += changeListBreak + here.Name + QStringLiteral(" >> ") + found->Name + txGetText(1811, 0);
        const auto type = source.valueTypes.find(here.Id);
        const int importedType = type == source.valueTypes.end() ? vtNone : type->second;
        if (qeCompareValueTypes(qeValueType(existingIndex, here.Id, false), importedType) == 2)
            changes.clash = glFillPlaceholder(
                txGetText(545, 0), QString(here.Name + QStringLiteral(" -> ") + found->Name));
    }
    for (size_t j = 0; j < matched.size(); ++j)
        if (!matched[j])
            changes.list += changeListBreak + imported.Elements[j].Name + txGetText(1811, 1);
    return changes;
}

enum class FormMerge { Done, AddInstead, Cancelled };

// Asks whether to merge the imported form into the form here with its id, and merges it.
FormMerge mergeImportedForm(
    int16_t existingIndex, const ImportedForm& source, bool silent, bool takeTextOutputs)
{
    const FormMergeChanges changes = formMergeChanges(existingIndex, source);
    const QString& importedName = source.form.Name;
    int16_t answer = 1;
    if (!silent)
        answer = suAskTwoChoices(glFillPlaceholder(txGetText(1810, 0), formAt(existingIndex).Name),
            glFillPlaceholder(txGetText(1810, 1), importedName),
            glFillPlaceholder(txGetText(1810, 2), importedName));
    if (answer < 0)
        return FormMerge::Cancelled;
    if (answer != 1)
        return FormMerge::AddInstead;
    if (!changes.clash.isEmpty()) {
        suMsgBox(changes.clash, MsgBoxExclamation);
        return FormMerge::AddInstead;
    }
    if (!silent
        && suMsgBox(txGetText(1812, 0) + changeListBreak + changes.list, MsgBoxYesNo | MsgBoxQuestion)
            != AnswerYes)
        return FormMerge::AddInstead;

    FormDef& merged = formAt(existingIndex);
    FormDef previous = std::exchange(merged, source.form);
    if (!takeTextOutputs && merged.TextOutputCount > 0
        && suMsgBox(txGetText(1813, 0), MsgBoxYesNo | MsgBoxQuestion) != AnswerYes) {
        merged.TextOutputs = std::move(previous.TextOutputs);
        merged.TextOutputCount = previous.TextOutputCount;
        merged.NextTextOutputId = previous.NextTextOutputId;
    }
    return FormMerge::Done;
}

// The merged form shown in the main window is built again, with the current folder and record.
void redrawMergedForm(int32_t formId)
{
    QWidget* main = mainWindowLink().window();
    if (!main || gCurFormIndex < 0 || gCurFormIndex >= importFormCount()
        || formAt(gCurFormIndex).Id != formId)
        return;
    frSet(main, gCurFormIndex, false);
    frSetRoot(gDatabase.curFolder.Id, gDatabase.curRecord.Id, false);
}

// The imported form as a new, last form, with copies of its table styles; false when the table
// of forms is full.
bool addImportedForm(const ImportedForm& source)
{
    if (!edAddForm(true, QString()))
        return false;
    const int32_t index = gDatabase.head.FormCount - 1;
    const int32_t givenId = formAt(index).Id;
    const int32_t sourceId = source.form.Id;
    formAt(index) = source.form;
    // The source's id is kept when no form here has it.
    int32_t largest = sourceId;
    bool taken = false;
    for (int32_t i = 0; i < index && !taken; ++i) {
        largest = std::max(largest, formAt(i).Id);
        taken = formAt(i).Id == sourceId;
    }
    FormDef& added = formAt(index);
    if (taken)
        added.Id = givenId;
    else
        // Never lowered: an id once given out is not given again.
        gDbHead.NextFormId = std::max(gDbHead.NextFormId, largest + 2);

    for (const QString& sourceStyle : source.tableStyles) {
        if (!tsAddStyle(added.Id, QString(importedStyleName)))
            break;
        tsCopyStyleKeys(gDbHead.TableStyles[size_t(gDbHead.TableStyleCount - 1)], sourceStyle, true);
    }
    if (added.TextOutputCount > 0
        && suMsgBox(txGetText(1813, 0), MsgBoxYesNo | MsgBoxQuestion) != AnswerYes) {
        added.TextOutputs.clear();
        added.TextOutputCount = 0;
    }
    return true;
}

} // namespace

bool ieFormIdMapBuild(const QString& sourcePath)
{
    std::vector<std::pair<QString, int32_t>> here;
    for (int32_t i = 0; i < importFormCount(); ++i)
        here.emplace_back(frFormSignature(formAt(i)), formAt(i).Id);
    txIntMapClear(gImportFormIdMap);
    if (!ieSourceDbOpen(sourcePath))
        return false;
    // No early exit: of several equal forms here the last in table order is paired.
    for (int32_t i = 0; i < importFormCount(); ++i) {
        const QString signature = frFormSignature(formAt(i));
        for (const auto& [hereSignature, hereId] : here)
            if (hereSignature == signature)
                txIntMapSet(gImportFormIdMap, formAt(i).Id, hereId);
    }
    ieSourceDbClose();
    return true;
}

bool ieImportForm(const QString& sourcePath, int32_t formId, bool mergeAllowed, bool silent, bool noRedraw,
    bool takeTextOutputs)
{
    ImportStep step;
    if (!step.begun())
        return false;
    ImportedFormRead read = readImportedForm(sourcePath, formId);
    if (!read.opened)
        return false;

    bool added = false;
    if (read.form) {
        ImportedForm& source = *read.form;
        mapFormElementGroups(source.form, source.groups);
        const int16_t existing = mergeAllowed ? frFormIndex(source.form.Id) : int16_t(-1);
        const FormMerge merge = existing >= 0 ? mergeImportedForm(existing, source, silent, takeTextOutputs)
                                              : FormMerge::AddInstead;
        if (merge == FormMerge::Cancelled)
            return false;
        if (merge == FormMerge::Done) {
            // The id map stays as it is: the wizard builds it again before its next step. The
            // menus that list forms show the merged form's name.
            ieRebuildFieldCache();
            ieAddQueuedPictures();
            frBuildFormMenus();
            if (ieCommitImportStep(step) && !noRedraw)
                redrawMergedForm(source.form.Id);
            return false;
        }
        added = addImportedForm(source);
    }
    ieRebuildFieldCache();
    ieAddQueuedPictures();
    frBuildFormMenus();
    if (!ieCommitImportStep(step))
        return false;
    ieFormIdMapBuild(sourcePath);
    return added;
}

} // namespace korva
