// Running text outputs of the file, document and clipboard kinds over a database in a temporary
// folder: what is written where, what is opened, and what is reported.
#include "RunFixture.h"

#include "base/LanguageTexts.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "store/DbHead.h"
#include "textout/WordDocument.h"

#include "store/Database.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinting.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>

#include <sys/stat.h>

using namespace korva;
using namespace korva::testing;

namespace {

class TextOutputRun : public RunFixture { };

} // namespace

TEST_F(TextOutputRun, OneFileHoldsTheHeadARowPerRecordAndTheFootWithNothingAdded)
{
    const struct {
        const char* name;
        int records;
        const char* expected;
    } cases[] = {
        { "three records", 3, "head|a|b|c|foot" },
        { "no records: the head and the foot only", 0, "head|foot" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        TextOutput tpl = output(2, { "head|", "[Customer]|", "foot" });
        std::vector<RecordData> list = records({ "a", "b", "c" });
        list.resize(size_t(c.records));
        run(folder + QStringLiteral("list.txt"), list, tpl);
        EXPECT_EQ(fileText(folder + QStringLiteral("list.txt")), QString::fromUtf8(c.expected));
        EXPECT_EQ(opened, QStringList { folder + QStringLiteral("list.txt") });
        EXPECT_EQ(gOutputRecCount, 0);
    }
}

TEST_F(TextOutputRun, OnlyTheHtmlKindsKeepTheirEscapingSettingsAndNoopenOrAForeignTypeOpensNothing)
{
    const QString escaping = params({ { "htmlrep", "1" }, { "brreturn", "1" }, { "brtext", "<BR>" } });
    TextOutput html = output(0, { "x" }, escaping);
    run(folder + QStringLiteral("a.html"), records({ "a" }), html);
    EXPECT_EQ(ParGet(html.Settings, QStringLiteral("htmlrep")), QStringLiteral("1"));

    TextOutput text = output(2, { "x" }, escaping);
    ParSet(text.Settings, QStringLiteral("noopen"), QStringLiteral("1"));
    run(folder + QStringLiteral("b.txt"), records({ "a" }), text);
    EXPECT_EQ(ParGet(text.Settings, QStringLiteral("htmlrep")), QString())
        << "cleared at the first run, for good";
    EXPECT_EQ(ParGet(text.Settings, QStringLiteral("brreturn")), QString());
    EXPECT_EQ(ParGet(text.Settings, QStringLiteral("brtext")), QStringLiteral("<BR>"));

    TextOutput script = output(2, { "echo hi" });
    run(folder + QStringLiteral("c.sh"), records({ "a" }), script);
    EXPECT_EQ(fileText(folder + QStringLiteral("c.sh")), QStringLiteral("echo hi"));
    EXPECT_EQ(opened, QStringList { folder + QStringLiteral("a.html") })
        << "neither noopen nor a script is opened";
}

TEST_F(TextOutputRun, AFileNoProgramOfTheDesktopOpensIsNamedToTheUser)
{
    winapi::setShellOpenHandler([](const QString&) { return 31; });
    takeMessages();
    TextOutput single = output(0, { "<p>[Customer]</p>" }, params({ { "ext", "html" } }));
    run(folder + QStringLiteral("one.html"), records({ "a" }), single);
    TextOutput perRecord = output(1, { "<p>one record</p>" }, params({ { "ext", "html" } }));
    run(folder + QStringLiteral("list.html"), records({ "a", "b" }), perRecord);
    const QString one = folder + QStringLiteral("one.html");
    const QString index = folder + QStringLiteral("list.html");
    EXPECT_EQ(takeMessages(),
        (QStringList { glFillPlaceholder(txGetText(2002, 3), one), glFillPlaceholder(txGetText(2002, 3), index) }));

    // Nothing is said of a file that is not to be opened.
    TextOutput quiet = output(2, { "x" }, params({ { "noopen", "1" } }));
    run(folder + QStringLiteral("quiet.txt"), records({ "a" }), quiet);
    EXPECT_EQ(takeMessages(), QStringList());
}

TEST_F(TextOutputRun, AFilePerRecordIsLinkedFromTheIndexPage)
{
    TextOutput tpl = output(1, { "<p>one record</p>" }, params({ { "ext", "html" } }));
    run(folder + QStringLiteral("list.html"), records({ "a", "b" }), tpl);
    EXPECT_EQ(filesIn(folder), (QStringList { "list.html", "rec1.html", "rec2.html" }));
    EXPECT_EQ(fileText(folder + QStringLiteral("rec2.html")), QStringLiteral("<p>one record</p>"));
    // The heading is closed by its own tag (an <H1> closing an <H2> was a fault).
    EXPECT_EQ(fileText(folder + QStringLiteral("list.html")),
        QStringLiteral("<H2>2 File(s) Created:</H2>\r\n"
                       "<a href=\"rec1.html\" target=_blank>rec1</a><br>\r\n"
                       "<a href=\"rec2.html\" target=_blank>rec2</a><br>\r\n"));
    EXPECT_EQ(opened, QStringList { folder + QStringLiteral("list.html") });
}

TEST_F(TextOutputRun, APlaceholderInThePathNamesEachRecordsFileWithItsValueMadeSafe)
{
    TextOutput tpl = output(3, { "[Customer]" }, params({ { "ext", "txt" } }));
    run(folder + QStringLiteral("[Customer].txt"), records({ "Ann", "Bob/../x" }), tpl);
    EXPECT_EQ(filesIn(folder), (QStringList { "Ann.txt", "Bob___x.txt", "index.html" }));
    EXPECT_EQ(fileText(folder + QStringLiteral("Bob___x.txt")), QStringLiteral("Bob/../x"));
    EXPECT_EQ(fileText(folder + QStringLiteral("index.html")),
        QStringLiteral("<H2>2 File(s) Created:</H2>\r\n"
                       "<a href=\"Ann.txt\" target=_blank>Ann</a><br>\r\n"
                       "<a href=\"Bob___x.txt\" target=_blank>Bob___x</a><br>\r\n"));
}

TEST_F(TextOutputRun, NamesFromValuesStayInTheChosenFolder)
{
    const QString inside = folder + QStringLiteral("letters/");
    QDir().mkpath(inside);
    pvSetVar(vars, QStringLiteral("who"), QStringLiteral("../../evil/x"));
    TextOutput tpl = output(3, { "text" }, params({ { "ext", "txt" } }));
    run(inside + QStringLiteral("[$who].sh"), records({ "a" }), tpl);
    // A placeholder in the path names each record's file; the index is index.html beside them.
    EXPECT_EQ(filesIn(inside), (QStringList { "____evil_x.sh", "index.html" }));
    EXPECT_EQ(filesIn(folder), QStringList {}) << "nothing was written above the chosen folder";
    EXPECT_EQ(opened, QStringList { inside + QStringLiteral("index.html") });
}

TEST_F(TextOutputRun, AFileThatCannotBeWrittenIsReportedAndEndsTheRun)
{
    TextOutput tpl = output(0, { "head", "row", "foot" });
    const QString path = folder + QStringLiteral("missing/list.html");
    run(path, records({ "a" }), tpl);
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(523, 0), path) });
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(gOutputRecCount, 0);
}

