// The record and folder walkers over sub-folders, hidden folders, records the user may not
// read and damaged trees.
#include "MovesFixture.h"

#include "store/RecordWalk.h"
#include "store/StoreState.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

using Ids = std::vector<int32_t>;

class RecordWalk : public MovesFixture {
protected:
    // The first call, with the start folder, only sets the walker up and answers id 0. The calls
    // after it pass 0 and give one record each, until id -1 marks the end.
    static Ids walkRecords(int32_t start, bool withSubfolders)
    {
        Ids ids;
        FolderWalker walker;
        RecordData record;
        glWalkNextRecord(record, walker, start, withSubfolders);
        EXPECT_EQ(record.Id, 0);
        for (glWalkNextRecord(record, walker, 0, withSubfolders); record.Id != -1;
             glWalkNextRecord(record, walker, 0, withSubfolders)) {
            ids.push_back(record.Id);
            // A walk that never ends is cut off here, so it fails a comparison instead of hanging
            // the test run.
            if (ids.size() > 1000)
                break;
        }
        // The end marker again on every later call.
        glWalkNextRecord(record, walker, 0, withSubfolders);
        EXPECT_EQ(record.Id, -1);
        return ids;
    }
    // This walker takes no state from the caller: each step leaves its folder in the global
    // gStoreState.walkFolder, where id -1 marks the end.
    static Ids walkFolders(int32_t start)
    {
        Ids ids;
        glWalkNextFolder(start);
        for (glWalkNextFolder(0); gStoreState.walkFolder.Id != -1 && ids.size() <= 1000; glWalkNextFolder(0))
            ids.push_back(gStoreState.walkFolder.Id);
        glWalkNextFolder(0);
        EXPECT_EQ(gStoreState.walkFolder.Id, -1);
        return ids;
    }
    // Records are walked from the end of a folder's list, so the ids as they were added have to be
    // turned round for the expectation.
    static Ids reversed(Ids ids) { return {ids.rbegin(), ids.rend()}; }
    static Ids joined(std::initializer_list<Ids> parts)
    {
        Ids all;
        for (const Ids& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
};

TEST_F(RecordWalk, RecordsComeLastFirstStartFolderFirstThenSubFoldersDepthFirst)
{
    const int32_t top = addFolder(mainFolderId, QStringLiteral("Top"));
    const int32_t empty = addFolder(mainFolderId, QStringLiteral("Empty"));
    const int32_t first = addFolder(top, QStringLiteral("First"));
    const int32_t deep = addFolder(first, QStringLiteral("Deep"));
    const int32_t second = addFolder(top, QStringLiteral("Second"));
    const Ids inTop = addListedRecords(top, 3);
    const Ids inFirst = addListedRecords(first, 2);
    const Ids inDeep = addListedRecords(deep, 1);
    const Ids inSecond = addListedRecords(second, 2);

    EXPECT_TRUE(walkRecords(empty, true).empty());
    EXPECT_EQ(walkRecords(top, false), reversed(inTop));
    // First's whole branch, Deep included, comes before Second. Deep holds a single record and
    // needs no reversing.
    EXPECT_EQ(walkRecords(top, true), joined({reversed(inTop), reversed(inFirst), inDeep, reversed(inSecond)}));
    // The start folder's records are part of a record walk, but the folder itself is not answered
    // by a folder walk.
    EXPECT_EQ(walkFolders(top), Ids({first, deep, second}));
    // The folder walked last (two records) is not kept once the walk is over.
    EXPECT_TRUE(gStoreState.walkFolder.RecordIds.empty());
    EXPECT_TRUE(walkFolders(empty).empty());
}

TEST_F(RecordWalk, HiddenFoldersAndUnreadableRecordsAreLeftOutButWhatLiesBelowIsWalked)
{
    const int32_t top = addFolder(mainFolderId, QStringLiteral("Top"));
    const int32_t hidden = addFolder(top, QStringLiteral("Hidden"), params({{"root_hide_sdk", "1"}}));
    const int32_t below = addFolder(hidden, QStringLiteral("Below hidden"));
    // For ann this folder behaves differently from the hidden one: its record is left out, yet the
    // folder walk still answers the folder.
    const int32_t closed = addFolder(top, QStringLiteral("Closed"), params({{"!c", "1"}}));
    addListedRecords(hidden, 2);
    const Ids inBelow = addListedRecords(below, 2);
    addListedRecords(closed, 1);
    const Ids inTop = addListedRecords(top, 2);
    const int32_t secret = addRecord(top, {{-201, "1"}});
    // Appended by hand behind the listed records, so the administrator's walk meets it first,
    // while ann's walk passes over it and goes on with the rest.
    changeFolder(top, [&](FolderInfo& folder) { folder.RecordIds[size_t(folder.RecordCount++)] = secret; });

    loginAs(ann);
    // The hidden folder's own two records are missing, but those of the folder below it are there.
    EXPECT_EQ(walkRecords(top, true), joined({reversed(inTop), reversed(inBelow)}));
    EXPECT_EQ(walkFolders(top), Ids({below, closed}));
    loginAs(admin);
    EXPECT_EQ(walkRecords(top, false), joined({Ids({secret}), reversed(inTop)}));
}

TEST_F(RecordWalk, ADamagedTreeIsWalkedOnceAndEnds)
{
    // Loop lists Twice twice and Twice lists Loop again: each folder is walked once.
    const int32_t loop = addFolder(mainFolderId, QStringLiteral("Loop"));
    const int32_t twice = addFolder(loop, QStringLiteral("Twice"));
    // Twice is already listed once from being added, so this makes the second entry. The next line
    // closes the circle back to the start folder.
    changeFolder(loop, [&](FolderInfo& folder) { addSubFolder(folder, twice); });
    changeFolder(twice, [&](FolderInfo& folder) { addSubFolder(folder, loop); });
    const Ids inLoop = addListedRecords(loop, 1);
    const Ids inTwice = addListedRecords(twice, 2);
    EXPECT_EQ(walkRecords(loop, true), joined({inLoop, reversed(inTwice)}));
    // Loop is not answered although Twice lists it: the start folder counts as walked from the
    // beginning.
    EXPECT_EQ(walkFolders(loop), Ids({twice}));
}

} // namespace
