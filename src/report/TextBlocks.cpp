#include "report/TextBlocks.h"

#include "actions/commands/WholeNumber.h"
#include "base/FontText.h"
#include "base/TextCodec.h"
#include "common/ElideText.h"
#include "common/NumberFit.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/Fonts.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawTarget.h"
#include "report/ElementCaption.h"
#include "report/Figures.h"
#include "report/Printers.h"
#include "report/ReportState.h"
#include "report/TextDrawing.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace korva {

namespace {

constexpr int32_t textBlockGrey = ui::rgb(150, 150, 150);
const QString textBlockImagePrefix = QStringLiteral("{IMAGE}");
// Measures the line height.
const QString textBlockHeightSample = QStringLiteral("aAbBwWjH12{}");
// The narrowest box a text is drawn into.
const QString textBlockNarrowest = QStringLiteral("aaa");
// Estimates a width that cannot be measured: 37 characters.
const QString textWidthReference = QStringLiteral("йцскныРКВWonderfull World!!! 1-0234-7");

// Where line widths and the line height are measured: the target, or the printer (with the
// target's font) while a preview breaks lines where the print will.
enum class TextMeasureDevice { Unchosen, Target, Printer };
TextMeasureDevice gTextMeasureTarget = TextMeasureDevice::Unchosen;

double printerTextWidth(const QFont& font, const QString& text)
{
    QPrinter& printer = currentPrinter();
    return QFontMetricsF(font, &printer).horizontalAdvance(text) * 1440.0 / std::max(1, printer.logicalDpiX());
}

double measuredWidth(const ui::DrawTarget& target, const QString& text)
{
    if (gTextMeasureTarget == TextMeasureDevice::Printer)
        return printerTextWidth(target.drawFont(), text);
    return repTextWidth(target, text);
}

double measuredLineHeight(const ui::DrawTarget& target)
{
    if (gTextMeasureTarget == TextMeasureDevice::Printer) {
        QPrinter& printer = currentPrinter();
        return QFontMetricsF(target.drawFont(), &printer).height() * 1440.0 / std::max(1, printer.logicalDpiY());
    }
    return target.TextHeight(textBlockHeightSample);
}

// The font of a font text over the base font; the one made last is kept (gReportState).
QFont elementFont(const QString& fontText, const QFont& base)
{
    std::optional<TextBlockFont>& made = gReportState.textBlockFont;
    if (!made || made->text != fontText || made->base != base
        || made->base.resolveMask() != base.resolveMask())
        made = TextBlockFont { fontText, base, fontOver(suTextToFont(fontText), base) };
    return made->font;
}

bool onlyBlanks(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

QString trimBlanksRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    return trimBlanksRight(text.mid(start));
}

double propNumber(const QString& props, const QString& key)
{
    return mathSafeVal(ParGet(props, key), false);
}

// A picture line is trusted only from the element's own image field (or the table of a
// multi-relational field, whose image columns the store writes as picture lines): any other
// text that merely begins with "{IMAGE}" is printed as text, so record data cannot name a
// stored file to be drawn.
bool pictureLinesTrusted(const QString& props)
{
    const QString field = ParGet(props, QStringLiteral("field"));
    if (field.isEmpty())
        return false;
    ReportElement element;
    element.Props = props;
    const int16_t formIndex = frFormIndex(repElementSourceForm(element, gReportState.renderArea.FormId));
    if (formIndex < 0)
        return false;
    const int16_t kind = frGetElement(wholeNumberOf(mathSafeVal(field, false)), formAt(formIndex)).Kind;
    return kind == ElImage || kind == ElRelationGrid;
}

RepExtent drawPictureLine(ui::DrawTarget& target, const QString& props, double x, double y, double width,
    double height, const QString& text, bool measure)
{
    const QString value = txDecodeString(text.mid(textBlockImagePrefix.size()));
    if (!neIsFileValue(value)) {
        gReportState.textBlockHeight = 0;
        return {};
    }
    const int32_t w = wholeNumberOf(width);
    int32_t h = ParGetNum(props, QStringLiteral("vary")) == 1 ? wholeNumberOf(width) : wholeNumberOf(height);
    if (!measure) {
        int32_t top = wholeNumberOf(y);
        if (gReportState.repDrawingRecords && gReportState.repRecordSplit) {
            // A picture that a slot boundary cuts is drawn only when more than half of it remains.
            const int32_t bandTop = gReportState.repBodyTop;
            const int32_t visibleBottom = bandTop + gReportState.repBodyHeight - reportSliceOverlap;
            if (top <= bandTop) {
                const int32_t cut = std::clamp(bandTop - top + 1, 1, 100000);
                if (h <= 0 || double(h - cut) / h <= 0.5)
                    return {};
                top += cut;
                h -= cut;
            } else if (top + h > visibleBottom) {
                if (h <= 0 || double(visibleBottom - top) / h <= 0.5)
                    return {};
                h = visibleBottom - top;
            }
        }
        repDrawPictureFit(target, wholeNumberOf(x), top, w, h, value);
    }
    gReportState.textBlockHeight = h;
    return {w, h};
}

// The first line of the rest r that fits the width, cut at its last blank where it has one; r
// loses the line. An empty answer ends the block.
QString takeWrappedLine(const ui::DrawTarget& target, QString& rest, double width, double restWidth)
{
    qsizetype n = qsizetype(std::floor(double(rest.size()) * width / restWidth)) + 5;
    while (n > 0 && measuredWidth(target, rest.left(n)) > width)
        --n;
    qsizetype cut = n - 1;
    if (cut >= 1 && cut <= rest.size() && rest.at(cut - 1) != QLatin1Char(' ')) {
        for (qsizetype p = std::min(cut - 1, rest.size()); p >= 1; --p) {
            if (rest.at(p - 1) == QLatin1Char(' ')) {
                cut = p;
                break;
            }
        }
    }
    if (onlyBlanks(rest.left(std::max<qsizetype>(cut, 0))))
        cut = n - 1;
    cut = std::max<qsizetype>(cut, 0);
    const QString line = trimBlanksRight(rest.left(cut));
    rest = rest.mid(cut);
    return line;
}

// repDrawTextLine; a line left unmeasured is printed at x (the text block found that it fits and
// that its place needs no width).
void drawTextLine(ui::DrawTarget& target, const QString& line, int16_t alignment, double x, double y,
    double width, bool lastLine, bool measure, bool unmeasured)
{
    if (onlyBlanks(line))
        return;
    if (gTextMeasureTarget == TextMeasureDevice::Unchosen)
        gTextMeasureTarget = TextMeasureDevice::Target;
    if (gReportState.repDrawingRecords && gReportState.repRecordSplit
        && (y <= gReportState.repBodyTop
            || y > gReportState.repBodyTop + gReportState.repBodyHeight - reportSliceOverlap))
        return; // the line belongs to another slot
    if (!measure)
        gReportState.repPageStarted = true;
    if (unmeasured) {
        target.setCurrentX(x);
        target.setCurrentY(y);
        target.Print(line, false);
        return;
    }
    const double measured = std::round(measuredWidth(target, line));
    // Measured on the target itself, the line has the same width there.
    const double onTarget = gTextMeasureTarget == TextMeasureDevice::Printer
        ? std::round(repTextWidth(target, line))
        : measured;
    const QFont savedFont = target.drawFont();
    if (onTarget > measured && onTarget > width && onTarget != 0 && measured != 0) {
        // Wider on the target than where it was measured: a smaller font spread to the width.
        QFont smaller = savedFont;
        smaller.setPointSizeF(savedFont.pointSizeF() * measured / onTarget);
        target.setDrawFont(smaller);
        alignment = RepAlign::Justify;
        lastLine = false;
    }
    gReportState.textBlockWidth = std::max(gReportState.textBlockWidth, wholeNumberOf(measured));
    if (measure) {
        target.setDrawFont(savedFont);
        return;
    }
    const auto printAt = [&](double left, const QString& text) {
        target.setCurrentX(left);
        target.setCurrentY(y);
        target.Print(text, false);
    };
    switch (alignment) {
    case RepAlign::Left:
        printAt(x, line);
        break;
    case RepAlign::Centre:
        printAt(x + width / 2 - measured / 2, line);
        break;
    case RepAlign::Right:
        printAt(x + width - onTarget, line);
        break;
    case RepAlign::Justify:
        if (lastLine) {
            printAt(x, line);
        } else {
            QStringList words = trimBlanks(line).split(QLatin1Char(' '));
            qsizetype leading = 0;
            while (leading < line.size() && line.at(leading) == QLatin1Char(' '))
                ++leading;
            words.first().prepend(QString(leading, QLatin1Char(' ')));
            std::vector<double> widths;
            double total = 0;
            for (const QString& word : words) {
                widths.push_back(repTextWidth(target, word));
                total += widths.back();
            }
            const double gap = words.size() > 1 ? (width - total) / double(words.size() - 1) : 0;
            double left = x;
            for (qsizetype i = 0; i < words.size(); ++i) {
                printAt(left, words.at(i));
                left = std::round(left + widths[size_t(i)] + gap);
            }
        }
        break;
    default:
        break;
    }
    target.setDrawFont(savedFont);
}

// A number wider than its box is neither broken over lines nor cut: it is drawn on one line, whole
// in a smaller font or marked as not shown, as the number rule says (common/NumberFit.h).
void drawNumberLine(ui::DrawTarget& target, const QString& number, int16_t alignment, double x, double y,
    double width, bool measure)
{
    const QFont own = target.drawFont();
    // Report fonts are sized in points.
    const auto scaled = [&own](double scale) {
        QFont font = own;
        font.setPointSizeF(own.pointSizeF() * scale);
        return font;
    };
    const FittedNumber fitted = numberFittedToWidth(number, width, [&](const QString& text, double scale) {
        target.setDrawFont(scaled(scale));
        const double shown = measuredWidth(target, text);
        target.setDrawFont(own);
        return shown;
    });
    target.setDrawFont(scaled(fitted.scale));
    drawTextLine(target, fitted.text, alignment, x, y, std::round(width), true, measure, false);
    target.setDrawFont(own);
}

} // namespace

