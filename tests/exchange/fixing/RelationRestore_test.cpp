// Restoring relations after an import, between a source and a target database whose ids
// deliberately overlap: only the imported objects change, each id names what it became here,
// and a restore that fails half way leaves the database as it was.
#include "exchange/RelationRestore.h"

#include "StoredFormula.h"
#include "actions/ActionCatalogue.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "base/TextCodec.h"
#include "common/TextHelpers.h"
#include "exchange/ExchangeState.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportState.h"
#include "exchange/ImportedValues.h"
#include "exchange/SourceDatabase.h"
#include "formula/FormulaCompiler.h"
#include "formula/MathCatalogue.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/FieldCache.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/FormulaValues.h"
#include "store/NewObjects.h"
#include "store/RecordLinks.h"
#include "store/ReportModel.h"
#include "store/RuleSets.h"
#include "store/TypedValues.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korva::restoretest {

using testing::storedFormula;

using testing::linkList;
using testing::params;
using testing::selectAll;

constexpr int32_t sourceForm = 77; // the imported form's id in the source
constexpr int32_t missingRecord = 777777; // a linked record of the source that is nowhere here

// Reads the link list that the record holds for one form. The result is cut to the reported count,
// because the vector may be longer than the list, and a negative count is treated as an empty
// list.
std::vector<int32_t> links(const RecordData& record, int32_t formId)
{
    int32_t count = 0;
    std::vector<int32_t> ids;
    neReadLinkList(record, 0, formId, count, ids, RecordData {});
    ids.resize(size_t(std::max(count, 0)));
    return ids;
}

// An EXPECT is used because the fatal assertions cannot stand in a function that returns a value.
// After a failed load the caller goes on with whatever the record holds.
RecordData stored(int32_t recordId)
{
    RecordData record;
    EXPECT_TRUE(neLoadQeRec(recordId, record, true, true)) << recordId;
    return record;
}

// Loads the folder by its id at each call, so the tests can use it both before and after the
// database is reopened.
QString folderParam(int32_t folderId, const char* key)
{
    FolderInfo folder;
    neLoadRoot(folderId, folder, true);
    return ParGet(folder.Params, QString::fromLatin1(key));
}

// SetUp builds a source and a target database, opens an import session, reads the source's folder
// paths and then imitates the importers by hand. Each test thus starts where the restore would:
// copies with source ids, filled maps and a saved target. The fixture starts without a database
// because it creates both itself.
class RelationRestore : public testing::DatabaseFixture {
protected:
    RelationRestore()
        : DatabaseFixture(Start::Program)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        static const bool mathLoaded = mathLoadFunctionTable();
        ASSERT_TRUE(mathLoaded);
        pvLoadActionCommands();

        // The source: "Projects", then two folders, then "Shared".
        const QString source = createDatabase(QStringLiteral("source.korva"));
        sourceProjects = addFolder(mainFolderId, QStringLiteral("Projects"));
        addFolder(mainFolderId, QStringLiteral("Drafts"));
        // The two folders before Shared push its id up, so that Shared has different ids in source
        // and target and can be matched by its path alone.
        addFolder(mainFolderId, QStringLiteral("Old"));
        sourceShared = addFolder(mainFolderId, QStringLiteral("Shared"));
        // The source is closed before the target is created, so everything from here on goes into
        // the target.
        ASSERT_TRUE(neCloseDb());

        // The target, with objects of its own whose ids equal the source's.
        path = createDatabase(QStringLiteral("target.korva"));
        // The specification names sourceProjects, which here is the id of this very folder. It is
        // already right, and a restore that did not tell imported folders from others would
        // redirect it to the imported copy.
        mine = addFolder(mainFolderId, QStringLiteral("Mine"),
            params({ { "cd_ds_src0", qPrintable(QStringLiteral("9 F %1").arg(sourceProjects)) } }));
        ASSERT_EQ(mine, sourceProjects) << "the ids overlap";
        changeFolder(mine, [this](FolderInfo& folder) {
            ParSet(folder.Params, QStringLiteral("root_script"), selectAll(sourceProjects));
        });
        shared = addFolder(mainFolderId, QStringLiteral("Shared"));
        ASSERT_NE(shared, sourceShared);
        const int32_t firstForm = formAt(0).Id;
        // The target's own record holds a formula with an id that also has a pair later, so an
        // unwanted conversion would show in its values.
        ownRecord = storeRecord(mine, firstForm,
            std::map<int32_t, QString> {
                { 1, storedFormula(QStringLiteral("foldercount(%1)").arg(sourceProjects)) } });
        // The index is taken before addQuery raises the count, so it points at the query about to
        // be added.
        ownQuery = gDatabase.head.SavedQueryCount;
        addQuery(
            QStringLiteral("Own"), params({ { "folder", qPrintable(QString::number(sourceProjects)) } }));

