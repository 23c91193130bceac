// The Attachments and Links menus built for the shown record, and the Add menu's record items.
#include "ElementMenuFixture.h"

#include "forms/RecordMenus.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/RecordSetData.h"

namespace korva::testing {
namespace {

using RecordMenus = ElementMenuFixture;

// Gives the captions of the visible items in index order, stepping over indexes that hold no item.
// Hidden items are left out because a rebuild with fewer entries hides the surplus items instead
// of removing them.
QStringList shownCaptions(ui::ControlArray<ui::Menu>& items)
{
    QStringList captions;
    for (int16_t i = items.LBound(); i <= items.UBound(); ++i)
        if (items(i) && items(i)->Visible())
            captions << items(i)->Caption();
    return captions;
}

// The limit lies where the first decimal stops being zero: 102 / 1024 = 0.0996 would be cut to
// 0.0, while 103 / 1024 = 0.1006 gives 0.1. Decimals are cut and not rounded, so 2047 / 1024 =
// 1.999 reads 1.9, and a whole number such as 2 has no decimal at all.
TEST(AttachmentCaption, ShowsBytesBelow103AndCutKilobytesFromThere)
{
    const struct {
        int64_t size;
        const char* caption;
    } cases[] = { { 0, "a.txt (0 Bytes)" }, { 102, "a.txt (102 Bytes)" }, { 103, "a.txt (0.1 Kb)" },
        { 1536, "a.txt (1.5 Kb)" }, { 2047, "a.txt (1.9 Kb)" }, { 2048, "a.txt (2 Kb)" } };
    for (const auto& c : cases)
        EXPECT_EQ(attachmentMenuCaption(QStringLiteral("/home/ann/a.txt"), c.size), QLatin1String(c.caption)) << c.size;
}

TEST_F(RecordMenus, TheRecordsAttachmentsAndLinksBecomeItems)
{
    const int32_t bolt = addListedRecordOfForm(folder, 1, { { fieldOf(ElText), QStringLiteral("Bolt") } });
    const int32_t nut = addListedRecordOfForm(folder, 1, { { fieldOf(ElText), QStringLiteral("Nut") } });
    // "filen" holds the number of files, and each file has its own keys numbered from 0. The sizes
    // fall on both sides of the caption's limit: 50 stays in bytes, and 1536 / 1024 gives 1.5 Kb.
    const QString attachments = pars({ { "filen", "2" }, { "file0addedfrom", "/home/ann/notes.txt" },
        { "file0size", "50" }, { "file1addedfrom", "/home/ann/photo.jpg" }, { "file1size", "1536" } });
    ASSERT_TRUE(qeSetData(gDatabase.curRecord, -10, attachments, true, QString()));
    // 987654 stands for a record that does not exist. It is placed between the two real links, so
    // that dropping it must close a gap in the list.
    const QString links = QStringLiteral("%1 987654 %2").arg(bolt).arg(nut);
    ASSERT_TRUE(qeSetData(gDatabase.curRecord, -20, links, true, QString()));

    frBuildRecordMenus(form, gDatabase.curRecord);
    EXPECT_EQ(shownCaptions(form->mnuAtt2), QStringList({ "notes.txt (50 Bytes)", "photo.jpg (1.5 Kb)" }));
    EXPECT_EQ(shownCaptions(form->mnuRecLinks2), QStringList({ "Bolt", "Nut" }));
    // The Tag carries the id of the linked record. Nut was third in the list but is item 1, as the
    // dropped link takes up no index.
    EXPECT_EQ(form->mnuRecLinks2(1)->Tag(), QString::number(nut));
    EXPECT_EQ(qeGetData(gDatabase.curRecord, -20), QStringLiteral("%1 %2").arg(bolt).arg(nut))
        << "the link to a record that is gone leaves the list";
    EXPECT_TRUE(form->mnuAtts->Enabled());
    EXPECT_TRUE(form->mnuRecLinks->Enabled());
    EXPECT_TRUE(form->mnuLine34555->Visible());
    EXPECT_TRUE(form->mnuLine345->Visible());

    // A link item opens its record from the timer, once the menu has closed.
    form->mnuRecLinks2(1)->Click();
    EXPECT_EQ(form->PendingLinkText, QString::number(nut));
    // Emptied so that the timer finds no link to open while the test goes on with the same record.
    form->PendingLinkText.clear();

    // Fewer items next time: the rest are hidden; damaged lists give none.
    ASSERT_TRUE(qeSetData(gDatabase.curRecord, -10, pars({ { "filen", "abc" } }), true, QString()));
    ASSERT_TRUE(qeSetData(gDatabase.curRecord, -20, QString::number(nut), true, QString()));
    frBuildRecordMenus(form, gDatabase.curRecord);
    // A count of "abc" yields no items, and the items of the first build must not stay visible.
    // The menu is then disabled and its separator hidden, without any message.
    EXPECT_TRUE(shownCaptions(form->mnuAtt2).isEmpty());
    EXPECT_EQ(shownCaptions(form->mnuRecLinks2), QStringList({ "Nut" }));
    EXPECT_FALSE(form->mnuAtts->Enabled());
    EXPECT_FALSE(form->mnuLine34555->Visible());
    EXPECT_TRUE(takeMessages().isEmpty());
}

// The item finds its record type through the id in its Tag. With root_default_use at 1, the new
// record goes to the folder named by root_default_id and not to the folder being shown.
TEST_F(RecordMenus, TheAddMenuMakesARecordInTheTypesDefaultFolder)
{
    const int32_t elsewhere = addFolder(mainFolderId, QStringLiteral("Elsewhere"));
    ParSet(formAt(0).Params, QStringLiteral("root_default_use"), QStringLiteral("1"));
    ParSet(formAt(0).Params, QStringLiteral("root_default_id"), QString::number(elsewhere));
    ui::Menu* item = form->mnuAddRec2(0);
    ASSERT_NE(item, nullptr);
    item->setTag(QString::number(formAt(0).Id));
    item->Click();
    EXPECT_NE(gDatabase.curRecord.Id, recordId);
    EXPECT_EQ(gDatabase.curRecord.FolderId, elsewhere);
    EXPECT_EQ(gDatabase.curRecord.FormId, formAt(0).Id);

    // A type with its own add action: the action takes the command, no record is made.
    frSetRoot(folder, recordId, false);
    // Read after the first folder is shown again, because the click before had moved on to the
    // record in the other folder.
    const int32_t before = gCurFolderRecCount;
    ParSet(formAt(0).Params, QStringLiteral("root_default_use"), QStringLiteral("0"));
    ParSet(formAt(0).Params, QStringLiteral("onadd_use"), QStringLiteral("1"));
    item->Click();
    // Shows the folder once more before comparing, so that the count and the current record are
    // those of the same folder as before the click.
    frSetRoot(folder, recordId, false);
    EXPECT_EQ(gCurFolderRecCount, before);
    EXPECT_EQ(gDatabase.curRecord.Id, recordId);
}

} // namespace
} // namespace korva::testing
