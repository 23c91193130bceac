#include "base/LanguageTexts.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "platform/ui/testing/Driver.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

using namespace korva;

namespace {

QString writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// The items of each group of a language file: a line that starts with a group number opens the
// group, each line that starts with a blank adds an item; "[" lines are comments.
std::map<int, QStringList> itemsOfGroups(const QString& path)
{
    std::map<int, QStringList> groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return groups;
    QTextStream in(&file);
    QStringList* group = nullptr;
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.size() <= 4 || line.startsWith(QLatin1Char('[')))
            continue;
        if (!line.startsWith(QLatin1Char(' ')))
            group = &groups[line.left(5).toInt()];
        if (group)
            group->append(line.mid(7));
    }
    return groups;
}

// What a text fills in or breaks at ("[*]", "[*2]", "[br]", "%1"), sorted: a translation may
// place them in another order.
QStringList placeholdersOf(const QString& text)
{
    static const QRegularExpression marker(
        QStringLiteral(R"(\[\*\d*\]|\[br\]|%\d)"), QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QRegularExpressionMatch& match : marker.globalMatch(text))
        found << match.captured().toLower();
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

TEST(LanguageTexts, FileGrammarFillsGroupsAndItems)
{
    const QString path = writeFile(korva::testing::tempPath(QStringLiteral("main_tst.txt")),
        "[lang Test]\r\n"
        "00012  first\r\n"
        "       second\r\n"
        "  \r\n"                         // two blanks: skipped, takes no index
        "     \r\n"                      // five blanks: an empty item
        "       line[BR]two##translate##\r\n"
        "00013xxthirteen\r\n"            // characters 6 and 7 are a separator
        "-0004  negative group\n"        // a line ending without CR reads the same
        "00014  \r\n");                  // a group line without text
    ASSERT_TRUE(txLoadTextFile(path, false));
    const struct {
        int group;
        int item;
        const char* text;
    } cases[] = {
        {12, 0, "first"}, {12, 1, "second"}, {12, 2, ""}, {12, 3, "line\r\ntwo"}, {13, 0, "thirteen"},
        {-4, 0, "negative group"}, {14, 0, ""}, {12, 4, "thirteen"},  // items run on into the next group
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.group).arg(c.item).toStdString());
        EXPECT_EQ(txGetText(static_cast<int16_t>(c.group), static_cast<int16_t>(c.item)), QString::fromUtf8(c.text));
    }
}

TEST(LanguageTexts, EditionGroupsAreNegatedAndAppended)
{
    ASSERT_TRUE(txLoadTextFile(writeFile(korva::testing::tempPath(QStringLiteral("main.txt")), "00005  main five\r\n"), false));
    ASSERT_TRUE(txLoadTextFile(writeFile(korva::testing::tempPath(QStringLiteral("soft.txt")), "00005  edition five\r\n"), true));
    EXPECT_EQ(txGetText(5, 0), QStringLiteral("main five"));
    EXPECT_EQ(txGetText(-5, 0), QStringLiteral("edition five"));

    // A new main file starts the table anew; a group it lacks keeps its old start.
    ASSERT_TRUE(txLoadTextFile(writeFile(korva::testing::tempPath(QStringLiteral("other.txt")), "00006  six\r\n"), false));
    EXPECT_EQ(txGetText(6, 0), QStringLiteral("six"));
    EXPECT_EQ(txGetText(5, 0), QStringLiteral("six"));
}

TEST(LanguageTexts, LookupsOutsideTheTablesAnswerEmpty)
{
    ASSERT_TRUE(txLoadTextFile(writeFile(korva::testing::tempPath(QStringLiteral("main.txt")), "10001  out of range\r\n00001  one\r\n"), false));
    EXPECT_EQ(txGetText(1, 0), QStringLiteral("one"));
    EXPECT_EQ(txGetText(1, -5), QString());
    EXPECT_EQ(txGetText(20000, 0), QString());
    EXPECT_EQ(txGetText(1, 12000), QString());

    QString shown;
    ui::testing::answerNextModal([&](QWidget* box) {
        shown = static_cast<QMessageBox*>(box)->text();
        ui::testing::clickButton(box, QStringLiteral("OK"));
    });
    EXPECT_FALSE(txLoadTextFile(korva::testing::tempPath(QStringLiteral("missing.txt")), false));
    EXPECT_TRUE(shown.contains(QStringLiteral("missing.txt : True : txtLoad : "))) << shown.toStdString();
}

