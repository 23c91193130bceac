// Moving and making folders, and the walks up a folder's parents: refusals, places among
// siblings, the recycle bin, damaged trees and the sharing modes.
#include "MovesFixture.h"

#include "base/TextCodec.h"
#include "net/DbChangeSend.h"
#include "store/Database.h"
#include "store/FolderAncestry.h"
#include "store/FolderMoves.h"
#include "store/NetMode.h"
#include "store/NewFolder.h"
#include "support/FileSizeLimit.h"
#include "support/SentMessages.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

using Ids = std::vector<int32_t>;

// Each test starts with A holding B, B holding C, and D beside A under the main folder. That gives
// a sub-tree to move, a chain of parents to walk and an empty folder as a target.
class FolderMoves : public MovesFixture {
protected:
    void SetUp() override
    {
        MovesFixture::SetUp();
        a = addFolder(mainFolderId, QStringLiteral("A"));
        b = addFolder(a, QStringLiteral("B"));
        c = addFolder(b, QStringLiteral("C"));
        d = addFolder(mainFolderId, QStringLiteral("D"));
    }
    int32_t a = 0, b = 0, c = 0, d = 0;
};

TEST_F(FolderMoves, AFolderTakesItsSubTreeToItsNewParent)
{
    // A position of -1 asks for no special place. The move has to change three folders: the list
    // of the old parent A, the list of the new parent D and the ParentId of B. C still names B as
    // its parent and needs no change.
    ASSERT_TRUE(qeMoveFolder(b, d, -1, admin));
    EXPECT_TRUE(subFolderIds(a).empty());
    EXPECT_EQ(subFolderIds(d), Ids({b}));
    EXPECT_EQ(storedFolder(b).ParentId, d);
    EXPECT_EQ(storedFolder(c).ParentId, b);
    EXPECT_TRUE(qeFolderIsUnder(c, d));
    EXPECT_FALSE(qeFolderIsUnder(c, a));
    // The path is put together by walking up the parents, so it follows the move at once. The main
    // folder is left out of it.
    EXPECT_EQ(qeFolderPath(c, false), QStringLiteral("D\\B\\C\\"));
}

TEST_F(FolderMoves, APositionPlacesTheFolderBeforeTheSiblingThatStoodThere)
{
    const int32_t p = addFolder(mainFolderId, QStringLiteral("P"));
    Ids kids;
    for (const char* name : {"k0", "k1", "k2", "k3"})
        kids.push_back(addFolder(p, QString::fromUtf8(name)));
    // Moving within the same parent is accepted as long as a position is given; k3 goes before k0,
    // which stood at 0.
    ASSERT_TRUE(qeMoveFolder(kids[3], p, 0, admin));
    EXPECT_EQ(subFolderIds(p), Ids({kids[3], kids[0], kids[1], kids[2]}));
    // The position counts in the list as it is before the move. In k3, k0, k1, k2 the place 3 is
    // held by k2, so k3 goes before k2. Its old place at the front is then gone, and it ends at
    // index 2, not 3.
    ASSERT_TRUE(qeMoveFolder(kids[3], p, 3, admin));
    EXPECT_EQ(subFolderIds(p), Ids({kids[0], kids[1], kids[3], kids[2]}));
    // A new parent and a place at once.
    ASSERT_TRUE(qeMoveFolder(d, p, 1, admin));
    // D was not in this list, so nothing shifts: k1 stood at 1, and D takes exactly that index.
    EXPECT_EQ(subFolderIds(p), Ids({kids[0], d, kids[1], kids[3], kids[2]}));
    // The same parent without a place changes nothing.
    EXPECT_FALSE(qeMoveFolder(d, p, -1, admin));
}