TEST_F(TextOutputRun, ADocumentPerRecordIsSavedBesideTheOthersUnderTheNumberedName)
{
    TextOutput tpl = output(5, { "", "Dear <B>customer</B>,<P>thanks." });
    run(folder + QStringLiteral("letter.doc"), records({ "a", "b", "c" }), tpl);
    EXPECT_EQ(filesIn(folder), (QStringList { "letter1.docx", "letter2.docx", "letter3.docx" }));
    EXPECT_EQ(ieReadWordDocumentText(folder + QStringLiteral("letter2.docx")),
        QStringLiteral("Dear customer,\r\nthanks.\r\n"));
    EXPECT_TRUE(opened.isEmpty()) << "the documents of records are only saved";
}

// The document once went into the temporary folder, which goes at exit, without a word even
// when no program opened it: it is kept in the output's folder, and the user is
// told where.
TEST_F(TextOutputRun, OneDocumentForAllRecordsIsKeptInTheOutputsFolderAndNamedToTheUser)
{
    TextOutput tpl = output(4, { "Head<P>", "row<P>", "Foot" });
    takeMessages();
    run(folder + QStringLiteral("out.txt"), records({ "a", "b" }), tpl);
    const QString first = folder + QStringLiteral("out.docx");
    EXPECT_EQ(opened, QStringList { first });
    EXPECT_EQ(ieReadWordDocumentText(first), QStringLiteral("Head\r\nrow\r\nrow\r\nFoot\r\n"));
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(2002, 1), first) });

    // No program of the desktop takes the next one: it stays beside the first, and the user
    // hears both where it is and that it was not opened.
    winapi::setShellOpenHandler([](const QString&) { return 31; });
    run(folder + QStringLiteral("out.txt"), records({ "c" }), tpl);
    const QString second = folder + QStringLiteral("out1.docx");
    EXPECT_EQ(filesIn(folder), (QStringList { "out.docx", "out1.docx" }));
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(2002, 2), second) });
}

