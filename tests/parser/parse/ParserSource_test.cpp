// Where parsers get their text: line breaks made uniform, a file named through a variable, a
// web page served on the loopback address, an address prompt the user cancels; and running
// parsers from the import menu's entry point and the action "parse".
#include "ParserFixture.h"
#include "support/InputBoxAnswers.h"
#include "support/LocalHttpServer.h"

#include "actions/ActionExecutor.h"
#include "forms/MainRecord.h"
#include "parser/ParserSource.h"
#include "store/Database.h"

#include <QFile>

using namespace korva;
using namespace korva::testing;

namespace {

// Adds nothing to the fixture. It gives these tests a suite name of their own, while each one
// still starts with the new database and its two text fields.
class ParserSource : public ParserFixture { };

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // An expectation, since an ASSERT cannot be used in a function that returns a value. If the
    // file does not open, the failure is recorded and the caller goes on with empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(LineBreaks, EveryKindOfLineBreakBecomesCrLf)
{
    // A CR directly followed by LF is one break, while LF followed by CR is two. So in the mixed
    // case "\n\r" gives two breaks, and "\r\r\n" gives two as well: a lone CR, then a pair. Bells
    // have to go before pairs are matched, or "\r\a\n" would count as two breaks instead of one.
    const struct {
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {"line feeds", "a\nb\n", "a\r\nb\r\n"},
        {"carriage returns", "a\rb", "a\r\nb"},
        {"one CR LF stays one line break", "a\r\nb", "a\r\nb"},
        {"mixed", "a\n\rb\r\r\nc", "a\r\n\r\nb\r\n\r\nc"},
        {"the bell character goes", "a\ab\r\a\nc", "ab\r\nc"},
        {"the placeholder itself", "a[*751*]b", "a\r\nb"},
        {"no line break", "abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ieNormalizeLineBreaks(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST_F(ParserSource, AFileNamedByAVariableIsReadWithUniformLineBreaks)
{
    const QString file = tempPath(QStringLiteral("order.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("Name: Ann\nAge: 7\n");
    // Closing writes out the buffered bytes, so the parser finds the whole file when it opens it
    // by name.
    out.close();
    const QString par = parser({{"src_type", "2"}, {"src_url", "[$orderfile]"}});
    VarStore vars;
    pvSetVar(vars, QStringLiteral("orderfile"), file);
    // The file ends in a line feed but the expected text does not: the last line break is dropped,
    // the one between the lines becomes CR LF.
    EXPECT_EQ(ieParserSourceText(par, gDatabase.curRecord, vars), QStringLiteral("Name: Ann\r\nAge: 7"));
    pvSetVar(vars, QStringLiteral("orderfile"), QString());
    EXPECT_EQ(ieParserSourceText(par, gDatabase.curRecord, vars), QString()) << "no source, no text";
}

// From a web server, and saved on this computer under its file address.
TEST_F(ParserSource, ASavedWebPageBecomesOneRecordPerTableRow)
{
    LocalHttpServer server;
    server.answer("/stock.html", HttpAnswer{"200 OK", "text/html",
        readBytes(QStringLiteral(KORVA_PARSE_TEST_DIR "/stock.html")), {}, 0, false, false});
    for (const QString& address :
        {server.url("/stock.html"), QUrl::fromLocalFile(QStringLiteral(KORVA_PARSE_TEST_DIR "/stock.html")).toString()}) {
        SCOPED_TRACE(address.toStdString());
        // A new folder for each address keeps the count at three. With a shared folder the second
        // pass would also find the records of the first.
        const int32_t target = addFolder();
        QString par = parser({{"src_type", "1"}, {"new_rec", "1"}, {"sep", "1"}, {"sep_text", "<tr>"}, {"skip_first", "1"},
            {"root_set", "1"}, {"root_id", QByteArray::number(target).constData()}});
        ParSet(par, QStringLiteral("src_url"), address);
        define(par, 0, QStringLiteral("<td>"), QStringLiteral("</td>"), nameField);
        // [N=2] asks for the second match of the boundary in the part, so the name comes from a
        // row's first cell and the age from its second.
        define(par, 1, QStringLiteral("[N=2]<td>"), QStringLiteral("</td>"), ageField);

        VarStore vars;
        EXPECT_TRUE(ieParserRun(vars, gDatabase.curRecord, par));
        frLeaveMainRecord(false);
        const std::vector<RecordData> made = recordsIn(target);
        // The heading row is made[0], which is why the checks below start at index 1. The
        // assertion stops the test before a shorter list is indexed.
        ASSERT_EQ(made.size(), 3u) << "the heading row finds no cells but is a part as well";
        EXPECT_EQ(qeGetData(made[1], nameField), QStringLiteral("Apples"));
        EXPECT_EQ(qeGetData(made[1], ageField), QStringLiteral("12"));
        EXPECT_EQ(qeGetData(made[2], nameField), QStringLiteral("Pears"));
        EXPECT_EQ(qeGetData(made[2], ageField), QStringLiteral("7"));
    }
}

TEST_F(ParserSource, ACancelledAddressPromptFetchesNothingAndMakesNoRecord)
{
    const int32_t target = addFolder();
    const QString par = parser({{"src_type", "1"}, {"src_ask", "1"}, {"src_url", "http://127.0.0.1:1/"},
        {"new_rec", "1"}, {"root_set", "1"}, {"root_id", QByteArray::number(target).constData()}});
    QString prompt;
    // Set up before the run, because the box opens inside it. No value stands for Cancel, and the
    // callback copies the label's caption while the box still exists.
    answerInputBox(std::nullopt, [&prompt](InputForm& box) { prompt = box.Label1->Caption(); });
    VarStore vars;
    QString run = par;
    EXPECT_FALSE(ieParserRun(vars, gDatabase.curRecord, run));
    EXPECT_EQ(prompt, txGetText(3705, 0));
    // The parser asks for new records, so an empty folder shows that the run stopped before making
    // one.
    EXPECT_TRUE(recordsIn(target).empty());
}

} // namespace
