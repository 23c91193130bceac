// Scripting.Dictionary: the order Keys and Items give after removals and renames, and removal
// at scale (each removal once rebuilt the whole index).
#include "ScriptRunner.h"

#include <gtest/gtest.h>

namespace korva::vbscript {

TEST(Dictionary, KeepsInsertionOrderAfterRemovalsAndRenames)
{
    const struct {
        const char* name;
        const char* body;
        const char* expected;
    } cases[] = {
        {"removing from the middle", "d.Remove \"b\" : d.Remove \"d\"", "a,c,e|1,3,5|3"},
        {"removing the first and the last", "d.Remove \"a\" : d.Remove \"e\"", "b,c,d|2,3,4|3"},
        {"a renamed key keeps its place", "d.Key(\"b\") = \"z\"", "a,z,c,d,e|1,2,3,4,5|5"},
        {"an added key goes last, a removed one re-added too",
         "d.Remove \"a\" : d.Add \"f\", 6 : d.Add \"a\", 7", "b,c,d,e,f,a|2,3,4,5,6,7|6"},
        {"renaming to a removed key", "d.Remove \"a\" : d.Key(\"c\") = \"a\"", "b,a,d,e|2,3,4,5|4"},
        {"renaming onto a live key fails and changes nothing",
         "On Error Resume Next : d.Key(\"a\") = \"b\" : n = Err.Number : On Error GoTo 0 : If n <> 457 Then d.Add \"bad\", n",
         "a,b,c,d,e|1,2,3,4,5|5"},
        {"the old name of a renamed key is gone", "d.Key(\"a\") = \"q\" : d.Add \"a\", 9", "q,b,c,d,e,a|1,2,3,4,5,9|6"},
        {"removing everything, then adding", "For Each k In d.Keys : d.Remove k : Next : d.Add \"x\", 0", "x|0|1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = QStringLiteral(
            "Set d = CreateObject(\"Scripting.Dictionary\")\n"
            "d.Add \"a\", 1 : d.Add \"b\", 2 : d.Add \"c\", 3 : d.Add \"d\", 4 : d.Add \"e\", 5\n"
            "%1\n"
            "s = \"\" : For Each k In d : s = s & \"+\" & k : Next\n"
            "If Mid(s, 2) <> Replace(Join(d.Keys, \",\"), \",\", \"+\") Then MsgBox \"For Each differs\"\n"
            "MsgBox Join(d.Keys, \",\") & \"|\" & Join(d.Items, \",\") & \"|\" & d.Count")
                                   .arg(QString::fromUtf8(c.body));
        EXPECT_EQ(testing::runScript(source).toStdString(), c.expected);
    }
}

TEST(Dictionary, ManyRemovalsAndRenamesKeepOrderAndFinish)
{
    // 40,000 keys; every third removed, every fifth of the rest renamed, then half the
    // remainder removed from the front. Quadratic removal took minutes at this size.
    const QString source = QStringLiteral(R"(
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 40000 : d.Add "k" & i, i : Next
For i = 3 To 40000 Step 3 : d.Remove "k" & i : Next
For i = 5 To 40000 Step 5
    If d.Exists("k" & i) Then d.Key("k" & i) = "r" & i
Next
n = 0
For Each k In d.Keys
    n = n + 1
    If n > 13333 Then Exit For
    d.Remove k
Next
prev = 0 : bad = 0 : sum = 0
For Each k In d
    v = d(k)
    If v <= prev Or v Mod 3 = 0 Then bad = bad + 1
    If (v Mod 5 = 0) <> (Left(k, 1) = "r") Then bad = bad + 1
    prev = v : sum = sum + v
Next
MsgBox d.Count & " " & bad & " " & sum
)");
    long long sum = 0;
    int count = 0;
    int seen = 0;
    for (int i = 1; i <= 40000; ++i) {
        if (i % 3 == 0)
            continue;
        if (++seen <= 13333)
            continue;
        sum += i;
        ++count;
    }
    Script script;
    script.setStepLimit(0);
    EXPECT_EQ(testing::runScript(script, source), QStringLiteral("%1 0 %2").arg(count).arg(sum));
}

TEST(Dictionary, NumberKeysAlikeInTheirLowBitsStayApart)
{
    // Whole numbers index by their own value: keys that share their low bits (multiples of
    // 65536 and of 2^32, negatives) must still be found, removed and renamed while the table
    // grows, and numbers that text shows alike stay one key.
    const QString source = QStringLiteral(R"(
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 3000 : d.Add i * 65536, i : d.Add -i * 1024, -i : d.Add i * 4294967296, 0 : Next
For i = 1 To 3000 Step 2 : d.Remove i * 65536 : Next
For i = 3 To 3000 Step 3 : d.Key(-i * 1024) = i + 0.5 : Next
bad = 0 : sum = 0
For i = 1 To 3000
    If d.Exists(i * 65536) <> (i Mod 2 = 0) Then bad = bad + 1
    If d.Exists(-i * 1024) <> (i Mod 3 <> 0) Then bad = bad + 1
    If d.Exists(i + 0.5) <> (i Mod 3 = 0) Then bad = bad + 1
    If Not d.Exists(i * 4294967296) Then bad = bad + 1
Next
For Each k In d : sum = sum + d(k) : Next
d.Add 0.1 + 0.2, "x"
If Not d.Exists(0.3) Then bad = bad + 1
MsgBox d.Count & " " & bad & " " & sum
)");
    long long sum = 0;
    for (int i = 1; i <= 3000; ++i)
        sum += (i % 2 == 0 ? i : 0) - i;
    Script script;
    script.setStepLimit(0);
    EXPECT_EQ(testing::runScript(script, source), QStringLiteral("%1 0 %2").arg(1500 + 3000 + 3000 + 1).arg(sum));
}

TEST(Dictionary, HolesLeftByRemovalsKeepOrderThroughAddsAndPasses)
{
    // Removed entries stay as holes until an add or a pass over the keys closes them; the
    // order, the count, lookups and the release of a removed item must not show them.
    const QString source = QStringLiteral(R"(
Class T
    Public Name
    Private Sub Class_Terminate()
        MsgBox "released " & Name
    End Sub
End Class
Set d = CreateObject("Scripting.Dictionary")
For i = 1 To 1000 : d.Add i, i : Next
For i = 1 To 1000 : If i Mod 100 <> 0 Then d.Remove i
Next
MsgBox d.Count & " " & d.Exists(50) & " " & d.Exists(500)
For i = 1 To 60 : d.Add "n" & i, i : Next
d.Add 1, "again"
bad = 0
For i = 1 To 1000
    If d.Exists(i) <> (i Mod 100 = 0 Or i = 1) Then bad = bad + 1
Next
s = "" : For Each k In d : s = s & k & "," : Next
MsgBox d.Count & " " & bad & " " & Left(s, 47) & " " & Right(s, 10)
Set t = New T : t.Name = "x"
d.Add "t", t : Set t = Nothing
d.Remove "t"
MsgBox "after remove " & d.Count & " " & Right(Join(d.Items, ","), 11)
)");
    Script script;
    script.setStepLimit(0);
    EXPECT_EQ(testing::runScript(script, source).toStdString(),
              "10 False True\n"
              "71 0 100,200,300,400,500,600,700,800,900,1000,n1,n2, n59,n60,1,\n"
              "released x\n"
              "after remove 71 59,60,again");
}

TEST(Dictionary, KeysOfEveryKindSurviveRemovalsRenamesAndClosedHoles)
{
    // Entries keep each kind of key in its own form (a text-mode key lower-cased beside the
    // one given); removals, renames and the holes a pass closes (three in four keys gone)
    // move them about.
    const char* body = R"(
Set o1 = New Box : Set o2 = New Box
For i = 1 To 60 : d.Add "Key" & i, i : Next
d.Add o1, "o1" : d.Add Empty, "e" : d.Add Null, "n" : d.Add 0.1 + 0.2, "f" : d.Add o2, "o2"
For i = 1 To 60 : If i Mod 4 <> 1 Then d.Remove "KEY" & i
Next
For i = 5 To 60 Step 8 : d.Key("kEy" & i) = "Moved" & i : Next
d.Remove o1
s = "" : For Each k In d.Keys : If VarType(k) = vbString Then s = s & k & ","
Next
bad = 0
For i = 1 To 60
    If d.Exists("key" & i) <> (i Mod 4 = 1 And i Mod 8 <> 5) Then bad = bad + 1
    If d.Exists("MOVED" & i) <> (i Mod 8 = 5) Then bad = bad + 1
Next
If d.Exists(o1) Or Not d.Exists(o2) Or d(Empty) <> "e" Or d(Null) <> "n" Or d(0.3) <> "f" Then bad = bad + 1
MsgBox bad & " " & d.Count & " " & Left(s, 30) & " " & d("moved5") & " " & d.Exists("Key5"))";
    const struct {
        const char* mode;
        const char* expected;
    } cases[] = {
        {"vbTextCompare", "0 19 Key1,Moved5,Key9,Moved13,Key17 5 False"},
        // In binary mode the other cases are other keys: the removals and renames fail, and
        // reading "moved5" adds it empty.
        {"vbBinaryCompare", "15 64 Key1,Key2,Key3,Key4,Key5,Key6,  True"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const QString source = QStringLiteral("Class Box\nEnd Class\nSet d = CreateObject(\"Scripting.Dictionary\")\n"
                                              "d.CompareMode = %1\nOn Error Resume Next\n%2")
                                   .arg(QString::fromUtf8(c.mode), QString::fromUtf8(body));
        EXPECT_EQ(testing::runScript(source).toStdString(), c.expected);
    }
}

} // namespace korva::vbscript