// A new order among the siblings that the file refuses is told, and the move answers false.
TEST_F(FolderMoves, ANewOrderTheFileRefusesIsToldAndNotTakenForAMove)
{
    // A second child is needed for a new order to exist: the move below would turn B, E into E, B.
    const int32_t e = addFolder(a, QStringLiteral("E"));
    silenceMessages();
    // Messages from the set-up are dropped, so that the single one counted below can only come
    // from the move.
    takeMessages();
    {
        // The limit holds for this block alone. It is lifted again before the lists are read, so
        // the checks see what the refused write left behind.
        const FileSizeLimit fullDisk(0);
        EXPECT_FALSE(qeMoveFolder(e, a, 0, admin));
    }
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(subFolderIds(a), Ids({b, e}));
}

TEST_F(FolderMoves, RefusedFolderMovesChangeNothing)
{
    // The three restricted folders differ in the value of 5!g. With 1 ann may read but not change,
    // and with 0 she may not read. Inner carries 2 but lies in the folder with 0, so the refusal
    // of its move comes from its parent.
    const int32_t readOnly = addFolder(mainFolderId, QStringLiteral("Read only"), params({{"!c", "1"}, {"5!g", "1"}}));
    const int32_t record = addRecord(d);
    const int32_t hidden = addFolder(mainFolderId, QStringLiteral("Hidden"), params({{"!c", "1"}, {"5!g", "0"}}));
    const int32_t inner = addFolder(hidden, QStringLiteral("Inner"), params({{"!c", "1"}, {"5!g", "2"}}));
    // The flag separates two kinds of refusal: those for want of access, which set accessRefused,
    // and those where the move makes no sense for anyone, which leave it at 0.
    const struct {
        const char* name;
        int32_t folder;
        int32_t target;
        int32_t user;
        bool refusedByLevel;
        const char* message;
    } cases[] = {
        {"onto itself", b, b, admin, false, nullptr},
        {"into its own sub-folder", a, c, admin, false, "cannot be moved into itself"},
        {"into a folder the user may only read", b, readOnly, ann, true, nullptr},
        {"a folder the user may only read", readOnly, d, ann, true, nullptr},
        {"the main folder", mainFolderId, d, admin, false, nullptr},
        {"into a record", b, record, admin, false, nullptr},
        {"out of a parent the user may not read", inner, d, ann, true, nullptr},
    };
    // The loop variable hides the fixture's folder c, so inside the loop that folder has to be
    // written as this->c.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loginAs(c.user);
        // The mark and the messages are cleared for each case; a refusal left from the case before
        // would otherwise be taken for this one's.
        gDatabase.accessRefused = 0;
        takeMessages();
        EXPECT_FALSE(qeMoveFolder(c.folder, c.target, -1, c.user));
        EXPECT_EQ(gDatabase.accessRefused != 0, c.refusedByLevel);
        const QString shown = takeMessages().join(QLatin1Char('\n'));
        if (c.message) {
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message))) << shown.toStdString();
        }
        // Checked after each case and not once at the end, so that a half-done move is reported
        // under the name of the case that caused it.
        EXPECT_EQ(subFolderIds(a), Ids({b}));
        EXPECT_EQ(subFolderIds(b), Ids({this->c}));
        EXPECT_EQ(storedFolder(b).ParentId, a);
    }
    loginAs(admin);
    // A move that failed between its writes could leave the folder listed by both parents or by
    // none. The old list still has it and D, the target, stays empty.
    EXPECT_EQ(subFolderIds(hidden), Ids({inner})) << "listed by one parent only";
    EXPECT_EQ(subFolderIds(d), Ids({}));
    EXPECT_EQ(storedFolder(inner).ParentId, hidden);
}

TEST_F(FolderMoves, ADeletedFolderGoesIntoTheRecycleBinAndComesBack)
{
    // The recycle bin is a folder like the others, so deleting this way is an ordinary move. C
    // stays below B and counts as being in the bin only through the walk up its parents.
    ASSERT_TRUE(qeMoveFolder(b, recycleBin, -1, admin));
    EXPECT_TRUE(qeFolderIsUnder(c, recycleBin));
    EXPECT_EQ(subFolderIds(recycleBin), Ids({b}));
    // The test names the target for the way back itself, as for any other move.
    ASSERT_TRUE(qeMoveFolder(b, a, -1, admin));
    EXPECT_FALSE(qeFolderIsUnder(c, recycleBin));
    EXPECT_EQ(subFolderIds(a), Ids({b}));
    EXPECT_TRUE(subFolderIds(recycleBin).empty());
}

