/*
 * Lays out a private copy of a document once, records where each line starts and ends, and answers
 * both measuring and drawing from that table. fit() and draw() turn twips into device pixels and
 * share span(), so for the same height they stop at the same character. The answer can be passed
 * back as the next `first` to continue in another rectangle.
 */
#include "platform/richtext/TextRange.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace korva::richtext {
namespace {

constexpr double twipsPerInch = 1440.0;
// Line bottoms computed in floating point may pass the rectangle by rounding dust.
constexpr double fitTolerance = 0.01;

} // namespace

TextRange::TextRange(const QTextDocument& source, QPaintDevice& device, int widthTwips)
    : m_doc(source.clone())
    , m_dpiX(device.logicalDpiX() > 0 ? device.logicalDpiX() : 96)
    , m_dpiY(device.logicalDpiY() > 0 ? device.logicalDpiY() : 96)
{
    m_doc->setDocumentMargin(0);
    // Design metrics break lines alike on screen and printer, so what was measured on
    // a picture is what a page holds.
    m_doc->setUseDesignMetrics(true);
    m_doc->documentLayout()->setPaintDevice(&device);
    // Set before the line table is built, because the width decides the breaks. At 96 dpi, 9000
    // twips become 600 pixels; the floor of 1 matters because a negative text width would turn
    // wrapping off.
    m_doc->setTextWidth(std::max(1.0, widthTwips * m_dpiX / twipsPerInch));
    // characterCount() includes the closing paragraph separator: "abc" counts 4, so the length is
    // 3.
    m_length = m_doc->characterCount() - 1;

    QAbstractTextDocumentLayout* layout = m_doc->documentLayout();
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        const QRectF box = layout->blockBoundingRect(block);
        const double origin = lines->position().y();
        const int count = lines->lineCount();
        for (int i = 0; i < count; ++i) {
            const QTextLine line = lines->lineAt(i);
            const double top = origin + line.y();
            // Within a block a line reaches down to the next one's top, so line spacing counts as
            // part of its height.
            const double bottom = i + 1 < count
                                      ? origin + lines->lineAt(i + 1).y()
                                      : std::max(top + line.height(),
                                                 box.bottom() - block.blockFormat().bottomMargin());
            m_lines.push_back({block.position() + line.textStart(), top, bottom});
        }
    }
}

TextRange::~TextRange() = default;

TextRange::Span TextRange::span(int first, double heightPixels) const
{
    // Nothing taken is reported as next == first, which draw() tests before using the indexes.
    if (first >= m_length || m_lines.empty() || heightPixels <= 0)
        return {0, 0, first};
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), first,
                                        [](int pos, const Line& l) { return pos < l.start; });
    const std::size_t start = after == m_lines.begin() ? 0 : std::size_t(after - m_lines.begin()) - 1;
    const double top = m_lines[start].top;
    std::size_t last = start;
    // Only lines after the starting one are tested, so a first line taller than the height is
    // still taken.
    while (last + 1 < m_lines.size() && m_lines[last + 1].bottom - top <= heightPixels + fitTolerance)
        ++last;
    const int next = last + 1 < m_lines.size() ? m_lines[last + 1].start : m_length;
    return {start, last, next};
}

int TextRange::fit(int first, int heightTwips) const
{
    return span(first, heightTwips * m_dpiY / twipsPerInch).next;
}

int TextRange::draw(QPainter& painter, const QRect& rectTwips, int first) const
{
    const double height = rectTwips.height() * m_dpiY / twipsPerInch;
    const Span s = span(first, height);
    if (s.next == first)
        return first;
    const double top = m_lines[s.first].top;
    // A single line taller than the rectangle is cut off at its height.
    const double used = std::min(m_lines[s.last].bottom - top, height);
    const QRectF shown(0, top, m_doc->textWidth(), used);

    painter.save();
    // Brings the document's `top` to the rectangle's top: at 96 dpi, a rectangle at 720 twips (48
    // pixels) and a top of 200 shift by -152. The clip is set afterwards because `shown` is in
    // document coordinates.
    painter.translate(rectTwips.left() * m_dpiX / twipsPerInch, rectTwips.top() * m_dpiY / twipsPerInch - top);
    painter.setClipRect(shown, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = shown;
    // Text without a colour of its own would otherwise take the application palette's, which may
    // be light.
    context.palette.setColor(QPalette::Text, Qt::black);
    m_doc->documentLayout()->draw(&painter, context);
    painter.restore();
    return s.next;
}

} // namespace korva::richtext
