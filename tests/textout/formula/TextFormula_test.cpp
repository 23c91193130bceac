// The text-formula engine: every placeholder form, nesting and escapes, the output settings,
// test mode, file export and file markers.
#include "TextFormulaFixture.h"

#include "actions/BuiltinVars.h"
#include "actions/HtmlEscape.h"
#include "actions/TextFormula.h"
#include "actions/TextFormulaVars.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "store/FieldText.h"
#include "store/RecordValues.h"

#include "store/Database.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korva {
namespace {

// Expands formulas against the fixture's record and compares the resulting text, mostly from
// tables of formula and expected value. The helper expand passes the record, seven variables and a
// temporary export folder to the engine, and checks after each call that the nesting level is back
// at 0. Tests prepare a case by changing the record or the variables first, then choose the output
// settings, test mode, file export or file markers through the helper's arguments.
class TextFormulas : public testing::TextFormulaFixture {
protected:
    void SetUp() override
    {
        TextFormulaFixture::SetUp();
        // The variable a holds the text of a placeholder to show that values are not expanded
        // again, and price_2 is reached by building its name from the value of n.
        for (const auto& [name, value] : std::initializer_list<std::pair<const char*, const char*>> {
                 {"total", "7"}, {"n", "2"}, {"price_2", "9.5"}, {"x", "4"}, {"a", "[$b]"}, {"b", "bee"},
                 {"escaped", "a:':b"}})
            pvSetVar(vars, QString::fromLatin1(name), QString::fromLatin1(value), true);
    }

    // The defaults expand for real, export nothing and show file fields as text. The engine gets
    // two forms of the export folder: the full path to write to, and the relative link that
    // appears in the output.
    QString expand(const QString& text, const QString& settings = {}, bool testMode = false, bool exportFiles = false,
        bool filesAsText = true)
    {
        const QString out = ieExpandTextFormula(
            text, record, link, exportDir.path() + QStringLiteral("/out.files"), settings, testMode, exportFiles, vars, filesAsText);
        EXPECT_EQ(textFormulaNestingLevel(), 0) << "the nesting level is lowered on every exit";
        return out;
    }

    // Changes the fixture's loaded record, the same object expand hands to the engine.
    void setValue(int32_t fieldId, const QString& value)
    {
        int16_t position = -2;
        qePutData(record, fieldId, value, position);
    }