        ieImportSessionBegin();
        // Opening the source within the session collects its folder paths. They outlive the close,
        // and the check below makes sure of it, since the match by path would otherwise have
        // nothing to work with.
        ASSERT_TRUE(ieSourceDbOpen(source));
        ieSourceDbClose();
        ASSERT_FALSE(gExchangeState.importSourceFolderPaths.isEmpty());

        importObjects();
        // The prepared state is saved because the tests reopen the file and the failing restore
        // has to fall back to exactly this state.
        ASSERT_TRUE(neSaveAll());
    }

    void addQuery(const QString& name, const QString& queryParams)
    {
        // The slot at the old count is used and the count raised in one step; the slot is then
        // reset, so nothing left in it reaches the new query.
        SavedQuery& query = gDatabase.head.SavedQueries[size_t(gDatabase.head.SavedQueryCount++)];
        query = SavedQuery {};
        query.Name = name;
        query.FormId = formAt(0).Id;
        query.Params = queryParams;
    }

    // What the importers leave behind: copies that still hold the source's ids, and the maps.
    void importObjects()
    {
        const QString sourceFolder = QString::number(sourceProjects);
        // The three parameters take different ways: the first folder has a pair from the import,
        // the second was not imported and is matched by path, and the third is no folder set and
        // must stay.
        projects = addFolder(mainFolderId, QStringLiteral("Projects"),
            params({ { "cd_ds_src0", qPrintable(u"9 F " + sourceFolder) },
                { "cd_ds_src1", qPrintable(QStringLiteral("9 F %1").arg(sourceShared)) },
                { "xcal_recs", "13 REL_FORM 5" } }));
        txIntMapSet(gExchangeState.importFolderIdMap, sourceProjects, projects);
        changeFolder(projects, [this](FolderInfo& folder) {
            ParSet(folder.Params, QStringLiteral("root_script"), selectAll(sourceProjects));
        });
        // If the number were free here, a restore could notice that the id is foreign. As it is
        // taken, only the source path shows that another folder is meant.
        ASSERT_TRUE(neIsFolder(sourceShared)) << "the source's Shared has the id of another folder here";

        // The form, with a relational field (element 2) and a multi-relational grid (element 3).
        gDatabase.head.FormCount = 2;
        neInitNewForm(1);
        FormDef& form = formAt(1);
        form.Name = QStringLiteral("Task");
        neInitElement(1, 1, ElValueButton);
        // rel_rectype and rel_root hold source ids, 77 being sourceForm, and each has to be
        // translated through its own map.
        form.Elements[1].Params
            = params({ { "doing", "3" }, { "rel_rectype", "77" }, { "rel_root", qPrintable(sourceFolder) } });
        neInitElement(1, 2, ElRelationGrid);
        form.Elements[2].Params = params({ { "rel_rectype", "77" } });
        ParSet(form.Elements[0].Params, QStringLiteral("action"), selectAll(sourceProjects));
        form.ElementCount = 3;
        relationalField = form.Elements[1].Id;
        form.DefaultCount = 1;
        form.DefaultFieldIds = { 1, 0 };
        form.DefaultTexts = { storedFormula(u"foldercount(" + sourceFolder + u")"), QString() };
        formHere = form.Id;
        txIntMapSet(gImportFormIdMap, sourceForm, formHere);
        // The field cache is rebuilt once the form has its elements and before records with values
        // in the new fields are stored.
        ieRebuildFieldCache();

        importedQuery = gDatabase.head.SavedQueryCount;
        addQuery(QStringLiteral("Imported"),
            params({ { "folder", qPrintable(sourceFolder) }, { "sort", "77;1z" } }));

        // The rule set is added for the form here and then set back to the source's form id, which
        // is how an imported copy looks before the restore. It is the last in the list, and the
        // tests find it by that.
        RuleSet& set = gDatabase.ruleSets[size_t(frFindRuleSet(frAddRuleSet(formHere)))];
        set.FormId = sourceForm;
        Rule rule;
        rule.Field = ruleFieldFormula;
        rule.LeftText = txEncodeString(storedFormula(u"foldercount(" + sourceFolder + u")"));
        set.Rules.assign(1, rule);
        set.RuleCount = 1;

        // The vector may have no room beyond the count. It is enlarged before the reference is
        // taken, as a later resize could leave that reference dangling.
        if (gDatabase.reportAreas.size() <= size_t(gDatabase.reportAreaCount))
            gDatabase.reportAreas.resize(size_t(gDatabase.reportAreaCount) + 1);
        ReportArea& area = gDatabase.reportAreas[size_t(gDatabase.reportAreaCount++)];
        repInitArea(area);
        area.Elements.assign(1, ReportElement {});
        area.Elements[0].Extra = storedFormula(u"foldercount(" + sourceFolder + u")");
        area.ElementCount = 1;

        // Three records, whose source ids overlap the ids here: the record that the source
        // calls by recordB's id here became recordC.
        recordA = storeRecord(projects, formHere, std::map<int32_t, QString> {});
        // The value 900001 is the source id that receives its pair to recordA below.
        recordB = storeRecord(
            projects, formHere, std::map<int32_t, QString> { { relationalField, QStringLiteral("900001") } });
        // ownRecord is never given a pair, so this link has no new id and is expected to stay.
        recordC = storeRecord(projects, formHere,
            std::map<int32_t, QString> { { relationalField, QString::number(ownRecord) } });
        // The id recordB has two meanings: it is what 900002 became, and it is also the source id
        // of recordC. Mapping a value twice would therefore turn 900002 into recordB and then
        // wrongly into recordC.
        const int32_t sourceA = 900001, sourceB = 900002, sourceC = recordB;
        txIntMapSet(gImportRecIdMap, sourceA, recordA);
        txIntMapSet(gImportRecIdMap, sourceB, recordB);
        txIntMapSet(gImportRecIdMap, sourceC, recordC);
        RecordData a = stored(recordA);
        int16_t position = -1;
        // The list is 900002, recordB, 777777 and ownRecord. One pass gives recordB, recordC,
        // nothing and ownRecord. It is stored under the field for the source's form id, so the
        // list itself has to move as well.
        qePutData(a, linkListFieldId(0, sourceForm), linkList({ sourceB, sourceC, missingRecord, ownRecord }),
            position);
        qePutData(a, relationalField, QString::number(sourceB), position);
        // A formula that names a field of its form.
        fieldName = u'[' + formAt(1).Elements[0].Name + u']';
        // The formula combines a field name with a folder id, so it can be converted only when the
        // restore passes on the record's form.
        qePutData(a, 1,
            storedFormula(fieldName + u"*foldercount(" + sourceFolder + u")",
                u"f(1)*foldercount(" + sourceFolder + u")"),
            position);
        ASSERT_TRUE(neSaveQeRec(a, -1));
        // Taken after the last change of the setup, so a later difference comes from the restore.
        ownBefore = stored(ownRecord).Values;
    }

    int32_t sourceProjects = 0, sourceShared = 0;
    int32_t mine = 0, shared = 0, ownRecord = 0;
    int32_t projects = 0, formHere = 0, relationalField = 0;
    int32_t recordA = 0, recordB = 0, recordC = 0;
    int32_t ownQuery = 0, importedQuery = 0;
    QString fieldName;
    std::vector<QString> ownBefore;
};

