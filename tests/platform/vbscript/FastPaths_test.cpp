// The interpreter's short cuts must give what the general paths give: arithmetic over
// variables and literals, calls with their frames, and dictionary lookups of texts.
#include "ScriptRunner.h"

#include <gtest/gtest.h>

namespace korva::vbscript {

namespace {

// The same expression over the same values, once as written (variables read in place, so the
// short cuts apply) and once with every variable in parentheses (values made, so the general
// operators run): type, value or error must match.
QString withValues(
    const QString& expression, const QStringList& names, const QStringList& values, bool inProcedure)
{
    // Names and values are paired by index, so values must be at least as long as names. The
    // result passes through x so that the message shows its type too: 7 as an Integer and 7 as a
    // Long differ here.
    QString body;
    for (qsizetype i = 0; i < names.size(); ++i)
        body += names[i] + QStringLiteral(" = ") + values[i] + QLatin1Char('\n');
    body += QStringLiteral("x = ") + expression + QStringLiteral("\nMsgBox TypeName(x) & \" \" & x\n");
    if (!inProcedure)
        return body;
    // Dim makes the operands and x locals of Test instead of globals, so both kinds of variable
    // are covered. Every statement moves down two lines, but equally in both scripts of a
    // comparison, so the error lines still match.
    return QStringLiteral("Sub Test()\nDim ") + names.join(QStringLiteral(", ")) + QStringLiteral(", x\n")
        + body + QStringLiteral("End Sub\nTest\n");
}

// This is plain, case-sensitive text replacement, not parsing: "a + b - 0" becomes "(a) + (b) -
// 0". A name must not occur inside an operator word or another name; a and b qualify because Mod
// contains neither letter.
QString parenthesised(QString expression, const QStringList& names)
{
    for (const QString& n : names)
        expression.replace(n, QLatin1Char('(') + n + QLatin1Char(')'));
    return expression;
}

} // namespace

using testing::Case;
using testing::runCases;

TEST(FastPaths, ArithmeticMatchesTheGeneralOperators)
{
    // The values sit where a whole-number result must change type: around the ends of Integer and
    // Long. The lowest Long is written as a subtraction because the literal 2147483648 is already
    // too large for a Long before a minus applies. Each of the 14 expressions meets 17 by 17 pairs
    // in two places, 8,092 comparisons in all.
    const QStringList values = QStringList{
        "0", "-1", "7", "200", "32767", "-32768", "CLng(70000)", "2147483647", "CLng(-2147483647) - 1", "Empty",
        "\"5\"", "1.5", "1E308", "CByte(200)", "True", "Null", "CCur(2.5)",
    };
    const QStringList twoNames = {QStringLiteral("a"), QStringLiteral("b")};
    // Adding or subtracting 0 keeps a number's value but puts the tested operator beneath another
    // one, so its result is used inside a tree instead of being assigned directly.
    const char* const twoSided[] = {
        "a + b",       "a - b",       "a * b",     "a \\ b",     "a Mod b",       "a + b - 0",     "a - b + 0",
        "a * b + 0",   "0 + a \\ b", "0 + a Mod b", "a * b - a", "(a + b) Mod 7", "a + b * 3",     "a * 2 + b \\ 3",
    };
    for (const bool inProcedure : {false, true}) {
        for (const char* e : twoSided) {
            const QString expression = QString::fromLatin1(e);
            for (const QString& va : values) {
                for (const QString& vb : values) {
                    const QString trace = expression + QStringLiteral(" with a = ") + va
                        + QStringLiteral(", b = ") + vb
                        + (inProcedure ? QStringLiteral(" in a procedure") : QString());
                    SCOPED_TRACE(trace.toStdString());
                    const QStringList both = { va, vb };
                    const QString fast
                        = testing::runScript(withValues(expression, twoNames, both, inProcedure));
                    const QString general = testing::runScript(
                        withValues(parenthesised(expression, twoNames), twoNames, both, inProcedure));
                    ASSERT_EQ(fast.toStdString(), general.toStdString());
                }
            }
        }
    }
}

TEST(FastPaths, ArithmeticResults)
{
    // Whole-number results widen instead of wrapping: 200 * 300 is 60000, past 32767, so it
    // becomes a Long. The lowest Long divided by -1 is 2147483648, which fits only a Double; its
    // Mod is 0, yet in C++ both operations are undefined on a 32-bit int and need a check first. A
    // Double has nothing wider, so 1E308 * 10 is an error, not infinity. The loop adds 32767,
    // 65534 and 98301 to an Empty t, giving 196602.
    const Case cases[] = {
        {"Integers past Integer", "a = 200 : b = 300\nx = a * b + 1\nMsgBox TypeName(x) & \" \" & x", "Long 60001"},
        {"past Long", "a = 2147483647\nx = a + 1 * 1\nMsgBox TypeName(x) & \" \" & x", "Double 2147483648"},
        {"the lowest Long divided by -1",
         "a = CLng(-2147483647) - 1\nx = a \\ -1 + 0\nMsgBox TypeName(x) & \" \" & x", "Double 2147483648"},
        {"the lowest Long Mod -1", "a = CLng(-2147483647) - 1\nx = a Mod -1 + 0\nMsgBox TypeName(x) & \" \" & x", "Long 0"},
        {"Mod by zero in a tree", "a = 5 : b = 0\nx = a Mod b + 1", "!11@2 Division by zero"},
        {"a Double overflowing", "d = 1E308\nx = d * 10 + 0", "!6@2 Overflow"},
        {"a Double sum", "t = 3000000000 : i = 5\nt = t + i\nMsgBox TypeName(t) & \" \" & t", "Double 3000000005"},
        {"a sum in a loop", "For i = 1 To 3 : t = t + i * 32767 : Next\nMsgBox TypeName(t) & \" \" & t", "Long 196602"},
    };
    runCases(cases);
}

// An If comparing two variables or literals decides whole numbers without making a value:
// every other pair must go as the general comparison (each side in parentheses) takes it.
TEST(FastPaths, ConditionsMatchTheGeneralComparison)
{
    // The mix crosses numbers with a numeric text, a non-numeric text, Empty and a Boolean. A
    // comparison with Null gives Null, which If treats as false, so those pairs take the Else
    // branch.
    const QStringList values = {"0", "-1", "7", "CLng(70000)", "Empty", "Null", "\"7\"", "1.5", "True", "\"a\""};
    const QStringList ops = {"=", "<>", "<", ">", "<=", ">="};
    for (const bool inProcedure : {false, true}) {
        for (const QString& op : ops) {
            for (const QString& va : values) {
                for (const QString& vb : values) {
                    const QString trace = QStringLiteral("a ") + op + QStringLiteral(" b with a = ") + va
                        + QStringLiteral(", b = ") + vb + (inProcedure ? QStringLiteral(" in a procedure") : QString());
                    SCOPED_TRACE(trace.toStdString());
                    // The parameters are the operand texts as they appear in the condition; the
                    // assignments use va and vb unchanged. Only the parentheses therefore differ
                    // between the two scripts.
                    const auto script = [&](const QString& a, const QString& b) {
                        QString body = QStringLiteral("a = ") + va + QStringLiteral("\nb = ") + vb + QStringLiteral("\nIf ") + a
                            + QLatin1Char(' ') + op + QLatin1Char(' ') + b
                            + QStringLiteral(" Then\nMsgBox \"yes\"\nElse\nMsgBox \"no\"\nEnd If\n");
                        if (inProcedure)
                            body = QStringLiteral("Sub Test()\nDim a, b\n") + body + QStringLiteral("End Sub\nTest\n");
                        return testing::runScript(body);
                    };
                    const QString fast = script(QStringLiteral("a"), QStringLiteral("b"));
                    // Every pair must print something, yes or no. Without this check two silent
                    // runs would compare equal and pass.
                    ASSERT_FALSE(fast.isEmpty());
                    ASSERT_EQ(fast.toStdString(), script(QStringLiteral("(a)"), QStringLiteral("(b)")).toStdString());
                }
            }
        }
    }
}

// An If that ends its block runs its branch in the block's own loop; what the branch does
// (leaving a loop or procedure, errors and their lines, its own error mode) must not change.
TEST(FastPaths, IfEndingItsBlock)
{
    const Case cases[] = {
        {"Exit For from the last If of a loop", "For i = 1 To 5\ns = s & i\nIf i = 3 Then Exit For\nNext\nMsgBox s & \" \" & i",
         "123 3"},
        {"Exit Do from an Else", "Do\nn = n + 1\nIf n < 4 Then\nx = n\nElse\nExit Do\nEnd If\nLoop\nMsgBox n & x", "43"},
        {"Exit Function from a branch, and the value set before it",
         "Function F(n)\nF = \"low\"\nIf n > 5 Then\nF = \"high\"\nExit Function\nEnd If\nEnd Function\nMsgBox F(1) & F(9)",
         "lowhigh"},
        {"ElseIf chains as the last statement",
         "Function Kind(n)\nIf n < 0 Then\nKind = \"neg\"\nElseIf n = 0 Then\nKind = \"zero\"\nElseIf n < 10 Then\nIf n Mod 2 = 0 Then Kind = \"even\" Else Kind = \"odd\"\nElse\nKind = \"big\"\nEnd If\nEnd Function\n"
         "MsgBox Kind(-3) & Kind(0) & Kind(4) & Kind(7) & Kind(12)",
         "negzeroevenoddbig"},
        {"an error in a branch is on its own line", "x = 1\nIf x = 1 Then\ny = 2\nz = 1 / 0\nEnd If", "!11@4 Division by zero"},
        {"the caller's Resume Next skips the failing statement of the branch only",
         "On Error Resume Next\nIf True Then\nx = 1 / 0\ny = 2\nEnd If\nMsgBox Err.Number & \" \" & y", "11 2"},
        {"Resume Next turned on inside a branch holds for the rest of it",
         "Function F()\nIf True Then\nOn Error Resume Next\nx = 1 / 0\nF = Err.Number\nEnd If\nEnd Function\nMsgBox F()", "11"},
        {"the step limit counts the statements of the branch",
         "Do\nIf True Then\nn = n + 1\nEnd If\nLoop", "!30001@3 Script stopped: it ran longer than its step limit"},
    };
    runCases(cases);
}

// An assignment of a variable or literal copies it over; objects, ByRef parameters and a
// text onto itself must still get what the general assignment gives them.
TEST(FastPaths, PlainAssignments)
{
    // SetTo must write through x to the caller's variable, both for the local l and for the global
    // g. In s = s the source and target are the same variable, so the text must not be released
    // before it is copied; t must also keep "abc" when s is replaced. A RegExp has no default
    // value to assign, hence error 438, while Nothing gives 91.
    const Case cases[] = {
        {"into a ByRef parameter", "Sub SetTo(x, v)\nx = v\nEnd Sub\nSub Test()\nDim l\nSetTo l, \"local\"\nMsgBox l\nEnd Sub\nSetTo g, 5 : Test\nMsgBox g",
         "local\n5"},
        {"a text onto itself", "s = \"abc\" : s = s\nt = s : s = \"x\"\nMsgBox s & t", "xabc"},
        {"an object without Set takes its default, as one in parentheses does",
         "Set r = New RegExp\nx = r", "!438@2 Object doesn't support this property or method"},
        {"an object without Set in parentheses", "Set r = New RegExp\nx = (r)", "!438@2 Object doesn't support this property or method"},
        {"Nothing without Set", "Set o = Nothing\nx = o", "!91@2 Object variable not set"},
    };
    runCases(cases);
}

// A whole-number For steps its counter in place: the counter keeps the bounds' type, and a
// step past that type's range is an overflow.
TEST(FastPaths, ForCounters)
{
    // After a full loop the counter stands one step past the bound: 4 after 1 To 3, and 0 after 3
    // To 1. Unlike ordinary addition, the step does not widen: from 32767 an Integer counter fails
    // instead of becoming a Long. In the last case i becomes "4" on the second pass, s grows from
    // "1" to "14", and the next step gives 5, then 6 as an Integer again.
    const Case cases[] = {
        {"Integer bounds keep an Integer", "For i = 1 To 3 : Next : MsgBox TypeName(i) & i", "Integer4"},
        {"a Long bound makes a Long", "For i = CLng(1) To 3 : Next : MsgBox TypeName(i) & i", "Long4"},
        {"stepping down", "For i = 3 To 1 Step -1 : s = s & i : Next : MsgBox s & \" \" & i", "321 0"},
        {"an Integer stepping past its range", "For i = 32766 To 32767 : n = n + 1 : Next", "!6@1 Overflow"},
        {"a Long stepping past its range", "For i = 2147483646 To 2147483647 : n = n + 1 : Next", "!6@1 Overflow"},
        {"a counter made a text inside the loop goes on from its value",
         "For i = 1 To 5 : If i = 2 Then i = \"4\"\ns = s & i\nNext\nMsgBox s & \" \" & TypeName(i) & i", "145 Integer6"},
    };
    runCases(cases);
}

// An error that leaves many frames at once must unwind all of them: after Deep runs out of stack,
// Twice(21) still has to answer 42.
TEST(FastPaths, Calls)
{
    // In the ByRef case with every form of call, x goes 1, 2 (Call), still 2 (Bump(x) passes a
    // copy), 4 (Twice), 5 (Execute). The message reads x as 5 before Eval doubles it to 10. For
    // Me, clearing holder drops the last outside reference, yet Name is still readable and
    // Class_Terminate waits until Drop returns. In Down, each level reads its own n after the
    // inner call, so n values 0, 1 and 2 give "012" and x stays 3.
    const Case cases[] = {
        {"recursion past the depth limit", "Function Deep(n)\nDeep = Deep(n + 1)\nEnd Function\nx = Deep(1)",
         "!28@2 Out of stack space"},
        {"the depth limit can be caught, and calls work after it",
         "Function Deep(n)\nDeep = Deep(n + 1)\nEnd Function\n"
         "On Error Resume Next\nx = Deep(1)\nMsgBox Err.Number\nOn Error GoTo 0\n"
         "Function Twice(n) : Twice = n * 2 : End Function\nMsgBox Twice(21)",
         "28\n42"},
        {"On Error Resume Next inside the called function",
         "Function Safe(n)\nOn Error Resume Next\nSafe = 1 / n\nIf Err.Number <> 0 Then Safe = -1\nEnd Function\n"
         "MsgBox Safe(4) & \" \" & Safe(0)",
         "0.25 -1"},
        {"an error in a function under the caller's Resume Next skips the statement",
         "Function Bad(n)\nBad = 1 / n\nMsgBox \"not here\"\nEnd Function\n"
         "On Error Resume Next\nx = 5\nx = Bad(0)\nMsgBox x & \" \" & Err.Number",
         "5 11"},
        {"ByRef: locals, globals, fields and array elements change, expressions do not",
         "Class Box\nPublic v\nSub Run()\nBump v\nEnd Sub\nEnd Class\n"
         "Sub Bump(n)\nn = n + 1\nEnd Sub\n"
         "Sub Test()\nDim l, a(1)\nl = 1 : a(0) = 1\nBump l : Bump a(0) : Bump l + 0\nMsgBox l & a(0)\nEnd Sub\n"
         "g = 1 : Bump g : Test\nSet b = New Box : b.v = 1 : b.Run\nMsgBox g & b.v",
         "22\n22"},
        {"ByRef in every form of call; a Call without Call and with parentheses goes by value",
         "Sub Bump(n)\nn = n + 1\nEnd Sub\nFunction Twice(n)\nn = n * 2 : Twice = n\nEnd Function\n"
         "x = 1\nCall Bump(x)\nBump(x)\ny = Twice(x)\nExecute \"Bump x\"\nMsgBox x & \" \" & y & \" \" & Eval(\"Twice(x)\") & \" \" & x",
         "5 4 10 10"},
        {"ByRef through two calls reaches the first variable",
         "Sub Inner(x)\nx = x * 10\nEnd Sub\nSub Outer(y)\nInner y\nEnd Sub\n"
         "Sub Test()\nDim v\nv = 4\nOuter v\nMsgBox v\nEnd Sub\nTest",
         "40"},
        {"Me lives through a method that drops the last other reference",
         "Class C\nPublic Name\nSub Drop()\nSet holder = Nothing\nMsgBox Name\nEnd Sub\n"
         "Private Sub Class_Terminate()\nMsgBox \"bye \" & Name\nEnd Sub\nEnd Class\n"
         "Set holder = New C\nholder.Name = \"x\"\nholder.Drop\nMsgBox \"after\"",
         "x\nbye x\nafter"},
        {"a left-out argument", "Function F(a, b, c)\nF = IsEmpty(b) & c\nEnd Function\nMsgBox F(1, , 3)", "True3"},
        {"a variable given to a ByVal parameter goes as a copy, in a recursive call too",
         "Function Down(ByVal n)\nn = n - 1\nIf n > 0 Then Down = Down(n) & n Else Down = \"0\"\nEnd Function\n"
         "x = 3\nMsgBox Down(x) & \" \" & x",
         "012 3"},
    };
    runCases(cases);
}

TEST(FastPaths, DictionaryTextLookups)
{
    // Exists never adds a key, but reading d(key) for a missing one does, with an Empty item. That
    // is why Count is 1 after the removed "a" is read again. Under text comparison, d("KEY") must
    // find the entry without adding, and Keys keeps the spelling first given. CompareMode is set
    // while the dictionary is still empty, as it cannot change once there are entries.
    const Case cases[] = {
        {"binary comparison tells cases apart",
         "d.Add \"a\", 1 : d.Add \"A\", 2\nMsgBox d.Exists(\"A\") & d(\"a\") & d(\"A\") & d.Exists(\"b\") & d.Count",
         "True12False2"},
        {"texts built at run time find keys given as literals",
         "For i = 1 To 3 : d.Add \"k\" & i, i * 10 : Next\nMsgBox d(\"k2\") & d.Exists(\"k\" & 3) & d.Exists(\"k4\")",
         "20TrueFalse"},
        {"text comparison finds any case without adding",
         "d.CompareMode = vbTextCompare\nd.Add \"Key\", 1\nMsgBox d(\"KEY\") & d.Exists(\"kEy\") & d.Count & Join(d.Keys, \",\")",
         "1True1Key"},
        {"a text key and a number key stay apart", "d.Add 1, \"n\" : d.Add \"1\", \"t\"\nMsgBox d(1) & d(\"1\") & d.Exists(\"01\")",
         "ntFalse"},
        {"an empty text is a key", "d(\"\") = 5\nMsgBox d.Exists(\"\") & d(\"\") & d.Count", "True51"},
        {"a key read through a ByRef parameter",
         "Function Has(dict, k)\nHas = dict.Exists(k) & dict(k)\nEnd Function\nd.Add \"x\", 7\nkey = \"x\"\nMsgBox Has(d, key)",
         "True7"},
        {"an item read after the key was removed is added again",
         "d.Add \"a\", 1\nd.Remove \"a\"\nMsgBox d.Exists(\"a\") & IsEmpty(d(\"a\")) & d.Count", "FalseTrue1"},
    };
    runCases(cases, "Set d = CreateObject(\"Scripting.Dictionary\")\n");
}

// Whole-number keys are looked up and removed without a key made of them: every numeric type
// of the same value, and a Boolean, must still find the one entry.
TEST(FastPaths, DictionaryNumberLookups)
{
    const Case cases[] = {
        {"whole numbers of any type are one key",
         "d.Add 1, \"a\"\nMsgBox d.Exists(CByte(1)) & d.Exists(CLng(1)) & d.Exists(1.0) & d(CInt(1)) & d.Count", "TrueTrueTruea1"},
        {"a Double key is removed by a whole number", "d.Add CDbl(2), \"b\"\nd.Remove 2\nMsgBox d.Count & d.Exists(2)", "0False"},
        {"a Byte key is removed by a Double", "d.Add CByte(7), \"s\"\nd.Remove 7.0\nMsgBox d.Count & d.Exists(7)", "0False"},
        {"negative, zero and the least Long",
         "d.Add -1, \"m\" : d.Add 0, \"z\" : d.Add -2147483647 - 1, \"min\"\n"
         "MsgBox d(-1) & d(-0) & d(CDbl(-2147483648)) & d.Exists(4294967295) & d.Count",
         "mzminFalse3"},
        {"a Boolean key is the number it stands for", "d.Add True, \"t\"\nMsgBox d.Exists(-1) & d(CInt(-1)) & d.Exists(1)", "TruetFalse"},
        {"removing a missing number key", "d.Add 1, 1\nd.Remove 2", "!32811@3 Element not found"},
    };
    runCases(cases, "Set d = CreateObject(\"Scripting.Dictionary\")\n");
}

// For Each stores a plain value straight into a plain variable; objects, fields and ByRef
// parameters must still get what an assignment gives them.
TEST(FastPaths, ForEachLoopVariable)
{
    // A RegExp has no default value, so storing it by plain assignment would fail; it must be Set.
    // A loop that runs to its end leaves its variable Empty, as x and the field F show, while Exit
    // For keeps the current element, so y is 7. Both x and y are changed through the ByRef
    // parameter.
    const Case cases[] = {
        {"objects in an array are Set",
         "Set a = New RegExp : a.Pattern = \"x\"\nFor Each o In Array(a, 1)\nIf IsObject(o) Then s = s & o.Pattern Else s = s & o\nNext\nMsgBox s",
         "x1"},
        {"a ByRef parameter as the variable",
         "Sub Walk(v)\nFor Each v In Array(1, 2) : Next\nEnd Sub\nSub Leave(v)\nFor Each v In Array(7, 8) : Exit For : Next\nEnd Sub\n"
         "x = 9 : Walk x : Leave y\nMsgBox IsEmpty(x) & y",
         "True7"},
        {"a field as the variable",
         "Class C\nPublic F\nSub Run()\nFor Each F In Array(4, 5) : s = s & F : Next\nMsgBox s & IsEmpty(F)\nEnd Sub\nEnd Class\nSet c = New C : c.Run",
         "45True"},
    };
    runCases(cases);
}

// Add, Exists, Item, Remove and d(key) read their arguments in place; what the arguments
// evaluate, and in which order, must stay as the general call makes it.
TEST(FastPaths, DictionaryMembersCalledDirectly)
{
    // Arguments are evaluated left to right, each read when its turn comes. In d.Add k, F() the
    // key is taken as "first" before F changes k; in d.Add G(), v the item is read after G has set
    // v to 5. Wrong argument counts must still give error 450. The class with its own Add and
    // Exists shows that the short cut depends on the object, not on the member's name.
    const Case cases[] = {
        {"the key is read before an item that changes it",
         "Function F()\nk = \"changed\" : F = 1\nEnd Function\nk = \"first\"\nd.Add k, F()\nMsgBox Join(d.Keys, \",\") & k",
         "firstchanged"},
        {"an item variable is read after a key that changes it",
         "Function G()\nv = 5 : G = \"g\"\nEnd Function\nv = 1\nd.Add G(), v\nMsgBox d(\"g\")", "5"},
        {"inside With", "With d\n.Add \"w\", 1\nMsgBox .Exists(\"w\") & .Item(\"w\") & .Count\n.Remove \"w\"\nEnd With\nMsgBox d.Count",
         "True11\n0"},
        {"a key given by a call", "d.Add \"a\", 1\nMsgBox d(LCase(\"A\")) & d.Exists(UCase(\"a\"))", "1False"},
        {"Add with one argument", "d.Add 1", "!450@2 Wrong number of arguments or invalid property assignment"},
        {"Exists with two arguments", "x = d.Exists(1, 2)", "!450@2 Wrong number of arguments or invalid property assignment"},
        {"Remove with none", "d.Remove", "!450@2 Wrong number of arguments or invalid property assignment"},
        {"a class's own Add and Exists",
         "Class C\nPublic Got\nSub Add(a, b)\nGot = a & b\nEnd Sub\nFunction Exists(k)\nExists = \"own \" & k\nEnd Function\nEnd Class\n"
         "Set c = New C\nc.Add 1, 2\nMsgBox c.Got & \" \" & c.Exists(3)",
         "12 own 3"},
    };
    runCases(cases, "Set d = CreateObject(\"Scripting.Dictionary\")\n");
}

} // namespace korva::vbscript
