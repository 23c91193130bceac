/*
 * Translates between a chart's settings text and RepChartLook. Reading starts from the defaults;
 * type, colours, switches, depth and the font's name and size are replaced only where the text
 * holds a usable value, while titles and series names are taken as they stand. Writing sets the
 * same keys one by one and then converts the whole text to the older form.
 */
#include "report/ReportChartSettings.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"

#include <QFile>

#include <algorithm>

namespace korva {

namespace {

QString settingSeriesKey(int series, const char* suffix)
{
    // Series count from 0: series 2 with "col" gives "ser2_col".
    return QStringLiteral("ser%1_%2").arg(series).arg(QLatin1String(suffix));
}

// A switch: "1" on, "0" off, absent or anything else the default.
bool settingSwitch(const QString& settings, const QString& key, bool fallback)
{
    const QString value = ParGet(settings, key);
    if (value == u"1")
        return true;
    if (value == u"0")
        return false;
    return fallback;
}

// A number; absent, empty or not a number the default.
int32_t settingNumber(const QString& settings, const QString& key, int32_t fallback)
{
    bool isNumber = false;
    // Blanks around the number are dropped and a fraction is rounded: " 12.7 " gives 13.
    const double value = ParGet(settings, key).trimmed().toDouble(&isNumber);
    return isNumber ? repRoundToLong(value) : fallback;
}

QString settingSwitchText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

RepChartLook repReadChartLook(const QString& settings)
{
    RepChartLook look;
    const QString type = ParGet(settings, QStringLiteral("type"));
    // Any text is accepted as a type, even one the settings dialog does not offer.
    if (!type.isEmpty())
        look.type = type;
    look.horizontal = ParGet(settings, QStringLiteral("bar_orient")) == u"1";
    look.title = ParGet(settings, QStringLiteral("title"));
    look.xTitle = ParGet(settings, QStringLiteral("x_title"));
    look.yTitle = ParGet(settings, QStringLiteral("y_title"));
    for (int i = 0; i < repChartSeriesMax; ++i) {
        look.seriesNames[size_t(i)] = ParGet(settings, settingSeriesKey(i, "text"));
        // Colour numbers have no sign: a negative (system) colour keeps the series' own.
        const int32_t color = settingNumber(settings, settingSeriesKey(i, "col"), -1);
        if (color >= 0 && color <= 0xFFFFFF)
            look.seriesColors[size_t(i)] = color;
    }
    look.legend = settingSwitch(settings, QStringLiteral("legend"), look.legend);
    look.dataLabels = settingSwitch(settings, QStringLiteral("labels"), look.dataLabels);
    look.grid = settingSwitch(settings, QStringLiteral("grid"), look.grid);
    // A depth out of range moves to the nearest limit, unlike a colour, which falls back to its
    // default: 45 gives 30, -3 gives 0.
    look.depth = std::clamp(settingNumber(settings, QStringLiteral("depth"), look.depth), 0, repChartDepthMax);
    // The -1 for an absent key fails the range test below, as do other negative numbers and those
    // above 16777215, so the default background stays.
    const int32_t background = settingNumber(settings, QStringLiteral("bkcol"), -1);
    if (background >= 0 && background <= 0xFFFFFF)
        look.background = background;
    const QString font = ParGet(settings, QStringLiteral("font"));
    if (!font.isEmpty()) {
        // Name and size are replaced only when the text gives usable ones; bold and italic are
        // taken from it whenever the key is not empty.
        const FontSpec spec = suTextToFont(font);
        if (!spec.Name.isEmpty())
            look.font.Name = spec.Name;
        if (spec.Size > 0)
            look.font.Size = spec.Size;
        look.font.Bold = spec.Bold;
        look.font.Italic = spec.Italic;
    }
    return look;
}

void repWriteChartLook(const RepChartLook& look, QString& settings)
{
    ParSet(settings, QStringLiteral("type"), look.type);
    ParSet(settings, QStringLiteral("bar_orient"), settingSwitchText(look.horizontal));
    ParSet(settings, QStringLiteral("title"), look.title);
    ParSet(settings, QStringLiteral("x_title"), look.xTitle);
    ParSet(settings, QStringLiteral("y_title"), look.yTitle);
    for (int i = 0; i < repChartSeriesMax; ++i) {
        ParSet(settings, settingSeriesKey(i, "text"), look.seriesNames[size_t(i)]);
        ParSet(settings, settingSeriesKey(i, "col"), QString::number(look.seriesColors[size_t(i)]));
    }
    ParSet(settings, QStringLiteral("legend"), settingSwitchText(look.legend));
    ParSet(settings, QStringLiteral("labels"), settingSwitchText(look.dataLabels));
    ParSet(settings, QStringLiteral("grid"), settingSwitchText(look.grid));
    ParSet(settings, QStringLiteral("depth"), QString::number(look.depth));
    ParSet(settings, QStringLiteral("bkcol"), QString::number(look.background));
    ParSet(settings, QStringLiteral("font"), suFontToText(look.font));
    // Converted once, after the last key is set.
    settings = ParToLegacy(settings);
}

QString repChartDefaultSettings()
{
    // appPath is joined without a separator, so it has to end with one.
    QFile file(gProgram.appPath + QStringLiteral("data/chart.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString line = QString::fromUtf8(file.readLine());
    // readLine keeps the line end; the loop takes off both characters of a CR LF pair.
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

} // namespace korva
