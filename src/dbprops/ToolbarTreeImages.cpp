/*
 * Paints small pictures from code with QPainter: plain functions draw each picture, and smallIcon
 * turns them into images. ensureToolbarTreeImages puts three of them into the shared menu image
 * list under fixed keys, and toolbarTreeIcon looks a key up there, so it needs that call first or
 * gives an empty icon. toolbarEditorImage does not use the list and paints its picture again at
 * each call.
 */
#include "dbprops/ToolbarTreeImages.h"

#include "store/MenuImages.h"

#include <QPainter>
#include <QPixmap>

#include <utility>

namespace korva {

namespace {

// An empty button face.
void freeBox(QPainter& p)
{
    p.setPen(QPen(QColor(110, 120, 135), 1));
    p.setBrush(QColor(235, 238, 244));
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2);
}

// Lines of a drop-down menu.
void menuLines(QPainter& p)
{
    p.setPen(QPen(QColor(90, 100, 115), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setPen(QPen(QColor(40, 110, 200), 2));
    for (const double y : {5.0, 8.0, 11.0})
        p.drawLine(QPointF(5, y), QPointF(11, y));
}

// An etched vertical line.
void separatorLine(QPainter& p)
{
    p.setPen(QPen(QColor(130, 130, 130), 1));
    p.drawLine(QPointF(7.5, 1), QPointF(7.5, 15));
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(QPointF(8.5, 1), QPointF(8.5, 15));
}

void moveUpArrow(QPainter& p) { paintMoveArrow(p, true); }
void moveDownArrow(QPainter& p) { paintMoveArrow(p, false); }

void cross(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

} // namespace

void ensureToolbarTreeImages()
{
    // The painters go into the table as plain function pointers, so a picture added here needs the
    // same signature. A key already in the list keeps the image it has.
    const std::pair<const char*, void (*)(QPainter&)> images[] = {
        {"freebox", freeBox}, {"menu", menuLines}, {"sep", separatorLine}};
    for (const auto& [key, paint] : images)
        if (!menuImageExists(QString::fromLatin1(key)))
            addMenuImage(QString::fromLatin1(key), smallIcon(paint));
}

QIcon toolbarTreeIcon(const QString& key)
{
    const QImage image = menuImage(key);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QImage toolbarEditorImage(const QString& key)
{
    if (key == QLatin1String("up"))
        return smallIcon(moveUpArrow);
    if (key == QLatin1String("down"))
        return smallIcon(moveDownArrow);
    // Any key other than "up" and "down" ends here, so "delete" is not tested and a mistyped key
    // also gives the cross.
    return smallIcon(cross);
}

} // namespace korva
