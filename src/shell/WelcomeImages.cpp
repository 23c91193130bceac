#include "shell/WelcomeImages.h"

#include "store/MenuImages.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace korva {

namespace {

const QColor ink(40, 70, 150);
const QColor accent(250, 175, 40);

QImage canvas(int size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    draw(p);
    return image;
}

// A database drum: three stacked discs.
void drum(QPainter& p, const QRectF& box, const QColor& fill)
{
    const double cap = box.height() / 5;
    QPainterPath body;
    body.moveTo(box.left(), box.top() + cap / 2);
    body.lineTo(box.left(), box.bottom() - cap / 2);
    body.arcTo(QRectF(box.left(), box.bottom() - cap, box.width(), cap), 180, 180);
    body.lineTo(box.right(), box.top() + cap / 2);
    p.setPen(QPen(ink, 1.4));
    p.setBrush(fill);
    p.drawPath(body);
    p.drawEllipse(QRectF(box.left(), box.top(), box.width(), cap));
    p.setBrush(Qt::NoBrush);
    const double third = (box.height() - cap) / 3;
    for (int i = 1; i <= 2; ++i)
        p.drawArc(QRectF(box.left(), box.top() + i * third, box.width(), cap), 180 * 16, 180 * 16);
}

void folder(QPainter& p, bool open)
{
    p.setPen(QPen(ink, 1.4));
    p.setBrush(QColor(255, 214, 120));
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(15, 11);
    back.lineTo(27, 11);
    back.lineTo(27, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(255, 232, 170));
    if (open) {
        QPainterPath flap;
        flap.moveTo(7, 15);
        flap.lineTo(30, 15);
        flap.lineTo(26, 26);
        flap.lineTo(3, 26);
        flap.closeSubpath();
        p.drawPath(flap);
    } else {
        p.drawRect(QRectF(3, 14, 24, 12));
    }
}

void page(QPainter& p, const QColor& band, const QString& label)
{
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    p.setBrush(Qt::white);
    QPainterPath sheet;
    sheet.moveTo(7, 3);
    sheet.lineTo(20, 3);
    sheet.lineTo(26, 9);
    sheet.lineTo(26, 29);
    sheet.lineTo(7, 29);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.fillRect(QRectF(4, 17, 20, 9), band);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(4, 17, 20, 9), Qt::AlignCenter, label);
}

void play(QPainter& p)
{
    p.setPen(QPen(ink, 1.4));
    p.setBrush(QColor(220, 232, 255));
    p.drawRoundedRect(QRectF(2, 6, 28, 20), 3, 3);
    QPainterPath triangle;
    triangle.moveTo(13, 11);
    triangle.lineTo(21, 16);
    triangle.lineTo(13, 21);
    triangle.closeSubpath();
    p.fillPath(triangle, ink);
}

void book(QPainter& p)
{
    p.setPen(QPen(ink, 1.4));
    p.setBrush(QColor(200, 220, 255));
    p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(10, 7, 12, 6));
    p.drawLine(QPointF(10, 18), QPointF(22, 18));
    p.drawLine(QPointF(10, 22), QPointF(22, 22));
}

void globe(QPainter& p)
{
    p.setPen(QPen(ink, 1.4));
    p.setBrush(QColor(200, 235, 255));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(10, 3, 12, 26));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    p.drawLine(QPointF(6, 9), QPointF(26, 9));
    p.drawLine(QPointF(6, 23), QPointF(26, 23));
}

void sun(QPainter& p)
{
    p.setPen(QPen(accent, 2));
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(16, 16);
        p.rotate(45 * i);
        p.drawLine(QPointF(0, 10), QPointF(0, 14));
        p.restore();
    }
    p.setBrush(QColor(255, 215, 80));
    p.drawEllipse(QRectF(9, 9, 14, 14));
}

void plus(QPainter& p, const QPointF& centre)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 160, 70));
    p.drawEllipse(centre, 6.5, 6.5);
    p.setPen(QPen(Qt::white, 2.2));
    p.drawLine(centre - QPointF(3.5, 0), centre + QPointF(3.5, 0));
    p.drawLine(centre - QPointF(0, 3.5), centre + QPointF(0, 3.5));
}

} // namespace

QImage welcomeBanner(QSize pixels, const QString& title, const QString& subtitle)
{
    QImage image(pixels, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, pixels.width(), pixels.height());
    fill.setColorAt(0, QColor(128, 128, 255));
    fill.setColorAt(1, QColor(70, 80, 190));
    p.fillRect(image.rect(), fill);
    // Faint rings on the right, behind the text.
    p.setPen(QPen(QColor(255, 255, 255, 40), 10));
    for (int r = 40; r < 220; r += 36)
        p.drawEllipse(QPointF(pixels.width() - 70, pixels.height() / 2.0), r, r);
    const QImage mark = canvas(56, [](QPainter& q) {
        drum(q, QRectF(6, 4, 20, 24), QColor(255, 255, 255, 230));
    });
    p.drawImage(QPointF(18, (pixels.height() - mark.height()) / 2.0), mark);
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(26);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QRectF(88, 14, pixels.width() - 100, 34), Qt::AlignLeft | Qt::AlignVCenter, title);
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(13);
    p.setFont(small);
    p.setPen(QColor(230, 232, 255));
    p.drawText(QRectF(90, 50, pixels.width() - 100, 24), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    return image;
}

QImage welcomeSelectionPicture(QSize pixels)
{
    QImage image(pixels, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient fill(0, 0, pixels.width(), 0);
    fill.setColorAt(0, QColor(255, 255, 255));
    fill.setColorAt(0.35, QColor(228, 232, 255));
    fill.setColorAt(1, QColor(205, 212, 255));
    p.fillRect(image.rect(), fill);
    return image;
}

QImage welcomeIcon(const QString& key)
{
    if (key == QLatin1String("new"))
        return canvas(32, [](QPainter& p) {
            drum(p, QRectF(4, 4, 18, 24), QColor(220, 230, 255));
            plus(p, QPointF(23, 23));
        });
    if (key == QLatin1String("open") || key == QLatin1String("open2"))
        return canvas(32, [&key](QPainter& p) { folder(p, key == QLatin1String("open")); });
    if (key == QLatin1String("video"))
        return canvas(32, play);
    if (key == QLatin1String("help") || key == QLatin1String("lt"))
        return canvas(32, book);
    if (key == QLatin1String("inet"))
        return canvas(32, globe);
    if (key == QLatin1String("sun"))
        return canvas(32, sun);
    if (key == QLatin1String("db"))
        return canvas(32, [](QPainter& p) { drum(p, QRectF(6, 3, 20, 26), QColor(220, 230, 255)); });
    return {};
}

void addWelcomeMenuImages()
{
    const struct {
        const char* key;
        std::function<void(QPainter&)> draw;
    } images[] = {
        {"doc_pdf", [](QPainter& p) { page(p, QColor(200, 40, 40), QStringLiteral("PDF")); }},
        {"doc_video", play},
        {"doc_html", [](QPainter& p) { page(p, QColor(40, 110, 200), QStringLiteral("WEB")); }},
        {"doc_txt", [](QPainter& p) { page(p, QColor(110, 110, 110), QStringLiteral("TXT")); }},
    };
    for (const auto& image : images) {
        const QString key = QString::fromLatin1(image.key);
        if (!menuImageExists(key))
            addMenuImage(key, canvas(16, image.draw));
    }
}

} // namespace korva
