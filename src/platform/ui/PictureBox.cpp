/*
 * Draws into off-screen images and copies them to the widget when it repaints. m_image is the
 * persistent picture; without AutoRedraw, drawing goes to m_screen, a copy laid over it that
 * resizing, showing or clearing throws away. Drawing calls get their QPainter from painter(),
 * which keeps it open from one call to the next, and end with update(). Code that replaces an
 * image or touches its pixels directly must call endPainting first.
 */
#include "platform/ui/PictureBox.h"

#include "platform/ui/Color.h"
#include "platform/ui/DrawStrokes.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <cmath>

namespace korva::ui {

namespace {

// Both corner pixels belong to the box: from (0, 0) to (10, 10) it is 11 pixels wide and high.
QRect boxOf(QPointF a, QPointF b)
{
    return QRect(QPoint(int(std::lround(a.x())), int(std::lround(a.y()))),
        QPoint(int(std::lround(b.x())), int(std::lround(b.y()))))
        .normalized();
}

} // namespace

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
    , Control(this)
    , Scaled(this)
{
    // paintEvent covers the whole widget itself, so Qt need not erase it first, which would
    // flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_appliedBack = BackColor();
    ensureImageSize();
}

// A QPainter has to end before the image it paints on is destroyed.
PictureBox::~PictureBox() { endPainting(); }

int PictureBox::borderWidth() const
{
    if (m_borderStyle == 0)
        return 0;
    return m_appearance == 1 ? 2 : 1;
}

QPoint PictureBox::clientOrigin() const { return { borderWidth(), borderWidth() }; }

// The area inside the border: a box 100 pixels wide with a 2-pixel border has 96. A box smaller
// than its border gives 0 instead of a negative size.
QSize PictureBox::clientSize() const
{
    const int b = borderWidth();
    return size().shrunkBy(QMargins(b, b, b, b)).expandedTo(QSize(0, 0));
}

// Wipes the whole image, then puts the picture unscaled at its top-left corner. No other painter
// may be open on the image, since a QImage takes only one at a time.
void PictureBox::fillBackground(QImage& image)
{
    image.fill(toQColor(BackColor()));
    if (!m_picture.isNull()) {
        QPainter p(&image);
        p.drawImage(0, 0, m_picture);
    }
}

void PictureBox::ensureImageSize()
{
    const QSize client = clientSize();
    if (m_image.width() >= client.width() && m_image.height() >= client.height() && !m_image.isNull())
        return;
    // The open painter may be on m_image, which is replaced below. An image of 200 x 100 for a
    // client area of 150 x 300 grows to 200 x 300; the lower bound of 1 x 1 keeps it from ever
    // being null.
    endPainting();
    // The picture only grows: what was drawn survives making the box smaller and larger again.
    QImage grown(client.expandedTo(m_image.size()).expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    fillBackground(grown);
    if (!m_image.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, m_image);
    }
    m_image = std::move(grown);
}

void PictureBox::dropScreen()
{
    endPainting();
    m_screen = QImage();
}

// Picks the image that drawing goes to. The reference is to a member, so it stays valid, but its
// pixels can be replaced by a later call.
QImage& PictureBox::target()
{
    // A hidden box gets its resize events only when shown: drawing made before must fit already.
    ensureImageSize();
    if (m_autoRedraw)
        return m_image;
    // The overlay starts as a copy of the persistent picture, and starts over when that picture
    // has grown since.
    if (m_screen.isNull() || m_screen.size() != m_image.size()) {
        endPainting();
        m_screen = m_image.copy();
    }
    return m_screen;
}

QPainter& PictureBox::painter()
{
    QImage& image = target();
    // The address tells m_image from m_screen but not whether the image was given new content, so
    // whoever assigns to either one must end painting itself. The painter also keeps its pen,
    // brush and composition mode between calls, so each drawing method sets those it depends on.
    if (m_painter && m_painterTarget == &image)
        return *m_painter;
    endPainting();
    m_painter = std::make_unique<QPainter>(&image);
    m_painterTarget = &image;
    return *m_painter;
}

void PictureBox::endPainting()
{
    m_painter.reset();
    m_painterTarget = nullptr;
}

QPointF PictureBox::toPixel(double x, double y) const
{
    const QSize client = clientSize();
    return { scale().toPixelX(x, client), scale().toPixelY(y, client) };
}

QPen PictureBox::pen(int32_t color) const
{
    return strokePen(toQColor(color == -1 ? ForeColor() : color), m_drawWidth, m_drawStyle);
}

void PictureBox::setAutoRedraw(bool on)
{
    if (on == m_autoRedraw)
        return;
    endPainting();
    m_autoRedraw = on;
}

void PictureBox::setDrawWidth(int16_t width) { m_drawWidth = std::max<int16_t>(1, width); }

void PictureBox::Cls()
{
    endPainting();
    if (m_autoRedraw) {
        fillBackground(m_image);
        m_screen = QImage();
    } else {
        // Without AutoRedraw the screen goes back to the persistent picture.
        m_screen = QImage();
    }
    // The current point returns to the origin of the scale, which need not be 0.
    m_currentX = ScaleLeft();
    m_currentY = ScaleTop();
    update();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, int32_t color, LineKind kind)
{
    QPainter& p = painter();
    const QPointF a = toPixel(x1, y1);
    const QPointF b = toPixel(x2, y2);
    // Mode 6 inverts the pixels already there and mode 7 combines them with the colour by XOR, so
    // the same stroke drawn twice brings them back. Other modes paint over.
    p.setCompositionMode(m_drawMode == 6 ? QPainter::RasterOp_NotDestination
            : m_drawMode == 7            ? QPainter::RasterOp_SourceXorDestination
                                         : QPainter::CompositionMode_SourceOver);
    switch (kind) {
    case LineKind::Line:
        p.setPen(pen(color));
        p.drawLine(a, b);
        break;
    case LineKind::FilledBox:
        p.fillRect(boxOf(a, b), toQColor(color == -1 ? ForeColor() : color));
        break;
    case LineKind::Box: {
        const QRect box = boxOf(a, b);
        if (m_fillStyle != 1)
            p.fillRect(box, toQColor(m_fillColor));
        p.setPen(pen(color));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one pixel more than its rectangle each way, so shrinking it
        // by one ends it on the same pixels as the fill.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        break;
    }
    }
    m_currentX = x2;
    m_currentY = y2;
    update();
}

// Starts at the current point, which Line then moves to (x2, y2), so repeated calls draw a
// connected path.
void PictureBox::LineTo(double x2, double y2, int32_t color, LineKind kind)
{
    Line(m_currentX, m_currentY, x2, y2, color, kind);
}

void PictureBox::Circle(double x, double y, double radius, int32_t color, std::optional<double> start,
    std::optional<double> end, double aspect)
{
    QPainter& p = painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QPointF centre = toPixel(x, y);
    // The radius is in horizontal units; for an aspect above 1 it measures the vertical axis.
    const double rw = scale().toPixelsW(radius, clientSize());
    const double rx = aspect > 1 ? rw / aspect : rw;
    const double ry = aspect > 1 ? rw : rw * aspect;
    const QRectF bounds(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    p.setPen(pen(color));
    p.setBrush(m_fillStyle != 1 ? QBrush(toQColor(m_fillColor)) : QBrush(Qt::NoBrush));
    drawEllipseOrArc(p, bounds, start, end);
    m_currentX = x;
    m_currentY = y;
    update();
}

void PictureBox::PSet(double x, double y, int32_t color)
{
    const QPointF at = toPixel(x, y);
    // Rounding down puts -0.5 on pixel -1, outside the image; a plain cast to int would draw it on
    // pixel 0.
    const int px = int(std::floor(at.x()));
    const int py = int(std::floor(at.y()));
    const QColor c = toQColor(color == -1 ? ForeColor() : color);
    if (m_drawWidth <= 1) {
        QImage& image = target();
        // The pixel is written straight into the image, so no painter may be open on it.
        endPainting();
        if (image.valid(px, py))
            image.setPixel(px, py, c.rgb());
    } else {
        // A width of 3 covers px - 1 to px + 1; a width of 4 covers px - 2 to px + 1.
        painter().fillRect(QRect(px - m_drawWidth / 2, py - m_drawWidth / 2, m_drawWidth, m_drawWidth), c);
    }
    m_currentX = x;
    m_currentY = y;
    update();
}

int32_t PictureBox::Point(double x, double y)
{
    const QPointF at = toPixel(x, y);
    const int px = int(std::floor(at.x()));
    const int py = int(std::floor(at.y()));
    const QSize client = clientSize();
    // The image can be larger than the box after shrinking, so the client area sets the limit.
    // Points outside it give -1.
    if (px < 0 || py < 0 || px >= client.width() || py >= client.height())
        return -1;
    endPainting();
    const QImage& shown = m_screen.isNull() ? m_image : m_screen;
    const QRgb pixel = shown.pixel(px, py);
    return rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

void PictureBox::Print(const QString& text, bool newLine)
{
    QPainter& p = painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setFont(font());
    p.setPen(toQColor(ForeColor()));
    const QFontMetricsF metrics(font());
    const QStringList lines = printedLines(text);
    const double lineHeight = scale().fromPixelsH(metrics.height(), clientSize());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QPointF at = toPixel(m_currentX, m_currentY);
        const QString& line = lines.at(i);
        if (!m_fontTransparent)
            p.fillRect(QRectF(at, QSizeF(metrics.horizontalAdvance(line), metrics.height())), toQColor(BackColor()));
        p.drawText(QPointF(at.x(), at.y() + metrics.ascent()), line);
        // Printing "a\nb" without a new line puts "b" at the left edge of the next line and leaves
        // the current point just after it.
        if (i + 1 < lines.size() || newLine) {
            m_currentX = ScaleLeft();
            m_currentY += lineHeight;
        } else {
            m_currentX += scale().fromPixelsW(metrics.horizontalAdvance(line), clientSize());
        }
    }
    update();
}

void PictureBox::PaintPicture(const QImage& picture, double x, double y, std::optional<double> width,
    std::optional<double> height, std::optional<double> sx, std::optional<double> sy, std::optional<double> sw,
    std::optional<double> sh)
{
    if (picture.isNull())
        return;
    const QSize client = clientSize();
    // A source size left out is the whole picture, and a target size left out equals the source
    // size, which copies pixel for pixel.
    const QRectF source(sx ? scale().toPixelsW(*sx, client) : 0, sy ? scale().toPixelsH(*sy, client) : 0,
        sw ? scale().toPixelsW(*sw, client) : picture.width(), sh ? scale().toPixelsH(*sh, client) : picture.height());
    const QPointF at = toPixel(x, y);
    const QRectF dest(at.x(), at.y(), width ? scale().toPixelsW(*width, client) : source.width(),
        height ? scale().toPixelsH(*height, client) : source.height());
    QPainter& p = painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::SmoothPixmapTransform, dest.size() != source.size());
    p.drawImage(dest, picture, source);
    update();
}

void PictureBox::drawWith(const std::function<void(QPainter&)>& draw)
{
    QPainter& p = painter();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The callback must not call methods that end painting, such as Point or Image, because p
    // refers to the painter they destroy.
    draw(p);
    p.restore();
    update();
}

double PictureBox::TextWidth(const QString& text) const
{
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const QString& line : printedLines(text))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return scale().fromPixelsW(widest, clientSize());
}

