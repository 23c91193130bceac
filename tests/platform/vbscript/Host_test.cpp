// The host side: variables bound without source text, host objects, limits, the safe subset.
#include "ScriptRunner.h"

#include "platform/vbscript/Machine.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QMap>

namespace korva::vbscript {

namespace {

// A record of fields, as a program would lend one to scripts.
class RecordObject final : public HostObject {
public:
    // Keys are held in lower case, and both methods lower the name they are given. Code that fills
    // the map directly must do the same, or GetValue will not find the entry.
    QMap<QString, QString> fields;
    QStringList errors;

    // Method names arrive in lower case, whatever the script wrote, so they are compared with
    // lower-case literals. Returning false means the call is not supported, and the script gets
    // error 438; a wrong argument count for getvalue or setvalue ends there too.
    bool callMethod(const QString& name, const QList<Variant>& args, Variant& result) override
    {
        if (name == QLatin1String("getvalue") && args.size() == 1) {
            const QString key = args[0].toString().toLower();
            // A missing field is no script error: the script gets an empty text, and the host
            // finds the name in errors, spelled as the script gave it.
            if (!fields.contains(key)) {
                errors << QStringLiteral("GetValue: ") + args[0].toString();
                result = Variant(QString());
                return true;
            }
            result = Variant(fields.value(key));
            return true;
        }
        if (name == QLatin1String("setvalue") && args.size() == 2) {
            fields.insert(args[0].toString().toLower(), args[1].toString());
            result = Variant::boolean(true);
            return true;
        }
        // A thrown HostError becomes an ordinary script error with this number and text, which On
        // Error Resume Next can catch.
        if (name == QLatin1String("fail"))
            throw HostError{1001, QStringLiteral("the record is locked")};
        return false;
    }
};

// A text property whose every assignment is kept.
class CaptureObject final : public HostObject {
public:
    // Reading the property gives only the last entry, while the list keeps them all in order, so a
    // test can see assignments that were later replaced.
    QStringList assigned;
    bool getProperty(const QString& name, Variant& value) override
    {
        if (name != QLatin1String("text"))
            return false;
        value = Variant(assigned.isEmpty() ? QString() : assigned.last());
        return true;
    }
    bool setProperty(const QString& name, const Variant& value) override
    {
        if (name != QLatin1String("text"))
            return false;
        assigned << value.toString();
        return true;
    }
};

} // namespace

TEST(Host, BoundVariablesCarryAnyTextAndComeBack)
{
    Script script;
    // Pasted into source text, this value would close a string literal and run a MsgBox of its
    // own. Bound as a variable it must stay data: the run shows no message, and the text comes
    // back with only "!" added.
    const QString hostile = QStringLiteral("x\"\r\nMsgBox \"injected\"\r\n'");
    script.setVariable(QStringLiteral("a"), Variant(QStringLiteral("5")));
    script.setVariable(QStringLiteral("b"), Variant(QString()));
    script.setVariable(QStringLiteral("t"), Variant(hostile));
    EXPECT_EQ(testing::runScript(script, QStringLiteral("b = a + 1\nt = t & \"!\"")).toStdString(), "");
    // Variable names ignore case for the host as well. The text "5" plus the number 1 is an
    // addition, so b is 6, not "51".
    EXPECT_EQ(script.variable(QStringLiteral("B")).toString(), QStringLiteral("6"));
    EXPECT_EQ(script.variable(QStringLiteral("a")).toString(), QStringLiteral("5"));
    EXPECT_EQ(script.variable(QStringLiteral("t")).toString(), hostile + QLatin1Char('!'));
    EXPECT_FALSE(script.hasVariable(QStringLiteral("nothere")));
}

TEST(Host, DefinitionsPersistBetweenRuns)
{
    Script script;
    EXPECT_EQ(testing::runScript(script, QStringLiteral("Function Twice(n)\nTwice = n * 2\nEnd Function\nx = 4")).toStdString(), "");
    EXPECT_EQ(testing::runScript(script, QStringLiteral("MsgBox Twice(x)")).toStdString(), "8");
    Variant v;
    ASSERT_TRUE(script.evaluate(QStringLiteral("Twice(x) + 1"), v).ok);
    EXPECT_EQ(v.toString(), QStringLiteral("9"));
    // An expression that does not compile is reported in the RunResult like a runtime error; its
    // source tells the two apart.
    const RunResult bad = script.evaluate(QStringLiteral("1 +"), v);
    EXPECT_EQ(bad.number, 1023);
    EXPECT_EQ(bad.source, QStringLiteral("VBScript compilation error"));
}

TEST(Host, ObjectsAnswerMethodsAndProperties)
{
    Script script;
    auto record = std::make_shared<RecordObject>();
    record->fields.insert(QStringLiteral("name"), QStringLiteral("Widget"));
    auto capture = std::make_shared<CaptureObject>();
    script.addObject(QStringLiteral("DB"), record);
    script.addObject(QStringLiteral("korva_res"), capture);
    const QString out = testing::runScript(script, QStringLiteral(
        "n = DB.GetValue(\"NAME\")\n"
        "ok = DB.SetValue(\"Price\", 12.5)\n"
        "x = DB.GetValue(\"missing\")\n"
        "korva_res.Text = \"   0\" & n\n"
        "korva_res.Text = \"   1\" & ok\n"
        "MsgBox korva_res.Text & TypeName(DB)"));
    // Text holds only the second assignment, "   1" joined with the True that SetValue returned.
    EXPECT_EQ(out.toStdString(), "   1TrueObject");
    EXPECT_EQ(capture->assigned, (QStringList{QStringLiteral("   0Widget"), QStringLiteral("   1True")}));
    EXPECT_EQ(record->fields.value(QStringLiteral("price")), QStringLiteral("12.5"));
    EXPECT_EQ(record->errors, QStringList{QStringLiteral("GetValue: missing")});
}

TEST(Host, ObjectErrorsReachTheScript)
{
    Script script;
    script.addObject(QStringLiteral("DB"), std::make_shared<RecordObject>());
    // All cases share one Script, so the order matters: the second turns on Resume Next, and the
    // third still expects an uncaught error. The error mode must not outlast its run.
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"DB.Fail", "!1001@1 the record is locked"},
        {"On Error Resume Next\nDB.Fail\nMsgBox Err.Number & \" \" & Err.Description", "1001 the record is locked"},
        {"x = 1\nDB.NoSuchMethod 1", "!438@2 Object doesn't support this property or method: 'nosuchmethod'"},
        {"DB = 5", "!501@1 Illegal assignment: 'DB'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(testing::runScript(script, QString::fromUtf8(c.source)).toStdString(), c.expected);
    }
}

