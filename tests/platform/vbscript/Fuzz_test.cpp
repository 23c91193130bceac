// Random and cut-off scripts never crash or hang the interpreter.
#include "ScriptRunner.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace korva::vbscript {

namespace {

// Each sample is a whole script, and together they reach classes, recursion, error handling,
// RegExp, With, ReDim Preserve and nested Execute and Eval, so that cuts fall inside many kinds of
// construct.
const char* const samples[] = {
    "Option Explicit\nDim a(3), i\nFor i = 0 To 3 : a(i) = i * i : Next\nMsgBox Join(a, \",\")",
    "Class C\nPublic X\nPublic Property Get Y()\nY = X * 2\nEnd Property\nEnd Class\nSet o = New C\no.X = 4\nMsgBox o.Y",
    "Function F(n)\nIf n < 2 Then F = n Else F = F(n - 1) + F(n - 2)\nEnd Function\nMsgBox F(15)",
    "On Error Resume Next\nSet d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"k\", Array(1, 2)\nMsgBox d(\"k\")(1)\nx = 1 / 0\nMsgBox Err.Number",
    "s = \"\"\nDo While Len(s) < 20\ns = s & Chr(65 + Len(s) Mod 26)\nLoop\nSelect Case Left(s, 1)\nCase \"A\" : MsgBox s\nCase Else : MsgBox \"?\"\nEnd Select",
    "Set re = New RegExp\nre.Pattern = \"(\\d+)\"\nre.Global = True\nFor Each m In re.Execute(\"a1 b22 c333\")\nMsgBox m.SubMatches(0)\nNext",
    "With New RegExp\n.Pattern = \"x\"\nMsgBox .Replace(\"axb\", \"-\")\nEnd With\nMsgBox DateAdd(\"m\", 1, #1/31/2024#) & FormatNumber(1234.5)",
    "ReDim a(2, 2)\na(1, 1) = \"m\"\nReDim Preserve a(2, 5)\nMsgBox UBound(a, 2) & a(1, 1)\nExecute \"b = 1\" & vbCrLf & \"MsgBox Eval(\"\"b + 1\"\")\"",
};

// Some tokens are deliberately left open: "Len(" has no closing bracket, and 'c turns the rest of
// its line into a comment until a "\n" token comes.
const char* const vocabulary[] = {
    "If", "Then", "Else", "End", "For", "To", "Step", "Next", "Do", "Loop", "While", "Wend", "Until", "Sub",
    "Function", "Class", "Property", "Get", "Let", "Set", "Dim", "ReDim", "Preserve", "Select", "Case", "With",
    "Exit", "Call", "New", "Me", "Nothing", "Null", "Empty", "True", "Not", "And", "Or", "Mod", "Is", "On",
    "Error", "Resume", "GoTo", "0", "1", "-1", "2.5", "\"s\"", "#1/2/2024#", "x", "y", "a", "(", ")", ",",
    ".", "=", "<>", "+", "-", "*", "/", "\\", "^", "&", ":", "\n", "_", "'c", "Len(", "Mid(", "Array(",
    "Execute", "Eval(", "CreateObject(", "MsgBox", "UBound(", "Err.Raise", "RegExp", "Default", "Public",
};

} // namespace

TEST(Fuzz, CutOffScriptsFailCleanly)
{
    for (const char* sample : samples) {
        const QString source = QString::fromUtf8(sample);
        // The range includes both ends, so the empty text and the complete sample are run as well.
        // Each cut gets a new Script, so nothing defined by a longer or shorter piece carries
        // over.
        for (qsizetype cut = 0; cut <= source.size(); ++cut) {
            Script script;
            script.setStepLimit(20'000);
            script.setMaxCallDepth(60);
            const RunResult r = script.execute(source.left(cut));
            if (!r.ok) {
                // A cut script may still be valid and succeed; if it fails, it must say so with a
                // positive number and a description.
                EXPECT_GT(r.number, 0);
                EXPECT_FALSE(r.description.isEmpty());
            }
        }
    }
}

TEST(Fuzz, RandomTokenSoupNeverCrashes)
{
    // The fixed seed repeats the same 3000 scripts on every run, so a failure can be reproduced.
    QRandomGenerator rng(20240305);
    const int vocabularySize = int(std::size(vocabulary));
    for (int round = 0; round < 3000; ++round) {
        QString source;
        const int length = 1 + int(rng.bounded(40));
        for (int i = 0; i < length; ++i) {
            source += QString::fromUtf8(vocabulary[rng.bounded(vocabularySize)]);
            // About one token in four gets no space after it, so neighbours merge: "End" and "If"
            // become EndIf, "1" and "2.5" become 12.5.
            source += rng.bounded(4) ? QStringLiteral(" ") : QString();
        }
        Script script;
        script.setStepLimit(5'000);
        script.setMaxCallDepth(40);
        const RunResult r = script.execute(source);
        if (!r.ok) {
            EXPECT_GT(r.number, 0) << source.toStdString();
        }
    }
}

TEST(Fuzz, DeepNestingIsRefused)
{
    // Each text grows deep in a different way: brackets, open blocks, prefix operators, a long
    // operator chain and a long member chain. Unbounded recursion over any of them could exhaust
    // the native stack and end the process.
    const QString parens = QStringLiteral("x = ") + QString(5000, QLatin1Char('(')) + QLatin1Char('1') + QString(5000, QLatin1Char(')'));
    const QString ifs = QStringLiteral("If 1 Then\n").repeated(3000);
    const QString nots = QStringLiteral("x = ") + QStringLiteral("Not ").repeated(100000) + QLatin1Char('1');
    const QString sums = QStringLiteral("x = 1") + QStringLiteral(" + 1 & 2").repeated(50000);
    const QString members = QStringLiteral("x = a") + QStringLiteral(".b(1)").repeated(50000);
    for (const QString& source : {parens, ifs, nots, sums, members}) {
        Script script;
        const RunResult r = script.execute(source);
        EXPECT_FALSE(r.ok);
        // The depth error must come first: the Ifs are never closed, yet the answer is 28 and not
        // a complaint about a missing End If.
        EXPECT_EQ(r.number, 28);
    }
}

} // namespace korva::vbscript
