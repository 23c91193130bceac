/*
 * Draws in twips on a device through one QPainter that stays open from construction until end().
 * The shape and text calls convert their points with toPixel and move the current point;
 * PaintPicture and drawWith leave it alone. Text widths are cached per font in m_measures, and the
 * move of CurrentX past a printed text waits in m_unmeasuredX until it is needed. m_painterFont
 * and m_textColor mirror what Print last gave the painter, so code that changes the painter's pen
 * has to reset m_textColor.
 */
#include "platform/ui/PageCanvas.h"

#include "platform/ui/Color.h"
#include "platform/ui/DrawStrokes.h"
#include "platform/ui/Scale.h"

#include <QPagedPaintDevice>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <utility>

namespace korva::ui {

namespace {

// Fonts that compare equal can still differ in which attributes were set explicitly, and the
// others are resolved against a default font, so the mask counts too.
bool sameFont(const QFont& a, const QFont& b) { return a == b && a.resolveMask() == b.resolveMask(); }

} // namespace

// The device is held by reference and must outlive the canvas, whose destructor may still end
// painting on it.
PageCanvas::PageCanvas(QPaintDevice& device) : m_device(device)
{
    // At 600 dpi a pixel is 1440 / 600 = 2.4 twips. The lower bound of 1 prevents a division by
    // zero.
    m_twipsPerPixelX = 1440.0 / std::max(1, device.logicalDpiX());
    m_twipsPerPixelY = 1440.0 / std::max(1, device.logicalDpiY());
    m_painter.begin(&device);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

PageCanvas::~PageCanvas()
{
    end();
}

bool PageCanvas::newPage()
{
    auto* paged = dynamic_cast<QPagedPaintDevice*>(&m_device);
    return paged && m_painter.isActive() && paged->newPage();
}

bool PageCanvas::end()
{
    // An inactive painter counts as success, so a second call, such as the destructor's, does no
    // harm.
    return !m_painter.isActive() || m_painter.end();
}

void PageCanvas::setDrawFont(const QFont& font)
{
    if (sameFont(font, m_font))
        return;
    // The swap brings back the font before this one with its measures. Going from A to B and back
    // to A measures nothing again; going from B on to C keeps B as the previous font and drops A.
    std::swap(m_previousFont, m_font);
    std::swap(m_previousMeasures, m_measures);
    if (!sameFont(font, m_font)) {
        m_font = font;
        m_measures.reset();
    }
}

PageCanvas::FontMeasures& PageCanvas::measures() const
{
    if (!m_measures) {
        const QFontMetricsF metrics(m_font, &m_device);
        m_measures.emplace(FontMeasures{metrics, metrics.height(), metrics.ascent(), {}, {}, 0, {}});
        m_measures->charAdvances.fill(-1);
    }
    return *m_measures;
}

double PageCanvas::advance(const QString& line) const
{
    constexpr qsizetype keptAdvances = 4096; // then they start again: memory stays bounded
    FontMeasures& fm = measures();
    if (line == fm.lastLine)
        return fm.lastAdvance;
    double width = 0;
    if (const auto found = fm.advances.constFind(line); found != fm.advances.cend()) {
        width = *found;
    } else {
        if (fm.advances.size() >= keptAdvances)
            fm.advances.clear();
        width = fm.metrics.horizontalAdvance(line);
        fm.advances.insert(line, width);
    }
    fm.lastLine = line;
    fm.lastAdvance = width;
    return width;
}

// False only means that the text has to be measured properly, not that it is too wide. A character
// sum of 400 pixels with a line height of 20 needs 400 * 1.25 + 20 = 520 pixels, which is 1248
// twips at 2.4 twips per pixel.
bool PageCanvas::plainlyFits(const QString& text, double width) const
{
    if (m_font.letterSpacing() != 0 || m_font.wordSpacing() != 0
        || m_font.capitalization() != QFont::MixedCase)
        return false;
    FontMeasures& fm = measures();
    double sum = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code > 0xFF)
            return false; // controls, and characters that another font may draw
        double& advance = fm.charAdvances[code];
        if (advance < 0)
            advance = fm.metrics.inFont(c) ? fm.metrics.horizontalAdvance(c) : std::nan("");
        // NaN is not below 0, so a character missing from the font is looked up once and refused
        // from then on.
        if (std::isnan(advance))
            return false;
        sum += advance;
    }
    // Kerning and hinting move a laid-out line by far less than this allowance: a quarter of the
    // sum and one line height.
    return (sum * 1.25 + fm.height) * m_twipsPerPixelX <= width;
}

