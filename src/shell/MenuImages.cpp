/*
 * Keeps the menu images in a hash by key, with a separate key list because a hash has no order.
 * The two must hold the same keys, as a key's index comes from its place in the list. The two
 * built-in images are painted in code, "down" at 1 and "arsel" at 2, so the first added key gets
 * 3.
 */
#include "shell/MenuImages.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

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

QHash<QString, QImage>& images()
{
    static QHash<QString, QImage> list{{QStringLiteral("down"), downArrow()}, {QStringLiteral("arsel"), sectionMark()}};
    return list;
}

// The keys in the order their images were added.
QStringList& keyOrder()
{
    static QStringList keys{QStringLiteral("down"), QStringLiteral("arsel")};
    return keys;
}

} // namespace

bool menuImageExists(const QString& key) { return images().contains(key); }

QImage menuImage(const QString& key) { return images().value(key); }

void addMenuImage(const QString& key, const QImage& image)
{
    // Tested before the insert, which would make every key look known; replacing an image keeps
    // its index.
    if (!images().contains(key))
        keyOrder().append(key);
    images().insert(key, image);
}

// indexOf gives -1 for an unknown key, hence 0.
int menuImageIndex(const QString& key) { return int(keyOrder().indexOf(key)) + 1; }

} // namespace korva
