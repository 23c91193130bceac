// Laying rich text out on a drawing device to fill rectangles one after another: how
// much of it from a character position fits a height, and drawing that part.
#pragma once

#include <QRect>

#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextDocument;

namespace korva::richtext {

// A copy of a document laid out at one width on one device (a picture, an image or a
// printer page). Lengths are twips; character positions are the document's own, a
// paragraph break counting one. The source document is not touched, so an edited box
// keeps its own layout.
class TextRange {
public:
    TextRange(const QTextDocument& source, QPaintDevice& device, int widthTwips);
    ~TextRange();
    TextRange(const TextRange&) = delete;
    TextRange& operator=(const TextRange&) = delete;

    // Characters of the text: the answer when everything fitted.
    int length() const { return m_length; }

    // The first character not fitting when the text from `first` on is laid into a
    // height of `heightTwips`. The line holding `first` is always taken when the height
    // is above zero, even when it is taller, so that a text continued over rectangles
    // always moves on. A `first` at or beyond the end answers `first`.
    int fit(int first, int heightTwips) const;

    // Draws what fit() takes into the rectangle (twips, on the painter's device, whose
    // coordinates the painter is taken to use) and answers what fit() answers.
    int draw(QPainter& painter, const QRect& rectTwips, int first) const;

private:
    struct Line {
        int start;     // document position of the line's first character
        double top;    // device pixels from the top of the document
        double bottom; // where the next line may begin
    };
    struct Span {
        std::size_t first; // index into m_lines
        std::size_t last;  // the last line taken
        int next;
    };

    Span span(int first, double heightPixels) const;

    std::unique_ptr<QTextDocument> m_doc;
    std::vector<Line> m_lines;
    int m_length = 0;
    double m_dpiX = 96;
    double m_dpiY = 96;
};

} // namespace korva::richtext