double PictureBox::twipsPerPixelX() const
{
    return twipsPerPixel;
}

double PictureBox::twipsPerPixelY() const
{
    return twipsPerPixel;
}

double PictureBox::TextHeight(const QString& text) const
{
    const QFontMetricsF metrics(font());
    return scale().fromPixelsH(metrics.height() * double(printedLines(text).size()), clientSize());
}

void PictureBox::setPicture(const QImage& picture)
{
    // This format keeps transparency, so the back colour shows through. A null picture stays null
    // and clears the box.
    m_picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (m_autoSize && !m_picture.isNull())
        resize(m_picture.size() + QSize(2 * borderWidth(), 2 * borderWidth()));
    // On a visible box the resize above can run Paint handlers at once, and their drawing opens a
    // painter again, so painting is ended after it.
    endPainting();
    ensureImageSize();
    fillBackground(m_image);
    m_screen = QImage();
    update();
}

void PictureBox::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on && !m_picture.isNull())
        resize(m_picture.size() + QSize(2 * borderWidth(), 2 * borderWidth()));
}

// Gives the persistent picture only, without what was drawn while AutoRedraw was off, cropped
// because m_image may be larger than the box.
QImage PictureBox::Image()
{
    endPainting();
    return m_image.copy(QRect(QPoint(0, 0), clientSize()));
}

