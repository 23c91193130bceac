/*
 * Turns the program's font texts, colour numbers and chart parameters into the chart library's
 * fonts, colours and text sizes. Measuring and the cdApplyFont overloads share applyChartFontText,
 * so a font text is read the same way for measuring as for drawing.
 */
#include "chart/ChartDraw.h"

#include "base/FontText.h"
#include "common/Colors.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/SmallServices.h"
#include "platform/chart/ChartLayout.h"

#include <algorithm>

namespace korva {

namespace {

// An empty name or a size of 0 or less keeps what the font already has, while bold and italic are
// overwritten each time.
void applyChartFontText(chart::Font& font, const QString& fontText)
{
    const FontSpec spec = suTextToFont(fontText);
    if (!spec.Name.isEmpty())
        font.family = spec.Name;
    if (spec.Size > 0)
        font.size = spec.Size;
    font.bold = spec.Bold;
    font.italic = spec.Italic;
}

} // namespace

// The input holds red in its lowest byte and the library wants it in the third, so red and blue
// change places: 255 becomes 0xFF0000.
chart::Color cdLibColor(int32_t windowsColor)
{
    const uint32_t red = uint32_t(uint8_t(suLowByte(windowsColor)));
    const uint32_t green = uint32_t(glColorGreen(windowsColor)) & 0xFF;
    const uint32_t blue = uint32_t(glColorBlue(windowsColor)) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}

chart::Color cdAlphaColor(chart::Color color, int32_t transparency)
{
    // Levels outside 0 .. 10 would carry into the colour bytes' neighbour; they are kept in range.
    const int32_t level = std::clamp(transparency, 0, 10);
    // Level 10 would give only 250 of 255 in the top byte, so it takes the library's own constant;
    // level 4 gives 100, or 0x64.
    if (level == 10)
        return chart::transparent;
    return (color & 0xFFFFFFu) + uint32_t(level * 25) * 0x1000000u;
}

QString cdFormatText(const QString& text)
{
    QString out = text;
    glReplaceNoCase(out, QStringLiteral("[br]"), QStringLiteral("\n"), false);
    return out;
}

double cdMeasureText(const QString& fontText, const QString& text, bool heightFlag)
{
    chart::Font font;
    applyChartFontText(font, fontText);
    if (!heightFlag)
        return chart::measureText(font, text).width();
    // An empty text is one line high, as on the measuring picture.
    return chart::measureText(font, text.isEmpty() ? QStringLiteral("X") : text).height();
}

void cdApplyFont(chart::Legend& legend, const QString& fontText)
{
    applyChartFontText(legend.text.font, fontText);
}

void cdApplyFont(chart::Axis& axis, const QString& fontText, const QString& kind, const QString& extra)
{
    // The kind decides what extra means: an angle for the labels, the text itself for the title.
    // Another kind leaves the axis as it is.
    if (kind == QLatin1String("axis")) {
        applyChartFontText(axis.labelStyle.font, fontText);
        axis.labelStyle.angle = mathSafeVal(extra, false);
    } else if (kind == QLatin1String("axis_title")) {
        applyChartFontText(axis.titleStyle.font, fontText);
        axis.title = extra;
    }
}

void cdApplyFont(chart::XYChart& layer, const QString& fontText, const QString& chartParams)
{
    applyChartFontText(layer.dataLabelStyle.font, fontText);
    layer.dataLabelStyle.color = cdLibColor(ParGetNum(chartParams, QStringLiteral("cd_label_col")));
    // The parameter counts quarter turns: 1 gives 90 degrees.
    layer.dataLabelStyle.angle = ParGetNum(chartParams, QStringLiteral("cd_label_rotate")) * 90.0;
}

void cdApplyFont(chart::PieChart& pie, const QString& fontText, const QString& colorText)
{
    applyChartFontText(pie.labelStyle.font, fontText);
    pie.labelStyle.color = cdLibColor(int32_t(mathSafeVal(colorText, false)));
}

} // namespace korva