double PageCanvas::CurrentX() const
{
    settleCurrentX();
    return m_currentX;
}

void PageCanvas::settleCurrentX() const
{
    if (!m_unmeasuredX)
        return;
    // Until now m_currentX has held the start of the line. The draw font may have changed since
    // the line was printed, so the cache serves only when the fonts still match.
    const UnmeasuredMove move = *std::exchange(m_unmeasuredX, std::nullopt);
    const double pixels = sameFont(move.font, m_font)
        ? advance(move.line)
        : QFontMetricsF(move.font, &m_device).horizontalAdvance(move.line);
    m_currentX += pixels * m_twipsPerPixelX;
}

void PageCanvas::setDrawWidth(int16_t width)
{
    m_drawWidth = std::max<int16_t>(1, width);
}

double PageCanvas::ScaleWidth() const
{
    return m_device.width() * m_twipsPerPixelX;
}

double PageCanvas::ScaleHeight() const
{
    return m_device.height() * m_twipsPerPixelY;
}

QPen PageCanvas::pen(int32_t color) const
{
    return strokePen(toQColor(color == -1 ? m_foreColor : color), m_drawWidth, m_drawStyle);
}

void PageCanvas::Line(double x1, double y1, double x2, double y2, int32_t color, LineKind kind)
{
    const QPointF a = toPixel(x1, y1);
    const QPointF b = toPixel(x2, y2);
    const QRectF box = QRectF(a, b).normalized();
    switch (kind) {
    case LineKind::Line:
        // The stroke replaces the pen Print set; an empty m_textColor differs from every colour,
        // so the next Print sets its pen again.
        m_textColor.reset();
        m_painter.setPen(pen(color));
        m_painter.drawLine(a, b);
        break;
    case LineKind::FilledBox:
        m_painter.fillRect(box, toQColor(color == -1 ? m_foreColor : color));
        break;
    case LineKind::Box:
        if (m_fillStyle != 1)
            m_painter.fillRect(box, toQColor(m_fillColor));
        m_textColor.reset();
        m_painter.setPen(pen(color));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(box);
        break;
    }
    // Goes through the setter because a move still pending from Print would otherwise be added to
    // the new position later.
    setCurrentX(x2);
    m_currentY = y2;
}

void PageCanvas::Circle(double x, double y, double radius, int32_t color, std::optional<double> start,
    std::optional<double> end, double aspect)
{
    const QPointF centre = toPixel(x, y);
    // The radius is in horizontal units; for an aspect above 1 it measures the vertical axis.
    const double rw = radius / m_twipsPerPixelX;
    // A radius of 600 pixels gives 300 across and 600 down at aspect 2, and 600 across and 300
    // down at aspect 0.5.
    const double rx = aspect > 1 ? rw / aspect : rw;
    const double ry = aspect > 1 ? rw : rw * aspect;
    m_textColor.reset();
    m_painter.setPen(pen(color));
    m_painter.setBrush(m_fillStyle != 1 ? QBrush(toQColor(m_fillColor)) : QBrush(Qt::NoBrush));
    drawEllipseOrArc(m_painter, QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), start, end);
    setCurrentX(x);
    m_currentY = y;
}

