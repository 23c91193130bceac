// The presets file of text-output kinds and built-in templates: the shipped file, how parts are
// cut from lines, and damaged files that must leave a usable state.
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "store/FormDef.h"
#include "support/QStringPrinting.h"
#include "textout/TextOutState.h"
#include "textout/TextOutputPresets.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// A file of one kind with the given parts and one template of it whose parts are the lines.
QByteArray oneTemplateFile(int parts, const QByteArray& templateLines)
{
    // The kind's line holds its quoted name, its number of parts and the repeated part, where -1
    // stands for none. With parts = 3 it reads "Plain",3,-1 and three caption lines have to
    // follow, which the loop below supplies.
    QByteArray file = "Kinds\r\n1\r\n\"Plain\"," + QByteArray::number(parts) + ",-1\r\n";
    for (int p = 0; p < parts; ++p)
        file += "\"Part " + QByteArray::number(p) + "\"\r\n";
    // The last number of the template's line is its kind, here 0, the one kind in the file. The
    // damaged-file cases search for the exact texts 0,"Only",0 and the count line before it, so a
    // change to this layout must be made there too, or their replacements silently do nothing.
    return file + "Templates\r\n1\r\n0,\"Only\",0\r\ndescription\r\n" + templateLines;
}

// Joins the rows of the log window into one text with a line feed after each, so a test can search
// the whole log at once and print it when a check fails.
QString loggedText()
{
    QString text;
    for (const LogRow& row : logWindowRows())
        text += row.text + u'\n';
    return text;
}

