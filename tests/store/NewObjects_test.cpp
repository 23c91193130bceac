/*
 * Creates heads, forms, elements, sheets, folders, records and saved queries through the neInit
 * functions and checks the values they start with. These functions fill a slot of the global model
 * or an object handed in, and most take the next id from a counter there and advance it. The tests
 * therefore set a counter first where the exact number matters, and check both the object and the
 * counter afterwards.
 */
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/NewObjects.h"
#include "store/RecordData.h"
#include "store/ReportModel.h"
#include "store/RuleSets.h"
#include "store/UsersGroups.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

// Has no setup of its own. Expected first ids, such as form 1 and sheet 1, hold only while the
// global model is at its starting values.
class NewObjectsTest : public ::testing::Test {};

TEST_F(NewObjectsTest, ANewDatabaseHasOneFormWithOneSheetAndItsTitleField)
{
    // Comes before the form is made, so the saved query already names form 1, the id that
    // neInitNewForm(0) then takes from the head's counter.
    neInitHead(gDbHead);
    EXPECT_EQ(gDbHead.SavedQueryCount, 1);
    EXPECT_EQ(gDbHead.SavedQueries[0].FormId, 1) << "made for the form the new database will get";
    EXPECT_EQ(gDbHead.NextSavedQueryId, 2);
    EXPECT_EQ(gDbHead.RecycleBinId, -1);
    EXPECT_EQ(gDbHead.UserToolbar.ButtonCount, 1);
    EXPECT_EQ(gDatabase.reportAreaCount, 0);
    EXPECT_EQ(gDatabase.nextReportAreaId, 2) << "the reset model keeps one scratch area";

    neInitNewForm(0);
    const FormDef& f = formAt(0);
    EXPECT_EQ(f.Id, 1);
    EXPECT_EQ(gDbHead.NextFormId, 2);
    // Compared with the language text rather than a fixed word, so the test doesn't depend on the
    // wording.
    EXPECT_EQ(f.Name, txGetText(14, 0));
    ASSERT_EQ(f.SheetCount, 1);
    EXPECT_EQ(f.Sheets[0].Id, 1);
    EXPECT_EQ(f.Sheets[0].Name, QStringLiteral("Sheet A"));
    EXPECT_EQ(f.NextSheetId, 2);
    ASSERT_EQ(f.ElementCount, 1);
    const ElementDef& e = f.Elements[0];
    EXPECT_EQ(e.Id, 1);
    EXPECT_EQ(e.Kind, ElText);
    EXPECT_EQ(e.Name, txGetText(14, 1));
    EXPECT_EQ(e.Left, 800);
    EXPECT_EQ(e.Top, 500);
    EXPECT_EQ(e.Width, 3000);
    EXPECT_EQ(e.Height, 250);
    // -1 means the element is ticked for the table and 0 that it isn't.
    EXPECT_EQ(e.InTable, -1);
    EXPECT_EQ(f.MainFieldId, e.Id);
    EXPECT_EQ(f.NextElementId, 2);
    EXPECT_EQ(ParGet(f.Params, QStringLiteral("just_created")), QStringLiteral("1"));
    EXPECT_EQ(f.ReservedText2, QStringLiteral("Table 0"));
    EXPECT_EQ(f.DefaultFieldIds.size(), size_t(1));
}

TEST_F(NewObjectsTest, OnlyTheFirstThreeValueElementsAreTickedForTheTable)
{
    gDbHead.FormCount = 1;
    neInitNewForm(0);
    // Positions count from 0, so position 2 is the third element and still ticked, while position
    // 3 is the fourth and isn't. Both slots are filled anew for each kind.
    for (int16_t kind : {ElText, ElValueButton, ElCombo, ElFlag, ElMultiLine, ElList}) {
        SCOPED_TRACE(kind);
        neInitElement(0, 2, kind);
        EXPECT_EQ(formAt(0).Elements[2].InTable, -1);
        neInitElement(0, 3, kind);
        EXPECT_EQ(formAt(0).Elements[3].InTable, 0);
    }
    // Element 6 lies beyond the list of five: the list grows to hold two more.
    neInitElement(0, 6, ElHtml);
    // Position 6 needs seven entries, and two spare ones make nine.
    EXPECT_EQ(formAt(0).Elements.size(), size_t(9));
    EXPECT_EQ(formAt(0).Elements[6].Width, 3000);
    EXPECT_EQ(formAt(0).Elements[6].Height, 2000);
}

