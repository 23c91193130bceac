// Where every part of a chart goes, worked out from its description without drawing: the painter
// draws these layouts as they stand, and tests read them.
#pragma once

#include "platform/chart/ChartSpec.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace korva::chart {

// A text on the chart: drawn into `rect` (relative to `anchor`, in the text's own turned frame)
// after turning by `angle` degrees counter-clockwise around the anchor. `bounds` is the box the
// turned text covers, in chart pixels.
struct PlacedText {
    QString text;
    QPointF anchor;
    QRectF rect;
    double angle = 0;
    QRectF bounds;
};

// The size of a text in a font, in pixels; "\n" breaks lines.
QSizeF measureText(const Font& font, const QString& text);

struct LegendEntry {
    int dataSet = 0;
    QRectF swatch;
    PlacedText text;
};

struct LegendLayout {
    QRectF box; // empty when the chart shows no legend
    std::vector<LegendEntry> entries;
};

// The legend's box and entries at the legend's position.
LegendLayout layoutLegend(const XYChart& chart);

// One bar's front face, with the value's end toward `top` (swapped charts: toward the right).
struct BarItem {
    int dataSet = 0;
    int point = 0;
    QRectF rect;
    bool negative = false; // grows the other way from its base
};

// One data set of a line or area layer: the points of its line and, for areas, the points of the
// edge it is filled down to (the zero line, or the data set below it when stacked), same order.
struct SeriesPath {
    int dataSet = 0;
    std::vector<QPointF> points;
    std::vector<QPointF> base;
};

struct AxisLayout {
    std::vector<double> ticks; // positions along the axis where ticks and grid lines go
    std::vector<PlacedText> labels;
    Font labelFont; // the labels' font: the axis' own, or smaller where that lets every label show
    PlacedText title; // empty text: none
};

struct XYLayout {
    // The front of the plot area; the back wall lies `depth` up and to the right. Its bottom is
    // higher than the chart's plot where the category labels are turned to fit.
    QRectF plot;
    QPointF depth; // offset from front to back: (d, -d)
    double minValue = 0, maxValue = 0, step = 0; // the value axis' scale
    AxisLayout categoryAxis; // the x axis: bottom, or left when swapped
    AxisLayout valueAxis; // the y axis: left, or bottom when swapped
    std::vector<BarItem> bars; // in drawing order, back to front
    std::vector<SeriesPath> series;
    std::vector<PlacedText> dataLabels;
    LegendLayout legend;
};

XYLayout layoutXY(const XYChart& chart);

struct PieSector {
    double value = 0;
    double startAngle = 0, spanAngle = 0; // degrees as Qt counts them: from 3 o'clock, counter-clockwise
    Color color = 0;
    PlacedText label; // empty text: no label
    QRectF labelBox; // the label's box with its padding
    std::vector<QPointF> joinLine; // from the sector's edge to the label; empty: none
};

struct PieLayout {
    QPointF center;
    double radiusX = 0, radiusY = 0; // the top face: an ellipse when tilted
    double depth = 0; // the side's height below the top face
    double total = 0;
    std::vector<PieSector> sectors; // in value order
};

PieLayout layoutPie(const PieChart& chart);

// The colour of sector i when the chart gives none.
Color paletteColor(int index);

} // namespace korva::chart
