/*
 * Finds the picture for a column heading by its key. The menu image list is asked first and its
 * image wins; a drawing made here is used just when that image is null and the key is one of the
 * three known ones.
 */
#include "tableview/ColumnHeaderImages.h"

#include "store/MenuImages.h"

#include <QPainter>
#include <QPainterPath>

namespace korva {

namespace {

// A record card with a folded corner.
void paintRecordCard(QPainter& p)
{
    QPainterPath card;
    card.moveTo(3.5, 1.5);
    card.lineTo(9.5, 1.5);
    card.lineTo(12.5, 4.5);
    card.lineTo(12.5, 14.5);
    card.lineTo(3.5, 14.5);
    card.closeSubpath();
    p.setPen(QPen(QColor(60, 90, 140), 1));
    p.setBrush(QColor(235, 242, 252));
    p.drawPath(card);
    p.drawLine(QPointF(5.5, 7.5), QPointF(10.5, 7.5));
    p.drawLine(QPointF(5.5, 10.5), QPointF(10.5, 10.5));
}

// A paper clip.
void paintPaperClip(QPainter& p)
{
    QPainterPath clip;
    clip.moveTo(10.5, 5);
    clip.lineTo(10.5, 12);
    // Qt counts arc angles from three o'clock, and a negative sweep runs clockwise: this one goes
    // from (10.5, 12) round the bottom to (5.5, 12), where the next line starts.
    clip.arcTo(QRectF(5.5, 9.5, 5, 5), 0, -180);
    clip.lineTo(5.5, 3.5);
    clip.arcTo(QRectF(5.5, 1.5, 4, 4), 180, -180);
    clip.lineTo(9.5, 11);
    p.setPen(QPen(QColor(70, 70, 70), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
}

// Two chain links.
void paintChain(QPainter& p)
{
    p.setPen(QPen(QColor(40, 90, 170), 1.6));
    p.setBrush(Qt::NoBrush);
    p.save();
    // With the origin moved and turned, both links lie along one axis, from -7 to 1 and from -1 to
    // 7, so they overlap by 2.
    p.translate(8, 8);
    p.rotate(-45);
    p.drawRoundedRect(QRectF(-7, -2.5, 8, 5), 2.5, 2.5);
    p.drawRoundedRect(QRectF(-1, -2.5, 8, 5), 2.5, 2.5);
    p.restore();
}

} // namespace

QPixmap columnHeaderPicture(const QString& key)
{
    if (const QImage image = menuImage(key); !image.isNull())
        return QPixmap::fromImage(image);
    if (key == QLatin1String("dbnext"))
        return QPixmap::fromImage(smallIcon(paintRecordCard));
    if (key == QLatin1String("attach"))
        return QPixmap::fromImage(smallIcon(paintPaperClip));
    if (key == QLatin1String("link"))
        return QPixmap::fromImage(smallIcon(paintChain));
    return {};
}

} // namespace korva