// An output folder that is not there sends the document to the documents folder, and to the
// home folder of a user who has no documents folder.
TEST_F(TextOutputRun, WithoutItsFolderOneDocumentGoesToTheDocumentsOrHomeFolder)
{
    const QByteArray home = qgetenv("HOME");
    const auto restoreHome = qScopeGuard([&home] { qputenv("HOME", home); });
    const QString fresh = folder + QStringLiteral("home");
    ASSERT_TRUE(QDir().mkpath(fresh));
    qputenv("HOME", fresh.toUtf8());
    TextOutput tpl = output(4, { "Head<P>", "row<P>", "Foot" });
    takeMessages();
    run(folder + QStringLiteral("missing/out.txt"), records({ "a" }), tpl);
    EXPECT_EQ(opened, QStringList { fresh + QStringLiteral("/out.docx") });
    ASSERT_TRUE(QDir(fresh).mkdir(QStringLiteral("Documents")));
    opened.clear();
    run(folder + QStringLiteral("missing/out.txt"), records({ "a" }), tpl);
    EXPECT_EQ(opened, QStringList { fresh + QStringLiteral("/Documents/out.docx") });
    takeMessages();
}

// What an owner-only database puts out stays owner-only: text files, the index page and the
// documents of every kind.
TEST_F(TextOutputRun, EveryWrittenFileKeepsTheDatabasesOwnerOnlyMode)
{
    const auto restoreUmask = qScopeGuard([before = ::umask(022)] { ::umask(before); });
    ASSERT_TRUE(QFile::setPermissions(gDatabase.head.FilePath, QFile::ReadOwner | QFile::WriteOwner));
    const struct {
        int16_t kind;
        const char* name;
    } cases[] = { { 2, "one.txt" }, { 1, "each.htm" }, { 4, "all.doc" }, { 5, "letter.doc" } };
    for (const auto& c : cases) {
        TextOutput tpl = output(c.kind, { "head", "[Customer]", "foot" });
        run(folder + QLatin1String(c.name), records({ "a", "b" }), tpl);
    }
    takeMessages();
    const QStringList written = filesIn(folder);
    EXPECT_EQ(written.size(), 7) << written.join(u' ').toStdString();
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    for (const QString& name : written)
        EXPECT_EQ(QFile::permissions(folder + name) & others, QFileDevice::Permissions()) << name.toStdString();
}

// The file readied with the database's mode before writing is not left behind empty when the
// disk takes nothing: the user hears of the failure and finds no output that looks written.
TEST_F(TextOutputRun, AnOutputTheDiskCannotTakeLeavesNoEmptyFile)
{
    for (const int16_t kind : { int16_t(2), int16_t(4) }) {
        SCOPED_TRACE(kind);
        TextOutput tpl = output(kind, { "head", "[Customer]", "foot" });
        std::vector<RecordData> list = records({ "a" });
        {
            const FileSizeLimit fullDisk(0);
            run(folder + QStringLiteral("full.txt"), list, tpl);
        }
        EXPECT_EQ(takeMessages().size(), 1);
        EXPECT_EQ(filesIn(folder), QStringList());
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(TextOutputRun, TheClipboardGetsTheTextAndATestRunShowsIt)
{
    TextOutput tpl = output(6, { "<", "(row)", ">" });
    run({}, records({ "a", "b" }), tpl);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("<(row)(row)>"));
    EXPECT_TRUE(takeMessages().isEmpty());

    // A test run shows sample values.
    tpl.Parts[1] = QStringLiteral("[Customer]");
    run({}, records({ "a" }), tpl, true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("<Test Text>"));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(1760, 0) + QStringLiteral("<Test Text>") });
}