// Points the program at a fresh temporary folder, because ieLoadTextOutputPresets takes no path
// and finds its files through the global program folder and language code. Both globals are put
// back afterwards, so tests that run later in the same process see the old values.
struct ProgramFolder : ::testing::Test {
    void SetUp() override
    {
        savedAppPath = gProgram.appPath;
        savedLang = gProgram.langCode;
        // The slash at the end is needed: write() and the tests append "data/" straight to this
        // path.
        gProgram.appPath = dir.path() + u'/';
        // QFile creates a file but no missing folder, so without this step write() could not open
        // anything.
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        gProgram.langCode = QStringLiteral("eng");
    }
    void TearDown() override
    {
        gProgram.appPath = savedAppPath;
        gProgram.langCode = savedLang;
        // The loader fills global lists. They are emptied here so that kinds read from a test's
        // own files do not reach the next test.
        gTextOutState.textOutputKinds.clear();
        gTextOutState.textOutputPresets.clear();
    }
    // The file is closed when the local QFile goes out of scope, so the bytes are on disk before
    // the caller starts the loader. A failed assertion leaves this helper but not the calling
    // test, which then runs on without the file.
    void write(const char* name, const QByteArray& bytes)
    {
        QFile file(gProgram.appPath + QStringLiteral("data/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir dir;
    QString savedAppPath;
    QString savedLang;
};

} // namespace

// The program folder's general file, which every language reads that has no file of its own
// (a Spanish run found no kinds and no templates when only an English file was shipped).
TEST(TextOutputPresets, TheShippedFileOffersEveryKindWithThePartsTheRunUses)
{
    // KORVA_HOME must name the folder that holds data/. If it is not set, the path becomes
    // /data/textout.dat and the next assertion normally ends the test.
    QFile shipped(QString::fromLocal8Bit(qgetenv("KORVA_HOME")) + QStringLiteral("/data/textout.dat"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const TextOutputPresetsFile file = readTextOutputPresets(shipped.readAll());
    EXPECT_EQ(file.error, QString());
    // Per kind: the parts the run reads, and the part repeated per record.
    const struct {
        int parts;
        // Counted from 0: { 3, 1 } is a kind of three parts whose second part is repeated, and {
        // 4, -1 } has four parts with none repeated. The rows stand in the order of the kinds in
        // the file, so a new kind needs a row at the same place.
        int repeated;
    } kinds[] = { { 3, 1 }, { 1, 0 }, { 3, 1 }, { 1, 0 }, { 3, 1 }, { 2, 1 }, { 3, 1 }, { 4, -1 }, { 6, 4 } };
    // The sizes must match before the loop, which uses the same index for the file's kinds and for
    // the table.
    ASSERT_EQ(file.kinds.size(), std::size(kinds));
    for (size_t k = 0; k < file.kinds.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(file.kinds[k].Name.isEmpty());
        EXPECT_EQ(file.kinds[k].PartCaptions.size(), kinds[k].parts);
        EXPECT_EQ(file.kinds[k].RepeatedPart, kinds[k].repeated);
    }
    // Ends the test early if the list is short, since presets 0 and 3 are read directly below.
    ASSERT_GE(file.presets.size(), 9u);
    EXPECT_TRUE(file.presets[3].Parts[1].contains(QStringLiteral("[xml]")))
        << "the style without a title is the XML one";
    EXPECT_TRUE(file.presets[0].Parts[0].startsWith(QStringLiteral("<!DOCTYPE html>\r\n<html>")));
    // The break that closes a part's last line is not kept, so the CRLF at the end of this text
    // comes from an empty line before the end line in the file.
    EXPECT_EQ(file.presets[0].Parts[1], QStringLiteral("<tr>\r\n[td field value]</tr>\r\n"));
}

// Each language's own file names the kinds, parts and templates in that language (a Spanish
// wizard offered "Table" and the editor "Head (first record)"), with the general file's kinds,
// parts and macros.
TEST(TextOutputPresets, EachLanguageFileTranslatesTheGeneralFileAndKeepsItsMacros)
{
    const QString folder = QString::fromLocal8Bit(qgetenv("KORVA_HOME")) + QStringLiteral("/data/");
    // The check here is EXPECT because ASSERT returns without a value and would not compile in a
    // lambda that returns one. A file that does not open is read as empty bytes, which give an
    // error and no kinds, so the size checks below fail as well.
    const auto read = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return readTextOutputPresets(file.readAll());
    };
    // Collects the bracketed macros in the order they occur, duplicates included. The pattern
    // stops at the first closing bracket, so "[a] and [b]" gives two entries and not one long one.
    const auto macros = [](const QString& text) {
        QStringList found;
        static const QRegularExpression macro(QStringLiteral("\\[[^\\]]*\\]"));
        for (auto it = macro.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        return found;
    };
    const TextOutputPresetsFile general = read(folder + QStringLiteral("textout.dat"));
    // A language added to this list needs its own data/textout_<code>.dat with the same kinds and
    // templates, in the same order, as the general file.
    for (const char* language : {"spa"}) {
        SCOPED_TRACE(language);
        const TextOutputPresetsFile own = read(folder + QStringLiteral("textout_%1.dat").arg(QLatin1String(language)));
        EXPECT_EQ(own.error, QString());
        ASSERT_EQ(own.kinds.size(), general.kinds.size());
        for (size_t k = 0; k < own.kinds.size(); ++k) {
            EXPECT_NE(own.kinds[k].Name, general.kinds[k].Name);
            EXPECT_EQ(own.kinds[k].PartCaptions.size(), general.kinds[k].PartCaptions.size());
            EXPECT_EQ(own.kinds[k].RepeatedPart, general.kinds[k].RepeatedPart);
        }
        ASSERT_EQ(own.presets.size(), general.presets.size());
        for (size_t t = 0; t < own.presets.size(); ++t) {
            SCOPED_TRACE(general.presets[t].Name.toStdString());
            EXPECT_NE(own.presets[t].Name, general.presets[t].Name);
            EXPECT_EQ(own.presets[t].Kind, general.presets[t].Kind);
            // The words around the macros may differ, but the lists must be equal in content and
            // order. A translation that swaps two macros or translates the text inside the
            // brackets fails here.
            for (size_t p = 0; p < own.presets[t].Parts.size(); ++p)
                EXPECT_EQ(macros(own.presets[t].Parts[p]), macros(general.presets[t].Parts[p]));
        }
    }
}

TEST(TextOutputPresets, PartsAreLinesUpToAnEndLineWithLeadingEmptyLinesDropped)
{
    const TextOutputPresetsFile file = readTextOutputPresets(oneTemplateFile(3,
        "\r\n\r\nabc\r\n\r\ndef\r\n*****\r\n" // leading empty lines vanish, later ones stay
        "one\r\n*****and more\r\n" // an end line may go on
        "*****\n")); // an empty part, with a bare LF
    ASSERT_EQ(file.error, QString());
    ASSERT_EQ(file.presets.size(), 1u);
    EXPECT_EQ(file.presets[0].Name, QStringLiteral("Only"));
    // Breaks are put back between lines and not after the last: abc, an empty line and def give
    // abc CRLF CRLF def.
    EXPECT_EQ(file.presets[0].Parts[0], QStringLiteral("abc\r\n\r\ndef"));
    EXPECT_EQ(file.presets[0].Parts[1], QStringLiteral("one"));
    EXPECT_EQ(file.presets[0].Parts[2], QString());
}

TEST(TextOutputPresets, FieldsTakeQuotesAndCommasAsTheWriterPutThem)
{
    // The first name has blanks outside its quotes, which are dropped, and a comma inside them,
    // which does not split the field. The caption Only has no quotes at all. Kind B has 0 parts,
    // so the Templates line follows it directly without any caption.
    const TextOutputPresetsFile file
        = readTextOutputPresets("Kinds\n2\n  \"A, with comma\" ,1, 0\nOnly\n\"B\",0,-1\nTemplates\n0\n");
    ASSERT_EQ(file.error, QString());
    ASSERT_EQ(file.kinds.size(), 2u);
    EXPECT_EQ(file.kinds[0].Name, QStringLiteral("A, with comma"));
    EXPECT_EQ(file.kinds[0].PartCaptions, QStringList { QStringLiteral("Only") });
    EXPECT_EQ(file.kinds[1].PartCaptions, QStringList());
}

TEST(TextOutputPresets, DamagedFilesKeepWhatWasReadAndSayWhatIsWrong)
{
    const struct {
        const char* name;
        QByteArray bytes;
        // How many whole kinds and templates must survive. In "ends inside the kinds", A has its
        // caption and is kept, while B promises two captions and has one, so it is dropped and the
        // count is 1. A template whose part lacks its end line is dropped in the same way, but the
        // kind read before it stays.
        size_t kinds, presets;
    } cases[] = {
        { "empty", "", 0, 0 },
        { "kind count is no number", "Kinds\nmany\n", 0, 0 },
        { "a kind with ten parts", "Kinds\n1\n\"Big\",10,0\n", 0, 0 },
        { "a repeated part beyond the parts", "Kinds\n1\n\"Big\",1,9\n\"x\"\n", 0, 0 },
        { "ends inside the kinds", "Kinds\n2\n\"A\",1,0\n\"x\"\n\"B\",2,0\n\"y\"\n", 1, 0 },
        { "unclosed quote", "Kinds\n1\n\"A,1,0\n", 0, 0 },
        { "template of a kind not in the catalogue",
            oneTemplateFile(1, "").replace("0,\"Only\",0", "0,\"Only\",5"), 1, 0 },
        { "part without end line", oneTemplateFile(1, "abc\r\n"), 1, 0 },
        { "fewer templates than counted",
            oneTemplateFile(1, "abc\r\n*****\r\n").replace("\r\n1\r\n0,", "\r\n2\r\n0,"), 1, 1 },
        { "binary noise", QByteArray("\x00\xff\xfe\x01\x02", 5), 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextOutputPresetsFile file = readTextOutputPresets(c.bytes);
        // The error is set even in the cases that keep something, so a caller can tell a partly
        // read file from a whole one.
        EXPECT_FALSE(file.error.isEmpty());
        EXPECT_EQ(file.kinds.size(), c.kinds);
        EXPECT_EQ(file.presets.size(), c.presets);
    }
}

TEST(TextOutputPresets, BytesThatAreNoUtf8AreReadAsWindowsText)
{
    // The byte E9 followed by a quote is no valid UTF-8, so the text is read in the Windows code
    // page, where E9 is é. When editing these literals, note that a hex escape takes in every hex
    // digit that follows it; here a quote or the K of Kinds ends it.
    const TextOutputPresetsFile file = readTextOutputPresets("Kinds\n1\n\"Caf\xe9\",0,-1\nTemplates\n0\n");
    ASSERT_EQ(file.kinds.size(), 1u);
    EXPECT_EQ(file.kinds[0].Name, QStringLiteral("Caf\u00e9"));
    // The same name in UTF-8 with a byte order mark. The mark must not count as part of the first
    // line, and C3 A9 must become one é and not two Windows characters.
    const TextOutputPresetsFile utf8
        = readTextOutputPresets("\xef\xbb\xbfKinds\n1\n\"Caf\xc3\xa9\",0,-1\nTemplates\n0\n");
    ASSERT_EQ(utf8.kinds.size(), 1u);
    EXPECT_EQ(utf8.kinds[0].Name, QStringLiteral("Caf\u00e9"));
}

TEST_F(ProgramFolder, TheLanguageFileComesFirstThenTheGeneralOneAndNeitherIsLogged)
{
    write("textout.dat", "Kinds\n1\n\"General\",0,-1\nTemplates\n0\n");
    ieLoadTextOutputPresets();
    ASSERT_EQ(gTextOutputKindCount(), 1);
    EXPECT_EQ(gTextOutState.textOutputKinds[0].Name, QStringLiteral("General"));

    // The general file is still in the folder, so a count of 1 shows that the language file is
    // read instead of it and that its kinds replace the earlier ones.
    write("textout_eng.dat", "Kinds\n1\n\"English\",0,-1\nTemplates\n0\n");
    ieLoadTextOutputPresets();
    ASSERT_EQ(gTextOutputKindCount(), 1);
    EXPECT_EQ(gTextOutState.textOutputKinds[0].Name, QStringLiteral("English"));

    QFile::remove(gProgram.appPath + QStringLiteral("data/textout_eng.dat"));
    QFile::remove(gProgram.appPath + QStringLiteral("data/textout.dat"));
    // Empties the log so that the text searched below comes from the last load alone. That load
    // finds neither file, and it must also clear the kinds left by the one before.
    resetLog();
    ieLoadTextOutputPresets();
    EXPECT_EQ(gTextOutputKindCount(), 0);
    EXPECT_EQ(gTextOutputPresetCount(), 0);
    EXPECT_TRUE(loggedText().contains(QStringLiteral("textout.dat"))) << loggedText().toStdString();
}
