/*
 * Builds a small database for formula tests: folders and records go into a temporary file, forms
 * and the logged-in user only into the global tables. SetUp has to run before any folder or record
 * is added, as each takes its id from a new element in the open file. Records are then attached to
 * a folder by rewriting that folder, and formulaValue produces the text that setValue stores in a
 * record.
 */
#include "FormulaStore.h"

#include "FormulaTestSupport.h"

#include "base/CurrentUser.h"
#include "base/Log.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "formula/FormulaCompiler.h"
#include "platform/engine/Engine.h"
#include "store/ClearCaches.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FieldDependencies.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormulaValues.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/UsersGroups.h"
#include "support/TestSupport.h"

namespace korva::formulatest {

namespace {

// Writes nothing between begin and end, so the element is empty until its folder or record is
// saved under the returned id.
int32_t newElement()
{
    engine::ffCreateElBegin();
    int32_t id = 0;
    engine::ffCreateElEnd(id);
    return id;
}

} // namespace

void FormulaStore::SetUp()
{
    prepare();
    neClearCaches();
    gDbClosed = 0;
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
    path = korva::testing::tempPath(QStringLiteral("formulas.korva"));
    engine::ffCreate(path);
    ASSERT_TRUE(engine::isFileOpen());
    // The head, the forms and the first three folders come first, as in every database.
    for (int i = 0; i < 5; ++i)
        newElement();
    // An administrator of a full-rights group is logged in.
    gDatabase.groups.assign(1, GroupDef{});
    gDatabase.groups[0].Id = 1;
    gDatabase.groups[0].Level = 3;
    gDatabase.users.assign(1, UserDef{});
    gDatabase.users[0].Id = 7;
    // The group is referred to twice, by its id and by its position in groups; both have to point
    // to the same entry.
    gDatabase.users[0].GroupId = 1;
    gDatabase.users[0].GroupIndex = 0;
    gDatabase.groupCount = 1;
    gUserCount = 1;
    gCurUser = 0;
}

void FormulaStore::TearDown()
{
    engine::ffClose();
}

// Appends a form and returns its position. The map is sorted, so elements follow their ids and not
// the order in the call. All start as plain text fields; setElement changes them afterwards.
int16_t FormulaStore::addForm(int32_t formId, const QString& name, const std::map<int32_t, QString>& fields)
{
    const int16_t index = int16_t(gDatabase.head.FormCount++);
    FormDef& form = formAt(index);
    // Clears whatever an earlier form left in this slot.
    form = FormDef{};
    form.Id = formId;
    form.Name = name;
    for (const auto& [id, fieldName] : fields) {
        ElementDef element;
        element.Id = id;
        element.Kind = ElText;
        element.Name = fieldName;
        form.Elements.push_back(element);
    }
    form.ElementCount = int16_t(form.Elements.size());
    return index;
}

// Does nothing if no form has such an element.
void FormulaStore::setElement(int32_t formId, int32_t elementId, int16_t kind, const QString& params)
{
    for (int i = 0; i < gDatabase.head.FormCount; ++i)
        for (ElementDef& e : formAt(i).Elements)
            if (formAt(i).Id == formId && e.Id == elementId) {
                e.Kind = kind;
                e.Params = params;
            }
}

int32_t FormulaStore::addFolder(const QString& name)
{
    FolderInfo folder;
    folder.Id = newElement();
    folder.Name = name;
    folder.ParentId = 3;
    EXPECT_TRUE(neSaveRoot(folder.Id, folder, true));
    return folder.Id;
}

int32_t FormulaStore::addRecord(int32_t folderId, int32_t formId, const std::map<int32_t, QString>& values)
{
    RecordData record;
    record.Id = newElement();
    record.FolderId = folderId;
    record.FormId = formId;
    for (const auto& [field, value] : values) {
        int16_t position = -1;
        qePutData(record, field, value, position);
    }
    // The record is saved before its folder lists it, so the folder never names a record that is
    // not stored.
    EXPECT_TRUE(neSaveQeRec(record, -1));
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    // The count decides how many ids are valid. Cutting the list to it puts the new id directly
    // behind the last valid one: with a count of 2 it lands at index 2.
    folder.RecordIds.resize(size_t(folder.RecordCount));
    folder.RecordIds.push_back(record.Id);
    folder.RecordCount += 1;
    EXPECT_TRUE(neSaveRoot(folderId, folder, true));
    return record.Id;
}

// The code also serves as the display text. A formula the check refuses fails the test but is
// still packed.
QString FormulaStore::formulaValue(const QString& code)
{
    CompiledFormula formula;
    EXPECT_EQ(mathCheckFormula(code, formula).ErrCode, -1) << qPrintable(code);
    return neMakeFormulaValue(code, formula);
}

// Loads and saves the whole record, so its other fields keep their values. A failed assertion
// leaves only this helper, and the calling test goes on.
void FormulaStore::setValue(int32_t recordId, int32_t fieldId, const QString& value)
{
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(recordId, record, false, true));
    int16_t position = -2;
    qePutData(record, fieldId, value, position);
    ASSERT_TRUE(neSaveQeRec(record, -1));
}

} // namespace korva::formulatest
