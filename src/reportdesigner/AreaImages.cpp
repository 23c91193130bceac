/*
 * Paints the designer's small pictures and stores them under text keys, from which tool bars and
 * menus take them. Each picture is a function that draws on a QPainter handed to it; smallIcon
 * turns such a function into an image. One entry point adds two marks to the shared menu images,
 * the other refills the image list of one tool bar. The painters build on each other through page,
 * bands and letter, and later strokes cover earlier ones, so the order of the drawing calls
 * matters.
 */
#include "reportdesigner/AreaImages.h"

#include "dialogs/EditIcons.h"
#include "platform/ui/ImageList.h"
#include "store/MenuImages.h"

#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace korva {

// The painters of the designer's pictures, 16 pixels square.
namespace areaIcons {

using Painter = void (*)(QPainter&);

const QColor ink(60, 70, 90);
const QColor blue(40, 110, 200);
const QColor paper(250, 250, 252);

// The half coordinates put the centre of the one-pixel pen in the middle of a pixel, which keeps
// the outline sharp. Pen and brush stay changed for the caller.
void page(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(paper);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
}

// fillRect takes its colour as an argument and ignores pen and brush, so what page left set has no
// effect on the bands.
void bands(QPainter& p, const QColor& band)
{
    page(p);
    p.fillRect(QRectF(4, 4, 8, 2), band);
    p.fillRect(QRectF(4, 8, 8, 1), ink);
    p.fillRect(QRectF(4, 11, 8, 1), ink);
}

void reportStyle(QPainter& p)
{
    bands(p, blue);
}
void areaNotSelected(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3.5, 4.5, 7, 7));
}

void letter(QPainter& p, const QString& text, const QColor& colour)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels, not points, keeps the letters fitting the picture whatever the screen
    // resolution.
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(0, 2, 16, 13), Qt::AlignCenter, text);
}

void field(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 4.5, 13, 8));
    // Comes after the frame, because letter replaces the pen with its own colour.
    letter(p, QStringLiteral("ab"), blue);
}
void formula(QPainter& p)
{
    letter(p, QStringLiteral("f(x)"), blue);
}
void special(QPainter& p)
{
    letter(p, QStringLiteral("#"), QColor(160, 60, 160));
}
void pageNumber(QPainter& p)
{
    page(p);
    letter(p, QStringLiteral("1"), blue);
}
void user(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawEllipse(QRectF(5, 2, 6, 6));
    // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse. The
    // ellipse runs from 8 to 20 with its middle at 14, which keeps the drawn half within the 16
    // pixels.
    p.drawPie(QRectF(2, 8, 12, 12), 0, 180 * 16);
}
void textFormula(QPainter& p)
{
    letter(p, QStringLiteral("[t]"), QColor(0, 130, 80));
}
void chart(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.drawLine(QPointF(2.5, 2), QPointF(2.5, 13.5));
    p.drawLine(QPointF(2.5, 13.5), QPointF(14, 13.5));
    // Top and height of each bar add up to 13 (8 + 5, 4 + 9, 6 + 7), so the three stand on the
    // axis.
    p.fillRect(QRectF(4, 8, 2, 5), blue);
    p.fillRect(QRectF(7, 4, 2, 9), QColor(220, 120, 40));
    p.fillRect(QRectF(10, 6, 2, 7), QColor(0, 150, 90));
}
void staticText(QPainter& p)
{
    letter(p, QStringLiteral("A"), ink);
}
void staticImage(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    QPainterPath hill;
    hill.moveTo(2, 13);
    hill.lineTo(6, 7);
    hill.lineTo(9, 11);
    hill.lineTo(11, 9);
    hill.lineTo(14, 13);
    hill.closeSubpath();
    p.fillPath(hill, QColor(0, 150, 90));
}
void figure(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(255, 51, 52));
    p.drawEllipse(QRectF(1.5, 4.5, 8, 8));
    // Drawn after the circle, so the square covers the part where the two overlap.
    p.setBrush(blue);
    p.drawRect(QRectF(7.5, 2.5, 7, 7));
}

void newStyle(QPainter& p)
{
    page(p);
    p.setPen(QPen(QColor(0, 150, 90), 2));
    p.drawLine(QPointF(11, 9), QPointF(11, 15));
    p.drawLine(QPointF(8, 12), QPointF(14, 12));
}
void cloneStyle(QPainter& p)
{
    paintCopy(p);
    p.fillRect(QRectF(8, 7, 5, 2), blue);
}
// A Painter takes nothing but the QPainter, so the direction flag of paintMoveArrow is fixed in a
// function of its own here and in down.
void up(QPainter& p)
{
    paintMoveArrow(p, true);
}
void down(QPainter& p)
{
    paintMoveArrow(p, false);
}
void properties(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(235, 238, 244));
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    p.setBrush(blue);
    p.drawEllipse(QRectF(6, 6, 4, 4));
}

void addAll(ui::ImageList& list, std::initializer_list<std::pair<const char*, Painter>> images)
{
    for (const auto& [key, paint] : images)
        list.Add(smallIcon(paint), QString::fromLatin1(key));
}

} // namespace areaIcons

// May be called repeatedly: a key already present keeps its picture, and nothing is painted for
// it.
void ensureAreaDesignerImages()
{
    using namespace areaIcons;
    const std::pair<const char*, Painter> images[]
        = { { "ar", reportStyle }, { "arnosel", areaNotSelected } };
    for (const auto& [key, paint] : images)
        if (!menuImageExists(QString::fromLatin1(key)))
            addMenuImage(QString::fromLatin1(key), smallIcon(paint));
}

void fillAreaBarImages(ui::ImageList& list, AreaBarImages bar)
{
    using namespace areaIcons;
    // Emptied first, so a second call replaces the pictures instead of adding the same keys again.
    list.Clear();
    switch (bar) {
    case AreaBarImages::AddElements:
        addAll(list,
            { { "db", field }, { "formula", formula }, { "special", special }, { "chart", areaIcons::chart },
                { "statt", staticText }, { "stati", staticImage }, { "statg", figure },
                { "pagenumber", pageNumber }, { "user", user }, { "tf", textFormula } });
        break;
    case AreaBarImages::ElementOps:
        // The two lambdas capture nothing, which is what lets them convert to the plain function
        // pointer Painter.
        addAll(list,
            { { "cut", paintCut }, { "copy", paintCopy }, { "paste", paintPaste }, { "delete", paintDelete },
                { "front", [](QPainter& p) { paintStacked(p, true); } },
                { "back", [](QPainter& p) { paintStacked(p, false); } } });
        break;
    case AreaBarImages::StyleCommands:
        addAll(list,
            { { "new", newStyle }, { "clone", cloneStyle }, { "delete", paintDelete }, { "up", up },
                { "down", down }, { "props", properties } });
        break;
    }
}

} // namespace korva