TEST_F(RelationRestore, ImportedObjectsNameWhatTheirIdsBecameAndTheTargetsOwnStayAsTheyWere)
{
    korvaImportRestoreRelations();
    EXPECT_FALSE(gProgram.progressShown);
    // Reopening makes the checks below look at what was saved, not at what the restore left in
    // memory.
    ASSERT_TRUE(reopen(path));
    const QString p = QString::number(projects);

    // Queries: the imported one only.
    EXPECT_EQ(ParGet(gDatabase.head.SavedQueries[size_t(ownQuery)].Params, QStringLiteral("folder")),
        QString::number(mine));
    EXPECT_EQ(ParGet(gDatabase.head.SavedQueries[size_t(importedQuery)].Params, QStringLiteral("folder")), p);
    EXPECT_EQ(ParGet(gDatabase.head.SavedQueries[size_t(importedQuery)].Params, QStringLiteral("sort")),
        QStringLiteral("%1;1z").arg(formHere));

    // Folders: the imported one, by the import and by path; the target's own is left alone.
    EXPECT_EQ(folderParam(projects, "cd_ds_src0"), u"9 F " + p);
    // No pair exists for this folder: its source id leads to the source's path, and that path to
    // shared.
    EXPECT_EQ(folderParam(projects, "cd_ds_src1"), QStringLiteral("9 F %1").arg(shared));
    EXPECT_EQ(folderParam(projects, "xcal_recs"), QStringLiteral("13 REL_FORM 5"));
    EXPECT_EQ(folderParam(mine, "cd_ds_src0"), QStringLiteral("9 F %1").arg(mine));

    // Scripts, through the script walk: the imported folder's and form's, not the target's own.
    EXPECT_EQ(folderParam(projects, "root_script"), selectAll(projects));
    EXPECT_EQ(folderParam(mine, "root_script"), selectAll(mine));
    EXPECT_EQ(ParGet(formAt(1).Elements[0].Params, QStringLiteral("action")), selectAll(projects));

    // The form, its rule set and the report area.
    const FormDef& form = formAt(1);
    EXPECT_EQ(ParGet(form.Elements[1].Params, QStringLiteral("rel_root")), p);
    EXPECT_EQ(ParGet(form.Elements[1].Params, QStringLiteral("rel_rectype")), QString::number(formHere));
    EXPECT_EQ(ParGet(form.Elements[2].Params, QStringLiteral("rel_rectype")), QString::number(formHere));
    // The setup gave the grid no ts_form_id, so the 0 found here was written afterwards.
    EXPECT_EQ(ParGet(form.Elements[2].Params, QStringLiteral("ts_form_id")), QStringLiteral("0"));
    EXPECT_EQ(neFormulaText(form.DefaultTexts[0]), u"foldercount(" + p + u")");
    const RuleSet& set = gDatabase.ruleSets[size_t(gDatabase.ruleSetCount - 1)];
    EXPECT_EQ(set.FormId, formHere);
    EXPECT_EQ(neFormulaText(txDecodeString(set.Rules[0].LeftText)), u"foldercount(" + p + u")");
    EXPECT_EQ(neFormulaText(gDatabase.reportAreas[size_t(gDatabase.reportAreaCount - 1)].Elements[0].Extra),
        u"foldercount(" + p + u")");

    // Records: each link mapped once from the original list, the missing record's link dropped,
    // the list under the form its records have here.
    const RecordData a = stored(recordA);
    // The comparison includes the order: the remaining links keep their sequence and close the gap
    // of the dropped one.
    EXPECT_EQ(links(a, formHere), (std::vector<int32_t> { recordB, recordC, ownRecord }));
    // The list under the source's form id must be gone, or the record would hold the same links
    // twice.
    EXPECT_EQ(qeGetData(a, linkListFieldId(0, sourceForm)), QString());
    EXPECT_EQ(qeGetData(a, relationalField), QString::number(recordB));
    EXPECT_EQ(neFormulaText(qeGetData(a, 1)), fieldName + u"*foldercount(" + p + u")");
    // recordB is also the source id of another record, yet it is its stored value 900001 that
    // counts here, and that leads to recordA.
    EXPECT_EQ(qeGetData(stored(recordB), relationalField), QString::number(recordA));
    EXPECT_EQ(qeGetData(stored(recordC), relationalField), QString::number(ownRecord))
        << "not imported: kept";
    EXPECT_EQ(stored(ownRecord).Values, ownBefore);
    EXPECT_TRUE(gDatabase.changingRecs.trimmed().isEmpty()) << "no record is left being edited";
}

