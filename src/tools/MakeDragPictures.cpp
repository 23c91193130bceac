// Draws the two pictures that a drag off the main window's surface hands over, into the program
// folder: korva_makedragpictures <program folder>. A landscape by day and the same by night.
#include "mainwindow/SurfaceDrag.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// The hills' width and the frame follow these sizes, but the sun, moon, stars and hill heights are
// fixed points within 64 by 48, so a new size means placing them again.
constexpr int pictureWidth = 64;
constexpr int pictureHeight = 48;

struct Scene {
    QColor skyTop;
    QColor skyBottom;
    QColor farHill;
    QColor nearHill;
    bool night;
};

// The peak is the control point of a curve, which pulls the line up without being touched by it.
// The far hill, with base 34 and peak 14, passes through 25 halfway along the curve. The right end
// lies 4 lower than the left.
void drawHill(QPainter& painter, const QColor& colour, double baseY, double peakX, double peakY)
{
    QPainterPath hill;
    hill.moveTo(0, baseY);
    hill.quadTo(peakX, peakY, pictureWidth, baseY + 4);
    hill.lineTo(pictureWidth, pictureHeight);
    hill.lineTo(0, pictureHeight);
    hill.closeSubpath();
    painter.fillPath(hill, colour);
}

QImage drawScene(const Scene& scene)
{
    QImage image(pictureWidth, pictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, pictureHeight);
    sky.setColorAt(0, scene.skyTop);
    sky.setColorAt(1, scene.skyBottom);
    painter.fillRect(image.rect(), sky);
    if (scene.night) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(240, 236, 200));
        painter.drawEllipse(QPointF(46, 12), 7, 7);
        // Filled with the sky's own gradient, not one flat colour, so the bitten-out part of the
        // moon matches the sky around it at each height.
        painter.setBrush(sky);
        painter.drawEllipse(QPointF(50, 10), 6, 6); // the crescent's shadow
        painter.setPen(QColor(255, 255, 230));
        for (const QPoint star :
            { QPoint(8, 6), QPoint(19, 14), QPoint(29, 5), QPoint(36, 18), QPoint(58, 24) })
            painter.drawPoint(star);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 214, 64));
        painter.drawEllipse(QPointF(48, 12), 7, 7);
    }
    // Painted from back to front: the near hill must come second to cover the foot of the far one.
    drawHill(painter, scene.farHill, 34, 20, 14);
    drawHill(painter, scene.nearHill, 42, 46, 26);
    // Either branch above leaves a brush set, and without this reset drawRect would fill the whole
    // picture with it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QColor(64, 64, 64));
    // The half-pixel offset centres the one-pixel line on the border pixels, from 0.5 to 63.5
    // across and 0.5 to 47.5 down, so antialiasing does not smear it over two rows.
    painter.drawRect(QRectF(0.5, 0.5, pictureWidth - 1, pictureHeight - 1));
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: korva_makedragpictures <program folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const Scene day { QColor(96, 160, 232), QColor(200, 228, 255), QColor(96, 156, 88), QColor(56, 128, 48),
        false };
    const Scene night { QColor(12, 20, 56), QColor(40, 56, 104), QColor(32, 56, 48), QColor(20, 40, 32),
        true };
    const struct {
        const char* file;
        const Scene& scene;
    } pictures[] = { { korva::surfaceDragPicture, day }, { korva::surfaceDragPicture2, night } };
    for (const auto& picture : pictures) {
        const QString path = folder.filePath(QLatin1String(picture.file));
        // The format is named outright, so the file name's ending does not decide it.
        if (!drawScene(picture.scene).save(path, "BMP")) {
            std::fprintf(stderr, "korva_makedragpictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
