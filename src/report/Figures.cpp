/*
 * Draws the geometric figures of a report, arrow heads and pictures placed in a box. repDrawFigure
 * reads the figure's properties and splits the work: lines go to the target in twips, while
 * ellipses, rectangles, polygons and stars become a path in device pixels that is filled and
 * framed. repFigureVertices supplies the corners of polygons and stars. The conversion to pixels
 * rests on the twips per pixel in gReportState, which must fit the target before drawing starts.
 */
#include "report/Figures.h"

#include "actions/commands/WholeNumber.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawTarget.h"
#include "platform/ui/PictureBox.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "report/TextDrawing.h"
#include "store/FileBytes.h"
#include "store/FileElements.h"
#include "store/TypedValues.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// Vertices are rounded to whole pixels, so changing the digits used here could move one to the
// neighbouring pixel.
constexpr double figurePi = 3.1415926;
constexpr double arrowPi = 3.1415;
constexpr int32_t figureGreyLine = ui::rgb(150, 150, 150);
constexpr int32_t figureGreyFill = ui::rgb(230, 230, 230);
constexpr int32_t figureWhite = ui::rgb(255, 255, 255);
// A fitted picture is never drawn smaller than this (twips) either way.
constexpr double pictureFitMinimum = 50;

double figureKeyNumber(const QString& props, const char* key)
{
    return val(ParGet(props, QString::fromLatin1(key)));
}

// The device region of the figure; empty for a line figure, an unknown kind or too few vertices.
QPainterPath figureRegion(const QString& props, double x, double y, double width, double height)
{
    QPainterPath region;
    // Kind 0 is an ellipse, 1 a rectangle, 3 a polygon and 4 a star.
    const double kind = figureKeyNumber(props, "fig_i");
    if (kind == 0 || kind == 1) {
        // Rounds the two corners, not the size, so figures that touch share an edge. From 10.4
        // with a width of 5.3 the box runs from 10 to 16.
        const QRectF box(QPointF(std::round(x), std::round(y)), QPointF(std::round(x + width), std::round(y + height)));
        if (kind == 0)
            region.addEllipse(box);
        else
            region.addRect(box);
    } else if (kind == 3 || kind == 4) {
        const std::vector<QPointF> vertices = repFigureVertices(props, x, y, width, height);
        if (vertices.size() >= 3) {
            region.addPolygon(QPolygonF(QList<QPointF>(vertices.begin(), vertices.end())));
            // Joins the last vertex to the first; otherwise the frame would lack that side.
            region.closeSubpath();
            region.setFillRule(Qt::OddEvenFill);
        }
    }
    return region;
}

void drawLineFigure(ui::DrawTarget& target, const QString& props, int32_t x, int32_t y, int32_t w, int32_t h,
    int32_t lineWidth, int32_t color)
{
    // A width of 0 leaves the target's pen as it is, and a negative one is raised to 1.
    if (lineWidth != 0)
        target.setDrawWidth(int16_t(std::clamp(lineWidth, 1, int32_t(INT16_MAX))));
    // 0 runs from top left to bottom right, 1 from top right to bottom left, 2 along the top edge
    // and 3 down the left edge. Other numbers draw nothing.
    const double position = figureKeyNumber(props, "fig_line_pos");
    if (position == 0)
        target.Line(x, y, x + w, y + h, color);
    else if (position == 1)
        target.Line(x + w, y, x, y + h, color);
    else if (position == 2)
        target.Line(x + w, y, x, y, color);
    else if (position == 3)
        target.Line(x, y, x, y + h, color);
    target.setDrawWidth(1);
}

} // namespace

std::vector<QPointF> repFigureVertices(const QString& props, double x, double y, double width, double height)
{
    const bool star = figureKeyNumber(props, "fig_i") == 4;
    // The table holds 33 vertices: more are cut to what fits (a star keeps whole point pairs).
    const int32_t asked = wholeNumberOf(figureKeyNumber(props, "fig_vertex"));
    // A star needs an outer and an inner point for each tip, so 5 asked gives 10 vertices. A
    // negative number becomes 0 and yields an empty list.
    const int32_t count
        = star ? 2 * std::clamp(asked, 0, figureVertexLimit / 2) : std::clamp(asked, 0, figureVertexLimit);
    const double rotation = figureKeyNumber(props, "fig_rot") * figurePi / 180;
    // Given in tenths: 5 puts the inner points at half the radius. These are the even vertices, so
    // a star starts with an inner point.
    const double starFactor = figureKeyNumber(props, "fig_star") / 10;
    std::vector<QPointF> vertices;
    vertices.reserve(size_t(count));
    for (int32_t k = 0; k < count; ++k) {
        // Vertex 0 lies at the bottom for rotation 0, since y grows downwards. Four vertices in a
        // box of 100 by 100 at the origin are (50, 100), (100, 50), (50, 0) and (0, 50).
        const double angle = rotation + 2 * figurePi * k / count;
        const double factor = star && k % 2 == 0 ? starFactor : 1.0;
        // Sine goes with the width and cosine with the height, so the figure stretches with a box
        // that is not square.
        vertices.emplace_back(std::round(x + width / 2 + factor * std::sin(angle) * width / 2),
            std::round(y + height / 2 + factor * std::cos(angle) * height / 2));
    }
    return vertices;
}

