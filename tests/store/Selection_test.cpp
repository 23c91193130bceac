// The nearest record the user may read after the shown one went away, and the folder selected
// in the tree.
#include "EventsFixture.h"
#include "MainGridList.h"

#include "mainwindow/MainForm.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/FolderSelection.h"

using namespace korva;
using namespace korva::testing;

namespace {

// Rows 4, 5 and 7 hold the records Ann may not read, so rows 0 to 3 and row 6 are the readable
// ones the expected results count on. SetUp fills the grid and shows the folder first, then logs
// Ann in.
class Selection : public EventsFixture {
protected:
    void SetUp() override
    {
        EventsFixture::SetUp();
        // Ann reads the stock folder, except the records that keep her group out.
        for (int i = 0; i < 8; ++i) {
            const bool hidden = i == 4 || i == 5 || i == 7;
            rows.push_back(hidden ? addRecord(stock, {{-201, "1"}, {-100005, "0"}}) : addRecord(stock));
        }
        korva::testing::listInMainGrid(rows);
        neLoadRoot(stock, gDatabase.curFolder, true);
        loginAs(staffUser);
    }
    std::vector<int32_t> rows;
};

TEST_F(Selection, TheRowItselfThenTheRowsAboveThenBelow)
{
    const struct {
        const char* name;
        int32_t row;
        int32_t shownRow;
    } cases[] = {
        {"a readable row is taken itself", 2, 2},
        {"rows 5 and 4 unreadable: row 3", 5, 3},
        {"beyond the last row: the nearest above", 12, 6},
    };
    // The current record is emptied before each call, so the result of the case before cannot pass
    // for this one's. Row 12 lies past the last row, 7, which is unreadable itself, so the search
    // upwards ends at row 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gDatabase.curRecord = RecordData{};
        qeSelectNearestRecord(c.row);
        EXPECT_EQ(gDatabase.curRecord.Id, rows[size_t(c.shownRow)]);
    }
    // The new list has two unreadable rows first, so from row 0 the search must turn downwards and
    // stops at row 2, record rows[1].
    korva::testing::listInMainGrid({rows[4], rows[5], rows[1]});
    qeSelectNearestRecord(0);
    EXPECT_EQ(gDatabase.curRecord.Id, rows[1]) << "nothing above row 0: the nearest below";

    korva::testing::listInMainGrid({rows[4], rows[7]});
    qeSelectNearestRecord(1);
    EXPECT_EQ(gDatabase.curRecord.Id, -1) << "no readable row: the folder without a record";
    EXPECT_EQ(gDatabase.curFolder.Id, stock);
}

TEST_F(Selection, TheTreesSelectedFolderNodeIsShown)
{
    ui::TreeView& tree = *MainForm::load().MainList;
    tree.Clear();
    tree.setSelectedItem(tree.AddNode(QString(), ui::Relation::Last, QStringLiteral("root") + QString::number(archive),
        QStringLiteral("Archive")));
    qeShowTreeSelection();
    EXPECT_EQ(gDatabase.curFolder.Id, archive);

    // The folder shown by the step before is what an ignored node must leave in place, so this
    // part relies on the one above it.
    tree.setSelectedItem(tree.AddNode(QString(), ui::Relation::Last, QStringLiteral("subr12"), QString()));
    qeShowTreeSelection();
    EXPECT_EQ(gDatabase.curFolder.Id, archive) << "only folder nodes are shown";
    tree.Clear();
}

} // namespace
