// A drawing target with fixed text metrics that records what is printed and drawn: every
// character is 100 twips wide at 10 points (scaled with the point size), every line 240 high.
#pragma once

#include "platform/ui/DrawTarget.h"

#include <QStringList>

#include <vector>

namespace korva::testing {

// One Print call, with the position where the text began and the font size and colour in force at
// that moment.
struct PrintedText {
    double x = 0;
    double y = 0;
    QString text;
    double pointSize = 0;
    int32_t color = 0;
};

struct DrawnLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t color = 0;
    ui::LineKind kind = ui::LineKind::Line;
};

// Colours, font, fill, line width and position are remembered as set, because the code under test
// may read them back. Texts and lines are recorded in call order; circles, points, pictures and
// drawWith callbacks are dropped without a trace, so a test cannot detect them here.
class RecordingTarget final : public ui::DrawTarget {
public:
    // The default font size depends on the platform; 10 points makes the widths the same
    // everywhere.
    RecordingTarget() { m_font.setPointSizeF(10); }

    std::vector<PrintedText> printed;
    std::vector<DrawnLine> lines;

    QStringList printedTexts() const
    {
        QStringList texts;
        for (const PrintedText& p : printed)
            texts << p.text;
        return texts;
    }

    int32_t ForeColor() const override { return m_foreColor; }
    void setForeColor(int32_t color) override { m_foreColor = color; }
    int32_t BackColor() const override { return 0xFFFFFF; }
    QFont drawFont() const override { return m_font; }
    void setDrawFont(const QFont& font) override { m_font = font; }
    int32_t FillColor() const override { return m_fillColor; }
    void setFillColor(int32_t color) override { m_fillColor = color; }
    int16_t FillStyle() const override { return m_fillStyle; }
    void setFillStyle(int16_t style) override { m_fillStyle = style; }
    int16_t DrawWidth() const override { return m_drawWidth; }
    void setDrawWidth(int16_t width) override { m_drawWidth = width; }
    // Fixed at 0: the setter below ignores its value, so code that sets a style and reads it back
    // sees no change.
    int16_t DrawStyle() const override { return 0; }
    void setDrawStyle(int16_t) override { }
    bool FontTransparent() const override { return true; }
    void setFontTransparent(bool) override { }
    double CurrentX() const override { return m_x; }
    double CurrentY() const override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    double ScaleWidth() const override { return 12000; }
    double ScaleHeight() const override { return 16000; }
    double twipsPerPixelX() const override { return 15; }
    double twipsPerPixelY() const override { return 15; }

    // Records the line without moving the current position.
    void Line(double x1, double y1, double x2, double y2, int32_t color, ui::LineKind kind) override
    {
        lines.push_back({x1, y1, x2, y2, color, kind});
    }
    void Circle(double, double, double, int32_t, std::optional<double>, std::optional<double>, double) override { }
    void PSet(double, double, int32_t) override { }
    // The text is recorded at the position before the move; then x advances by its width. Printing
    // "Bolt" at 10 points moves x by 400. The flag is ignored and y stays, so callers set the next
    // line's position themselves.
    void Print(const QString& text, bool) override
    {
        printed.push_back({m_x, m_y, text, m_font.pointSizeF(), m_foreColor});
        m_x += TextWidth(text);
    }
    void PaintPicture(const QImage&, double, double, std::optional<double>, std::optional<double>,
        std::optional<double>, std::optional<double>, std::optional<double>, std::optional<double>) override
    {
    }
    void drawWith(const std::function<void(QPainter&)>&) override { }
    // "Bolt" at 12 points is 100 * 4 * 12 / 10 = 480 wide. The font needs a size in points: one
    // set in pixels reports -1 and would give a negative width.
    double TextWidth(const QString& text) const override { return 100.0 * double(text.size()) * m_font.pointSizeF() / 10; }
    // Only "\r\n" starts a new line: "a\r\nb" is 480 high, a lone "\n" adds nothing, and an empty
    // text still counts as one line. The height does not grow with the point size.
    double TextHeight(const QString& text) const override { return 240.0 * double(text.split(QStringLiteral("\r\n")).size()); }

private:
    QFont m_font;
    int32_t m_foreColor = 0;
    int32_t m_fillColor = 0;
    int16_t m_fillStyle = 1;
    int16_t m_drawWidth = 1;
    double m_x = 0;
    double m_y = 0;
};

} // namespace korva::testing