RepExtent repDrawTextBlock(ui::DrawTarget& target, const QString& props, double x, double y, double width,
    double height, const QString& text, int16_t alignment, int32_t color, bool measure, bool widthWanted)
{
    if (text.startsWith(textBlockImagePrefix) && pictureLinesTrusted(props))
        return drawPictureLine(target, props, x, y, width, height, text, measure);

    // Without a parameter string lines are single-spaced; an element's string that names no
    // spacing is single-spaced too.
    double spacing = 1;
    if (!props.isEmpty()) {
        const QString linespace = ParGet(props, QStringLiteral("linespace"));
        if (gParFound)
            spacing = mathSafeVal(linespace, false);
    }
    gReportState.textBlockWidth = 0;
    gReportState.textBlockHeight = 0;
    const bool widthFollows = ParGet(props, QStringLiteral("varx")) == QLatin1String("1");
    const bool heightFollows = ParGet(props, QStringLiteral("vary")) == QLatin1String("1");
    const double marginLeft = propNumber(props, QStringLiteral("margin0"));
    const double marginTop = propNumber(props, QStringLiteral("margin2"));
    x += marginLeft;
    y += marginTop;
    width -= marginLeft + propNumber(props, QStringLiteral("margin1"));
    height -= marginTop + propNumber(props, QStringLiteral("margin3"));
    if (text.isEmpty())
        return {};

    const QFont savedFont = target.drawFont();
    const int32_t savedColor = target.ForeColor();
    if (!props.isEmpty())
        target.setDrawFont(elementFont(ParGet(props, QStringLiteral("font")), savedFont));
    gTextMeasureTarget
        = gReportState.repUsePrinterMetrics ? TextMeasureDevice::Printer : TextMeasureDevice::Target;

    const QString plain = repTabsToSpaces(text);
    const double x0 = std::round(x);
    const double y0 = std::round(y);
    if (gReportState.repGreyMode)
        target.setForeColor(textBlockGrey);
    else if (color != -1)
        target.setForeColor(color);
    const double lineHeight = std::round(measuredLineHeight(target));

    if (!widthFollows && readsAsNumber(plain)
        && !(gTextMeasureTarget == TextMeasureDevice::Target && target.plainlyFits(plain, width))
        && measuredWidth(target, plain) > width && width >= measuredWidth(target, textBlockNarrowest)) {
        drawNumberLine(target, plain, alignment, x0, y0, width, measure);
        gReportState.textBlockHeight = wholeNumberOf(lineHeight);
        target.setDrawFont(savedFont);
        target.setForeColor(savedColor);
        return {gReportState.textBlockWidth, gReportState.textBlockHeight};
    }

    // A line drawn at the left of a box of fixed width has its place whatever its width: one that
    // plainly fits the box is drawn without being measured when the caller wants no width.
    const bool placeWithoutWidth = !measure && !widthWanted && !widthFollows
        && gTextMeasureTarget == TextMeasureDevice::Target
        && (alignment == RepAlign::Left || alignment == RepAlign::Justify);
    RepExtent result;
    if (widthFollows || width >= measuredWidth(target, textBlockNarrowest)) {
        int32_t count = 0;
        bool ended = false;
        static const QString paragraphBreak = QStringLiteral("\r\n");
        // Most cells are one paragraph: no split for them.
        const QStringList paragraphs
            = plain.contains(paragraphBreak) ? plain.split(paragraphBreak) : QStringList{plain};
        for (qsizetype p = 0; p < paragraphs.size() && !ended; ++p) {
            QString rest = paragraphs.at(p);
            do {
                const QString lineStart = rest;
                QString line;
                bool unmeasured = false;
                if (placeWithoutWidth && target.plainlyFits(rest, width)) {
                    // The rest is the paragraph's last line: a justified one is not spread.
                    line = rest;
                    rest.clear();
                    unmeasured = true;
                } else if (const double restWidth = measuredWidth(target, rest);
                           !widthFollows && restWidth > width) {
                    line = takeWrappedLine(target, rest, width, restWidth);
                    if (line.isEmpty()) {
                        // Nothing fits: the block gives up.
                        target.setDrawFont(savedFont);
                        target.setForeColor(savedColor);
                        return {};
                    }
                } else {
                    line = rest;
                    rest.clear();
                }
                const bool full = !heightFollows && spacing * lineHeight * (count + 1) + lineHeight > height;
                if (full && (!rest.isEmpty() || p + 1 < paragraphs.size())) {
                    // Words that the box cannot hold are not dropped without a sign: the last line
                    // holds as much of the rest as fits before an ellipsis.
                    line = elidedToWidth(
                        lineStart, width, [&target](const QString& text) { return measuredWidth(target, text); });
                    rest.clear();
                    unmeasured = false;
                }
                const double top = std::round(spacing * (lineHeight * count) + y0);
                drawTextLine(
                    target, line, alignment, x0, top, std::round(width), rest.isEmpty(), measure, unmeasured);
                ++count;
                if (full) {
                    ended = true;
                    break;
                }
            } while (!rest.isEmpty());
        }
        gReportState.textBlockHeight = wholeNumberOf(spacing * lineHeight * count);
        result = {gReportState.textBlockWidth, gReportState.textBlockHeight};
    }
    target.setDrawFont(savedFont);
    target.setForeColor(savedColor);
    return result;
}

void repDrawTextLine(ui::DrawTarget& target, const QString& line, int16_t alignment, double x, double y, double width,
    bool lastLine, bool measure)
{
    drawTextLine(target, line, alignment, x, y, width, lastLine, measure, false);
}

double repTextWidth(const ui::DrawTarget& target, const QString& text)
{
    const double width = target.TextWidth(text);
    if (std::isfinite(width) && width >= 0)
        return width;
    return target.TextWidth(textWidthReference) * double(text.size()) / double(textWidthReference.size());
}

QString repTabsToSpaces(const QString& text)
{
    QString spaced = text;
    spaced.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return spaced;
}

} // namespace korva