TEST_F(FolderMoves, WalksUpADamagedTreeEndWhereTheParentsLoop)
{
    // x and y name each other as parent: neither reaches the main folder.
    const int32_t x = addFolder(mainFolderId, QStringLiteral("X"));
    const int32_t y = addFolder(x, QStringLiteral("Y"));
    // Only the ParentId of X changes; the main folder still lists X. The two directions of the
    // tree now disagree, and the walks up follow ParentId alone.
    changeFolder(x, [&](FolderInfo& folder) { folder.ParentId = y; });
    EXPECT_TRUE(qeFolderIsUnder(y, x));
    // From Y the walk goes to X and then to Y again. It has to notice the repeat, since neither D
    // nor the main folder is ever reached.
    EXPECT_FALSE(qeFolderIsUnder(y, d));
    // Each member of the loop is named once: Y, then its parent X, and the walk ends when Y comes
    // round again.
    EXPECT_EQ(qeFolderPath(y, false), QStringLiteral("X\\Y\\"));
    // A folder moves into the loop, but the loop cannot move into its own members.
    takeMessages();
    EXPECT_FALSE(qeMoveFolder(x, y, 0, admin));
    EXPECT_TRUE(takeMessages().join(QLatin1Char('\n')).contains(QStringLiteral("cannot be moved into itself")));
    // This move is allowed because the walk up from Y meets only X and Y, never D. Afterwards D
    // hangs below the loop, and a walk from D has to end as well.
    EXPECT_TRUE(qeMoveFolder(d, y, -1, admin));
    EXPECT_FALSE(qeFolderIsUnder(d, a));
}

TEST_F(FolderMoves, FolderPathsNameTheFoldersDownFromTheTopLevel)
{
    const int32_t record = addRecord(d);
    // The main folder is the one path without a closing backslash, and its name appears in no
    // other path.
    EXPECT_EQ(qeFolderPath(mainFolderId, false), QStringLiteral("Root"));
    EXPECT_EQ(qeFolderPath(a, false), QStringLiteral("A\\"));
    EXPECT_EQ(qeFolderPath(c, false), QStringLiteral("A\\B\\C\\"));
    EXPECT_EQ(qeFolderPath(record, false), QString());
    EXPECT_TRUE(qeFolderIsUnder(a, a));
    // A folder counts as being under itself, but the main folder does not, so a caller that wants
    // to include it has to ask for it separately.
    EXPECT_FALSE(qeFolderIsUnder(mainFolderId, mainFolderId));
}

TEST_F(FolderMoves, NewFoldersBelongToTheirMakerAndTakeATemplatesLook)
{
    const int32_t pattern = addFolder(mainFolderId, QStringLiteral("Pattern"), params({{"root_rectype", "4"}}));
    changeFolder(pattern, [](FolderInfo& folder) {
        folder.Colour = 0x123456;
        folder.IconKey = QStringLiteral("box");
        folder.TableStyleId = 9;
    });
    loginAs(ann);
    // This name stands for no name given. The string is passed by reference and comes back as the
    // name really used, so the caller can show it.
    QString name = QStringLiteral("N-N-M");
    const int32_t made = qeNewFolder(a, ann, pattern, name, true, QStringLiteral("<ico>root"));
    ASSERT_GT(made, 0);
    EXPECT_EQ(name, QStringLiteral("New Folder"));
    EXPECT_EQ(subFolderIds(a), Ids({b, made}));
    const FolderInfo folder = storedFolder(made);
    EXPECT_EQ(folder.Name, name);
    EXPECT_EQ(folder.ParentId, a);
    EXPECT_EQ(folder.Colour, 0x123456);
    // The look of the template wins over the icon passed in the call, which was <ico>root.
    EXPECT_EQ(folder.IconKey, QStringLiteral("box"));
    EXPECT_EQ(folder.TableStyleId, 9);
    EXPECT_EQ(ParGet(folder.Params, QStringLiteral("root_rectype")), QStringLiteral("4"));
    EXPECT_EQ(ParGet(folder.Params, QStringLiteral("!o")), QStringLiteral("2"));

    // A parent that is no folder means the main folder.
    name = QStringLiteral("Top");
    // The record's id is not a folder, so the new one goes to the end of the main folder's list. A
    // template of 0 means that there is none.
    const int32_t top = qeNewFolder(addRecord(d), ann, 0, name, true, QStringLiteral("<ico>root"));
    EXPECT_EQ(subFolderIds(mainFolderId).back(), top);
}

