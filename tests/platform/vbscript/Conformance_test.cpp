// Snippets of the language with what they print (MsgBox prompts, one a line).
#include "ScriptRunner.h"

#include <gtest/gtest.h>

namespace korva::vbscript {

using testing::Case;
using testing::runCases;

TEST(Conformance, Coercions)
{
    // The + operator adds as soon as one side is a number and joins only two texts: "5" + 1 is 6
    // but "5" + "1" is 51. Sums that leave their type move up, Integer to Long to Double. True is
    // -1, so True + True is -2. &HFFFF fills 16 bits and reads as -1, while the suffixed &HFFFF&
    // is 65535. The whole-number rows sit where a digit is added, such as 99 and 100, and at the
    // lowest Integer and Long, whose positive counterparts do not fit their types.
    const Case cases[] = {
        {"numeric texts add as numbers", R"(a = "5" : MsgBox a + 1)", "6"},
        {"two texts concatenate with +", R"(MsgBox "5" + "1")", "51"},
        {"ampersand concatenates numbers", R"(MsgBox 5 & 1)", "51"},
        {"text plus number gives Double", R"(MsgBox TypeName("2" + 1))", "Double"},
        {"Integer overflow promotes to Long", R"(x = 32767 : x = x + 1 : MsgBox x & " " & TypeName(x))", "32768 Long"},
        {"Long overflow promotes to Double", R"(x = 2147483647 : x = x + 1 : MsgBox x & " " & TypeName(x))", "2147483648 Double"},
        {"Empty acts as zero and empty text", R"(MsgBox (e + 1) & "[" & e & "]" & TypeName(e))", "1[]Empty"},
        {"Null propagates through arithmetic", R"(MsgBox IsNull(Null + 1) & " " & TypeName(Null & Null) & " " & ("a" & Null))", "True Null a"},
        {"booleans print as words", R"(MsgBox True & " " & (1 = 2) & " " & CStr(True + True))", "True False -2"},
        {"non-numeric text in arithmetic", R"(MsgBox "abc" * 2)", "!13@1 Type mismatch"},
        {"doubles print with fifteen digits", R"(MsgBox 0.1 + 0.2 & " " & 1/3 & " " & 1E+20 & " " & 0.00001)", "0.3 0.333333333333333 1E+20 1E-05"},
        {"comparison of variable text with a number literal", R"(a = "10" : MsgBox (a > 9) & " " & (a = 10))", "True True"},
        {"texts compare as texts", R"(MsgBox ("10" < "9") & " " & ("a" < "B") & " " & StrComp("a", "B", 1))", "True False -1"},
        {"hex and octal literals", R"(MsgBox &HFF & " " & &HFFFF & " " & &O17 & " " & &HFFFF&)", "255 -1 15 65535"},
        {"Not and numbers", R"(MsgBox (Not 0) & " " & (Not True) & " " & (Not 5))", "-1 False -6"},
        {"Not and the logical operators read #TRUE# and #FALSE# texts",
         R"(MsgBox (Not "#FALSE#") & (Not "#true#") & ("#TRUE#" And "#FALSE#") & ("#TRUE#" Or False) & ("#FALSE#" Xor "true"))",
         "TrueFalseFalseTrueTrue"},
        {"CBool of texts and numbers", R"(MsgBox CBool("true") & CBool(0) & CBool(-3) & CBool("1"))", "TrueFalseTrueTrue"},
        {"whole numbers as text at their limits",
         R"(MsgBox 0 & "," & -7 & "," & CStr(-2147483647 - 1) & "," & 2147483647 & "," & CInt(-32768) & "," & CByte(255) & "," & CLng(1000000))",
         "0,-7,-2147483648,2147483647,-32768,255,1000000"},
        {"whole numbers as text around each added digit",
         R"(MsgBox 9 & "," & 10 & "," & 99 & "," & 100 & "," & -101 & "," & 909 & "," & 1000 & "," & CStr(-10) & "," & 12345)",
         "9,10,99,100,-101,909,1000,-10,12345"},
    };
    runCases(cases);
}

// These rows pin precedence and rounding where the language differs from C++: the sign binds
// before the power, powers group from the left, and comparison comes before Not.
TEST(Conformance, Operators)
{
    const Case cases[] = {
        {"precedence of arithmetic", R"(MsgBox 2 + 3 * 4 ^ 2 / 8 - 1)", "7"},
        {"signs bind tighter than power", R"(MsgBox -2 ^ 2 & " " & 2 ^ -1 & " " & 2 ^ 3 ^ 2 & " " & -3^2 & " " & -x ^ 2 & " " & 2 ^ - 2 ^ 2)", "4 0.5 64 9 0 0.0625"},
        {"integer division and Mod", R"(MsgBox 17 \ 5 & " " & 17 Mod 5 & " " & -17 Mod 5 & " " & 7.6 \ 2)", "3 2 -2 4"},
        {"banker's rounding in integer division", R"(MsgBox 2.5 \ 1 & " " & 3.5 \ 1)", "2 4"},
        {"division gives Double", R"(MsgBox 7 / 2 & " " & TypeName(4 / 2))", "3.5 Double"},
        {"division by zero", "x = 0\nMsgBox 1 / x", "!11@2 Division by zero"},
        {"Mod by zero", "MsgBox 5 Mod 0", "!11@1 Division by zero"},
        {"logical operators on booleans", R"(MsgBox (True And False) & (True Or False) & (True Xor True) & (False Eqv False) & (True Imp False))", "FalseTrueFalseTrueFalse"},
        {"bitwise operators on numbers", R"(MsgBox (12 And 10) & " " & (12 Or 3) & " " & (6 Xor 3))", "8 15 5"},
        {"And binds tighter than Or", R"(MsgBox True Or False And False)", "True"},
        {"comparison binds tighter than Not", R"(MsgBox Not 1 = 2)", "True"},
        {"concatenation binds looser than addition", R"(MsgBox 1 + 2 & 3 + 4)", "37"},
        {"Null in logic", R"(MsgBox (Null And False) & " " & IsNull(Null And True) & " " & (Null Or True))", "False True True"},
        {"Is compares object identity", R"(Set a = New RegExp : Set b = a : Set c = New RegExp : MsgBox (a Is b) & (a Is c) & (Nothing Is Nothing))", "TrueFalseTrue"},
    };
    runCases(cases);
}

// Several rows print the loop variable after the loop, because scripts may rely on it. A finished
// For leaves it one step past the end, a For that does not run leaves the start value, and Exit
// For or Exit Do leaves the value it had at that moment.
TEST(Conformance, ControlFlow)
{
    // Counting from 10 by -3 runs 10, 7, 4, 1 and stops with i at -2. A loop tested at its end
    // runs at least once, so k goes from 10 to 11 although 11 < 5 is false. In Select Case the
    // text "x" meets the numeric cases without an error and matches its own case, while 12 fits no
    // range and takes Else. In a single-line If the statements joined by colons before Else all
    // belong to the Then part, hence "one" and "uno".
    const Case cases[] = {
        {"block If with ElseIf",
         "x = 5\nIf x < 3 Then\nMsgBox \"small\"\nElseIf x < 10 Then\nMsgBox \"middle\"\nElse\nMsgBox \"big\"\nEnd If",
         "middle"},
        {"single-line If with Else", "x = 1 : If x = 1 Then MsgBox \"one\" : MsgBox \"uno\" Else MsgBox \"other\"", "one\nuno"},
        {"single-line If takes the Else", "If 1 = 2 Then MsgBox \"a\" Else MsgBox \"b\"", "b"},
        {"Select Case with Is, To and lists",
         "For Each v In Array(1, 5, 12, 40, \"x\")\nSelect Case v\nCase 1, 2: MsgBox \"one-two\"\nCase 3 To 9: MsgBox "
         "\"three-nine\"\nCase \"x\": MsgBox \"ex\"\nCase Is > 20: MsgBox \"big\"\nCase Else: MsgBox \"else\"\nEnd "
         "Select\nNext",
         "one-two\nthree-nine\nelse\nbig\nex"},
        {"For with Step down", "s = \"\"\nFor i = 10 To 1 Step -3\ns = s & i & \",\"\nNext\nMsgBox s & i", "10,7,4,1,-2"},
        {"For with fractional step", "For x = 0 To 1 Step 0.25 : s = s & x & \" \" : Next : MsgBox s", "0 0.25 0.5 0.75 1 "},
        {"For that never runs", "For i = 5 To 1 : MsgBox i : Next : MsgBox \"i=\" & i", "i=5"},
        {"Exit For and Exit Do",
         "For i = 1 To 100\nIf i = 3 Then Exit For\nNext\nn = 0\nDo\nn = n + 1\nIf n >= 4 Then Exit Do\nLoop\nMsgBox i & \" \" & n",
         "3 4"},
        {"Exit Do from inside a For", "Do\nFor i = 1 To 10\nIf i = 2 Then Exit Do\nNext\nLoop\nMsgBox i", "2"},
        {"Do While, Do Until, Loop While, Loop Until",
         "i = 0 : Do While i < 3 : i = i + 1 : Loop\nj = 0 : Do Until j = 4 : j = j + 1 : Loop\nk = 10 : Do : k = k + 1 : Loop While k < 5\n"
         "m = 0 : Do : m = m + 2 : Loop Until m > 5\nMsgBox i & j & k & m",
         "34116"},
        {"While Wend", "i = 0\nWhile i < 5\ni = i + 2\nWend\nMsgBox i", "6"},
        {"For Each over an array and a dictionary",
         "Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"a\", 1 : d.Add \"b\", 2\nFor Each k In d : s = s & k & d(k) : Next\n"
         "For Each v In Array(3, 4) : s = s & v : Next\nMsgBox s",
         "a1b234"},
        {"line continuation and comments",
         "x = 1 + _\n    2 ' a comment\nRem another comment\nMsgBox x _\n  & \"!\"",
         "3!"},
        {"Option Explicit refuses undeclared names", "Option Explicit\nDim a\na = 1\nb = 2", "!500@4 Variable is undefined: 'b'"},
        {"nested loops", "For i = 1 To 3 : For j = 1 To i : t = t + j : Next : Next : MsgBox t", "10"},
    };
    runCases(cases);
}

// Arguments go by reference unless the parameter says ByVal or the argument stands in its own
// parentheses: Bump (x) changes a copy and Call Bump(x) changes x, so x ends at 2. Arrays are
// copied on assignment, which is why b(0) = 9 leaves a(0) at 1.
TEST(Conformance, Procedures)
{
    // The hard rows change an array while one of its elements is in use. F grows a to 100000 while
    // p still refers to a(0), and the joined "xy" must reach the element in the grown array. If
    // the callee shrinks the array and the element is gone, error 9 is reported on the calling
    // line. In a(F()) = 7 the index runs first and resizes a to 5, so 7 goes into the new a(2) and
    // "57" is printed. A default property read for the value may resize the array as well, so the
    // element has to be looked up after both.
    const Case cases[] = {
        {"Function returns through its name", "Function Sq(x)\nSq = x * x\nEnd Function\nMsgBox Sq(7)", "49"},
        {"recursion", "Function Fact(n)\nIf n <= 1 Then\nFact = 1\nElse\nFact = n * Fact(n - 1)\nEnd If\nEnd Function\nMsgBox Fact(10)", "3628800"},
        {"ByRef is the default, ByVal copies",
         "Sub Bump(a, ByVal b)\na = a + 1\nb = b + 1\nEnd Sub\nx = 1 : y = 1\nBump x, y\nMsgBox x & \" \" & y",
         "2 1"},
        {"parentheses make a ByRef argument a value", "Sub Bump(a)\na = a + 1\nEnd Sub\nx = 1\nBump (x)\nCall Bump(x)\nMsgBox x", "2"},
        {"Exit Function keeps the value so far", "Function F()\nF = 1\nExit Function\nF = 2\nEnd Function\nMsgBox F()", "1"},
        {"procedures see globals and keep locals apart",
         "Dim g\ng = 1\nSub S()\nDim g2\ng = g + 1\ng2 = 5\nEnd Sub\nS\nS\nMsgBox g & \"[\" & g2 & \"]\"",
         "3[]"},
        {"call before definition", "MsgBox Twice(4)\nFunction Twice(n) : Twice = n * 2 : End Function", "8"},
        {"wrong number of arguments", "Sub S(a)\nEnd Sub\nS 1, 2", "!450@3 Wrong number of arguments or invalid property assignment: 'S'"},
        {"arrays: Dim, ReDim Preserve, UBound, multi-dimensional",
         "Dim a(2), m(1, 2)\na(0) = \"x\" : a(2) = \"z\"\nm(1, 2) = 7\nReDim b(1)\nb(1) = 5\nReDim Preserve b(3)\nb(3) = 6\n"
         "MsgBox UBound(a) & a(0) & a(2) & m(1, 2) & UBound(m, 2) & b(1) & b(3) & UBound(b)",
         "2xz72563"},
        {"arrays copy on assignment", "a = Array(1, 2)\nb = a\nb(0) = 9\nMsgBox a(0) & b(0)", "19"},
        {"subscript out of range", "Dim a(2)\na(3) = 1", "!9@2 Subscript out of range"},
        {"Erase and Join/Split", "a = Split(\"a,b,c\", \",\")\nMsgBox Join(a, \"-\") & UBound(a)\nErase a\nMsgBox UBound(a)", "a-b-c2\n!9@4 Subscript out of range"},
        {"Const and With",
         "Const PI2 = 6.28\nSet re = New RegExp\nWith re\n.Pattern = \"b+\"\n.Global = True\nEnd With\nMsgBox PI2 & re.Replace(\"abbcb\", \"-\")",
         "6.28a-c-"},
        {"assigning a constant", "Const K = 1\nK = 2", "!501@2 Illegal assignment: 'K'"},
        {"Execute and Eval", "Execute \"x = 6 * 7\"\nMsgBox Eval(\"x + 1\") & \" \" & Eval(\"x = 42\")", "43 True"},
        {"deep recursion within the default depth", "Function S(n)\nIf n = 0 Then\nS = 0\nElse\nS = n + S(n - 1)\nEnd If\nEnd Function\nMsgBox S(500)", "125250"},
        {"Execute defines procedures for later code", "ExecuteGlobal \"Function Cube(x) : Cube = x ^ 3 : End Function\"\nMsgBox Cube(3)", "27"},
        {"building a text in place", "s = 1\nFor i = 2 To 5\ns = s & i\nNext\ns = s & Null\nMsgBox s & TypeName(s)", "12345String"},
        {"a ByRef array element takes the callee's changes",
         "Function F()\nReDim Preserve a(100000)\nF = \"y\"\nEnd Function\nSub AppendTo(p)\np = p & F()\nEnd Sub\n"
         "Sub Bump(n)\nn = n + 1\nEnd Sub\nReDim a(1)\na(0) = \"x\" : a(1) = 5\nAppendTo a(0)\nBump a(1)\nBump (a(1))\n"
         "Dim m(1, 1)\nBump m(1, 0)\nMsgBox a(0) & \" \" & a(1) & \" \" & UBound(a) & \" \" & m(1, 0)",
         "xy 6 100000 1"},
        {"a ByRef array element the callee took away", "Sub Cut(p)\nReDim a(0)\np = 1\nEnd Sub\nReDim a(3)\nCut a(2)",
         "!9@6 Subscript out of range"},
        {"an index that changes its array while an element is assigned",
         "Function F()\nReDim a(5)\nF = 2\nEnd Function\nReDim a(1)\na(F()) = 7\nMsgBox UBound(a) & a(2)", "57"},
        {"a default value that changes the array it is stored in",
         "Class C\nPublic Default Property Get V()\nReDim a(5)\nV = 3\nEnd Property\nEnd Class\nSet o = New C\nReDim a(1)\na(1) = o\nMsgBox UBound(a) & a(1)",
         "53"},
        {"Eval sees the locals of its procedure", "Function F(a)\nDim b\nb = 3\nF = Eval(\"a * b\")\nEnd Function\nMsgBox F(5)", "15"},
    };
    runCases(cases);
}

// Objects are counted by reference, and the terminate row depends on it: "bye" appears between
// "hi" and "end", at the moment the variable is set to Nothing and not when the script ends. Code
// that keeps an extra reference alive would move that prompt.
TEST(Conformance, Classes)
{
    // Class_Initialize runs before the first use, so the counter starts at 10 and Add 5 gives 15;
    // a later assignment goes through Property Let, and 1 + 1 gives 2. Assigning with Set goes to
    // Property Set instead. A private field looks from outside just like a missing one, error 438.
    // Calling the instance itself with an argument reaches its default property, so b(21) is 42.
    // Using a member of Nothing is error 91, while Set with a plain value is error 424.
    const Case cases[] = {
        {"fields, methods and properties",
         "Class Counter\nPrivate m_n\nPublic Name\nPrivate Sub Class_Initialize()\nm_n = 10\nEnd Sub\n"
         "Public Sub Add(k)\nm_n = m_n + k\nEnd Sub\nPublic Property Get Value()\nValue = m_n\nEnd Property\n"
         "Public Property Let Value(v)\nm_n = v\nEnd Property\nEnd Class\n"
         "Set c = New Counter\nc.Add 5\nc.Name = \"n\"\nMsgBox c.Value & c.Name\nc.Value = 1\nc.Add 1\nMsgBox c.Value",
         "15n\n2"},
        {"private members are hidden", "Class A\nPrivate x\nEnd Class\nSet o = New A\no.x = 1", "!438@5 Object doesn't support this property or method: 'x'"},
        {"default property", "Class Box\nPublic Default Property Get Item(i)\nItem = i * 2\nEnd Property\nEnd Class\nSet b = New Box\nMsgBox b(21)", "42"},
        {"Property Set and Me",
         "Class Node\nPrivate m_next\nPublic Property Set NextNode(n)\nSet m_next = n\nEnd Property\n"
         "Public Property Get NextNode()\nSet NextNode = m_next\nEnd Property\nPublic Function Self()\nSet Self = Me\nEnd Function\nEnd Class\n"
         "Set a = New Node : Set b = New Node\nSet a.NextNode = b\nMsgBox (a.NextNode Is b) & (a.Self Is a)",
         "TrueTrue"},
        {"Class_Terminate runs when the last reference goes",
         "Class T\nPrivate Sub Class_Terminate()\nMsgBox \"bye\"\nEnd Sub\nEnd Class\nSet t = New T\nMsgBox \"hi\"\nSet t = Nothing\nMsgBox \"end\"",
         "hi\nbye\nend"},
        {"TypeName of an instance and of Nothing", "Class Foo\nEnd Class\nSet f = New Foo\nMsgBox TypeName(f) & \" \" & TypeName(Nothing)", "Foo Nothing"},
        {"methods calling each other and recursion in a class",
         "Class M\nFunction Fact(n)\nIf n < 2 Then Fact = 1 Else Fact = n * Fact(n - 1)\nEnd Function\n"
         "Function Twice(n)\nTwice = 2 * Fact(n)\nEnd Function\nEnd Class\nSet m = New M\nMsgBox m.Twice(5)",
         "240"},
        {"Set with a non-object", "Set x = 5", "!424@1 Object required"},
        {"member of Nothing", "Dim o\nSet o = Nothing\nMsgBox o.Name", "!91@3 Object variable not set"},
    };
    runCases(cases);
}

// The line in the result is where the failing statement stands, even inside a procedure called
// from further down. Errors found while reading the script carry numbers of 1010 and above in
// these rows, so they can be told from run-time errors such as 11 or 13.
TEST(Conformance, Errors)
{
    const Case cases[] = {
        {"On Error Resume Next and Err",
         "On Error Resume Next\nx = 1 / 0\nMsgBox Err.Number & \" \" & Err.Description\nErr.Clear\nMsgBox Err.Number",
         "11 Division by zero\n0"},
        {"Err.Raise with own text and source",
         "On Error Resume Next\nErr.Raise 1234, \"MySource\", \"My text\"\nMsgBox Err.Number & \"|\" & Err.Source & \"|\" & Err.Description",
         "1234|MySource|My text"},
        {"Err.Raise uncaught reports its line", "x = 1\n\nErr.Raise 9", "!9@3 Subscript out of range"},
        {"On Error GoTo 0 lets errors through again", "On Error Resume Next\nx = 1 / 0\nOn Error GoTo 0\ny = 1 / 0", "!11@4 Division by zero"},
        {"an error in a procedure skips the caller's statement",
         "Sub Bad()\nx = 1 / 0\nMsgBox \"not here\"\nEnd Sub\nOn Error Resume Next\nBad\nMsgBox \"after \" & Err.Number",
         "after 11"},
        {"run-time error in a procedure reports the failing line", "Function F()\nF = CInt(\"x\")\nEnd Function\nMsgBox F()", "!13@2 Type mismatch"},
        {"syntax error line", "x = 1\ny = (2 + \nz = 3", "!1023@2 Expected expression"},
        {"expected statement", "x = 1\n)", "!1024@2 Expected statement"},
        {"expected identifier", "Dim 5", "!1010@1 Expected identifier"},
        {"unterminated string", "x = \"abc", "!1033@1 Unterminated string constant"},
        {"missing End If", "If 1 Then\nx = 1\n", "!1014@3 Expected 'End'"},
        {"missing Next", "For i = 1 To 2\nx = 1", "!1020@2 Expected 'Next'"},
        {"undefined function", "x = NoSuchFunc(1)", "!13@1 Type mismatch: 'NoSuchFunc'"},
        {"Err as default value", "On Error Resume Next\nx = CLng(\"z\")\nIf Err Then MsgBox \"failed \" & Err", "failed 13"},
        {"invalid procedure call", "MsgBox Mid(\"abc\", 0)", "!5@1 Invalid procedure call or argument"},
        {"overflow", "MsgBox CInt(40000)", "!6@1 Overflow"},
    };
    runCases(cases);
}

// Positions in a text count from 1, and 0 means not found. A start position shifts where the
// search begins but not the count: InStr(4, "abcabc", "c") is 6, measured from the start of the
// whole text.
TEST(Conformance, Strings)
{
    // Replace with a start drops everything before it, so "abcabc" from 3 is "cabc" and becomes
    // "cac" without its b. The second row runs five results together: 3, 6, 0, 2 and 5. A Split
    // limit of 2 leaves the rest unsplit in the last element, "b c d", with an upper bound of 1.
    // Code 8364 does not fit one byte, so it checks that AscW and ChrW keep wide characters. Text
    // comparison makes "A" equal to "a", which gives the final 0 in "-110".
    const Case cases[] = {
        {"Len Left Right Mid", R"(s = "Hello World" : MsgBox Len(s) & Left(s, 2) & Right(s, 3) & Mid(s, 7) & Mid(s, 2, 3))", "11HerldWorldell"},
        {"InStr and InStrRev", R"(MsgBox InStr("abcabc", "c") & InStr(4, "abcabc", "c") & InStr("abc", "z") & InStr(1, "ABC", "b", 1) & InStrRev("abcabc", "b"))", "36025"},
        {"Replace with start and count", R"(MsgBox Replace("aaaa", "a", "b", 1, 2) & " " & Replace("xAxa", "a", "-", 1, -1, 1) & " " & Replace("abcabc", "b", "", 3))", "bbaa x-x- cac"},
        {"Trim family and case", R"(MsgBox "[" & Trim("  a b  ") & "][" & LTrim(" a ") & "][" & RTrim(" a ") & "]" & UCase("ab") & LCase("CD"))", "[a b][a ][ a]ABcd"},
        {"Space String StrReverse", R"(MsgBox "[" & Space(3) & "]" & String(3, "x") & String(2, 65) & StrReverse("abc"))", "[   ]xxxAAcba"},
        {"Asc Chr AscW ChrW", R"(MsgBox Asc("A") & Chr(66) & AscW(ChrW(8364)) & Chr(97))", "65B8364a"},
        {"Split with limit and Filter", R"(a = Split("a b c d", " ", 2) : f = Filter(Array("apple", "berry", "grape"), "ap") : MsgBox UBound(a) & a(1) & Join(f, ","))", "1b c dapple,grape"},
        {"Filter excluding", R"(MsgBox Join(Filter(Array("a1", "b2", "a3"), "a", False), ","))", "b2"},
        {"StrComp modes", R"(MsgBox StrComp("abc", "abd") & StrComp("b", "a") & StrComp("A", "a", vbTextCompare))", "-110"},
        {"vb constants", R"(MsgBox Len(vbCrLf) & Asc(vbTab) & vbYesNo & vbObjectError)", "294-2147221504"},
    };
    runCases(cases);
}

// Conversions round halves to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. The
// hexadecimal text of a negative number depends on its type: -1 as an Integer has 16 bits and
// gives FFFF, and the same value as a Long gives FFFFFFFF.
TEST(Conformance, ConversionsAndTests)
{
    // Fix cuts towards zero and Int goes down, so -2.7 gives -2 and -3. Currency keeps four
    // decimals, turning 1.23456 into 1.2346. VarType of an array is 8192 for the array plus 12 for
    // its Variant elements, 8204, printed straight after the 8 of a text. Empty counts as numeric
    // and Null does not. Randomize alone does not restart the sequence; calling Rnd with a
    // negative number first does, which is why both runs give the same value. The formatted texts
    // expect US separators and the dollar sign.
    const Case cases[] = {
        {"CInt and CLng round half to even", R"(MsgBox CInt(2.5) & CInt(3.5) & CInt(-2.5) & CLng("4.5"))", "24-24"},
        {"Round is banker's", R"(MsgBox Round(2.5) & " " & Round(3.5) & " " & Round(1.235, 2) & " " & Round(-0.5))", "2 4 1.24 0"},
        {"Fix and Int", R"(MsgBox Fix(-2.7) & " " & Int(-2.7) & " " & Int(2.7) & " " & Fix("3.9"))", "-2 -3 2 3"},
        {"Hex and Oct", R"(MsgBox Hex(255) & " " & Hex(-1) & " " & Oct(8) & " " & Hex(CLng(-1)))", "FF FFFF 10 FFFFFFFF"},
        {"CDbl CSng CByte CCur", R"(MsgBox CDbl("1.5e3") & " " & TypeName(CSng(1)) & " " & CByte(200) & " " & CCur(1.23456))", "1500 Single 200 1.2346"},
        {"IsNumeric", R"(MsgBox IsNumeric("12") & IsNumeric(" -1.5e2 ") & IsNumeric("1,000") & IsNumeric("abc") & IsNumeric(Empty) & IsNumeric(Null))", "TrueTrueTrueFalseTrueFalse"},
        {"IsX tests", R"(Dim a(1) : MsgBox IsArray(a) & IsEmpty(x) & IsNull(Null) & IsObject(Nothing) & IsDate("2024-03-05") & IsDate("hello"))", "TrueTrueTrueTrueTrueFalse"},
        {"TypeName and VarType", R"(MsgBox TypeName(1) & TypeName(100000) & TypeName(1.5) & TypeName("s") & TypeName(True) & TypeName(Array()) & VarType("s") & VarType(Array()))", "IntegerLongDoubleStringBooleanVariant()88204"},
        {"Abs Sgn Sqr Exp Log", R"(MsgBox Abs(-3) & Sgn(-2) & Sqr(16) & Round(Exp(1), 4) & " " & Round(Log(100) / Log(10), 6))", "3-142.7183 2"},
        {"trigonometry", R"(MsgBox Round(Sin(0), 3) & Round(Cos(0), 3) & Round(Atn(1) * 4, 5) & Round(Tan(0), 1))", "013.141590"},
        {"Sqr of a negative", R"(MsgBox Sqr(-1))", "!5@1 Invalid procedure call or argument"},
        {"Rnd stays in range and repeats with a negative seed",
         "Rnd -1\nRandomize 5\na = Rnd\nRnd -1\nRandomize 5\nb = Rnd\nMsgBox (a = b) & (a >= 0 And a < 1)",
         "TrueTrue"},
        {"FormatNumber FormatCurrency FormatPercent",
         R"(MsgBox FormatNumber(1234567.891) & " " & FormatNumber(0.5, 0) & " " & FormatNumber(-1.5, 1, , True) & " " & FormatCurrency(1234.5) & " " & FormatPercent(0.1234) & " " & FormatNumber(0.25, 2, False))",
         "1,234,567.89 0 (1.5) $1,234.50 12.34% .25"},
    };
    runCases(cases);
}

// A date is a count of days from 12/30/1899 with the time as its fraction, so 0.75 is six in the
// evening and 1.5 is noon on 12/31/1899. Texts are read and printed in US order, month first, and
// a time of midnight is left out when a date prints.
TEST(Conformance, Dates)
{
    // DateSerial rolls over: month 14 of 2023 is February 2024, and day 0 of March is the last of
    // February. DateAdd instead stops at the month's end, so 1/31 plus a month is 2/29. DateDiff
    // counts boundaries crossed, not time passed: two minutes around midnight make 1 hour, and
    // Saturday to Sunday makes 1 week. Day 65 for March 5 is 31 + 29 + 5. Now is read before Date,
    // so the row also accepts the next day in case midnight falls between them.
    const Case cases[] = {
        {"DateSerial and its parts", R"(d = DateSerial(2024, 2, 29) : MsgBox d & " " & Year(d) & Month(d) & Day(d) & " " & Weekday(d) & " " & CDbl(d))", "2/29/2024 2024229 5 45351"},
        {"DateSerial rolls over", R"(MsgBox DateSerial(2023, 14, 1) & " " & DateSerial(2024, 3, 0) & " " & DateSerial(2024, 1, -1))", "2/1/2024 2/29/2024 12/30/2023"},
        {"day zero and times", R"(MsgBox CDate(0) & " " & CDate(0.75) & " " & CDate(1.5) & " " & TimeSerial(13, 5, 9))", "12/30/1899 6:00:00 PM 12/31/1899 12:00:00 PM 1:05:09 PM"},
        {"reading dates", R"(MsgBox CDate("2024-03-05") & " " & CDate("March 5, 2024") & " " & CDate("5 Mar 2024 14:30") & " " & DateValue("12/25/2020") & " " & TimeValue("2:30 PM"))", "3/5/2024 3/5/2024 3/5/2024 2:30:00 PM 12/25/2020 2:30:00 PM"},
        {"date literal", R"(d = #1/31/2024 10:00:00 AM# : MsgBox d & " " & Hour(d) & Minute(d) & Second(d))", "1/31/2024 10:00:00 AM 1000"},
        {"DateAdd", R"(d = #1/31/2024# : MsgBox DateAdd("m", 1, d) & " " & DateAdd("yyyy", -1, #2/29/2024#) & " " & DateAdd("d", 30, d) & " " & DateAdd("h", 36, d) & " " & DateAdd("ww", 1, d) & " " & DateAdd("q", 1, d))", "2/29/2024 2/28/2023 3/1/2024 2/1/2024 12:00:00 PM 2/7/2024 4/30/2024"},
        {"DateDiff", R"(MsgBox DateDiff("d", #1/1/2024#, #3/1/2024#) & " " & DateDiff("m", #1/31/2024#, #2/1/2024#) & " " & DateDiff("yyyy", #12/31/2023#, #1/1/2024#) & " " & DateDiff("h", #1/1/2024 23:59#, #1/2/2024 0:01#) & " " & DateDiff("ww", #1/6/2024#, #1/7/2024#) & " " & DateDiff("s", #1/1/2024#, #1/1/2024 0:01:05#) & " " & DateDiff("d", #3/1/2024#, #1/1/2024#))", "60 1 1 1 1 65 -60"},
        {"DatePart", R"(d = #3/5/2024 14:07:09# : MsgBox DatePart("yyyy", d) & " " & DatePart("q", d) & " " & DatePart("y", d) & " " & DatePart("w", d) & " " & DatePart("ww", d) & " " & DatePart("n", d))", "2024 1 65 3 10 7"},
        {"date arithmetic", R"(d = #1/1/2024# : MsgBox (d + 1) & " " & TypeName(d + 1) & " " & (#1/3/2024# - d))", "1/2/2024 Date 2"},
        {"names", R"(MsgBox MonthName(2) & MonthName(11, True) & WeekdayName(1) & WeekdayName(2, True) & WeekdayName(1, False, vbMonday))", "FebruaryNovSundayMonMonday"},
        {"FormatDateTime", R"(d = #3/5/2024 14:07:09# : MsgBox FormatDateTime(d, vbLongDate) & "|" & FormatDateTime(d, vbShortDate) & "|" & FormatDateTime(d, vbLongTime) & "|" & FormatDateTime(d, vbShortTime))", "Tuesday, March 5, 2024|3/5/2024|2:07:09 PM|14:07"},
        {"Now, Date and Time agree", R"(n = Now : MsgBox (Int(n) = Date Or Int(n) + 1 = Date) & (Time >= 0 And Time < 1) & (Timer >= 0))", "TrueTrueTrue"},
        {"invalid date", R"(MsgBox CDate("31/31/2024"))", "!13@1 Type mismatch"},
    };
    runCases(cases);
}

TEST(Conformance, RegExp)
{
    const Case cases[] = {
        {"Test with IgnoreCase", "Set re = New RegExp\nre.Pattern = \"^h\\w+\"\nre.IgnoreCase = True\nMsgBox re.Test(\"Hello\") & re.Test(\"say hello\")", "TrueFalse"},
        {"Execute with SubMatches",
         "Set re = New RegExp\nre.Pattern = \"(\\w+)@(\\w+)\\.com\"\nre.Global = True\nSet ms = re.Execute(\"a@x.com, bob@yy.com\")\n"
         "MsgBox ms.Count\nFor Each m In ms\nMsgBox m.Value & \" \" & m.FirstIndex & \" \" & m.Length & \" \" & m.SubMatches(0) & \"/\" & m.SubMatches.Item(1)\nNext\nMsgBox ms(1).SubMatches.Count",
         "2\na@x.com 0 7 a/x\nbob@yy.com 9 10 bob/yy\n2"},
        {"without Global only the first match", "Set re = New RegExp\nre.Pattern = \"\\d\"\nMsgBox re.Execute(\"a1b2\").Count & re.Replace(\"a1b2\", \"#\")", "1a#b2"},
        {"Replace with groups", "Set re = New RegExp\nre.Pattern = \"(\\w+) (\\w+)\"\nre.Global = True\nMsgBox re.Replace(\"one two, three four\", \"$2 $1 [$&] $$\")", "two one [one two] $, four three [three four] $"},
        {"Multiline anchors", "Set re = New RegExp\nre.Pattern = \"^b\"\nre.Global = True\nre.Multiline = True\nMsgBox re.Execute(\"a\" & vbLf & \"b\").Count\nre.Multiline = False\nMsgBox re.Execute(\"a\" & vbLf & \"b\").Count", "1\n0"},
        {"bad pattern", "Set re = New RegExp\nre.Pattern = \"(a\"\nMsgBox re.Test(\"a\")", "!5017@3 Syntax error in regular expression"},
        {"group that did not take part is Empty", "Set re = New RegExp\nre.Pattern = \"a(x)?b\"\nMsgBox IsEmpty(re.Execute(\"ab\")(0).SubMatches(0))", "True"},
    };
    runCases(cases);
}

// Keys keep the order in which they were first added, and giving a key a new item does not move
// it. Keys are compared with their type, so the number 1 and the text "1" are two entries and
// removing one leaves the other.
TEST(Conformance, Dictionary)
{
    // After adding b and a, assigning to "c" creates that entry and assigning to "a" replaces 1 by
    // 10, so the keys read b,a,c and the items 2,10,3. Even a plain read of a missing key adds it
    // with an Empty item, which makes the count 1; Exists is the way to ask without adding. Add on
    // a key already there is error 457, and Remove of a missing one is error 32811. CompareMode is
    // set while the dictionary is still empty.
    const Case cases[] = {
        {"Add, Item, Exists, Count, Keys, Items",
         "Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"b\", 2\nd.Add \"a\", 1\nd(\"c\") = 3\nd.Item(\"a\") = 10\n"
         "MsgBox d.Count & d.Exists(\"a\") & d.Exists(\"z\") & d(\"a\") & Join(d.Keys, \",\") & Join(d.Items, \",\")",
         "3TrueFalse10b,a,c2,10,3"},
        {"Remove and RemoveAll",
         "Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add 1, \"one\" : d.Add \"1\", \"text one\"\nd.Remove 1\nMsgBox d.Count & d(\"1\")\nd.RemoveAll\nMsgBox d.Count",
         "1text one\n0"},
        {"CompareMode text", "Set d = CreateObject(\"Scripting.Dictionary\")\nd.CompareMode = vbTextCompare\nd.Add \"Key\", 1\nMsgBox d.Exists(\"KEY\")", "True"},
        {"duplicate key", "Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"a\", 1\nd.Add \"a\", 2", "!457@3 This key is already associated with an element of this collection"},
        {"removing a missing key", "Set d = CreateObject(\"Scripting.Dictionary\")\nd.Remove \"x\"", "!32811@2 Element not found"},
        {"reading a missing key adds it", "Set d = CreateObject(\"Scripting.Dictionary\")\nx = d(\"k\")\nMsgBox d.Count & IsEmpty(x)", "1True"},
        {"objects as items", "Set d = CreateObject(\"Scripting.Dictionary\")\nSet d(\"re\") = New RegExp\nd(\"re\").Pattern = \"x\"\nMsgBox d(\"re\").Test(\"axb\")", "True"},
    };
    runCases(cases);
}

// These are forms that a strict grammar would refuse but scripts use: statements run together
// without separators, procedures written inside blocks, and keywords used as names. Procedures
// count as defined wherever they stand, so F inside an If False block can still be called.
TEST(Conformance, OrdinaryConstructsCompile)
{
    // After an ampersand, h starts a number only if a hexadecimal digit follows: &hi joins the
    // variable hi, but &hello reads &he as a number and then finds letters where the statement
    // should end. In &h01or&h02 the o is no such digit, so the literal stops and 1 or 2 gives 3;
    // &17 without a letter is octal, 15. Inside With, the blank in Ok .p = 1, "m" makes .p an
    // argument, and the equals sign there compares, so True is printed. Across a continued line,
    // however, .Pattern still belongs to re.
    const Case cases[] = {
        {"& before a name beginning with h or o", R"(hi = 1 : ok = 2 : hint = 3 : MsgBox "x" &hi & "y" &ok &hint & &h1F & &O17)", "x1y233115"},
        {"a hexadecimal or octal literal ends where its digits end",
         R"(x = (&h01or&h02) : MsgBox x & " " & (&hFFmod 7) & " " & (&o6and&o3) & " " & (&h0Cxor&h5) & " " & (&17or&1))", "3 3 2 9 15"},
        {"a name after &h that begins with a hexadecimal digit", "hello = 1\nx = &hello", "!1025@2 Expected end of statement"},
        {"continuation without a blank before the underscore", "x =_\n  5 +_\n1\nMsgBox x", "6"},
        {"comparison spellings => =< ><", R"(MsgBox (2 => 1) & (1 =< 1) & (1 >< 2) & (1 >< 1) & (3 =< 2))", "TrueTrueTrueFalseFalse"},
        {"single-line If chain", "x = 1 : y = 2\nIf x = 1 Then MsgBox \"a\" : If y = 2 Then MsgBox \"b\" : MsgBox \"c\"\nMsgBox \"d\"", "a\nb\nc\nd"},
        {"single-line If chain takes the inner Else", "If True Then If False Then MsgBox 1 Else MsgBox 2\nMsgBox 3", "2\n3"},
        {"single-line If with Const", "If True Then Const K = 5\nMsgBox K", "5"},
        {"Function inside an If block at global level", "If False Then\nFunction F()\nF = 7\nEnd Function\nEnd If\nMsgBox F()", "7"},
        {"Sub inside a loop at global level", "Do\nSub S(x)\nMsgBox x\nEnd Sub\nExit Do\nLoop\nS 4", "4"},
        {"procedures on one line", "Sub S() MsgBox \"one\" End Sub\nFunction F(x) F = x * 2 End Function\nS\nMsgBox F(4)", "one\n8"},
        {"End Sub after the last statement", "Sub S()\nMsgBox \"a\" End Sub\nS", "a"},
        {"single-line If before End Function", "Function F(x) If x Then F = 1 Else F = 2 End Function\nMsgBox F(True) & F(False)", "12"},
        {"End Property and End Class after statements",
         "Class C\nPublic v\nProperty Get P() P = v * 2 End Property\nSub Init() v = 4 End Sub End Class\nSet o = New C : o.Init : MsgBox o.P",
         "8"},
        {"Property as a variable name", "Dim Property\nProperty = 3\nMsgBox Property + 1", "4"},
        {"Rem after a dot is a member", "Class C\nPublic [Rem]\nEnd Class\nSet o = New C\no.Rem = 5 Rem a comment\nMsgBox o.Rem", "5"},
        {"With member after a blank is an argument",
         "Class C\nPublic p\nEnd Class\nSub Ok(cond, msg)\nMsgBox cond & \" \" & msg\nEnd Sub\nSet o = New C\nWith o\n.p = 1\nOk .p = 1, \"m\"\nOk .p, \"n\"\nEnd With",
         "True m\n1 n"},
        {"member after a continued line", "Set re = New RegExp\nre _\n  .Pattern = \"b\"\nMsgBox re _\n  .Test(\"abc\")", "True"},
        {"Me at global level", "Function F(n)\nF = n + 1\nEnd Function\nSet x = Me\nMsgBox IsObject(x) & \" \" & x.F(4) & \" \" & Me.F(1)", "True 5 2"},
    };
    runCases(cases);
}

// TypeName shows the type, so these rows fix how a literal gets it before any arithmetic. This
// matters because the type decides when a result moves up, how Hex prints a negative number, and
// how two numbers are compared.
TEST(Conformance, LiteralsAndConstantsHaveTheirTypes)
{
    // &h8000 is the Integer -32768; its negation does not fit an Integer and becomes Long. Written
    // in decimal, -32768 is the Long 32768 negated and stays Long. A suffix does not force a small
    // value to Long: &h10& is still Integer. Nine hexadecimal digits are too many, error 1031. A
    // Single and a Double compare as Singles, so CSng(0.1) = 0.1 holds, but after CDbl both sides
    // are Doubles and the rounding shows. vbRed is Long although its value 255 would fit an
    // Integer.
    const Case cases[] = {
        {"negated hexadecimal literal", R"(MsgBox -&h8000 & " " & TypeName(-&h8000) & " " & TypeName(-32768) & " " & TypeName(-&h7FFF))", "32768 Long Long Integer"},
        {"small hexadecimal literal with the suffix", R"(MsgBox TypeName(&h10&) & TypeName(&hFFFF&) & TypeName(&hFFFF) & TypeName(&h10000) & &hFFFF& & &h10&)", "IntegerLongIntegerLong6553516"},
        {"hexadecimal literal too long", R"(MsgBox &h100000000)", "!1031@1 Invalid number"},
        {"negating the lowest Long",
         R"(x = -2147483647 - 1 : MsgBox TypeName(x) & " " & -x & " " & TypeName(-x) & " " & TypeName(-&h80000000) & " " & -&h80000000)",
         "Long 2147483648 Double Double 2147483648"},
        {"Single against Single and Double in single precision",
         R"(MsgBox (CSng(0.1) = 0.1) & (CSng(0.1) = CSng(0.1)) & (CSng(0.1) < 0.1) & (CDbl(CSng(0.1)) = 0.1) & (0.1 = CSng(0.1)))",
         "TrueTrueFalseFalseTrue"},
        {"built-in constants are Integers",
         R"(MsgBox TypeName(vbOK) & TypeName(vbSunday) & TypeName(vbEmpty) & TypeName(vbTrue) & TypeName(vbArray) & TypeName(vbRed) & TypeName(vbObjectError))",
         "IntegerIntegerIntegerIntegerIntegerLongLong"},
        {"message-box constants", R"(MsgBox vbMsgBoxHelpButton & " " & vbMsgBoxSetForeground & " " & vbMsgBoxRight & " " & vbMsgBoxRtlReading)", "16384 65536 524288 1048576"},
    };
    runCases(cases);
}

// A Dim or Const counts for the whole script or procedure, whatever block it stands in. A Dim met
// again in a loop must not clear its variable, so t reaches 1 + 2 = 3, and a Const in a branch
// that is not taken still has its value.
TEST(Conformance, NamesAndCalls)
{
    const Case cases[] = {
        {"Dim in a block under Option Explicit", "Option Explicit\nIf True Then\nDim a\na = 5\nEnd If\nMsgBox a", "5"},
        {"Dim in a loop under Option Explicit", "Option Explicit\nDim i\nFor i = 1 To 2\nDim t\nt = t + i\nNext\nMsgBox t", "3"},
        {"Const in a block under Option Explicit", "Option Explicit\nIf True Then\nConst K = 2\nEnd If\nMsgBox K", "2"},
        {"a parenthesised name called with arguments",
         "Sub S(x)\nMsgBox \"s\" & x\nEnd Sub\nFunction F(x)\nF = x + 1\nEnd Function\nCall (S)(1)\ny = (F)(2)\nMsgBox y",
         "s1\n3"},
        {"f() inside Function f calls it", "Dim n\nFunction F()\nn = n + 1\nIf n < 3 Then F = F() + 10 Else F = 1\nEnd Function\nMsgBox F()", "21"},
        {"For Each leaves its variable Empty", "For Each v In Array(1, 2) : Next\nFor Each w In Array(1, 2) : Exit For : Next\nMsgBox IsEmpty(v) & \" \" & w", "True 1"},
        {"ReDim of a fixed array fails before its bounds", "Dim a(2)\nReDim a(CInt(\"x\"))", "!10@2 This array is fixed or temporarily locked"},
        {"a class named like a built-in", "Class RegExp\nPublic Pattern\nEnd Class\nSet r = New RegExp\nMsgBox TypeName(r)", "IRegExp2"},
        {"an error after a call is on the caller's line", "Function F()\nF = 1\nEnd Function\n\nx = F() / 0", "!11@5 Division by zero"},
        {"Rnd(0) before any Rnd", "MsgBox Rnd(0) & \" \" & Rnd(0)", "0.01953125 0.01953125"},
        {"a name in nested parentheses called with arguments",
         "Sub SetA0(a)\na(0) = 2\nEnd Sub\nFunction F(x)\nF = x + 1\nEnd Function\nx = Array(1)\nCall (((SetA0))) (x)\ny = ((F))(2)\nMsgBox x(0) & \" \" & y",
         "2 3"},
        {"a Const in a branch never taken keeps its value",
         "If False Then Const c = \"str\"\nMsgBox c\nSub S()\nIf False Then\nConst k = -4\nEnd If\nMsgBox k\nEnd Sub\nS",
         "str\n-4"},
        {"ReDim of a fixed local array reads its bounds first", "Sub S()\nDim a(2)\nReDim Preserve a(\"abc\")\nEnd Sub\nS",
         "!13@3 Type mismatch"},
        {"Randomize gives no value", "Randomize 1\nCall Randomize(2)\nx = Randomize(0)", "!13@3 Type mismatch: 'Randomize'"},
    };
    runCases(cases);
}

// Built-in functions check arguments in a set order, and scripts can see it through the error they
// get. A wrong option, error 5, wins over a Null text: Left(Null, 1) is Null, but Left(Null, -1)
// fails. Keep that order when changing a check.
TEST(Conformance, ConversionsAndArgumentChecks)
{
    // Functions treat Null differently, so do not merge their checks: InStr with a Null text gives
    // Null but InStrRev raises 94; MonthName raises 94 but the Format functions raise 13. Join of
    // Null is 94, yet an array holding Null is 13. CByte(True) is 255, the low byte of -1. An
    // object stands for its default property where a plain value is wanted, and without one the
    // error is 438. The InStrRev row giving "0030" shows that a start past the end finds nothing,
    // even for an empty text, while a start at the end gives 3.
    const Case cases[] = {
        {"CBool of a boolean literal text", R"(MsgBox CBool("#TRUE#") & CBool("#False#"))", "TrueFalse"},
        {"CByte of True", R"(MsgBox CByte(True) & " " & CByte(False) & " " & CInt(True))", "255 0 -1"},
        {"Hex and Oct inside the Long range", R"(MsgBox Hex(2147483647) & " " & Hex(-2147483648) & " " & Oct(-1))", "7FFFFFFF 80000000 177777"},
        {"Hex beyond the Long range", R"(MsgBox Hex(2147483648))", "!6@1 Overflow"},
        {"Oct beyond the Long range", R"(MsgBox Oct(-2147483649))", "!6@1 Overflow"},
        {"Round of a Boolean", R"(MsgBox TypeName(Round(True)) & Round(True) & Round(False, 2))", "BooleanTrueFalse"},
        {"conversion as a statement", "CInt \"x\"", "!13@1 Type mismatch"},
        {"conversion call as a statement", "CLng(\"y\")", "!13@1 Type mismatch"},
        {"formatted currency reads back", R"(MsgBox CDbl(FormatCurrency(1234.5)) & " " & CDbl(FormatCurrency(-2)) & " " & IsNumeric(FormatCurrency(3)) & " " & CDbl(FormatNumber(-1.5, 1, , True)))", "1234.5 -2 True -1.5"},
        {"InStr start below 1", R"(MsgBox InStr(0, "a", "a"))", "!5@1 Invalid procedure call or argument"},
        {"InStr Null start", R"(x = InStr(Null, "a", "a"))", "!94@1 Invalid use of Null"},
        {"InStr Null text is Null", R"(MsgBox IsNull(InStr("a", Null)) & IsNull(InStr(1, Null, "a")))", "TrueTrue"},
        {"InStrRev start 0", R"(MsgBox InStrRev("abc", "b", 0))", "!5@1 Invalid procedure call or argument"},
        {"InStrRev Null start", R"(x = InStrRev("abc", "b", Null))", "!94@1 Invalid use of Null"},
        {"Split with a bad count", R"(MsgBox UBound(Split("a b", " ", -2)))", "!5@1 Invalid procedure call or argument"},
        {"Split of Null", R"(x = Split(Null))", "!94@1 Invalid use of Null"},
        {"StrComp with a bad compare mode", R"(x = StrComp("a", "b", 5))", "!5@1 Invalid procedure call or argument"},
        {"Replace start 0", R"(MsgBox Replace("abc", "b", "x", 0))", "!5@1 Invalid procedure call or argument"},
        {"Replace of Null", R"(x = Replace(Null, "b", "x"))", "!94@1 Invalid use of Null"},
        {"a bad argument beside a Null text", R"(x = Left(Null, -1))", "!5@1 Invalid procedure call or argument"},
        {"a bad start beside a Null text", R"(x = Mid(Null, 0))", "!5@1 Invalid procedure call or argument"},
        {"a bad compare mode beside a Null text", R"(x = InStr(1, Null, "b", 5))", "!5@1 Invalid procedure call or argument"},
        {"a bad start of InStrRev beside a Null text", R"(x = InStrRev(Null, "b", 0))", "!5@1 Invalid procedure call or argument"},
        {"Null texts give Null", R"(MsgBox IsNull(Left(Null, 1)) & IsNull(Mid(Null, 2, 1)) & IsNull(Right(Null, 0)))", "TrueTrueTrue"},
        {"InStrRev of a Null text", R"(x = InStrRev("abcd", Null, 2, 0))", "!94@1 Invalid use of Null"},
        {"InStrRev in a Null text", R"(x = InStrRev(Null, "b"))", "!94@1 Invalid use of Null"},
        {"InStrRev with a start past the end", R"(MsgBox InStrRev("", "", 3, 0) & InStrRev("abc", "", 4) & InStrRev("abc", "", 3) & InStrRev("abc", "c", 4))", "0030"},
        {"Replace with Null find", R"(x = Replace("abc", Null, "x"))", "!94@1 Invalid use of Null"},
        {"Mid with a negative length", R"(MsgBox Mid("abc", 1, -1))", "!5@1 Invalid procedure call or argument"},
        {"Mid with a Null start", R"(x = Mid("abc", Null))", "!94@1 Invalid use of Null"},
        {"Right with a negative length", R"(MsgBox Right("abc", -1))", "!5@1 Invalid procedure call or argument"},
        {"Right with a Null length", R"(x = Right("abc", Null))", "!94@1 Invalid use of Null"},
        {"Join of a text", R"(MsgBox Join("abc"))", "!13@1 Type mismatch"},
        {"Join of Null", R"(MsgBox Join(Null))", "!94@1 Invalid use of Null"},
        {"Join of an object without a default", "Class C\nEnd Class\nSet o = New C\nx = Join(o)", "!438@4 Object doesn't support this property or method"},
        {"Join of an array holding Null", R"(x = Join(Array(1, Null)))", "!13@1 Type mismatch"},
        {"IsNumeric and IsDate of an object read its default value",
         "Class C\nPublic v\nPublic Default Property Get Value()\nValue = v\nEnd Property\nEnd Class\nSet o = New C\n"
         "o.v = 1\nMsgBox IsNumeric(o) & IsDate(o)\no.v = \"1/2/2024\"\nMsgBox IsNumeric(o) & IsDate(o)",
         "TrueFalse\nFalseTrue"},
        {"an object without a default as a text", "Class C\nEnd Class\nSet o = New C\nMsgBox Len(Mid(o, 1))", "!438@4 Object doesn't support this property or method"},
        {"Weekday with a bad first day", R"(MsgBox Weekday(#1/1/2024#, 8))", "!5@1 Invalid procedure call or argument"},
        {"Weekday of Null", R"(MsgBox IsNull(Weekday(Null)))", "True"},
        {"a bad first day beside a Null date", R"(x = Weekday(Null, 8))", "!5@1 Invalid procedure call or argument"},
        {"DatePart with a bad first week", R"(x = DatePart("ww", #1/1/2024#, 1, 4))", "!5@1 Invalid procedure call or argument"},
        {"MonthName out of range", R"(MsgBox MonthName(13))", "!5@1 Invalid procedure call or argument"},
        {"MonthName of Null", R"(x = MonthName(Null))", "!94@1 Invalid use of Null"},
        {"FormatNumber of a text", R"(MsgBox FormatNumber("abc"))", "!13@1 Type mismatch"},
        {"FormatNumber of Null", R"(x = FormatNumber(Null))", "!13@1 Type mismatch"},
        {"FormatNumber with too few digits", R"(MsgBox FormatNumber(1, -2))", "!5@1 Invalid procedure call or argument"},
        {"FormatCurrency of a text", R"(MsgBox FormatCurrency("x"))", "!13@1 Type mismatch"},
        {"FormatPercent of Null", R"(x = FormatPercent(Null))", "!13@1 Type mismatch"},
        {"FormatDateTime of a text", R"(MsgBox FormatDateTime("abc"))", "!13@1 Type mismatch"},
        {"FormatDateTime with a bad kind", R"(MsgBox FormatDateTime(#1/1/2024#, 5))", "!5@1 Invalid procedure call or argument"},
        {"FormatDateTime of Null", R"(x = FormatDateTime(Null))", "!13@1 Type mismatch"},
        {"FormatNumber of an object", "Class C\nEnd Class\nSet o = New C\nMsgBox FormatNumber(o)", "!438@4 Object doesn't support this property or method"},
    };
    runCases(cases);
}

// Null in an option argument (a start, a length, a mode, a name's number) is reported before
// another argument's type or range; a Null text is checked last.
TEST(Conformance, NullArgumentsComeFirst)
{
    // Mid("test", 0, Null) has two faults: the start 0 alone would be error 5, but the Null length
    // is reported, 94. In DateSerial("a", Null, 1) the text comes first and would be a type
    // mismatch, yet Null wins again, so the Null checks have to run over the option arguments
    // before any conversion. The last row is the contrast: in StrComp(Null, "a", 5) the Null is
    // one of the texts, so the bad mode 5 is reported.
    const Case cases[] = {
        {"Mid with a bad start and a Null length", R"(x = Mid("test", 0, Null))", "!94@1 Invalid use of Null"},
        {"MonthName of a text with Null abbreviation", R"(x = MonthName("a", Null))", "!94@1 Invalid use of Null"},
        {"WeekdayName of a text with Null abbreviation", R"(x = WeekdayName("a", Null))", "!94@1 Invalid use of Null"},
        {"InStr with a bad start and a Null mode", R"(x = InStr(0, "a", "b", Null))", "!94@1 Invalid use of Null"},
        {"InStrRev with a bad start and a Null mode", R"(x = InStrRev("a", "b", 0, Null))", "!94@1 Invalid use of Null"},
        {"Split with a bad count and a Null mode", R"(x = Split("a b", " ", -2, Null))", "!94@1 Invalid use of Null"},
        {"Replace with a text start and a Null count", R"(x = Replace("abc", "b", "x", "a", Null))", "!94@1 Invalid use of Null"},
        {"DatePart with a bad first day and a Null first week", R"(x = DatePart("ww", #1/1/2024#, 8, Null))", "!94@1 Invalid use of Null"},
        {"DateAdd with a bad interval and a Null number", R"(x = DateAdd("x", Null, #1/1/2024#))", "!94@1 Invalid use of Null"},
        {"DateSerial with a text and a Null", R"(x = DateSerial("a", Null, 1))", "!94@1 Invalid use of Null"},
        {"StrComp with a bad mode beside a Null text", R"(x = StrComp(Null, "a", 5))", "!5@1 Invalid procedure call or argument"},
    };
    runCases(cases);
}

// Err keeps its fields until they are cleared or replaced, and a Raise with only a number fills in
// nothing that is already there. So 1001 raised after 1000 still shows "src" and "text", while the
// same kind of Raise after Clear gets the standard source and message. Resume Next lets each
// script go on and read the fields.
TEST(Conformance, ErrObject)
{
    // Codes with the failure bit set are translated: &h800A000D carries its number in the low 16
    // bits, &h000D = 13, while &h8007000E has 14 there and is mapped to the language's own 7, out
    // of memory. vbObjectError + 1 is left as it is, -2147221503, so scripts can use that range
    // for their own errors. A positive number beyond 65535, here &h10000 = 65536, is refused with
    // error 5. Clear also empties HelpFile and sets HelpContext back to 0.
    const Case cases[] = {
        {"HelpFile and HelpContext are kept",
         "On Error Resume Next\nErr.Raise 1000, \"src\", \"text\", \"help.chm\", 42\nMsgBox Err.HelpFile & \" \" & Err.HelpContext\nErr.Clear\nMsgBox \"[\" & Err.HelpFile & \"]\" & Err.HelpContext",
         "help.chm 42\n[]0"},
        {"Raise with only a number keeps the earlier source and text",
         "On Error Resume Next\nErr.Raise 1000, \"src\", \"text\"\nErr.Raise 1001\nMsgBox Err.Number & \" \" & Err.Source & \" \" & Err.Description",
         "1001 src text"},
        {"Raise after Clear takes the standard text",
         "On Error Resume Next\nErr.Raise 1000, \"src\", \"text\"\nErr.Clear\nErr.Raise 9\nMsgBox Err.Number & \" \" & Err.Source & \" \" & Err.Description",
         "9 VBScript runtime error Subscript out of range"},
        {"failure codes map to the language's numbers",
         "On Error Resume Next\nErr.Raise &h8007000E&\nMsgBox Err.Number & \" \" & Err.Description\nErr.Clear\nErr.Raise &h800A000D&\nMsgBox Err.Number\nErr.Clear\nErr.Raise vbObjectError + 1\nMsgBox Err.Number",
         "7 Out of memory\n13\n-2147221503"},
        {"Raise of a number above 65535", "Err.Raise &h10000&", "!5@1 Invalid procedure call or argument"},
    };
    runCases(cases);
}

} // namespace korva::vbscript