void PictureBox::setBorderStyle(int16_t style)
{
    m_borderStyle = style;
    // Going from a 2-pixel border to none adds 4 pixels to the client area each way, which the
    // image must cover.
    ensureImageSize();
    update();
}

void PictureBox::setAppearance(int16_t appearance)
{
    m_appearance = appearance;
    ensureImageSize();
    update();
}

void PictureBox::applyColors()
{
    // A new back colour clears the drawing, as Cls does.
    if (BackColor() != m_appliedBack) {
        // Remembered so that a later call with the same back colour, as when only the fore colour
        // changed, keeps the drawing.
        m_appliedBack = BackColor();
        endPainting();
        fillBackground(m_image);
        m_screen = QImage();
    }
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    endPainting();
    QPainter p(this);
    const int b = borderWidth();
    if (b > 0) {
        const QPalette& pal = palette();
        if (b == 2) {
            qDrawShadePanel(&p, rect(), pal, true, 2);
        } else {
            p.setPen(pal.color(QPalette::WindowText));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    // The overlay already contains the persistent picture, so one image is enough to show.
    const QImage& shown = m_screen.isNull() ? m_image : m_screen;
    p.drawImage(QPoint(b, b), shown, QRect(QPoint(0, 0), clientSize()));
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ensureImageSize();
    dropScreen();
    // Resize comes before Paint, so its handler can adjust the scale before anything is drawn.
    // Paint is sent from here and from showEvent but not from paintEvent, where each drawing
    // call's update() would ask for yet another repaint.
    Q_EMIT Resize();
    Q_EMIT Paint();
}

void PictureBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    dropScreen();
    Q_EMIT Paint();
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Releasing the button outside the box cancels the click.
    if (m_pressed && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
    m_pressed = false;
}

} // namespace korva::ui