void PageCanvas::PSet(double x, double y, int32_t color)
{
    const QPointF at = toPixel(x, y);
    const double side = m_drawWidth;
    m_painter.fillRect(QRectF(at.x() - side / 2, at.y() - side / 2, side, side),
        toQColor(color == -1 ? m_foreColor : color));
    setCurrentX(x);
    m_currentY = y;
}

void PageCanvas::Print(const QString& text, bool newLine)
{
    if (!m_painterFont || !sameFont(*m_painterFont, m_font)) {
        m_painter.setFont(m_font);
        m_painterFont = m_font;
    }
    if (m_textColor != m_foreColor) {
        m_painter.setPen(toQColor(m_foreColor));
        m_textColor = m_foreColor;
    }
    if (!text.contains(QLatin1Char('\n'))) {
        printLine(text, !newLine); // one line, printed without splitting
        return;
    }
    const QStringList lines = printedLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i)
        printLine(lines.at(i), i + 1 == lines.size() && !newLine);
}

void PageCanvas::printLine(const QString& line, bool last)
{
    // A text printed before without a new line may have left its move pending, and this line must
    // start after it.
    settleCurrentX();
    const FontMeasures& fm = measures();
    const QPointF at = toPixel(m_currentX, m_currentY);
    if (!m_fontTransparent) {
        const double width = advance(line);
        m_painter.fillRect(QRectF(at, QSizeF(width, fm.height)), toQColor(m_backColor));
        if (last)
            m_currentX += width * m_twipsPerPixelX;
    } else if (last) {
        m_unmeasuredX = UnmeasuredMove{line, m_font}; // measured only when asked for
    }
    // drawText takes the baseline, so the ascent is added to put the top of the line at CurrentY.
    m_painter.drawText(QPointF(at.x(), at.y() + fm.ascent), line);
    if (!last) {
        m_currentX = 0;
        m_currentY += fm.height * m_twipsPerPixelY;
    }
}

void PageCanvas::PaintPicture(const QImage& picture, double x, double y, std::optional<double> width,
    std::optional<double> height, std::optional<double> sx, std::optional<double> sy, std::optional<double> sw,
    std::optional<double> sh)
{
    if (picture.isNull())
        return;
    // Source lengths are in this scale too: a picture's own pixels count as screen pixels.
    const QRectF source(sx ? *sx / twipsPerPixel : 0, sy ? *sy / twipsPerPixel : 0,
        sw ? *sw / twipsPerPixel : picture.width(), sh ? *sh / twipsPerPixel : picture.height());
    const QPointF at = toPixel(x, y);
    // Without a given size the picture keeps its screen size: its pixels become twips at the
    // screen's rate, then pixels of the device.
    const QRectF dest(at.x(), at.y(), width ? *width / m_twipsPerPixelX : source.width() * twipsPerPixel / m_twipsPerPixelX,
        height ? *height / m_twipsPerPixelY : source.height() * twipsPerPixel / m_twipsPerPixelY);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, dest.size() != source.size());
    m_painter.drawImage(dest, picture, source);
}

void PageCanvas::drawWith(const std::function<void(QPainter&)>& draw)
{
    // Restoring the state also keeps m_painterFont and m_textColor true, whatever font or pen the
    // callback sets.
    m_painter.save();
    draw(m_painter);
    m_painter.restore();
}

double PageCanvas::TextWidth(const QString& text) const
{
    if (!text.contains(QLatin1Char('\n')))
        return advance(text) * m_twipsPerPixelX; // one line, measured without splitting
    double widest = 0;
    for (const QString& line : printedLines(text))
        widest = std::max(widest, advance(line));
    return widest * m_twipsPerPixelX;
}

double PageCanvas::TextHeight(const QString& text) const
{
    const qsizetype lines = text.contains(QLatin1Char('\n')) ? printedLines(text).size() : 1;
    return measures().height * double(lines) * m_twipsPerPixelY;
}

} // namespace korva::ui
