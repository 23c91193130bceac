// What a chart is made of, in the terms of a chart library: an XY chart (a plot area with bar,
// line or area layers, two axes, a legend and data labels) or a pie chart. Lengths are pixels of
// the picture; colours are 0xAARRGGBB where AA is the transparency (0 opaque, 0xFF invisible).
// The callers fill one of these and hand it to the renderer (ChartRender.h).
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korva::chart {

using Color = uint32_t;
inline constexpr Color transparent = 0xFF000000u;
// Colours that stand for a role rather than a value: the chart's background (white), its text
// colour (black) and "the default of the place" (for instance a symbol takes its line's colour).
inline constexpr Color backgroundColor = 0xFFFF0000u;
inline constexpr Color textColor = 0xFFFF0002u;
inline constexpr Color defaultColor = 0xFFFFFFFFu;

// False for a colour that draws nothing (fully transparent).
inline bool isShown(Color color)
{
    return (color >> 24) != 0xFF || color == backgroundColor || color == textColor || color == defaultColor;
}

struct Font {
    QString family; // "" for the default sans font
    double size = 8; // points
    bool bold = false;
    bool italic = false;
};

// A fill: one colour, or a linear gradient from `from` (color) to `to` (color2).
struct Fill {
    Color color = transparent;
    bool gradient = false;
    QPointF from, to;
    Color color2 = transparent;
};

// A box's look: its fill, its edge and a raised (1), sunken (-1) or flat (0) border.
struct BoxStyle {
    Fill fill;
    Color edge = transparent;
    int raised = 0;
};

struct TextStyle {
    Font font;
    Color color = 0x000000;
    double angle = 0; // degrees, counter-clockwise
};

struct Axis {
    QStringList labels; // the x axis' category labels; the y axis is scaled from the values
    TextStyle labelStyle;
    QString title;
    TextStyle titleStyle;
    QString format; // label format: "{value}", "{value|n}" (n decimals), "{label}"; "\n" breaks
    int tickLength = 0;
    int width = 1; // axis line width
    Color lineColor = 0x000000;
    Color labelColor = 0x000000;
    Color titleColor = 0x000000;
    Color tickColor = 0x000000;
};

struct Legend {
    bool shown = false;
    QPointF pos; // top-left corner
    bool vertical = true; // entries one below the other, else side by side
    TextStyle text;
    BoxStyle box;
    int margin = 3; // room between the box's edge and its entries
};

enum class LayerKind { None, Bar, Line, Area };
enum class Combine { Side, Stack, Percent };
enum class BarShape { Box, Cylinder, Cone, Pyramid, Diamond, Polygon, Star };
enum class Dash { Solid, Dash, Dot, DashDot };
enum class Symbol { None, Square, Circle, Diamond, Triangle };

struct DataSet {
    std::vector<double> values;
    Color color = 0x000000;
    QString name;
    Dash dash = Dash::Solid;
    int lineWidth = 1;
    Symbol symbol = Symbol::None;
    int symbolSize = 11;
    Color edge = transparent; // area edge
    BarShape shape = BarShape::Box;
    int shapeSides = 0; // polygon and star points
};

struct XYChart {
    int width = 0, height = 0;
    BoxStyle background;
    QRectF plot; // the plot area
    Fill plotFill;
    Color plotEdge = transparent;
    Color hGrid = transparent;
    Color vGrid = transparent;
    Legend legend;
    bool swapXY = false; // horizontal bars
    LayerKind layer = LayerKind::None;
    Combine combine = Combine::Side;
    int depth = 0; // 3D depth in pixels
    std::vector<DataSet> dataSets;
    Axis x, y;
    bool dataLabels = false;
    QString dataLabelFormat;
    TextStyle dataLabelStyle;
};

enum class PieLabelLayout { Side, Circular, Inside };
enum class LabelBoxEffect { None, Glass, SoftLighting };

struct PieChart {
    int width = 0, height = 0;
    BoxStyle background;
    bool semiTransparent = false; // glass look of the sectors
    QPointF center;
    double radius = 0;
    int depth = 0;
    double tilt = 0; // 3D angle in degrees
    std::vector<double> values;
    QStringList labels;
    std::vector<Color> colors; // per sector; empty: the renderer's palette
    PieLabelLayout labelLayout = PieLabelLayout::Circular;
    double labelDistance = 0; // circular: outside the pie; negative: inside
    Color sectorEdge = transparent;
    Color joinLine = transparent;
    TextStyle labelStyle;
    BoxStyle labelBox;
    bool labelBoxSectorColor = false; // the box takes the sector's colour
    LabelBoxEffect labelEffect = LabelBoxEffect::None;
    QString labelFormat; // "{label}", "{value}", "{percent}"
    double startAngle = 135; // degrees, clockwise from 12 o'clock
    bool clockwise = true;
};

} // namespace korva::chart
