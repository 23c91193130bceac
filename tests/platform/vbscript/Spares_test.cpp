// Memory kept for reuse: a list made again gets the blocks of one gone, what is kept stays
// under its bound, and a dictionary built on a table used before sees none of its old keys.
#include "platform/vbscript/BlockList.h"
#include "platform/vbscript/Spares.h"

#include "ScriptRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace korva::vbscript {

TEST(Spares, AListMadeAgainGetsTheBlocksOfOneGone)
{
    std::set<const int*> before;
    {
        BlockList<int, 4> list;
        for (int i = 0; i < 12; ++i)
            list.emplace_back(i);
        for (size_t i = 0; i < 12; i += 4)
            before.insert(&list[i]);
    }
    // Allocations of the blocks' size in between would get their memory from the allocator.
    std::unique_ptr<int[]> between[3];
    for (auto& b : between)
        b = std::make_unique<int[]>(4);
    BlockList<int, 4> again;
    for (int i = 0; i < 12; ++i)
        again.emplace_back(-i);
    for (size_t i = 0; i < 12; i += 4)
        EXPECT_TRUE(before.count(&again[i])) << "block " << i / 4 << " is new";
    EXPECT_EQ(again[11], -11);
}

TEST(Spares, KeepsUnderItsBoundAndHandsOutWhatFits)
{
    using Item = std::unique_ptr<int>;
    Item out;
    while (Spares<Item>::take(out, [](const Item&) { return true; })) {
    }
    Spares<Item>::give(std::make_unique<int>(1), 60, 100);
    Spares<Item>::give(std::make_unique<int>(2), 60, 100); // over the bound: dropped
    Spares<Item>::give(std::make_unique<int>(3), 40, 100);
    EXPECT_EQ(Spares<Item>::keptBytes(), 100u);
    ASSERT_TRUE(Spares<Item>::take(out, [](const Item& i) { return *i == 1; }));
    EXPECT_EQ(*out, 1);
    EXPECT_EQ(Spares<Item>::keptBytes(), 40u);
    EXPECT_FALSE(Spares<Item>::take(out, [](const Item& i) { return *i == 2; }));
}

TEST(Spares, DictionariesMadeAgainSeeNoneOfTheOldKeys)
{
    // Each call builds a dictionary of its own size and keys, and removes some; the tables
    // and blocks of the ones before are handed to the next.
    const QString source = QStringLiteral(R"(
Function Check(n, prefix)
    Dim d, i, bad
    Set d = CreateObject("Scripting.Dictionary")
    For i = 1 To n : d.Add prefix & i, i : Next
    For i = 2 To n Step 2 : d.Remove prefix & i : Next
    bad = 0
    For i = 1 To 3000
        If d.Exists("a" & i) <> (prefix = "a" And i <= n And i Mod 2 = 1) Then bad = bad + 1
        If d.Exists("b" & i) <> (prefix = "b" And i <= n And i Mod 2 = 1) Then bad = bad + 1
        If d.Exists(i) Then bad = bad + 1
    Next
    Check = bad & "/" & d.Count & "/" & Left(Join(d.Keys, ","), 8)
End Function
MsgBox Check(3000, "a") & " " & Check(40, "b") & " " & Check(3000, "b") & " " & Check(5, "a")
)");
    Script script;
    script.setStepLimit(0);
    EXPECT_EQ(testing::runScript(script, source).toStdString(), "0/1500/a1,a3,a5 0/20/b1,b3,b5 0/1500/b1,b3,b5 0/3/a1,a3,a5");
}

} // namespace korva::vbscript
