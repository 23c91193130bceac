/*
 * Keeps the settings string of a chart in order: it recognises a new chart, writes the starting
 * values, and counts, adds and deletes data sets. The functions work on the string they are given
 * and share one layout, in which a data set's keys end in its index from 0 and "cd_ds_n" holds the
 * count. Indexes run without gaps, so adding appends at the count and deleting moves later data
 * sets down. Keys beyond the count may linger in the string and do not belong to a data set.
 */
#include "chart/ChartFormKeys.h"

#include "base/FontText.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"

#include <algorithm>
#include <array>

namespace korva {

namespace {

// Packs red into the lowest byte, then green, then blue: (50, 50, 255) gives 50 + 12800 + 16711680
// = 16724530.
constexpr int32_t settingsColor(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// The standard 16-colour palette by number.
constexpr std::array<int32_t, 16> settingsPalette { settingsColor(0, 0, 0), settingsColor(0, 0, 128),
    settingsColor(0, 128, 0), settingsColor(0, 128, 128), settingsColor(128, 0, 0), settingsColor(128, 0, 128),
    settingsColor(128, 128, 0), settingsColor(192, 192, 192), settingsColor(128, 128, 128), settingsColor(0, 0, 255),
    settingsColor(0, 255, 0), settingsColor(0, 255, 255), settingsColor(255, 0, 0), settingsColor(255, 0, 255),
    settingsColor(255, 255, 0), settingsColor(255, 255, 255) };

// The keys of one data set (followed by its index). A new data set copies the first seven from
// the data set it is made from; the rest start empty.
constexpr std::array<const char*, 13> perDataSetKeys { "cd_ds_src", "cd_ds_col", "cd_ds_name", "cd_ds_form",
    "cd_ds_arg", "cd_ds_val", "cd_ds_op", "cd_ds_filter", "cd_ds_shape", "cd_ds_line", "cd_ds_linew",
    "cd_ds_lines", "cd_ds_transp" };
// Counts from the front of the array, so the order of the keys matters: "cd_ds_op" is the last one
// copied and "cd_ds_filter" the first one emptied. A key inserted among the first seven needs this
// number raised.
constexpr size_t perDataSetCopied = 7;

QString dataSetKeyAt(const char* key, int32_t index) { return QLatin1String(key) + QString::number(index); }

QString settingsFont(int16_t size) { return suFontToText(FontSpec { QStringLiteral("arial"), size, false, false }); }

const QString dataSetCountKey = QStringLiteral("cd_ds_n");

} // namespace

// A chart is new only if the 3D value is 0 or missing and the count key is absent as well. A chart
// with a count is therefore kept even when its 3D value is 0.
bool cdIsNewChart(const QString& chartParams)
{
    if (ParGetNum(chartParams, QStringLiteral("cd_3dval")) != 0)
        return false;
    // Called only for its effect on gParFound, which tells a missing key from an empty one. The
    // flag must be read before another lookup changes it.
    ParGet(chartParams, dataSetCountKey);
    return !gParFound;
}

// Sets one data set but also prepares the name and colour of a second. They equal what
// cdAddDataSet writes for index 1, "Dataset 2" and (240, 240, 0).
void cdWriteNewChartDefaults(QString& chartParams)
{
    const QString fontA = settingsFont(10);
    const QString fontB = settingsFont(8);
    const auto colour = [](int red, int green, int blue) { return QString::number(settingsColor(red, green, blue)); };
    const std::pair<const char*, QString> defaults[] = {
        { "cd_3d", QStringLiteral("1") },
        { "cd_3dval", QStringLiteral("10") },
        { "cd_ds_n", QStringLiteral("1") },
        { "cd_ds_name0", QStringLiteral("Dataset 1") },
        { "cd_ds_name1", QStringLiteral("Dataset 2") },
        { "cd_ds_op0", QStringLiteral("0") },
        { "cd_ds_col0", colour(50, 50, 255) },
        { "cd_ds_col1", colour(240, 240, 0) },
        { "cd_legend_font", fontA },
        { "cd_axis_tfontx", fontA },
        { "cd_axis_tfonty", fontA },
        { "cd_axis_formaty", QStringLiteral("{value}") },
        { "cd_label_format", QStringLiteral("{value}") },
        { "cd_pie_format", QStringLiteral("{label}, {value}") },
        { "cd_axis_fontx", fontB },
        { "cd_axis_fonty", fontB },
        { "cd_label_font", fontB },
        { "cd_pie_font", fontB },
        { "cd_axis_valx", QStringLiteral("1") },
        { "cd_axis_valy", QStringLiteral("1") },
        { "cd_axis_tickx", QStringLiteral("1") },
        { "cd_axis_ticky", QStringLiteral("1") },
        { "cd_axis_drawx", QStringLiteral("1") },
        { "cd_axis_drawy", QStringLiteral("1") },
        { "cd_plot_edge", QStringLiteral("1") },
        { "cd_plot_hgrid", QStringLiteral("1") },
        { "cd_plot_vgrid", QStringLiteral("1") },
        { "cd_plot_back", QStringLiteral("1") },
        { "cd_plot_backg", QStringLiteral("1") },
        { "cd_plot_edgec", colour(100, 100, 100) },
        { "cd_plot_hgridc", colour(150, 150, 150) },
        { "cd_plot_vgridc", colour(150, 150, 150) },
        { "cd_plot_backgc", colour(255, 255, 255) },
        { "cd_plot_backc", colour(220, 220, 220) },
        { "cd_legend_back", colour(255, 255, 100) },
        { "cd_legend_border", QStringLiteral("1") },
        { "cd_pie_angle", QStringLiteral("45") },
        { "cd_pie_size", QStringLiteral("50") },
        { "cd_pie_labcol", colour(255, 255, 100) },
        { "cd_pie_line", QStringLiteral("1") },
        { "cd_order", QStringLiteral("-1") },
        { "cd_orderza", QStringLiteral("0") },
        { "cd_maxval", QStringLiteral("20") },
        { "cd_other", txGetText(3385, 1) },
        { "cd_arglen", QStringLiteral("15") },
        { "cd_date_interval", QStringLiteral("0") },
        { "cd_date_intervaln", QStringLiteral("10") },
    };
    // Values already stored under these keys are replaced, so the caller must have established
    // that the chart is new.
    for (const auto& [key, value] : defaults)
        ParSet(chartParams, QLatin1String(key), value);
}

int32_t cdDataSetCount(const QString& chartParams)
{
    // A negative count reads as 0 and one above the maximum as the maximum, which bounds the loops
    // over data sets whatever the string holds.
    return std::clamp(ParGetNum(chartParams, dataSetCountKey), 0, maxChartDataSets);
}

int32_t cdNewDataSetColor(int32_t index)
{
    if (index == 1)
        return settingsColor(240, 240, 0);
    // Starts ten places into the palette and wraps around: index 2 takes entry 12, (255, 0, 0),
    // and index 6 takes entry 0, black.
    return settingsPalette[size_t((index + 10) % 16)];
}

// Appends a data set modelled on another and returns its index. With two data sets present, the
// keys ending in 2 are written, the name becomes "Dataset 3" and the count 3.
int32_t cdAddDataSet(QString& chartParams, int32_t from)
{
    const int32_t n = cdDataSetCount(chartParams);
    for (size_t i = 0; i < perDataSetKeys.size(); ++i) {
        // The keys that are not copied are written as empty text and not skipped, because a data
        // set deleted earlier can have left values under the same index.
        const QString value = i < perDataSetCopied ? ParGet(chartParams, dataSetKeyAt(perDataSetKeys[i], from)) : QString();
        ParSet(chartParams, dataSetKeyAt(perDataSetKeys[i], n), value);
    }
    // The name and colour follow the loop because it has just copied those of the model; here they
    // get values of their own.
    ParSet(chartParams, dataSetKeyAt("cd_ds_name", n), QStringLiteral("Dataset ") + QString::number(n + 1));
    ParSet(chartParams, dataSetKeyAt("cd_ds_col", n), QString::number(cdNewDataSetColor(n)));
    ParSet(chartParams, dataSetCountKey, QString::number(n + 1));
    return n;
}

bool cdDeleteDataSet(QString& chartParams, int32_t index)
{
    const int32_t n = cdDataSetCount(chartParams);
    if (n <= 1)
        return false;
    // Moves later data sets down one place, in rising order so that a data set is read before it
    // is overwritten. Deleting index 0 of three copies 1 to 0 and then 2 to 1; deleting the last
    // one copies nothing. The old last keys stay in the string, and the lowered count excludes
    // them.
    for (int32_t i = index; i <= n - 2; ++i)
        for (const char* key : perDataSetKeys)
            ParSet(chartParams, dataSetKeyAt(key, i), ParGet(chartParams, dataSetKeyAt(key, i + 1)));
    ParSet(chartParams, dataSetCountKey, QString::number(n - 1));
    return true;
}

} // namespace korva