TEST_F(NewObjectsTest, ShapesAndStaticImagesAreNamedAfterTheirIds)
{
    neInitNewForm(0);
    // With the counter at 7 the shape becomes "shape7" and the counter moves to 8, which then
    // gives "image8". The number comes from the id, not from the positions 1 and 2.
    formAt(0).NextElementId = 7;
    neInitElement(0, 1, ElShape);
    const ElementDef& shape = formAt(0).Elements[1];
    EXPECT_EQ(shape.Name, QStringLiteral("shape7"));
    EXPECT_EQ(formAt(0).NextElementId, 8);
    EXPECT_EQ(shape.Border, 1);
    EXPECT_EQ(ParGet(shape.Params, QStringLiteral("gr_shape")), QStringLiteral("4"));
    neInitElement(0, 2, ElStaticImage);
    EXPECT_EQ(formAt(0).Elements[2].Name, QStringLiteral("image8"));
    neInitElement(0, 3, ElList);
    EXPECT_EQ(ParGet(formAt(0).Elements[3].Params, QStringLiteral("selcol")), QStringLiteral("255"));
    EXPECT_EQ(ParGet(formAt(0).Elements[3].Params, QStringLiteral("liststr")), QStringLiteral("Value A\r\nValue B"));

    FormDef& f = formAt(0);
    // Makes room first, since neInitSheet is asked to fill the slot at position 1. The sheet takes
    // id 2, as the form's first sheet used 1.
    f.Sheets.resize(3);
    neInitSheet(f, 1);
    EXPECT_EQ(f.Sheets[1].Name, QStringLiteral("Sheet 2"));
    EXPECT_EQ(f.Sheets[1].Id, 2);
    EXPECT_EQ(f.NextSheetId, 3);
}

TEST_F(NewObjectsTest, FolderSerialsStartAgainBeforeTheLimit)
{
    gUserCount = 2;
    gDatabase.users = {UserDef{}, UserDef{}};
    gDatabase.users[1].Id = 42;
    // Close to the largest 32-bit value, 2147483647. The folder still gets this serial, but the
    // counter goes back to 1 instead of on to 2147483000.
    gDbHead.NextFolderSerial = 2147482999;
    FolderInfo folder;
    // The text is a position in the user list, not an id: "1" finds the user with id 42, who is
    // stored as owner under "!o".
    neInitFolder(folder, QStringLiteral("1"));
    EXPECT_EQ(folder.Serial, 2147482999);
    EXPECT_EQ(gDbHead.NextFolderSerial, 1);
    EXPECT_EQ(folder.ParentId, 3);
    EXPECT_EQ(folder.TableStyleId, -2);
    EXPECT_EQ(folder.Name, txGetText(12, 1));
    EXPECT_EQ(ParGet(folder.Params, QStringLiteral("!o")), QStringLiteral("42"));
    // Reuses the same folder with a position beyond the two users. The owner written by the first
    // call must be gone, so the parameters are replaced and not added to.
    neInitFolder(folder, QStringLiteral("7"));
    EXPECT_EQ(folder.Serial, 1);
    EXPECT_EQ(gDbHead.NextFolderSerial, 2);
    EXPECT_TRUE(folder.Params.isEmpty()) << "no user at that index owns it";

    RecordData record;
    // Filled with other values first, to show that neInitRecord resets them.
    record.Id = 9;
    record.PoolSlot = 4;
    EXPECT_EQ(&neInitRecord(record), &record);
    EXPECT_EQ(record.Id, 0);
    EXPECT_EQ(record.FolderId, 3);
    EXPECT_EQ(record.PoolSlot, -1);
}

TEST_F(NewObjectsTest, SavedQueriesTakeConsecutiveIdsAndARuleSetEach)
{
    // Starting at 7, the two queries get 7 and 8 and the counter ends at 9. Each call also adds a
    // rule set for the same form, in the same order as the queries.
    gDbHead.NextSavedQueryId = 7;
    neInitSavedQuery(gDbHead, 0, 5);
    neInitSavedQuery(gDbHead, 1, 5);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const SavedQuery& q = gDbHead.SavedQueries[size_t(k)];
        EXPECT_EQ(q.Id, 7 + k);
        EXPECT_EQ(q.FormId, 5);
        EXPECT_EQ(q.WithSubFolders, -1);
        EXPECT_EQ(ParGet(q.Params, QStringLiteral("ts_name")), QStringLiteral("For Query %1").arg(7 + k));
        EXPECT_EQ(ParGet(q.Params, QStringLiteral("folder")), QStringLiteral("3"));
        EXPECT_EQ(pvParseActionLine(ParGet(q.Params, QStringLiteral("actionss"))).Code, QStringLiteral("addrec"));
        EXPECT_EQ(q.RuleSetId, gDatabase.ruleSets[size_t(k)].Id);
        EXPECT_EQ(gDatabase.ruleSets[size_t(k)].FormId, 5);
    }
    EXPECT_EQ(gDatabase.ruleSetCount, 2);
    EXPECT_EQ(gDbHead.NextSavedQueryId, 9);

    ToolbarButton button;
    // Shows that only the action and the caption are replaced; parameters already on the button
    // stay.
    button.Params = QStringLiteral("kept");
    neInitDefaultButton(button);
    const ActionLine show = pvParseActionLine(button.Actions);
    EXPECT_EQ(show.Code, QStringLiteral("show"));
    EXPECT_EQ(show.P[1], QStringLiteral("Message Box"));
    EXPECT_EQ(button.Caption, QStringLiteral("Show Message"));
    EXPECT_EQ(button.Params, QStringLiteral("kept"));
}

} // namespace
} // namespace korva
