/*
 * Draws the editing pictures with plain lines, boxes and ellipses at fixed coordinates. Nothing is
 * saved or restored, so the painter keeps the last pen, brush and antialiasing hint after each
 * call.
 */
#include "dialogs/EditIcons.h"

#include <QPainter>

namespace korva {

namespace {

const QColor ink(60, 70, 90);
const QColor blue(40, 110, 200);
const QColor paper(250, 250, 252);

} // namespace

void paintCut(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.2));
    p.drawLine(QPointF(5, 2), QPointF(10, 10));
    p.drawLine(QPointF(11, 2), QPointF(6, 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2.5, 10, 4, 4));
    p.drawEllipse(QRectF(9.5, 10, 4, 4));
}

void paintCopy(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(paper);
    // Half coordinates centre the one-unit outline on a pixel: an edge at 1.5 covers 1 to 2.
    p.drawRect(QRectF(1.5, 1.5, 8, 10));
    p.drawRect(QRectF(6.5, 4.5, 8, 10));
}

void paintPaste(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(200, 160, 90));
    p.drawRect(QRectF(1.5, 2.5, 10, 12));
    p.setBrush(paper);
    p.drawRect(QRectF(6.5, 6.5, 8, 8));
}

void paintDelete(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void paintStacked(QPainter& p, bool front)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(front ? paper : blue);
    // The second box is painted over this one, so the later brush decides which colour ends up on
    // top.
    p.drawRect(QRectF(1.5, 1.5, 9, 9));
    p.setBrush(front ? blue : paper);
    p.drawRect(QRectF(5.5, 5.5, 9, 9));
}

} // namespace korva