TEST_F(FolderMoves, NewFoldersAreRefusedInAFullOrReadOnlyParent)
{
    changeFolder(d, [](FolderInfo& folder) {
        folder.SubFolderIds.resize(size_t(maxSubFolders));
        // The ids belong to no stored folder. It is enough that the list is at its limit, but the
        // count has to be set with it, as the two are kept separately.
        for (int32_t i = 0; i < maxSubFolders; ++i)
            folder.SubFolderIds[size_t(i)] = 100000 + i;
        folder.SubFolderCount = maxSubFolders;
    });
    QString name = QStringLiteral("One too many");
    takeMessages();
    EXPECT_EQ(qeNewFolder(d, admin, 0, name, true, QString()), -1);
    EXPECT_TRUE(takeMessages().join(QLatin1Char('\n')).contains(QStringLiteral("at most 512 sub-folders")));
    // Both refusals answer -1, and only accessRefused tells them apart: a full parent leaves it at
    // 0, a missing right sets it to -1.
    EXPECT_EQ(gDatabase.accessRefused, 0);

    loginAs(cid);
    EXPECT_EQ(qeNewFolder(a, cid, 0, name, true, QString()), -1);
    EXPECT_EQ(gDatabase.accessRefused, -1);
    EXPECT_EQ(subFolderIds(a), Ids({b}));
}

TEST_F(FolderMoves, AClientAsksTheServerForFoldersAndFolderMoves)
{
    SentMessages netSent{SentMessages::consentToEdits};
    netSent.listen();
    gNetMode = 2;
    netSent.clear();
    QString name = QStringLiteral("Far");
    // A client gets 0, which is neither a new id nor the -1 of a refusal: the request was sent and
    // no folder exists yet.
    EXPECT_EQ(qeNewFolder(a, admin, 0, name, true, QString()), 0);
    // False does not mean refused here. The move has been asked for, and nothing is moved locally
    // until the server answers.
    EXPECT_FALSE(qeMoveFolder(b, d, 2, admin));
    const QString sep(QChar(8));
    ASSERT_EQ(netSent.texts().size(), 2);
    // The first field of the message is cut off by section, and the remaining ones are compared:
    // the command, the parent, the template and the encoded name.
    EXPECT_EQ(netSent.texts()[0].section(QChar(8), 1), QStringList({"new_root", QString::number(a), "0", txEncodeString(name)}).join(sep));
    EXPECT_EQ(netSent.texts()[1].section(QChar(8), 1), QStringList({"move_root", QString::number(b), QString::number(d), "2"}).join(sep));
    EXPECT_EQ(subFolderIds(a), Ids({b}));

    gNetMode = 1;
    netSent.clear();
    ASSERT_TRUE(qeMoveFolder(b, d, -1, admin));
    // The server reports a finished move with the old parent, A, as the last field, where the
    // client's request carried the position. The last message is taken because saving the changed
    // folders may send messages of its own before it.
    EXPECT_EQ(netSent.texts().last(), QStringLiteral("DONE")
            + QStringList({"move_root", QString::number(b), QString::number(d), QString::number(a)}).join(sep));
}

} // namespace
