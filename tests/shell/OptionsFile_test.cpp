/*
 * Loads and saves the program settings and compares the global gProgram with the bytes on disk.
 * Input files are built in two steps, parOf for the parameter string and settingsFileText for the
 * text around it, then written to suGetOptionsPath(), where suLoadOptions reads them. gProgram,
 * the user data folder, the log and the answer replay are shared by the whole process, so a test
 * prepares the fields and files it depends on before it calls the code. The failure cases check
 * both the result and that existing files keep their content.
 */
#include "base/OptionsFile.h"

#include "base/AnswerRecording.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// A parameter string in its stored form, written out by hand so the test does not depend on
// the writer under test.
QString parOf(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    // One character 7 opens the string, then each entry is character 6, key, character 7, value,
    // character 7. The single entry runn=4 therefore becomes 7 6 runn 7 4 7.
    QString par(QChar(7));
    for (const auto& [key, value] : entries)
        par += QChar(6) + QString::fromUtf8(key) + QChar(7) + QString::fromUtf8(value) + QChar(7);
    return par;
}

// Returns void because ASSERT_TRUE needs it; a failed open leaves this helper but not the calling
// test. Truncate stops the tail of a longer earlier file from surviving, and the file is closed on
// return, so the content is on disk before the next load.
void writeSettingsFile(const QByteArray& content)
{
    QFile file(suGetOptionsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// A file that cannot be opened reads as an empty array, so the caller's comparison is what reports
// it.
QByteArray readSettingsFile()
{
    QFile file(suGetOptionsPath());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Answers the next message boxes with OK without showing them, and tells how many were asked.
struct AnsweredMessages {
    explicit AnsweredMessages(int count) { startAnswerReplay(QList<RecordedAnswer>(count, {QStringLiteral("msgbox"), {}, QStringLiteral("1")})); }
    // Ending the replay with the scope keeps unused answers from reaching later tests, also when
    // an assertion leaves the test early.
    ~AnsweredMessages() { stopAnswerReplay(); }
};

} // namespace

TEST(OptionsFile, UserFolderIsSeededWithTheDefaultSettings)
{
    const QString folder = suGetUserDataFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/Quorvane Inventory 05693/")));
    // The file is read before suLoadOptions is called, so the defaults must already be in place
    // once the folder and path have been asked for.
    EXPECT_EQ(readSettingsFile().left(1), QByteArray("\""));
    suLoadOptions(QSize(1024, 768));
    EXPECT_TRUE(gProgram.showStatusBar);
    EXPECT_EQ(gProgram.recentFiles[31], QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(gProgram.areaGridStep, 0.25);
}

TEST(OptionsFile, SaveAndLoadRoundTripAndKeepUnknownKeys)
{
    // The stored run count 4 becomes 5 in memory on loading, the save writes 5, and the second
    // load gives 6.
    writeSettingsFile(settingsFileText(parOf({{"newer_key", "kept"}, {"firstrun", "2020-01-02"}, {"runn", "4"}})).toLatin1());
    suLoadOptions(QSize(1024, 768));
    EXPECT_EQ(gProgram.runCount, 5);
    gProgram.langCode = QStringLiteral("spa");
    gProgram.recentFiles[3] = QStringLiteral("/data/stock.korva");
    gProgram.showStatusBar = true;
    gProgram.windowWidth = 9000;
    gProgram.windowState = 2;
    // The carriage returns inside the value must survive the round trip along with the text.
    gProgram.defaultFont = QStringLiteral("True\rFalse\rLiberation Sans\r11");
    gProgram.areaGridStep = 0.125;
    gProgram.netServers[9] = QStringLiteral("192.168.1.20");
    ASSERT_TRUE(suSaveOptions());

    // Clears the values in memory, so what is compared below can only have come from the file.
    resetOptions();
    suLoadOptions(QSize(1024, 768));
    EXPECT_EQ(gProgram.runCount, 6);  // one more than stored; the stored value rose only by the save
    EXPECT_EQ(gProgram.langCode, QStringLiteral("spa"));
    EXPECT_EQ(gProgram.recentFiles[3], QStringLiteral("/data/stock.korva"));
    EXPECT_TRUE(gProgram.showStatusBar);
    EXPECT_EQ(gProgram.windowWidth, 9000);
    EXPECT_EQ(gProgram.windowState, 2);
    EXPECT_EQ(gProgram.defaultFont, QStringLiteral("True\rFalse\rLiberation Sans\r11"));
    EXPECT_DOUBLE_EQ(gProgram.areaGridStep, 0.125);
    EXPECT_EQ(gProgram.netServers[9], QStringLiteral("192.168.1.20"));
    EXPECT_EQ(gProgram.firstRunDate, QStringLiteral("2020-01-02"));
    EXPECT_TRUE(gProgram.settingsPar.contains(QStringLiteral("newer_key")));
    EXPECT_TRUE(readSettingsFile().endsWith("\"\r\n"));
}

TEST(OptionsFile, FullDiskKeepsTheOldFileAndSaysSo)
{
    const QByteArray before = settingsFileText(parOf({{"lang", "deu"}})).toLatin1();
    writeSettingsFile(before);
    gProgram.langCode = QStringLiteral("spa");
    resetLog();
    {
        // The inner block ends the life of the limit before the log and the settings file are
        // examined.
        const korva::testing::FileSizeLimit fullDisk(0);
        EXPECT_FALSE(suSaveOptions());
    }
    bool told = false;
    for (const LogRow& row : logWindowRows())
        told = told || row.kind == QLatin1String("error");
    EXPECT_TRUE(told);
    // The bytes must match exactly: the failed save may neither shorten the old file nor put spa
    // in place of deu.
    EXPECT_EQ(readSettingsFile(), before);
}

TEST(OptionsFile, FirstRunSizesTheWindowFromTheScreen)
{
    // The missing firstrun key is what marks a first run; the stored winstate 1 then gives way to
    // 2.
    writeSettingsFile(settingsFileText(parOf({{"winstate", "1"}})).toLatin1());
    // At 15 twips per pixel the screen is 15360 by 11520 twips. The window takes 80 percent, 12288
    // by 9216, and is centred: (15360 - 12288) / 2 = 1536 from the left and (11520 - 9216) / 2 =
    // 1152 from the top.
    gProgram.twipsPerPixelX = gProgram.twipsPerPixelY = 15;
    suLoadOptions(QSize(1024, 768));
    EXPECT_EQ(gProgram.windowWidth, 12288);
    EXPECT_EQ(gProgram.windowHeight, 9216);
    EXPECT_DOUBLE_EQ(gProgram.windowHeightReal, 9216);
    EXPECT_EQ(gProgram.windowLeft, 1536);
    EXPECT_EQ(gProgram.windowTop, 1152);
    EXPECT_EQ(gProgram.windowState, 2);
    EXPECT_EQ(gProgram.firstRunDate, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(gProgram.langCode, QStringLiteral("eng"));

    writeSettingsFile(settingsFileText(parOf({{"winstate", "1"}, {"firstrun", "2020-01-02"}, {"lang", "spa"}})).toLatin1());
    suLoadOptions(QSize(1024, 768));
    EXPECT_EQ(gProgram.windowState, 0);  // never starts minimised
    EXPECT_EQ(gProgram.langCode, QStringLiteral("spa"));
}

TEST(OptionsFile, InstallerLanguageIsTheLastThreeCharactersOfItsSecondLine)
{
    const QString program = korva::testing::tempPath(QStringLiteral("program/"));
    QDir().mkpath(program + QStringLiteral("Texts"));
    QFile setup(program + QStringLiteral("Texts/setup_lang.ini"));
    ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
    // The line end is not part of the language: the last three characters of "language=deu" are
    // deu.
    setup.write("[setup]\r\nlanguage=deu\r\n");
    setup.close();
    writeSettingsFile(settingsFileText(parOf({{"firstrun", "2020-01-02"}, {"lang", "???"}})).toLatin1());
    gProgram.appPath = program;
    suLoadOptions(QSize(1024, 768));
    EXPECT_EQ(gProgram.langCode, QStringLiteral("deu"));
}

TEST(OptionsFile, DamagedFileIsRestoredFromTheProgramCopy)
{
    // An empty file, one without quotes, and one whose opening quote is never closed must all lead
    // to the same repair.
    const QByteArray damaged[] = {"", "no quotes at all", "\"unterminated"};
    for (const QByteArray& content : damaged) {
        SCOPED_TRACE(content.constData());
        writeSettingsFile(content);
        AnsweredMessages answers(1);
        suLoadOptions(QSize(1024, 768));
        EXPECT_FALSE(ieAnswerReplay(QStringLiteral("msgbox")));  // the one message was asked
        EXPECT_TRUE(gProgram.showStatusBar);                              // the defaults were loaded
        // Reads the disk again, because loading defaults into memory alone would leave the damaged
        // file for the next start.
        EXPECT_TRUE(readSettingsFile().startsWith("\"BwZ"));
    }
}

TEST(OptionsFile, MissingProgramCopyGivesEmptySettingsWithoutLooping)
{
    // The folder is made while appPath still has its former value. Only then is the settings file
    // removed and appPath pointed at a place without a copy, so neither source is left to load.
    suGetUserDataFolder();
    QFile::remove(suGetOptionsPath());
    gProgram.appPath = korva::testing::tempPath(QStringLiteral("empty-program/"));
    AnsweredMessages answers(1);
    suLoadOptions(QSize(1024, 768));
    EXPECT_EQ(gProgram.settingsPar, QString());
    // Nothing is stored, so the count goes from 0 to 1 and the window gets its first-run state.
    EXPECT_EQ(gProgram.runCount, 1);
    EXPECT_EQ(gProgram.windowState, 2);
}

TEST(OptionsFile, ASettingsFileThatCannotBeWrittenIsReported)
{
    suGetUserDataFolder();
    const QString path = suGetOptionsPath();
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));  // a folder in the file's place: the file cannot be replaced
    resetLog();
    EXPECT_FALSE(suSaveOptions());
    // The folder must go before the test ends, since other tests write a file at this same path.
    QDir(path).removeRecursively();
    QStringList errors;
    for (const LogRow& row : logWindowRows())
        if (row.kind == QLatin1String("error"))
            errors << row.text;
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(path)) << errors[0].toStdString();
}

// Without a user folder (it cannot be made) the settings come from the program's copy, and no
// file named like the settings file in the current folder is read, replaced or written.
TEST(OptionsFile, WithoutAUserFolderNoFileOfTheCurrentFolderIsTouched)
{
    // A plain file stands where a parent folder would be needed, so the home folder below it
    // cannot be created.
    const QString blocked = korva::testing::tempPath(QStringLiteral("not-a-folder"));
    QFile block(blocked);
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    const QString current = korva::testing::tempPath(QStringLiteral("current/"));
    ASSERT_TRUE(QDir().mkpath(current));
    QFile planted(current + QStringLiteral("options.ini"));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("the user's own file");
    planted.close();
    // The current folder belongs to the whole process and is put back before the planted file is
    // checked.
    const QString before = QDir::currentPath();
    QDir::setCurrent(current);
    setUserDataHome(blocked + QStringLiteral("/home"));

    // The answer is there to stay unused; a message that did appear would consume it and fail the
    // check below.
    AnsweredMessages answers(1);
    suLoadOptions(QSize(1024, 768));
    EXPECT_TRUE(ieAnswerReplay(QStringLiteral("msgbox"))) << "no message: the program's copy is read as it stands";
    EXPECT_TRUE(gProgram.showStatusBar) << "the program's defaults";
    EXPECT_FALSE(suSaveOptions());
    QDir::setCurrent(before);
    ASSERT_TRUE(planted.open(QIODevice::ReadOnly));
    EXPECT_EQ(planted.readAll(), QByteArray("the user's own file"));
    // Gives later tests a home folder that can be created again.
    setUserDataHome(korva::testing::tempPath(QStringLiteral("home")));
}