    // The folder and whatever was exported into it are removed when the test object is destroyed.
    QTemporaryDir exportDir;
    const QString link = QStringLiteral("out.files");
};

TEST_F(TextFormulas, EveryPlaceholderFormGivesItsValue)
{
    const struct {
        const char* text;
        // Several formats apply from left to right: UCASE turns a<b into A<B, then LEFT1 leaves A.
        // A leading number picks the field by id, so [2#any label] is Price, 12, whatever the
        // label says, and REPM2->two then makes 1two of it. Unknown names and ids give nothing but
        // keep the text between them, here the two spaces.
        QString expected;
    } cases[] = {
        {"Dear [Customer],", QStringLiteral("Dear a<b,")},
        {"[  customer  ]", QStringLiteral("a<b")},
        {"[Customer^text UCASE]", QStringLiteral("A<B")},
        {"[Customer^  text UCASE^text LEFT1]", QStringLiteral("A")},
        {"[$total] [$ TOTAL ]", QStringLiteral("7 7")},
        {"[$total^text REPM7->seven]", QStringLiteral("seven")},
        {"[V#total] [V#total#text REPM7->seven]", QStringLiteral("7 seven")},
        {"[%2*(3+4)] [F#2*3] [f#2*3]", QStringLiteral("14 6 6")},
        {"[%2+]", QString()}, // checked below: the checker's message
        {"[2#any label] [ 2 #x#text REPM2->two]", QStringLiteral("12 1two")},
        {"[-7#Id]", QString::number(0)}, // replaced below: the record's id
        {"[_id]", QString()},            // replaced below
        {"[Nobody] [999#x] []", QStringLiteral("  ")},
        {"[$missing]", QString()},
        {"[99999999999#too big]|[&99999.1]", QStringLiteral("|")},
        {"a]b", QStringLiteral("a]b")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // Both forms give the record's id, which is assigned during setup, so they are compared
        // with recordId instead of the table's entry.
        if (text.startsWith(QLatin1String("[-7#")) || text == QLatin1String("[_id]"))
            EXPECT_EQ(expand(text), QString::number(recordId));
        else if (text == QLatin1String("[%2+]"))
            EXPECT_TRUE(expand(text).startsWith(QLatin1String("Formula Incorrect ("))) << expand(text).toStdString();
        else
            EXPECT_EQ(expand(text), c.expected);
    }
}

TEST_F(TextFormulas, EquivalentFormsGiveTheSameValue)
{
    const struct {
        const char* a;
        const char* b;
    } cases[] = {
        {"[2#Price#text REPM2->x]", "[Price^text REPM2->x]"},
        {"[F#2*3]", "[%2*3]"},
        {"[S#date]", "[$_date]"},
        {"[S#User Name]", "[$_user name]"},
        {"[&5.3]", "[&5.3^ignored]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(expand(QString::fromUtf8(c.a)), expand(QString::fromUtf8(c.b)));
    }
    // Comparing two forms with each other would also pass if both gave nothing, so the date is
    // checked against its real value as well.
    EXPECT_EQ(expand(QStringLiteral("[S#date]")), builtinVarValue(QStringLiteral("date"), false));
    // The part after the point is a whole number, not a decimal fraction: 5.3 asks for text 3 and
    // 5.30 for text 30. Without a point it is text 0.
    EXPECT_EQ(expand(QStringLiteral("[&5.3]|[&5.30]|[&5]")),
        txGetText(-5, 3) + QLatin1Char('|') + txGetText(-5, 30) + QLatin1Char('|') + txGetText(-5, 0));
}

TEST_F(TextFormulas, NestingEscapesAndLineBreaks)
{
    const struct {
        const char* text;
        // Inner placeholders are filled in first: [$n] gives 2, so [$price_[$n]] becomes
        // [$price_2] and then 9.5. In the same way [%[$x]*2] calculates 4*2. An inner [bR] gives a
        // line break even inside a format, and its case does not matter.
        const char* expected;
    } cases[] = {
        {"[$price_[$n]]", "9.5"},
        {"[%[$x]*2]", "8"},
        {"[$a]", "[$b]"},                       // values are not expanded again
        {":{:Name:}: :/\\: :>: x:>>:y", "[Name] ^ -> x\ty"},
        {"[$escaped]|[Code]", "a;b|a;b"},       // unescaping covers values too
        {"[$x] and [Customer", "4 and [Customer"}, // an unclosed bracket ends the expansion
        {"a[BR]b[br]c", "a\r\nb\r\nc"},
        {"[Customer^text REPMb->[bR]]", "a<\r\n"},
        // Only this placeholder's content is replaced, not the same text written before it.
        {"$price_[$n] [$price_[$n]]", "$price_2 9.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(expand(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

TEST_F(TextFormulas, NestingPastTheLimitIsRefusedWhole)
{
    // Each level adds one to the level inside it: [%[%1]+1] gives 2.
    const auto nested = [](int levels) {
        // The number of bracket pairs equals levels, and so does the result: nested(3) is
        // [%[%[%1]+1]+1] and gives 3. A level that was skipped or evaluated twice would change the
        // number.
        QString text = QStringLiteral("[%1]");
        for (int i = 1; i < levels; ++i)
            text = QStringLiteral("[%") + text + QStringLiteral("+1]");
        return text;
    };
    EXPECT_EQ(expand(nested(textFormulaMaxNesting)), QString::number(textFormulaMaxNesting));
    const QString refusal = glFillPlaceholder(txGetText(6761, 0), textFormulaMaxNesting);
    // One level too many replaces the whole output by the refusal. Even the valid [$x] in front
    // leaves no 4 behind.
    EXPECT_EQ(expand(QStringLiteral("[$x] ") + nested(textFormulaMaxNesting + 1)), refusal);
    // Far too deep for a recursion over the text: refused, not a crash.
    EXPECT_EQ(expand(QString(30000, u'[') + QString(30000, u']')), refusal);
    EXPECT_EQ(expand(QStringLiteral("[$x]")), QStringLiteral("4")) << "the next expansion starts afresh";
}

TEST_F(TextFormulas, OutputSettingsChangeOnlyTheValues)
{
    // Holds each of the five characters that HTML escaping replaces.
    setValue(customer, QStringLiteral("a<b & \"c\" 'd'"));
    const QString html = testing::params({{"htmlrep", "1"}});
    // The tags written in the formula stay; just the value put between them is escaped.
    EXPECT_EQ(expand(QStringLiteral("<p>[Customer]</p>"), html),
        QStringLiteral("<p>a&lt;b &amp; &quot;c&quot; &#39;d&#39;</p>"));
    EXPECT_EQ(expand(QStringLiteral("<p>[Customer]</p>"), testing::params({{"htmlrep", "0"}})),
        QStringLiteral("<p>a<b & \"c\" 'd'</p>"));

    const QString breaks = testing::params({{"brreturn", "1"}, {"brtext", "<BR>"}});
    // The break inside the value becomes <BR>, while the one typed after the placeholder stays a
    // line break.
    EXPECT_EQ(expand(QStringLiteral("[Notes]\r\n"), breaks), QStringLiteral("line one<BR>line two\r\n"));
    EXPECT_EQ(expand(QStringLiteral("[Notes]"), testing::params({{"brreturn", "0"}, {"brtext", "<BR>"}})),
        QStringLiteral("line one\r\nline two"));
    // Test mode shows samples as they are.
    EXPECT_EQ(expand(QStringLiteral("[$a]"), html, true), QStringLiteral("a"));
}

TEST_F(TextFormulas, HtmlEscapingAndImageWrapping)
{
    EXPECT_EQ(ieHtmlEscape(QStringLiteral("<a href=\"x\">&'"), -1, false),
        QStringLiteral("&lt;a href=&quot;x&quot;&gt;&amp;&#39;"));
    // The second argument chooses the form: -1 escapes plain text, 0 wraps it in an image tag.
    // That tag quotes its source with apostrophes, so one in the file name has to be escaped or it
    // would end the attribute early.
    EXPECT_EQ(ieHtmlEscape(QStringLiteral("p'.png"), 0, false), QStringLiteral("<img src='p&#39;.png'>"));
    EXPECT_EQ(ieHtmlEscape(QStringLiteral("p.png"), 0, true), QStringLiteral("p.png"));
    QString text = QStringLiteral("<b>");
    // This variant changes the string it is given and returns nothing used here.
    ieHtmlEscapeText(text);
    EXPECT_EQ(text, QStringLiteral("&lt;b&gt;"));
}

TEST_F(TextFormulas, TestModeShowsSamples)
{
    // With this id [Price] shows 3 as its sample, not the stored 12.
    record.Id = 3;
    const struct {
        const char* text;
        // Formats still apply to a sample, so UCASE gives TEST TEXT. Picture, file and variable
        // placeholders show their own names, and a correct formula is reported as such without its
        // result.
        QString expected;
    } cases[] = {
        {"[Customer]", QStringLiteral("Test Text")},
        {"[Customer^text UCASE]", QStringLiteral("TEST TEXT")},
        {"[When]", builtinVarValue(QStringLiteral("date"), false)},
        {"[Price]", QStringLiteral("3")},
        {"[Picture]", QStringLiteral("Picture")},
        {"[Attachment]", QStringLiteral("Attachment")},
        {"[%1+1]", QStringLiteral("Formula OK")},
        {"[$total]", QStringLiteral("total")},
        {"[S#date]", QStringLiteral("Test")},
        {"[Nobody]", QStringLiteral("???")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(expand(QString::fromUtf8(c.text), {}, true), c.expected);
    }
    EXPECT_TRUE(expand(QStringLiteral("[%1+]"), {}, true).startsWith(QLatin1String("Formula Incorrect (")));
    EXPECT_FALSE(QDir(exportDir.path() + QStringLiteral("/out.files")).exists()) << "no file is exported";
}

TEST_F(TextFormulas, WithoutARecordOnlyRecordFreeValuesShow)
{
    // An id of -1 stands for no record. The field values are still loaded, yet [Customer] gives
    // nothing, while variables and formulas work as before.
    record.Id = -1;
    EXPECT_EQ(expand(QStringLiteral("[Customer]|[$total]|[%1+2]")), QStringLiteral("|7|3"));
    // Export is asked for here, but without a record the file field falls back to its plain field
    // text.
    EXPECT_EQ(expand(QStringLiteral("[Attachment]"), {}, false, true, false),
        qeFieldText(record, attachment, false, true, {}));
}

TEST_F(TextFormulas, FileFieldsAreExportedMarkedOrShownAsText)
{
    const QString exported = expand(QStringLiteral("<a href='[Attachment]'>"), {}, false, true, false);
    // The exported file is named after the stored file's id and keeps the extension of the
    // original path, plan.pdf.
    const QString name = QStringLiteral("f%1.pdf").arg(fileId);
    EXPECT_EQ(exported, QStringLiteral("<a href='out.files/") + name + QStringLiteral("'>"));
    QFile file(exportDir.path() + QStringLiteral("/out.files/") + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the export folder is made and the file written";
    EXPECT_EQ(file.readAll(), QByteArray("plan bytes"));

    const QString stored = qeGetData(record, attachment);
    // With neither export nor text asked for, the output carries a marker around the stored value.
    EXPECT_EQ(expand(QStringLiteral("[Attachment]"), {}, false, false, false), QStringLiteral("<FILE=") + stored + '>');
    EXPECT_EQ(expand(QStringLiteral("[Attachment]")), qeFieldText(record, attachment, false, true, {}));

    // A file value that names no stored file gives nothing.
    setValue(attachment, neMakeFileValue(QStringLiteral("C:\\gone.pdf"), fileId + 1000));
    // The id lies 1000 above the stored file's. The parentheses show that the placeholder alone
    // disappears, without a marker or a broken link.
    EXPECT_EQ(expand(QStringLiteral("([Attachment])"), {}, false, false, false), QStringLiteral("()"));
    EXPECT_EQ(expand(QStringLiteral("([Attachment])"), {}, false, true, false), QStringLiteral("()"));
}

TEST_F(TextFormulas, OnlyTheEnginesOwnFileMarkersCount)
{
    pvSetVar(vars, QStringLiteral("forged"), QStringLiteral("<FILE=file_id=1>"), true);
    pvSetVar(vars, QStringLiteral("half"), QStringLiteral("FILE=file_id=1>"), true);
    pvSetVar(vars, QStringLiteral("lower"), QStringLiteral("x<file=file_id=1>"), true);
    const QString stored = qeGetData(record, attachment);
    const struct {
        const char* text;
        // A value that looks like a marker gets a space after its <, so it no longer reads as one.
        // This also holds when the < comes from the formula and the rest from a value, and in
        // lower case. The marker the engine writes for [Attachment] in the same text is left
        // whole.
        QString expected;
    } cases[] = {
        {"[$forged]", QStringLiteral("< FILE=file_id=1>")},
        {"<[$half]", QStringLiteral("< FILE=file_id=1>")},
        {"[$lower]", QStringLiteral("x< file=file_id=1>")},
        {"[Attachment][$forged]", QStringLiteral("<FILE=") + stored + QStringLiteral(">< FILE=file_id=1>")},
        // What the formula's author wrote stays as written.
        {"<FILE=file_id=1>", QStringLiteral("<FILE=file_id=1>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(expand(QString::fromUtf8(c.text), {}, false, false, false), c.expected);
    }
}

TEST_F(TextFormulas, ValueFiltersAndShortForms)
{
    const auto upper = [](const QString& value) { return value.toUpper(); };
    // The filter sees values only: the b typed in the formula stays lower case while a<b becomes
    // A<B.
    EXPECT_EQ(expandTextFormulaWith(QStringLiteral("b[Customer]"), record, vars, upper), QStringLiteral("bA<B"));
    // Without a variable store [$total] gives nothing, which leaves the trailing space.
    EXPECT_EQ(ieExpandTextFormula(QStringLiteral("[Customer] [$total]"), record), QStringLiteral("a<b "));
    EXPECT_EQ(ieExpandTextFormula(QStringLiteral("[Customer] [$total]"), record, vars), QStringLiteral("a<b 7"));
    gDatabase.curRecord = record;
    EXPECT_EQ(ieExpandForCurrentRecord(QStringLiteral("[Price]")), QStringLiteral("12"));
    // The current record is global, so it is emptied again for the tests that follow.
    gDatabase.curRecord = RecordData();
}

} // namespace
} // namespace korva
