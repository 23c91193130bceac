/*
 * Adds views to the open database by changing its head or a folder and storing the change through
 * an engine batch, with 0 or false as the answer when a step refuses. The style, query and folder
 * functions hand back ids that later calls take: a style id goes to useTableStyle, and a query id
 * goes into the record-set text of a chart, so the query must be made first. Chart and calendar
 * folders differ only in the parameter text they build; addSpecialFolder creates the folder for
 * both.
 */
#include "tools/ExampleViews.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "chart/ChartFormKeys.h"
#include "common/ParamString.h"
#include "mainwindow/SpecialFolders.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/NewObjects.h"
#include "store/PictureLibraries.h"
#include "store/RuleSets.h"
#include "store/TableStyleDefaults.h"
#include "tableview/TableStyleKeys.h"
#include "tools/ExampleDatabases.h"

namespace korva::tools {

namespace {

constexpr int32_t calendarMonthView = 2; // "xcal_defview"

// The && chain means that a failed neSaveHead skips the commit, so true stands for a head that was
// both saved and committed.
bool saveHead()
{
    engine::Batch batch;
    return neSaveHead(gDbHead) && batch.commit();
}

// A new folder with the settings merged into its own, and the icon of its kind.
int32_t addSpecialFolder(int32_t parentId, const QString& name, const QString& settings, const char* icon)
{
    // For "chart" the key is "<ico>chart" and the picture is icons/default/chart.png under the
    // program path.
    const QString iconKey = QStringLiteral("<ico>") + QLatin1String(icon);
    // A refusal is a message, which fails the database being written.
    (void)neAddIcon(
        gProgram.appPath + QStringLiteral("icons/default/") + QLatin1String(icon) + QStringLiteral(".png"),
        iconKey);
    // The folder must exist first, because the load below fetches it by this id.
    const int32_t id = addFolder(parentId, name);
    if (id <= 0)
        return 0;
    engine::Batch batch;
    FolderInfo folder;
    neLoadRoot(id, folder, true);
    // Merging instead of assigning lets the new folder keep parameters that the settings do not
    // name.
    ParMerge(settings, folder.Params);
    folder.IconKey = iconKey;
    // The conditional binds more loosely than &&, so the id is answered only when folder, head and
    // commit all succeeded. Folder and head share one batch.
    return neSaveRoot(id, folder, true) && neSaveHead(gDbHead) && batch.commit() ? id : 0;
}

void setNumber(QString& params, const char* key, int64_t value)
{
    ParSet(params, QLatin1String(key), QString::number(value));
}

} // namespace

// Columns are numbered from 0: the field ids 11 and 12 give ts_col_n 2, ts_col_id0 11 and
// ts_col_id1 12, each followed by its column defaults.
int32_t addGroupedTableStyle(int32_t formId, const QString& name, const std::vector<int32_t>& columns, int32_t groupField)
{
    if (!tsAddStyle(formId, QString(name)))
        return 0;
    // tsAddStyle has put the new style last. It must be held by reference, so that the settings
    // land in the head that saveHead stores.
    QString& style = gDbHead.TableStyles[size_t(gDbHead.TableStyleCount - 1)];
    setNumber(style, "ts_col_n", int64_t(columns.size()));
    for (size_t i = 0; i < columns.size(); ++i) {
        ParSet(style, QStringLiteral("ts_col_id") + QString::number(i), QString::number(columns[i]));
        tsSetColumnDefaults(style, columns[i]);
    }
    // Set before the sort call, which is given the name of this key and not the field id.
    setNumber(style, "ts_group_id0", groupField);
    tsPutGroupFirstInSort(style, 0, QStringLiteral("ts_group_id0"), QStringLiteral("ts_sort"), nullptr, formId);
    return saveHead() ? ParGetNum(style, QStringLiteral("ts_id")) : 0;
}

// Loads the whole folder and writes it back with one member changed, so its other settings stay.
// The style id is not checked here.
bool useTableStyle(int32_t folderId, int32_t styleId)
{
    engine::Batch batch;
    FolderInfo folder;
    neLoadRoot(folderId, folder, true);
    folder.TableStyleId = styleId;
    return neSaveRoot(folderId, folder, true) && batch.commit();
}

int32_t addSavedQuery(int32_t formId, const QString& name, int32_t folderId, const std::vector<Rule>& rules)
{
    // Stops one short of the slot count: with 50 slots, a count of 48 would still pass and 49
    // would be refused.
    if (gDatabase.head.SavedQueryCount >= savedQuerySlots - 1)
        return 0;
    const int16_t slot = gDatabase.head.SavedQueryCount;
    neInitSavedQuery(gDbHead, slot, formId);
    // Filled only after neInitSavedQuery, whose slot also supplies the rule set id looked up
    // below. The slot is initialised through gDbHead and filled through gDatabase.head, so both
    // must name the same head.
    SavedQuery& query = gDatabase.head.SavedQueries[size_t(slot)];
    query.Name = name;
    query.WithSubFolders = -1;
    setNumber(query.Params, "folder", folderId);
    setNumber(query.Params, "refresh_show", 1);
    const int32_t setIndex = frFindRuleSet(query.RuleSetId);
    if (setIndex < 0)
        return 0;
    RuleSet& set = gDatabase.ruleSets[size_t(setIndex)];
    // The set opens with an entry that carries only the comment mark, so the caller's rules start
    // at index 1. Two rules give a RuleCount of 3, none gives 1.
    Rule head;
    setNumber(head.Params, "comment", 1);
    set.Rules = {head};
    set.Rules.insert(set.Rules.end(), rules.begin(), rules.end());
    set.RuleCount = int16_t(set.Rules.size());
    // Raised only once the rule set is filled, so the early return above leaves the slot
    // uncounted.
    ++gDatabase.head.SavedQueryCount;
    return saveHead() ? query.Id : 0;
}

int32_t addChartFolder(int32_t parentId, const QString& name, const QString& records, int32_t formId,
    int32_t argumentField, int32_t valueField)
{
    QString settings;
    // The defaults go in first, so that the values set below have the last word.
    cdWriteNewChartDefaults(settings);
    setNumber(settings, "root_content_type", contentChart);
    ParSet(settings, QStringLiteral("cd_ds_src0"), records);
    setNumber(settings, "cd_ds_form0", formId);
    setNumber(settings, "cd_ds_arg0", argumentField);
    setNumber(settings, "cd_ds_val0", valueField);
    ParSet(settings, QStringLiteral("cd_ds_name0"), name);
    setNumber(settings, "cd_order", -1);
    return addSpecialFolder(parentId, name, settings, "chart");
}

int32_t addCalendarFolder(int32_t parentId, const QString& name, int32_t recordsFolder, int32_t formId,
    int32_t dateField, int32_t subjectField)
{
    QString settings;
    setNumber(settings, "root_content_type", contentCalendar);
    setNumber(settings, "xcal_form", formId);
    // The record source is a text: folder 12 gives "9 F 12".
    ParSet(settings, QStringLiteral("xcal_recs"), QStringLiteral("9 F %1").arg(recordsFolder));
    setNumber(settings, "xcal_date1", dateField);
    setNumber(settings, "xcal_subject", subjectField);
    setNumber(settings, "xcal_timescale", 60);
    setNumber(settings, "xcal_defview", calendarMonthView);
    setNumber(settings, "xcal_showdates", 1);
    setNumber(settings, "xcal_actdouble", 2);
    return addSpecialFolder(parentId, name, settings, "calendar");
}

} // namespace korva::tools