void repDrawFigure(ui::DrawTarget& target, int32_t x, int32_t y, int32_t width, int32_t height, const QString& props)
{
    int32_t border = wholeNumberOf(figureKeyNumber(props, "bordercol"));
    int32_t fill = wholeNumberOf(figureKeyNumber(props, "bkcol"));
    if (gReportState.repGreyMode) {
        border = figureGreyLine;
        // An unfilled figure stays unfilled in grey mode, and a white one stays white.
        if (fill > 0 && fill != figureWhite)
            fill = figureGreyFill;
    }
    int32_t lineWidth = wholeNumberOf(mathSafeVal(ParGet(props, QStringLiteral("linew")), false));
    if (target.isPage())
        lineWidth = wholeNumberOf(lineWidth * gReportState.repTwipsPerPixelX);

    if (figureKeyNumber(props, "fig_i") == 2) {
        drawLineFigure(target, props, x, y, width, height, lineWidth, border);
        return;
    }
    // From here the figure is in device pixels: 150 twips at 15 twips per pixel become 10.
    const QPainterPath region
        = figureRegion(props, x / gReportState.repTwipsPerPixelX, y / gReportState.repTwipsPerPixelY,
            width / gReportState.repTwipsPerPixelX, height / gReportState.repTwipsPerPixelY);
    // Set before the check below, so a figure without fill and frame also marks the page as
    // started.
    gReportState.repPageStarted = true;
    if (region.isEmpty() || (fill <= 0 && lineWidth < 1))
        return;
    target.drawWith([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The fill goes first, as the frame lies inside the region and has to cover its rim.
        if (fill > 0)
            painter.fillPath(region, ui::toQColor(fill));
        if (lineWidth >= 1) {
            // The frame lies inside the region, lineWidth pixels wide: the inner half of a stroke
            // twice as wide.
            painter.setClipPath(region);
            painter.strokePath(region, QPen(ui::toQColor(border), 2.0 * lineWidth));
        }
    });
}

// Draws two strokes from the tip (x, y), 25 degrees to either side of the angle, so the angle
// points from the tip back along the shaft. Angle 0 and length 100 end about 90.6 to the right and
// 42.3 above and below.
void repDrawArrowHead(ui::DrawTarget& target, double x, double y, double length, double angle, int32_t color)
{
    for (const double side : {angle - 25, angle + 25}) {
        const double radians = side * arrowPi / 180;
        target.Line(x, y, x + length * std::cos(radians), y + length * std::sin(radians), color);
    }
}

void repDrawPictureFit(ui::DrawTarget& target, int32_t x, int32_t y, int32_t width, int32_t height,
    const QString& pictureValue)
{
    if (!neIsFileValue(pictureValue))
        return;
    // The bytes are read and decoded on each call. Data that is no readable picture gives a null
    // image and draws nothing.
    const QImage picture
        = QImage::fromData(neReadFileBytes(neExtractFileValue(pictureValue, -1, QString(), QString())));
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return;
    // The picture's own pixels count as screen pixels.
    const double pictureWidth = double(picture.width()) * gProgram.twipsPerPixelX;
    const double pictureHeight = double(picture.height()) * gProgram.twipsPerPixelY;
    // Tries the full width first and switches to the full height when that is the tighter limit. A
    // square picture of 1500 twips in a box of 3000 by 1500 starts as 3000 by 3000 and ends as
    // 1500 by 1500. Small pictures are enlarged the same way.
    double fitWidth = width;
    double fitHeight = double(width) * pictureHeight / pictureWidth;
    if (double(height) / pictureHeight < double(width) / pictureWidth) {
        fitWidth = double(height) * pictureWidth / pictureHeight;
        fitHeight = height;
    }
    // Each side is raised on its own, so a very flat picture loses its proportions: 3000 by 20
    // becomes 3000 by 50.
    fitWidth = std::max(fitWidth, pictureFitMinimum);
    fitHeight = std::max(fitHeight, pictureFitMinimum);
    // Centres the picture and adds half a device pixel. If the minimum made it larger than the
    // box, it sticks out equally on both sides.
    const double left = x + (width - fitWidth) / 2 + gReportState.repTwipsPerPixelX / 2;
    const double top = y + (height - fitHeight) / 2 + gReportState.repTwipsPerPixelY / 2;
    target.drawWith([&](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(
            QRectF(left / gReportState.repTwipsPerPixelX, top / gReportState.repTwipsPerPixelY,
                fitWidth / gReportState.repTwipsPerPixelX, fitHeight / gReportState.repTwipsPerPixelY),
            picture);
    });
}

// Copies a part of the source image into a target rectangle, scaling it to fit. The target
// rectangle is in the painter's units, without conversion from twips, and the source rectangle is
// in pixels of the image.
void repStretchPicture(ui::DrawTarget& target, double dx, double dy, double dw, double dh, ui::PictureBox& source,
    double sx, double sy, double sw, double sh)
{
    const QImage picture = source.Image();
    if (picture.isNull())
        return;
    target.drawWith([&](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(dx, dy, dw, dh), picture, QRectF(sx, sy, sw, sh));
    });
}

} // namespace korva