TEST(Host, SafeSubsetCreatesOnlyDictionaryAndRegExp)
{
    // CreateObject matches its two permitted names without regard to case. The refused ones fail
    // with 429, while New with an unknown class gives 506.
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"Set f = CreateObject(\"Scripting.FileSystemObject\")", "!429@1 ActiveX component can't create object: 'Scripting.FileSystemObject'"},
        {"Set s = CreateObject(\"WScript.Shell\")", "!429@1 ActiveX component can't create object: 'WScript.Shell'"},
        {"Set x = GetObject(\"winmgmts:\")", "!429@1 ActiveX component can't create object: 'winmgmts:'"},
        {"Set d = CreateObject(\"scripting.dictionary\") : Set r = CreateObject(\"VBScript.RegExp\") : MsgBox TypeName(d)", "Dictionary"},
        {"Set x = New FileSystemObject", "!506@1 Class not defined: 'filesystemobject'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(testing::runScript(QString::fromUtf8(c.source)).toStdString(), c.expected);
    }
}

TEST(Host, LimitsStopRunawayScripts)
{
    Script script;
    script.setStepLimit(10'000);
    script.setMaxCallDepth(50);
    // On Error Resume Next must not swallow the step limit, or the second script would never end.
    // Recursion stops with 28, on the line of the inner call.
    const struct {
        const char* source;
        int number;
        int line;
    } cases[] = {
        {"x = 1\nDo\nx = x + 1\nLoop", stepLimitError, 3},
        {"On Error Resume Next\nDo : Loop", stepLimitError, 2},
        {"While True\nWend", stepLimitError, 1},
        {"Sub R()\nR\nEnd Sub\nR", 28, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const RunResult r = script.execute(QString::fromUtf8(c.source));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.number, c.number);
        EXPECT_EQ(r.line, c.line);
    }
    // The limit counts each run afresh.
    EXPECT_TRUE(script.execute(QStringLiteral("For i = 1 To 5000 : Next")).ok);
    EXPECT_TRUE(script.execute(QStringLiteral("For i = 1 To 5000 : Next")).ok);
    // As many calls nest as the depth limit allows, in a run of their own or in ExecuteGlobal's
    // text (which counts as one more).
    EXPECT_TRUE(script.execute(QStringLiteral("Function D(n)\nIf n > 1 Then D = D(n - 1) Else D = 1\nEnd Function\nx = D(50)")).ok);
    EXPECT_EQ(script.execute(QStringLiteral("x = D(51)")).number, 28);
    EXPECT_TRUE(script.execute(QStringLiteral("ExecuteGlobal \"x = D(49)\"")).ok);
    EXPECT_EQ(script.execute(QStringLiteral("ExecuteGlobal \"x = D(50)\"")).number, 28);
}

TEST(Host, TheStepLimitHandlerDecidesWhetherARunGoesOn)
{
    Script script;
    script.setStepLimit(1'000);
    int asked = 0;
    // The first two answers are true and grant a further 1,000 steps each; the third is false and
    // ends the run, despite Resume Next.
    script.setStepLimitHandler([&asked] { return ++asked < 3; });
    const RunResult r = script.execute(QStringLiteral("On Error Resume Next\nn = 0\nDo\nn = n + 1\nLoop"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.number, stepLimitError);
    EXPECT_EQ(asked, 3);
    // Two answers of "go on" let it take about three limits' worth of steps.
    const int passes = script.variable(QStringLiteral("n")).toString().toInt();
    EXPECT_GT(passes, 1'000);
    EXPECT_LT(passes, 2'000);

    // The handler refers to this counter, so it must go back to 0. A loop of 1500 passes then
    // crosses the limit once and is allowed to finish.
    asked = 0;
    EXPECT_TRUE(script.execute(QStringLiteral("For i = 1 To 1500 : Next")).ok);
    EXPECT_EQ(asked, 1);
}

TEST(Host, MsgBoxAndInputBoxGoThroughTheHost)
{
    Script script;
    QStringList seen;
    // vbYesNo is 4 and vbQuestion is 32, so the handler sees 36. Its answer reaches the script as
    // MsgBox's result, and 6 makes the If call InputBox.
    script.setMsgBoxHandler([&](const QString& prompt, int buttons, const QString& title) {
        seen << QStringLiteral("%1|%2|%3").arg(prompt).arg(buttons).arg(title);
        return 6; // vbYes
    });
    script.setInputBoxHandler([&](const QString& prompt, const QString& title, const QString& def, bool& cancelled) -> QString {
        // When cancelled is set, the returned text is ignored: c ends up empty although the
        // handler returns the prompt.
        cancelled = prompt == QLatin1String("cancel me");
        return prompt + title + def;
    });
    ASSERT_TRUE(script.execute(QStringLiteral(
        "If MsgBox(\"Go?\", vbYesNo + vbQuestion, \"Title\") = vbYes Then r = InputBox(\"p\", \"t\", \"d\")\n"
        "c = InputBox(\"cancel me\")")).ok);
    EXPECT_EQ(seen, QStringList{QStringLiteral("Go?|36|Title")});
    EXPECT_EQ(script.variable(QStringLiteral("r")).toString(), QStringLiteral("ptd"));
    EXPECT_EQ(script.variable(QStringLiteral("c")).toString(), QString());
}

TEST(Host, DateLiteralsAreMonthFirstInAnyLocale)
{
    // The default locale is shared by the whole process, so it is put back before the check. Read
    // day first, as in German, #3/1/2024# would give month 1 and day 3 instead of 3 and 1.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString out = testing::runScript(QStringLiteral("MsgBox Month(#3/1/2024#) & Day(#3/1/2024 10:00#) & Month(#2024-03-01#)"));
    QLocale::setDefault(saved);
    EXPECT_EQ(out.toStdString(), "313");
}

TEST(Host, ARunStartedFromAHandlerLeavesTheOuterRunIntact)
{
    Script script;
    // The handler runs a second script on the same Script while F is still active. The globals are
    // shared, so count becomes 100, but F must keep its frame: a = 5 and b = 10 still give 15.
    script.setMsgBoxHandler([&](const QString& prompt, int, const QString&) {
        if (prompt == QLatin1String("inner"))
            script.execute(QStringLiteral("On Error Resume Next\ncount = count + 100\ny = 1 / 0"));
        return 1;
    });
    // The outer run has to fail at z = 1 / 0. If the inner run's On Error Resume Next leaked out,
    // that error would be skipped and ok would be true.
    ASSERT_TRUE(script.execute(QStringLiteral(
        "count = 0\nFunction F(a)\nDim b\nb = a * 2\nMsgBox \"inner\"\nF = a + b\nEnd Function\nr = F(5)\nz = 1 / 0")).ok == false);
    EXPECT_EQ(script.variable(QStringLiteral("r")).toString(), QStringLiteral("15"));
    EXPECT_EQ(script.variable(QStringLiteral("count")).toString(), QStringLiteral("100"));
}

} // namespace korva::vbscript
