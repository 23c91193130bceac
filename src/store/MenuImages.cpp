/*
 * Paints the program's small icons and keeps them in one list with the icons added later. The list
 * is two statics that must hold the same keys: a hash from key to image, and the keys in order,
 * which give an image its index. Both are filled on first use from the same two tables.
 * addMenuImage extends both and forgetAddedMenuImages rebuilds both, so an index taken earlier for
 * an added image no longer holds.
 */
#include "store/MenuImages.h"

#include "store/ProgramImages.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <utility>

namespace korva {

namespace {

QImage downArrow()
{
    QImage image(9, 5, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QPainterPath arrow;
    arrow.moveTo(0, 0);
    arrow.lineTo(9, 0);
    arrow.lineTo(4.5, 5);
    arrow.closeSubpath();
    p.fillPath(arrow, Qt::black);
    return image;
}

QImage sectionMark()
{
    QImage image(12, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 200));
    p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
    QPainterPath arrow;
    arrow.moveTo(4.5, 3);
    arrow.lineTo(8.5, 6);
    arrow.lineTo(4.5, 9);
    arrow.closeSubpath();
    p.fillPath(arrow, Qt::white);
    return image;
}


// An opened folder: open another file.
void openFolder(QPainter& p)
{
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(235, 190, 80));
    p.drawRect(QRectF(1.5, 3.5, 12, 10));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
    QPainterPath flap;
    flap.moveTo(3.5, 7.5);
    flap.lineTo(15.5, 7.5);
    flap.lineTo(13.5, 13.5);
    flap.lineTo(1.5, 13.5);
    flap.closeSubpath();
    p.setBrush(QColor(250, 215, 120));
    p.drawPath(flap);
}

// A database: a stack of discs.
void databaseDocument(QPainter& p)
{
    p.setPen(QPen(QColor(30, 80, 150), 1));
    p.setBrush(QColor(90, 150, 225));
    p.drawRect(QRectF(2.5, 3.5, 11, 9));
    p.drawEllipse(QRectF(2.5, 10, 11, 5));
    p.setPen(Qt::NoPen);
    // Drawn without a pen to hide the upper half of the bottom ellipse's outline; the side lines
    // are then drawn again on top.
    p.drawRect(QRectF(3, 4, 10, 8.5));
    p.setPen(QPen(QColor(30, 80, 150), 1));
    p.drawLine(QPointF(2.5, 3.5), QPointF(2.5, 12.5));
    p.drawLine(QPointF(13.5, 3.5), QPointF(13.5, 12.5));
    p.setBrush(QColor(170, 205, 245));
    p.drawEllipse(QRectF(2.5, 1, 11, 5));
    p.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree, anticlockwise from three o'clock: half a turn from
    // 180 degrees draws the lower half, the front rim of a disc.
    p.drawArc(QRectF(2.5, 5.5, 11, 5), 180 * 16, 180 * 16);
}

// Two linked computers: a database on a server.
void network(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(QColor(120, 180, 230));
    p.drawRect(QRectF(0.5, 1.5, 8, 6));
    p.drawRect(QRectF(7.5, 8.5, 8, 6));
    p.drawLine(QPointF(4.5, 7.5), QPointF(4.5, 11.5));
    p.drawLine(QPointF(4.5, 11.5), QPointF(7.5, 11.5));
}

// The program's own images, in the order they start the list.
const std::pair<const char*, QImage (*)()> ownImages[] = {{"down", downArrow}, {"arsel", sectionMark},
    {"open", [] { return smallIcon(openFolder); }}, {"doc_db", [] { return smallIcon(databaseDocument); }},
    {"net", [] { return smallIcon(network); }}};

QHash<QString, QImage> ownImageList()
{
    QHash<QString, QImage> own;
    for (const auto& [key, draw] : ownImages)
        own.insert(QString::fromLatin1(key), draw());
    for (const ProgramImage& image : programImages())
        own.insert(QString::fromLatin1(image.key), smallIcon(image.paint));
    return own;
}

// Must walk the same tables as ownImageList. Keys have to be unique across them, since a repeated
// key would keep one image in the hash but take two places here.
QStringList ownKeyOrder()
{
    QStringList own;
    for (const auto& image : ownImages)
        own.append(QString::fromLatin1(image.first));
    for (const ProgramImage& image : programImages())
        own.append(QString::fromLatin1(image.key));
    return own;
}

QHash<QString, QImage>& images()
{
    static QHash<QString, QImage> list = ownImageList();
    return list;
}

// The keys in the order their images were added.
QStringList& keyOrder()
{
    static QStringList keys = ownKeyOrder();
    return keys;
}

} // namespace

QImage smallIcon(const std::function<void(QPainter&)>& paint)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return image;
}

void paintMoveArrow(QPainter& p, bool up)
{
    QPainterPath path;
    // The two arrows mirror each other about y = 8: up has its tip at 3 and its base at 11, down
    // has them at 13 and 5.
    const double tip = up ? 3 : 13;
    const double base = up ? 11 : 5;
    path.moveTo(8, tip);
    path.lineTo(13, base);
    path.lineTo(3, base);
    path.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, QColor(40, 110, 200));
}

bool menuImageExists(const QString& key) { return images().contains(key); }

QImage menuImage(const QString& key) { return images().value(key); }

void addMenuImage(const QString& key, const QImage& image)
{
    // Tested before the insert below: a new key goes to the end, a replaced one keeps its index.
    if (!images().contains(key))
        keyOrder().append(key);
    // Stored icons mark their transparent points with the key colour magenta; the list shows
    // them transparent, as an image list with that mask colour does.
    QImage shown = image.convertToFormat(QImage::Format_ARGB32);
    // qRgb sets alpha to 255, so only fully opaque magenta matches; near shades stay visible.
    const QRgb keyColour = qRgb(255, 0, 255);
    for (int y = 0; y < shown.height(); ++y) {
        // scanLine detaches the copy, so the caller's image keeps its pixels even when no
        // conversion was needed.
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if (line[x] == keyColour)
                line[x] = qRgba(0, 0, 0, 0);
    }
    images().insert(key, shown);
}

QList<QImage> menuImagesInOrder()
{
    QList<QImage> list;
    for (const QString& key : keyOrder())
        list << images().value(key);
    return list;
}

// indexOf answers -1 for an absent key, which becomes 0; "down", the first key, gives 1.
int menuImageIndex(const QString& key) { return int(keyOrder().indexOf(key)) + 1; }

void forgetAddedMenuImages()
{
    // Drawn anew rather than filtered, so an own image replaced through addMenuImage gets its
    // picture back.
    images() = ownImageList();
    keyOrder() = ownKeyOrder();
}

} // namespace korva
