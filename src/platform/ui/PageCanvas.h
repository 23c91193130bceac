// A drawing target over a paint device: the pages of a printer or a PDF file, or an image. Its
// scale is twips from the device's top-left corner; fonts keep their point sizes at the device's
// resolution, so text measures on the page as it prints.
#pragma once

#include "platform/ui/DrawTarget.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <array>
#include <optional>

class QPaintDevice;

namespace korva::ui {

class PageCanvas final : public DrawTarget {
public:
    // Begins painting on the device; see isActive.
    explicit PageCanvas(QPaintDevice& device);
    ~PageCanvas() override;
    PageCanvas(const PageCanvas&) = delete;
    PageCanvas& operator=(const PageCanvas&) = delete;

    // False when the device could not be opened for painting (no printer, an unwritable file).
    bool isActive() const { return m_painter.isActive(); }
    // Starts the next page of a printer or a PDF file; false when the device refused.
    bool newPage();
    // Ends painting (the document is finished); true when the device took every page.
    bool end();

    int32_t ForeColor() const override { return m_foreColor; }
    void setForeColor(int32_t color) override { m_foreColor = color; }
    int32_t BackColor() const override { return m_backColor; }
    void setBackColor(int32_t color) { m_backColor = color; }
    QFont drawFont() const override { return m_font; }
    void setDrawFont(const QFont& font) override;
    int32_t FillColor() const override { return m_fillColor; }
    void setFillColor(int32_t color) override { m_fillColor = color; }
    int16_t FillStyle() const override { return m_fillStyle; }
    void setFillStyle(int16_t style) override { m_fillStyle = style; }
    int16_t DrawWidth() const override { return m_drawWidth; }
    void setDrawWidth(int16_t width) override;
    int16_t DrawStyle() const override { return m_drawStyle; }
    void setDrawStyle(int16_t style) override { m_drawStyle = style; }
    bool FontTransparent() const override { return m_fontTransparent; }
    void setFontTransparent(bool on) override { m_fontTransparent = on; }
    double CurrentX() const override;
    double CurrentY() const override { return m_currentY; }
    void setCurrentX(double x) override
    {
        m_currentX = x;
        m_unmeasuredX.reset();
    }
    void setCurrentY(double y) override { m_currentY = y; }

    double ScaleWidth() const override;
    double ScaleHeight() const override;
    double twipsPerPixelX() const override { return m_twipsPerPixelX; }
    double twipsPerPixelY() const override { return m_twipsPerPixelY; }

    void Line(double x1, double y1, double x2, double y2, int32_t color = -1, LineKind kind = LineKind::Line) override;
    void Circle(double x, double y, double radius, int32_t color = -1, std::optional<double> start = {},
        std::optional<double> end = {}, double aspect = 1.0) override;
    void PSet(double x, double y, int32_t color = -1) override;
    void Print(const QString& text, bool newLine = true) override;
    void PaintPicture(const QImage& picture, double x, double y, std::optional<double> width = {},
        std::optional<double> height = {}, std::optional<double> sx = {}, std::optional<double> sy = {},
        std::optional<double> sw = {}, std::optional<double> sh = {}) override;
    void drawWith(const std::function<void(QPainter&)>& draw) override;

    double TextWidth(const QString& text) const override;
    double TextHeight(const QString& text = QStringLiteral("X")) const override;
    // By the widths of the characters, each measured once in the font: texts of printable Latin-1
    // characters only, in a font without letter or word spacing and without capitals made.
    bool plainlyFits(const QString& text, double width) const override;

    bool isPage() const override { return true; }

private:
    QPointF toPixel(double x, double y) const { return {x / m_twipsPerPixelX, y / m_twipsPerPixelY}; }
    QPen pen(int32_t color) const;
    // The metrics of the draw font on the device, with the advances of the lines measured in it
    // (a cell is measured several times before it is printed). They are kept for the font and
    // the one before it, since a text block sets its font and then puts the one before back.
    // The line measured last is kept beside the table: it is the one asked for again next.
    // The advances of the Latin-1 characters are measured as the bound of plainlyFits asks for
    // them (negative while not measured, NaN for a character the font lacks).
    struct FontMeasures {
        QFontMetricsF metrics;
        double height = 0;
        double ascent = 0;
        QHash<QString, double> advances;
        QString lastLine;
        double lastAdvance = 0;
        std::array<double, 256> charAdvances;
    };
    FontMeasures& measures() const;
    double advance(const QString& line) const;
    // Prints one line at (CurrentX, CurrentY); the last line of a text moves CurrentX past it,
    // another starts the next line.
    void printLine(const QString& line, bool last);

    QPaintDevice& m_device;
    QPainter m_painter;
    double m_twipsPerPixelX = 15;
    double m_twipsPerPixelY = 15;
    int32_t m_foreColor = 0;
    int32_t m_backColor = 0xFFFFFF;
    QFont m_font;
    mutable std::optional<FontMeasures> m_measures;
    QFont m_previousFont;
    std::optional<FontMeasures> m_previousMeasures;
    std::optional<QFont> m_painterFont; // the font last given to the painter
    std::optional<int32_t> m_textColor; // the colour of the pen Print last gave to the painter
    int32_t m_fillColor = 0;
    int16_t m_fillStyle = 1;
    int16_t m_drawWidth = 1;
    int16_t m_drawStyle = 0;
    bool m_fontTransparent = true;
    // A line printed last at the end of a text moves CurrentX past it: the move is measured when
    // CurrentX is asked for, in the font the line was printed in.
    struct UnmeasuredMove {
        QString line;
        QFont font;
    };
    void settleCurrentX() const;

    mutable double m_currentX = 0;
    mutable std::optional<UnmeasuredMove> m_unmeasuredX;
    double m_currentY = 0;
};

} // namespace korva::ui