TEST_F(RelationRestore, ARestoreThatFailsHalfWayLeavesTheDatabaseAsItWas)
{
    // The values are kept before the element is deleted and serve as the yardstick for the undone
    // restore.
    const RecordData before = stored(recordA);
    // The element of the record fixed last goes: its save is refused after the folders and the
    // other records were fixed.
    ASSERT_TRUE(engine::ffDeleteEl(recordB));
    korvaImportRestoreRelations();
    EXPECT_FALSE(gProgram.progressShown);
    const QList<LogRow>& rows = logWindowRows();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const LogRow& row) {
        return row.kind == u"error" && row.text.startsWith(QStringLiteral("Restoring relations failed"));
    })) << "the log has it";
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1) << "the user is told: " << messages.join(u'|').toStdString();
    // Filling the placeholder with an empty text leaves the fixed start of the message, so the
    // check does not depend on the details of the failure.
    EXPECT_TRUE(messages[0].startsWith(glFillPlaceholder(txGetText(2903, 3), QString()))) << messages[0];
    EXPECT_EQ(gDatabase.changingRecs.trimmed().toStdString(), std::string()) << "no record is left being changed";

    // These checks come before the reopen on purpose: the objects in memory must be back at the
    // source ids too, since a later save would otherwise write half of the restore to the file.
    EXPECT_EQ(ParGet(gDatabase.head.SavedQueries[size_t(importedQuery)].Params, QStringLiteral("folder")),
        QString::number(sourceProjects));
    EXPECT_EQ(
        ParGet(formAt(1).Elements[1].Params, QStringLiteral("rel_root")), QString::number(sourceProjects));
    // From here on the file is examined, which covers the records and folders that had been fixed
    // before the failure.
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(stored(recordA).Values, before.Values);
    EXPECT_EQ(folderParam(projects, "cd_ds_src0"), QStringLiteral("9 F %1").arg(sourceProjects));
    EXPECT_EQ(folderParam(projects, "root_script"), selectAll(sourceProjects))
        << "the walk's save is undone too";
    EXPECT_EQ(ParGet(gDatabase.head.SavedQueries[size_t(importedQuery)].Params, QStringLiteral("folder")),
        QString::number(sourceProjects));
    // The rule set still names the source's form, so the rollback reaches the rule sets as well.
    EXPECT_EQ(gDatabase.ruleSets[size_t(gDatabase.ruleSetCount - 1)].FormId, sourceForm);
}

