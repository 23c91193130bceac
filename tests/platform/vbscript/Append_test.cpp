// "s = s & ..." appends to s in place; the result must still be what reading s first and
// concatenating left to right gives (the right side was once evaluated before s was read).
#include "ScriptRunner.h"

#include <gtest/gtest.h>

namespace korva::vbscript {

// The target's old value is the first operand even if the right side changes the target: with s =
// "a", F sets s to "changed" and returns "x", and the result is "ax". Later operands are read in
// their turn, so a second s at the end of the chain does see "changed". Appending in place must
// therefore not pick up a value written by the call, nor its type when F makes s a number.
TEST(Append, ReadsTheTargetBeforeTheRightSide)
{
    const struct {
        const char* name;
        const char* source;
        const char* expected;
    } cases[] = {
        {"a function changing a global target",
         "Function F()\n s = \"changed\"\n F = \"x\"\nEnd Function\ns = \"a\"\ns = s & F()\nMsgBox s", "ax"},
        {"a function appending to the global target",
         "Function F()\n s = s & \"changed\"\n F = \"x\"\nEnd Function\ns = \"a\"\ns = s & F()\nMsgBox s", "ax"},
        {"a function changing a local through ByRef",
         "Function G(ByRef t)\n t = \"changed\"\n G = \"x\"\nEnd Function\n"
         "Sub Test()\n Dim s\n s = \"a\"\n s = s & G(s)\n MsgBox s\nEnd Sub\nTest",
         "ax"},
        {"a ByRef parameter as the target",
         "Function G(ByRef t)\n t = \"changed\"\n G = \"x\"\nEnd Function\n"
         "Sub Outer(ByRef s)\n s = s & \"1\" & G(s) & \"2\"\nEnd Sub\nv = \"a\"\nOuter v\nMsgBox v",
         "a1x2"},
        {"a chain around a changing call",
         "Function F()\n s = \"changed\"\n F = \"x\"\nEnd Function\ns = \"a\"\ns = s & \"1\" & F() & \"2\" & s\nMsgBox s",
         "a1x2changed"},
        {"a function making the target a number",
         "Function F()\n s = 5\n F = \"x\"\nEnd Function\ns = \"a\"\ns = s & F()\nMsgBox s & TypeName(s)", "axString"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(testing::runScript(QString::fromUtf8(c.source)).toStdString(), c.expected);
    }
}

// Each piece is turned to text as & would do it: numbers by their value, True as a word, Null as
// nothing unless both sides are Null.
TEST(Append, ChainsConvertAsConcatenationDoes)
{
    // In the copy row t shares the text "a" with s before the chain; t must stay "a" while s
    // becomes "abc", giving "aabc". An array as a piece is error 13 on its own line, written
    // "!13@3".
    const struct {
        const char* name;
        const char* source;
        const char* expected;
    } cases[] = {
        {"numbers, Null and texts", "s = \"a\"\ns = s & 1 & Null & 2.5 & True\nMsgBox s", "a12.5True"},
        {"an Empty target", "s = s & \"a\" & \"b\"\nMsgBox s & TypeName(s)", "abString"},
        {"a Null target stays Null with Null", "s = Null\ns = s & Null\nMsgBox IsNull(s)", "True"},
        {"a Null target with a chain", "s = Null\ns = s & Null & \"a\"\nMsgBox s", "a"},
        {"a number target", "s = 12\ns = s & 3 & \"x\"\nMsgBox s & TypeName(s)", "123xString"},
        {"a copy is not changed", "s = \"a\"\nt = s\ns = s & \"b\" & \"c\"\nMsgBox t & s", "aabc"},
        {"a loop of chains",
         "For i = 1 To 3\n s = s & i & \",\"\nNext\nMsgBox s", "1,2,3,"},
        {"an array element as a piece fails", "Dim a(1)\ns = \"x\"\ns = s & \"y\" & a", "!13@3 Type mismatch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(testing::runScript(QString::fromUtf8(c.source)).toStdString(), c.expected);
    }
}

} // namespace korva::vbscript
