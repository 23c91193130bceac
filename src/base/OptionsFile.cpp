/*
 * Moves the program's settings between the options file and the fields of gProgram. The file holds
 * one quoted, encoded parameter string; loading decodes it into settingsPar, and readGlobals then
 * spreads its values over the fields. Saving goes the other way: the fields are put back into
 * settingsPar, which is encoded and written whole. A change to a field therefore reaches the disk
 * only when suSaveOptions runs, and a key must be spelled the same in readGlobals and
 * suSaveOptions to survive a restart.
 */
#include "base/OptionsFile.h"

#include "base/EditionHooks.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/WholeFile.h"

#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace korva {

namespace {

const QString trueText = QStringLiteral("True");

QString flagText(bool on)
{
    return on ? trueText : QStringLiteral("False");
}
bool readFlag(const QString& key)
{
    // The comparison is exact: "true", "1" or a missing value all read as off.
    return ParGet(gProgram.settingsPar, key) == trueText;
}
int32_t readNum(const QString& key)
{
    return ParGetNum(gProgram.settingsPar, key);
}
QString readText(const QString& key)
{
    return ParGet(gProgram.settingsPar, key);
}
void setText(const QString& key, const QString& value)
{
    ParSet(gProgram.settingsPar, key, value);
}
void setNum(const QString& key, double value)
{
    // Fifteen significant digits write any 32-bit whole number without an exponent and keep the
    // fraction of a grid step.
    ParSet(gProgram.settingsPar, key, QString::number(value, 'g', 15));
}
QString numbered(const char* key, int n)
{
    // The number follows the key directly, counted from 0: "file" and 0 give "file0".
    return QLatin1String(key) + QString::number(n);
}

// The language when none was chosen: the edition's, else the installer's choice, else English.
QString firstLanguage()
{
    // The edition's value is taken as it stands and wins over the installer's file.
    const QString edition = akGetEditionValue(QStringLiteral("lang"));
    if (!edition.isEmpty())
        return edition;
    QFile setup(gProgram.appPath + QStringLiteral("Texts/setup_lang.ini"));
    if (setup.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = setup.readAll().split('\n');
        if (lines.size() >= 2) {
            // Only the second line counts; trimming also removes the CR left by the split. Its
            // last three characters are the code, so a line ending in "=rus" gives "rus".
            const QString second = QString::fromUtf8(lines[1]).trimmed();
            if (second.size() >= 3)
                return second.right(3);
        }
    }
    return QStringLiteral("eng");
}

bool restoreDefaults(const QString& path)
{
    // QFile::copy does not overwrite, so the old file has to go first.
    QFile::remove(path);
    if (!QFile::copy(gProgram.appPath + QStringLiteral("data/options.ini"), path))
        return false;
    // The copy takes over the permissions of its source, which may be read-only; the owner must be
    // able to write here later, and nobody else needs access.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// Fills the fields from settingsPar, then corrects them for this start. The twips per pixel must
// be set before the call, as the first window size is computed from them.
void readGlobals(QSize screenPixels)
{
    gProgram.langCode = readText(QStringLiteral("lang"));
    for (int i = 0; i < recentFileSlots; ++i)
        gProgram.recentFiles[i] = readText(numbered("file", i));
    gProgram.showStatusBar = readFlag(QStringLiteral("status"));
    gProgram.designGridOn = readFlag(QStringLiteral("grid"));
    gProgram.designGridX = readNum(QStringLiteral("gridx"));
    gProgram.designGridY = readNum(QStringLiteral("gridy"));
    gProgram.windowWidth = readNum(QStringLiteral("w"));
    gProgram.windowHeight = readNum(QStringLiteral("h"));
    gProgram.windowLeft = readNum(QStringLiteral("x"));
    gProgram.windowTop = readNum(QStringLiteral("y"));
    gProgram.windowState = static_cast<int16_t>(readNum(QStringLiteral("winstate")));
    gProgram.runCount = readNum(QStringLiteral("runn"));
    gProgram.firstRunDate = readText(QStringLiteral("firstrun"));
    gProgram.defaultFont = readText(QStringLiteral("standfont"));
    gProgram.gridFont = readText(QStringLiteral("font1"));
    gProgram.buttonBarFont = readText(QStringLiteral("font2"));
    gProgram.barFont = readText(QStringLiteral("font4"));
    gProgram.tabFont = readText(QStringLiteral("font5"));
    gProgram.areaFont = readText(QStringLiteral("areafont"));
    gProgram.measureUnit = static_cast<int16_t>(readNum(QStringLiteral("dim")));
    gProgram.charset = readNum(QStringLiteral("charset"));
    // Read as a double, since readNum would lose the fraction of a step.
    gProgram.areaGridStep = mathSafeVal(readText(QStringLiteral("argrid")), true);
    gProgram.areaGridOn = readFlag(QStringLiteral("isgrid"));
    gProgram.netUserName = readText(QStringLiteral("net_user"));
    gProgram.netServerCount = readNum(QStringLiteral("net_ipn"));
    for (int i = 0; i < netServerSlots; ++i)
        gProgram.netServers[i] = readText(numbered("net_ip", i));

    if (gProgram.windowState == 1) // never start minimised
        gProgram.windowState = 0;
    // Counts this start too; the new number is stored with the next save.
    ++gProgram.runCount;
    // An empty date marks a first start, which is also what empty settings look like. The window
    // then gets 80 percent of the screen with a margin of 10 percent on each side. With 1920
    // pixels at 15 twips each, the width is 28,800 twips, so the window is 23,040 wide and starts
    // at 2,880.
    if (gProgram.firstRunDate.isEmpty()) {
        gProgram.firstRunDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // An empty size means the caller gave none: the primary screen is asked, and 1024 by 768
        // stands in when there is no screen.
        if (screenPixels.isEmpty()) {
            const QScreen* screen = QGuiApplication::primaryScreen();
            screenPixels = screen ? screen->size() : QSize(1024, 768);
        }
        const double width = screenPixels.width() * double(gProgram.twipsPerPixelX);
        const double height = screenPixels.height() * double(gProgram.twipsPerPixelY);
        gProgram.windowWidth = static_cast<int32_t>(std::lround(width * 0.8));
        gProgram.windowHeight = static_cast<int32_t>(std::lround(height * 0.8));
        gProgram.windowLeft = static_cast<int32_t>(std::lround(width * 0.1));
        gProgram.windowTop = static_cast<int32_t>(std::lround(height * 0.1));
        gProgram.windowState = 2;
        // Overrides any language just read, so that the test below picks one through
        // firstLanguage.
        gProgram.langCode = QStringLiteral("???");
    }
    // Copied only now, so that it also holds the height computed for a first start.
    gProgram.windowHeightReal = gProgram.windowHeight;
    if (gProgram.langCode == QLatin1String("???"))
        gProgram.langCode = firstLanguage();
}

} // namespace

QString settingsFileText(const QString& settingsPar)
{
    // The surrounding quotes are what readSettingsFileText looks for; change both together.
    return QLatin1Char('"') + txEncodeString(settingsPar) + QStringLiteral("\"\r\n");
}

// On a false answer settingsPar is left untouched.
bool readSettingsFileText(const QByteArray& content, QString& settingsPar)
{
    const QString text = QString::fromLatin1(content).trimmed();
    if (text.size() < 2 || !text.startsWith(QLatin1Char('"')))
        return false;
    // The search starts after the opening quote, and whatever follows the closing one is ignored.
    // For "abc" in quotes the end is 4, so three characters from position 1 are decoded.
    const qsizetype end = text.indexOf(QLatin1Char('"'), 1);
    if (end < 0)
        return false;
    settingsPar = txDecodeString(text.mid(1, end - 1));
    return true;
}

// Reads the settings, restoring the file if needed, and always ends in readGlobals, so the fields
// are set even when nothing could be read.
void suLoadOptions(QSize screenPixels)
{
    const QString path = suGetOptionsPath();
    QString par;
    bool read = false;
    // Without a user folder the program's copy is read as it stands; nothing can be saved.
    if (path.isEmpty()) {
        QFile defaults(gProgram.appPath + QStringLiteral("data/options.ini"));
        read = defaults.open(QIODevice::ReadOnly) && readSettingsFileText(defaults.readAll(), par);
    }
    // A damaged file is restored from the program's copy once; when that copy cannot be read
    // either, the program goes on with empty settings.
    for (int attempt = 0; attempt < 2 && !read && !path.isEmpty(); ++attempt) {
        QFile file(path);
        // A file that cannot be opened, such as a missing one, is treated like a damaged one. The
        // second pass reads the restored copy and does not restore again.
        if (file.open(QIODevice::ReadOnly))
            read = readSettingsFileText(file.readAll(), par);
        if (!read && attempt == 0) {
            suMsgBox(
                QStringLiteral("INI file is damaged. It will be restored automatically."), MsgBoxInformation);
            // Closed before restoreDefaults removes the file, because Windows refuses to delete a
            // file that is open.
            file.close();
            if (!restoreDefaults(path))
                break;
        }
    }
    gProgram.settingsPar = read ? par : QString();
    readGlobals(screenPixels);
}

// Updates settingsPar from the fields first, so the string in memory is current even when the
// write fails and the answer is false.
bool suSaveOptions()
{
    setText(QStringLiteral("lang"), gProgram.langCode);
    for (int i = 0; i < recentFileSlots; ++i)
        setText(numbered("file", i), gProgram.recentFiles[i]);
    setText(QStringLiteral("status"), flagText(gProgram.showStatusBar));
    setText(QStringLiteral("grid"), flagText(gProgram.designGridOn));
    setNum(QStringLiteral("gridx"), gProgram.designGridX);
    setNum(QStringLiteral("gridy"), gProgram.designGridY);
    setNum(QStringLiteral("w"), gProgram.windowWidth);
    setNum(QStringLiteral("h"), gProgram.windowHeight);
    setNum(QStringLiteral("x"), gProgram.windowLeft);
    setNum(QStringLiteral("y"), gProgram.windowTop);
    setNum(QStringLiteral("winstate"), gProgram.windowState);
    setNum(QStringLiteral("runn"), gProgram.runCount);
    setText(QStringLiteral("firstrun"), gProgram.firstRunDate);
    setText(QStringLiteral("standfont"), gProgram.defaultFont);
    setText(QStringLiteral("font1"), gProgram.gridFont);
    setText(QStringLiteral("font2"), gProgram.buttonBarFont);
    setText(QStringLiteral("font4"), gProgram.barFont);
    setText(QStringLiteral("font5"), gProgram.tabFont);
    setNum(QStringLiteral("dim"), gProgram.measureUnit);
    setNum(QStringLiteral("charset"), gProgram.charset);
    setNum(QStringLiteral("argrid"), gProgram.areaGridStep);
    setText(QStringLiteral("isgrid"), flagText(gProgram.areaGridOn));
    setText(QStringLiteral("areafont"), gProgram.areaFont);
    setText(QStringLiteral("net_user"), gProgram.netUserName);
    setNum(QStringLiteral("net_ipn"), gProgram.netServerCount);
    for (int i = 0; i < netServerSlots; ++i)
        setText(numbered("net_ip", i), gProgram.netServers[i]);

    const QString folder = suGetUserDataFolder();
    const QString path = suGetOptionsPath();
    // A write that fails (a full disk) keeps the settings file as it was. The settings are saved on
    // many small occasions (a recent file, an option): the log tells the user.
    QString error = QStringLiteral("there is no user folder");
    // Without a folder the write is never tried, and the error keeps the text set above.
    if (!folder.isEmpty() && writeWholeFile(path, settingsFileText(gProgram.settingsPar).toLatin1(), &error))
        return true;
    txLogEvent(QStringLiteral("The settings could not be saved to ") + path + QStringLiteral(": ") + error,
        QStringLiteral("error"));
    return false;
}

// Clears the settings in memory only; the options file stays as it is. A new field read in
// readGlobals needs a line here as well, or its value carries over.
void resetOptions()
{
    gProgram.settingsPar.clear();
    gProgram.langCode.clear();
    gProgram.recentFiles = {};
    gProgram.showStatusBar = gProgram.designGridOn = gProgram.areaGridOn = false;
    gProgram.designGridX = gProgram.designGridY = 0;
    gProgram.windowWidth = gProgram.windowHeight = gProgram.windowLeft = gProgram.windowTop = 0;
    gProgram.windowHeightReal = 0;
    gProgram.windowState = 0;
    gProgram.runCount = 0;
    gProgram.firstRunDate.clear();
    gProgram.defaultFont.clear();
    gProgram.gridFont.clear();
    gProgram.buttonBarFont.clear();
    gProgram.barFont.clear();
    gProgram.tabFont.clear();
    gProgram.areaFont.clear();
    gProgram.measureUnit = 0;
    gProgram.charset = 0;
    gProgram.areaGridStep = 0;
    gProgram.netUserName.clear();
    gProgram.netServerCount = 0;
    gProgram.netServers = {};
}

} // namespace korva