// A copy holding the source's access fields may be one the user cannot read: it comes without
// its values, and saving it would empty it.
TEST_F(RelationRestore, ARecordTheUserMayNotReadIsLeftAsItIs)
{
    RecordData guarded = stored(recordC);
    int16_t position = -1;
    qePutData(guarded, -201, QStringLiteral("1"), position); // only its own group levels apply, none given
    ASSERT_TRUE(neSaveQeRec(guarded, -1));
    // Read while the administrator is still logged in, so these are the full values and not the
    // empty ones the restricted user would get.
    const std::vector<QString> before = stored(recordC).Values;
    const int32_t administrator = gCurUser;
    testing::loginAs(1); // a user of the standard group
    // Cached copies were loaded with the administrator's rights and could answer the load below
    // without the refusal the test needs.
    neClearCaches();
    RecordData refused;
    // Makes sure the record really is refused; if it could be read, the test would pass without
    // having tried the case.
    ASSERT_FALSE(neLoadQeRec(recordC, refused, true, true));

    korvaImportRestoreRelations();
    // The administrator must be back, with the caches emptied again, before the comparison, or the
    // record would be read without its values.
    testing::loginAs(administrator);
    neClearCaches();
    EXPECT_EQ(stored(recordC).Values, before);
    EXPECT_EQ(qeGetData(stored(recordB), relationalField), QString::number(recordA))
        << "the others are fixed";
}

} // namespace korva::restoretest