TEST(LanguageTexts, LanguageMenuListsFilesAndFallsBackToTheFirst)
{
    const QString program = korva::testing::tempPath(QStringLiteral("program/"));
    writeFile(program + QStringLiteral("Texts/main_eng.txt"), "[lang English]\r\n00001  one\r\n");
    writeFile(program + QStringLiteral("Texts/main_spa.txt"), "\r\n[Lang Español]  \r\n00001  uno\r\n");
    writeFile(program + QStringLiteral("Texts/main_XYZ.txt"), "00001  no header\r\n");
    writeFile(program + QStringLiteral("KORVA/soft_spa.txt"), "00001  edición\r\n");
    gProgram.appPath = program;
    gProgram.editionFolder = QStringLiteral("KORVA/");

    gProgram.langCode = QStringLiteral("SPA");  // not a file name on a case-sensitive file system
    suLoadLanguage();
    ASSERT_EQ(gProgram.languageMenu.size(), 3);
    EXPECT_EQ(gProgram.languageMenu[0].tag, QStringLiteral("XYZ"));
    EXPECT_EQ(gProgram.languageMenu[0].caption, QStringLiteral("???"));
    EXPECT_EQ(gProgram.languageMenu[1].caption, QStringLiteral("English"));
    EXPECT_EQ(gProgram.languageMenu[2].caption, QStringLiteral("Español"));
    EXPECT_TRUE(gProgram.languageMenu[2].checked);  // compared in lower case
    EXPECT_EQ(gProgram.langCode, QStringLiteral("XYZ"));
    EXPECT_EQ(txGetText(1, 0), QStringLiteral("no header"));

    gProgram.langCode = QStringLiteral("spa");
    suLoadLanguage();
    EXPECT_EQ(txGetText(1, 0), QStringLiteral("uno"));
    EXPECT_EQ(txGetText(-1, 0), QStringLiteral("edición"));
    EXPECT_FALSE(gProgram.languageMenu[0].checked);
}

TEST(LanguageTexts, ATranslationFallsBackToEnglishForWhatItLacks)
{
    const QString program = korva::testing::tempPath(QStringLiteral("program/"));
    writeFile(program + QStringLiteral("Texts/main_eng.txt"),
        "[lang English]\r\n00001  one\r\n       two\r\n       three\r\n00002  Hide\r\n00003  Wait\r\n");
    // Group 1 lacks its last item, which shows in English; groups may come in any order.
    writeFile(program + QStringLiteral("Texts/main_spa.txt"), "[lang Español]\r\n00001  uno\r\n       dos\r\n00003  Espere\r\n00002  Ocultar\r\n");
    writeFile(program + QStringLiteral("Texts/main_fra.txt"), "[lang Français]\r\n00001  un\r\n");  // no group 2 or 3
    gProgram.appPath = program;
    gProgram.editionFolder = QStringLiteral("KORVA/");
    gProgram.langCode = QStringLiteral("spa");
    suLoadLanguage();

    const struct {
        int group;
        int item;
        const char* text;
    } cases[] = {{1, 0, "uno"}, {1, 1, "dos"}, {1, 2, "three"}, {2, 0, "Ocultar"}, {3, 0, "Espere"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.group).arg(c.item).toStdString());
        EXPECT_EQ(txGetText(static_cast<int16_t>(c.group), static_cast<int16_t>(c.item)), QString::fromUtf8(c.text));
    }

    // A file that leaves out groups of the English texts is not offered, nor loaded when the
    // settings name it.
    QStringList tags;
    for (const LanguageMenuItem& item : gProgram.languageMenu)
        tags << item.tag;
    EXPECT_EQ(tags, QStringList({QStringLiteral("eng"), QStringLiteral("spa")}));
    gProgram.langCode = QStringLiteral("fra");
    suLoadLanguage();
    EXPECT_EQ(gProgram.langCode, QStringLiteral("eng"));
    EXPECT_EQ(txGetText(1, 0), QStringLiteral("one"));
    EXPECT_EQ(txGetText(3, 0), QStringLiteral("Wait"));
}

TEST(LanguageTexts, ShippedLanguagesAreListedAndEnglishIsTheFallback)
{
    gProgram.langCode = QStringLiteral("zzz");
    gProgram.editionFolder = QStringLiteral("KORVA/");
    suLoadLanguage();
    ASSERT_GE(gProgram.languageMenu.size(), 2);
    EXPECT_EQ(gProgram.languageMenu[0].tag, QStringLiteral("eng"));
    EXPECT_EQ(gProgram.languageMenu[0].caption, QStringLiteral("English"));
    EXPECT_EQ(gProgram.langCode, QStringLiteral("eng"));
    EXPECT_EQ(txGetText(372, 0), QStringLiteral("Hide"));

    gProgram.langCode = QStringLiteral("spa");
    suLoadLanguage();
    EXPECT_EQ(txGetText(372, 0), QStringLiteral("Ocultar"));
}

// An item's position is its meaning: a translation that drops or adds an item shows the texts
// after it in the wrong places, and one that loses a placeholder loses the name or number the
// program fills in.
TEST(LanguageTexts, ShippedTranslationsKeepTheItemsAndPlaceholdersOfTheEnglishTexts)
{
    const QString folder = gProgram.appPath + QStringLiteral("Texts/");
    const std::map<int, QStringList> english = itemsOfGroups(folder + QStringLiteral("main_eng.txt"));
    ASSERT_FALSE(english.empty());
    const QStringList files = QDir(folder).entryList({ QStringLiteral("main_???.txt") }, QDir::Files);
    ASSERT_GE(files.size(), 2);
    for (const QString& name : files) {
        if (name == QLatin1String("main_eng.txt"))
            continue;
        SCOPED_TRACE(name.toStdString());
        const std::map<int, QStringList> translated = itemsOfGroups(folder + name);
        for (const auto& [group, items] : english) {
            const auto found = translated.find(group);
            ASSERT_NE(found, translated.end()) << "group " << group;
            ASSERT_EQ(found->second.size(), items.size()) << "group " << group;
            for (qsizetype i = 0; i < items.size(); ++i)
                EXPECT_EQ(placeholdersOf(found->second[i]), placeholdersOf(items[i]))
                    << "group " << group << " item " << i << ": " << found->second[i].toStdString();
        }
    }
}
