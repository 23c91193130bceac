#include "base/OptionsFile.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/WholeFile.h"
#include "base/EditionHooks.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "base/TextCodec.h"

#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace korva {

QString gSettingsPar;
QString gLangCode;
std::array<QString, recentFileSlots> gRecentFiles;
bool gShowStatusBar = false;
bool gDesignGridOn = false;
int32_t gDesignGridX = 0;
int32_t gDesignGridY = 0;
int32_t gWindowWidth = 0;
int32_t gWindowHeight = 0;
double gWindowHeightReal = 0;
int32_t gWindowLeft = 0;
int32_t gWindowTop = 0;
int16_t gWindowState = 0;
int32_t gRunCount = 0;
QString gFirstRunDate;
QString gDefaultFont;
QString gGridFont;
QString gButtonBarFont;
QString gBarFont;
QString gTabFont;
QString gAreaFont;
int16_t gMeasureUnit = 0;
int32_t gCharset = 0;
double gAreaGridStep = 0;
bool gAreaGridOn = false;
QString gNetUserName;
int32_t gNetServerCount = 0;
std::array<QString, netServerSlots> gNetServers;

namespace {

const QString trueText = QStringLiteral("True");

QString flagText(bool on) { return on ? trueText : QStringLiteral("False"); }
bool readFlag(const QString& key) { return ParGet(gSettingsPar, key) == trueText; }
int32_t readNum(const QString& key) { return ParGetNum(gSettingsPar, key); }
QString readText(const QString& key) { return ParGet(gSettingsPar, key); }
void setText(const QString& key, const QString& value) { ParSet(gSettingsPar, key, value); }
void setNum(const QString& key, double value) { ParSet(gSettingsPar, key, QString::number(value, 'g', 15)); }
QString numbered(const char* key, int n) { return QLatin1String(key) + QString::number(n); }

// The language when none was chosen: the edition's, else the installer's choice, else English.
QString firstLanguage()
{
    const QString edition = akGetEditionValue(QStringLiteral("lang"));
    if (!edition.isEmpty())
        return edition;
    QFile setup(gAppPath + QStringLiteral("Texts/setup_lang.ini"));
    if (setup.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = setup.readAll().split('\n');
        if (lines.size() >= 2) {
            const QString second = QString::fromUtf8(lines[1]).trimmed();
            if (second.size() >= 3)
                return second.right(3);
        }
    }
    return QStringLiteral("eng");
}

bool restoreDefaults(const QString& path)
{
    QFile::remove(path);
    if (!QFile::copy(gAppPath + QStringLiteral("data/options.ini"), path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

void readGlobals(QSize screenPixels)
{
    gLangCode = readText(QStringLiteral("lang"));
    for (int i = 0; i < recentFileSlots; ++i)
        gRecentFiles[i] = readText(numbered("file", i));
    gShowStatusBar = readFlag(QStringLiteral("status"));
    gDesignGridOn = readFlag(QStringLiteral("grid"));
    gDesignGridX = readNum(QStringLiteral("gridx"));
    gDesignGridY = readNum(QStringLiteral("gridy"));
    gWindowWidth = readNum(QStringLiteral("w"));
    gWindowHeight = readNum(QStringLiteral("h"));
    gWindowLeft = readNum(QStringLiteral("x"));
    gWindowTop = readNum(QStringLiteral("y"));
    gWindowState = static_cast<int16_t>(readNum(QStringLiteral("winstate")));
    gRunCount = readNum(QStringLiteral("runn"));
    gFirstRunDate = readText(QStringLiteral("firstrun"));
    gDefaultFont = readText(QStringLiteral("standfont"));
    gGridFont = readText(QStringLiteral("font1"));
    gButtonBarFont = readText(QStringLiteral("font2"));
    gBarFont = readText(QStringLiteral("font4"));
    gTabFont = readText(QStringLiteral("font5"));
    gAreaFont = readText(QStringLiteral("areafont"));
    gMeasureUnit = static_cast<int16_t>(readNum(QStringLiteral("dim")));
    gCharset = readNum(QStringLiteral("charset"));
    gAreaGridStep = mathSafeVal(readText(QStringLiteral("argrid")), true);
    gAreaGridOn = readFlag(QStringLiteral("isgrid"));
    gNetUserName = readText(QStringLiteral("net_user"));
    gNetServerCount = readNum(QStringLiteral("net_ipn"));
    for (int i = 0; i < netServerSlots; ++i)
        gNetServers[i] = readText(numbered("net_ip", i));

    if (gWindowState == 1)  // never start minimised
        gWindowState = 0;
    ++gRunCount;
    if (gFirstRunDate.isEmpty()) {
        gFirstRunDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        if (screenPixels.isEmpty()) {
            const QScreen* screen = QGuiApplication::primaryScreen();
            screenPixels = screen ? screen->size() : QSize(1024, 768);
        }
        const double width = screenPixels.width() * double(gTwipsPerPixelX);
        const double height = screenPixels.height() * double(gTwipsPerPixelY);
        gWindowWidth = static_cast<int32_t>(std::lround(width * 0.8));
        gWindowHeight = static_cast<int32_t>(std::lround(height * 0.8));
        gWindowLeft = static_cast<int32_t>(std::lround(width * 0.1));
        gWindowTop = static_cast<int32_t>(std::lround(height * 0.1));
        gWindowState = 2;
        gLangCode = QStringLiteral("???");
    }
    gWindowHeightReal = gWindowHeight;
    if (gLangCode == QLatin1String("???"))
        gLangCode = firstLanguage();
}

} // namespace

QString settingsFileText(const QString& settingsPar)
{
    return QLatin1Char('"') + txEncodeString(settingsPar) + QStringLiteral("\"\r\n");
}

bool readSettingsFileText(const QByteArray& content, QString& settingsPar)
{
    const QString text = QString::fromLatin1(content).trimmed();
    if (text.size() < 2 || !text.startsWith(QLatin1Char('"')))
        return false;
    const qsizetype end = text.indexOf(QLatin1Char('"'), 1);
    if (end < 0)
        return false;
    settingsPar = txDecodeString(text.mid(1, end - 1));
    return true;
}

void suLoadOptions(QSize screenPixels)
{
    const QString path = suGetOptionsPath();
    QString par;
    bool read = false;
    // Without a user folder the program's copy is read as it stands; nothing can be saved.
    if (path.isEmpty()) {
        QFile defaults(gAppPath + QStringLiteral("data/options.ini"));
        read = defaults.open(QIODevice::ReadOnly) && readSettingsFileText(defaults.readAll(), par);
    }
    // A damaged file is restored from the program's copy once; when that copy cannot be read
    // either, the program goes on with empty settings.
    for (int attempt = 0; attempt < 2 && !read && !path.isEmpty(); ++attempt) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            read = readSettingsFileText(file.readAll(), par);
        if (!read && attempt == 0) {
            suMsgBox(QStringLiteral("INI file is damaged. It will be restored automatically."), MsgBoxInformation);
            file.close();
            if (!restoreDefaults(path))
                break;
        }
    }
    gSettingsPar = read ? par : QString();
    readGlobals(screenPixels);
}

bool suSaveOptions()
{
    setText(QStringLiteral("lang"), gLangCode);
    for (int i = 0; i < recentFileSlots; ++i)
        setText(numbered("file", i), gRecentFiles[i]);
    setText(QStringLiteral("status"), flagText(gShowStatusBar));
    setText(QStringLiteral("grid"), flagText(gDesignGridOn));
    setNum(QStringLiteral("gridx"), gDesignGridX);
    setNum(QStringLiteral("gridy"), gDesignGridY);
    setNum(QStringLiteral("w"), gWindowWidth);
    setNum(QStringLiteral("h"), gWindowHeight);
    setNum(QStringLiteral("x"), gWindowLeft);
    setNum(QStringLiteral("y"), gWindowTop);
    setNum(QStringLiteral("winstate"), gWindowState);
    setNum(QStringLiteral("runn"), gRunCount);
    setText(QStringLiteral("firstrun"), gFirstRunDate);
    setText(QStringLiteral("standfont"), gDefaultFont);
    setText(QStringLiteral("font1"), gGridFont);
    setText(QStringLiteral("font2"), gButtonBarFont);
    setText(QStringLiteral("font4"), gBarFont);
    setText(QStringLiteral("font5"), gTabFont);
    setNum(QStringLiteral("dim"), gMeasureUnit);
    setNum(QStringLiteral("charset"), gCharset);
    setNum(QStringLiteral("argrid"), gAreaGridStep);
    setText(QStringLiteral("isgrid"), flagText(gAreaGridOn));
    setText(QStringLiteral("areafont"), gAreaFont);
    setText(QStringLiteral("net_user"), gNetUserName);
    setNum(QStringLiteral("net_ipn"), gNetServerCount);
    for (int i = 0; i < netServerSlots; ++i)
        setText(numbered("net_ip", i), gNetServers[i]);

    const QString folder = suGetUserDataFolder();
    const QString path = suGetOptionsPath();
    // A write that fails (a full disk) keeps the settings file as it was. The settings are saved on
    // many small occasions (a recent file, an option): the log tells the user.
    QString error = QStringLiteral("there is no user folder");
    if (!folder.isEmpty() && writeWholeFile(path, settingsFileText(gSettingsPar).toLatin1(), &error))
        return true;
    txLogEvent(QStringLiteral("The settings could not be saved to ") + path + QStringLiteral(": ") + error,
               QStringLiteral("error"));
    return false;
}

void resetOptions()
{
    gSettingsPar.clear();
    gLangCode.clear();
    gRecentFiles = {};
    gShowStatusBar = gDesignGridOn = gAreaGridOn = false;
    gDesignGridX = gDesignGridY = 0;
    gWindowWidth = gWindowHeight = gWindowLeft = gWindowTop = 0;
    gWindowHeightReal = 0;
    gWindowState = 0;
    gRunCount = 0;
    gFirstRunDate.clear();
    gDefaultFont.clear();
    gGridFont.clear();
    gButtonBarFont.clear();
    gBarFont.clear();
    gTabFont.clear();
    gAreaFont.clear();
    gMeasureUnit = 0;
    gCharset = 0;
    gAreaGridStep = 0;
    gNetUserName.clear();
    gNetServerCount = 0;
    gNetServers = {};
}

} // namespace korva
