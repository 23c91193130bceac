/*
 * Draws or measures one report element, for the designer and for a print run alike.
 * repRenderElement clips the box to the record band, gathers value text, colours and inset in one
 * RepElementDraw and hands that to the helpers. elementText then chooses the handler by Kind:
 * graphic kinds paint at that point, while text comes back to be formatted and laid out. Painting
 * runs from back to front: background, content, border, design marks. Fields of the RepElementDraw
 * must therefore be filled before the handler that reads them runs.
 */
#include "report/ElementRender.h"

#include "base/FontText.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/Fonts.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawTarget.h"
#include "report/DesignMarks.h"
#include "report/ElementCaption.h"
#include "report/ElementValues.h"
#include "report/Figures.h"
#include "report/RelationalTable.h"
#include "report/ReportChartControl.h"
#include "report/ReportState.h"
#include "report/TextBlocks.h"
#include "report/TextDrawing.h"
#include "store/FormatValue.h"
#include "store/PictureLibraries.h"

#include <QBrush>
#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace korva {

namespace {

// What a new element's "bkcol" holds: a system colour, which draws no background.
const QString elementDefaultBackground = QStringLiteral("-2147483633");
// The literal is split because "c" is a hexadecimal digit: written in one piece, the escape would
// swallow it and the tag would no longer match.
const QString elementColourTag = QStringLiteral("\x07" "col" "\x07");
constexpr int32_t elementWhite = 0xFFFFFF;
// Grey mode replaces the stored colours by these two. Their three channels are equal, so the byte
// order of a colour number does not matter here.
constexpr int32_t elementGreyBackground = 0xE6E6E6; // RGB (230, 230, 230)
constexpr int32_t elementGreyBorder = 0x969696;     // RGB (150, 150, 150)
constexpr int16_t elementKindFigure = 5;

int32_t elementPropNumber(const ReportElement& element, const QString& key)
{
    return repElementNumber(ParGet(element.Props, key));
}

// A plain number of a property: its leading digits.
int32_t elementPlainNumber(const ReportElement& element, const QString& key)
{
    return repElementPlainNumber(ParGet(element.Props, key));
}

// Removes a colour tag from the value text and takes its colours. A tag without the blank
// between its numbers is not one and stays in the text.
void takeColourTag(QString& value, int32_t& background, int32_t& foreground)
{
    // For a value "12.50" followed by the tag and "16777215 255", the background becomes 16777215,
    // the foreground 255 and the text "12.50". Without a complete tag both colours keep what the
    // caller put in.
    const qsizetype tag = value.indexOf(elementColourTag);
    if (tag < 0)
        return;
    const qsizetype numbers = tag + elementColourTag.size();
    const qsizetype blank = value.indexOf(QLatin1Char(' '), numbers);
    if (blank < 0)
        return;
    background = repElementNumber(value.mid(numbers, blank - numbers));
    foreground = repElementNumber(value.mid(blank + 1));
    // Cuts the tag and all that follows it, so both numbers have to be read before this.
    value.truncate(tag);
}

// Draws a stored picture over the box: stretched, or with fill at its scale in per cent of its
// size on the screen, repeated to cover the box.
void drawStoredPicture(ui::DrawTarget& target, int32_t pictureId, double x, double y, double width, double height,
    bool fill = false, double scaleX = 100, double scaleY = 100)
{
    const QImage picture = pictureId > 0 ? engine::loadElementImage(pictureId) : QImage();
    if (picture.isNull() || width <= 0 || height <= 0)
        return;
    if (!fill) {
        target.PaintPicture(picture, x, y, width, height);
        return;
    }
    // Picture pixels become twips by the screen's factor, then pixels of the target. 100 pixels at
    // 15 twips and 50 per cent are 750 twips, which is 312.5 pixels on a target with 2.4 twips per
    // pixel.
    const double tileWidth
        = picture.width() * gProgram.twipsPerPixelX * scaleX / 100 / target.twipsPerPixelX();
    const double tileHeight
        = picture.height() * gProgram.twipsPerPixelY * scaleY / 100 / target.twipsPerPixelY();
    // Tiles under one pixel, as a scale of 0 gives, draw nothing. The negated form also turns away
    // NaN, which "less than 1" would let through.
    if (!(tileWidth >= 1 && tileHeight >= 1))
        return;
    // The brush scales the picture as it paints: the scale comes from the stored style, so no
    // picture of the scaled size is made.
    QBrush tiles(picture);
    // The brush wants a factor per picture pixel: 312.5 / 100 = 3.125 in the example above.
    tiles.setTransform(QTransform::fromScale(tileWidth / picture.width(), tileHeight / picture.height()));
    const QRectF box(x / target.twipsPerPixelX(), y / target.twipsPerPixelY(), width / target.twipsPerPixelX(),
        height / target.twipsPerPixelY());
    target.drawWith([&](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Starts the first tile at the corner of the box. Otherwise the pattern would hang on the
        // painter's origin and shift with the element's place on the page.
        painter.setBrushOrigin(box.topLeft());
        painter.fillRect(box, tiles);
    });
}

// Paints the colour and then the background picture over it, both just in the visible part of the
// box. A negative colour means none. Figures skip the colour because repDrawFigure reads "bkcol"
// itself as the fill of the shape; a picture is still drawn behind them.
void drawBackground(const RepElementDraw& d, int32_t background, int32_t visibleY, int32_t visibleHeight)
{
    const ReportElement& element = d.element();
    if (background >= 0 && element.Kind != elementKindFigure) {
        // White stays white in grey mode, so such an element does not turn into a grey block.
        if (gReportState.repGreyMode && background != elementWhite)
            background = elementGreyBackground;
        d.target.Line(d.x, repClampLineY(visibleY), d.x + d.width, repClampLineY(visibleY + visibleHeight), background,
            ui::LineKind::FilledBox);
    }
    const QString picture = ParGet(element.Props, QStringLiteral("pic"));
    if (picture.isEmpty())
        return;
    const bool fill = ParGet(element.Props, QStringLiteral("picsize")) == QLatin1String("1");
    drawStoredPicture(d.target, nePictureId(picture, false), d.x, visibleY, d.width, visibleHeight, fill,
        mathSafeVal(ParGet(element.Props, QStringLiteral("picscx")), false),
        mathSafeVal(ParGet(element.Props, QStringLiteral("picscy")), false));
}

// Draws the sides of the frame one by one, so that each can be left out. It uses the whole box of
// the element, not the visible part that the background is limited to. Figures get no frame here,
// since repDrawFigure outlines the shape itself.
void drawBorder(const RepElementDraw& d, int16_t lineWidth)
{
    const ReportElement& element = d.element();
    ui::DrawTarget& target = d.target;
    target.setDrawWidth(repPenWidth(target, lineWidth, INT16_MAX));
    const int32_t colour = gReportState.repGreyMode
        ? elementGreyBorder
        : elementPlainNumber(element, QStringLiteral("bordercol"));
    if (element.Kind != elementKindFigure) {
        const double left = d.x;
        const double right = d.x + d.width;
        const double top = repClampLineY(d.y);
        const double bottom = repClampLineY(d.y + d.height);
        // The parts count top, right, bottom, left. A nonzero number under a side's key suppresses
        // that side.
        const struct {
            const char* key;
            double x1, y1, x2, y2;
        } sides[] = {
            {"border_skip_part0", left, top, right, top},
            {"border_skip_part1", right, top, right, bottom},
            {"border_skip_part2", left, bottom, right, bottom},
            {"border_skip_part3", left, top, left, bottom},
        };
        for (const auto& side : sides) {
            if (elementPlainNumber(element, QString::fromLatin1(side.key)) == 0)
                target.Line(side.x1, side.y1, side.x2, side.y2, colour);
        }
    }
    // Puts the pen back to one pixel, so the width of this border does not carry over to what is
    // drawn next.
    target.setDrawWidth(1);
}

void drawStaticImage(const RepElementDraw& d)
{
    int32_t visibleY = 0;
    int32_t visibleHeight = 0;
    // The same two calls as in repRenderElement, so the image covers the same visible part as the
    // element's background.
    repClipToPageBody(visibleY, visibleHeight, d.y, d.height, true);
    repClipToPageBody(visibleY, visibleHeight, d.y, d.height, false);
    const QString key = ParGet(d.element().Props, QStringLiteral("static_image"));
    drawStoredPicture(d.target, nePictureId(key, false), d.x, visibleY, d.width, visibleHeight);
}

// A chart: in the designer a sample of its settings with as many series as it has, under the
// caption; when printing, the chart whose data the print run loaded, sorted as the element asks.
void drawChart(const RepElementDraw& d)
{
    ui::DrawTarget& target = d.target;
    const ReportElement& element = d.element();
    const double tx = target.twipsPerPixelX();
    const double ty = target.twipsPerPixelY();
    if (d.design) {
        RepChartControl::drawSample(element.Extra, target, d.x / tx, d.y / ty, d.width / tx, d.height / ty,
            repChartSeriesInUse(element.Props), repChartSamplePoints, gReportState.repGreyMode);
        target.setDrawFont(fontOver(suTextToFont(gProgram.defaultFont), target.drawFont()));
        const QString caption = txGetText(1870, 0);
        // The light copy is drawn first and slightly shifted, so that the caption drawn after it
        // lies on top and the copy looks like its shadow.
        repDrawText(target, d.x + gProgram.twipsPerPixelX, d.y + gProgram.twipsPerPixelX, caption, {},
            ui::rgb(200, 200, 200), 0);
        repDrawText(target, d.x, d.y, caption, {}, gReportState.repGreyMode ? elementGreyBorder : 0, 0);
        return;
    }
    // Area 3 and element 2 give "3_2", the ending of the keys for both the chart's index and its
    // sort series.
    const QString chart = QString::number(d.area.Id) + QLatin1Char('_') + QString::number(d.index);
    // The stored index counts from 1: 1 becomes position 0 in repCharts, and 0 becomes -1, which
    // the next check turns away.
    const int32_t instance
        = repElementNumber(ParGet(gReportState.repChartIndex, QStringLiteral("ocx_index") + chart)) - 1;
    if (instance < 0 || size_t(instance) >= gReportState.repCharts.size())
        return; // charts of the record area, and charts without data, print nothing
    RepChartControl& control = gReportState.repCharts[size_t(instance)];
    // On a page the chart is scaled by the ratio of screen to page twips per pixel, for example 15
    // / 2.4 = 6.25.
    if (target.isPage())
        control.setScale(gProgram.twipsPerPixelX / tx, gProgram.twipsPerPixelY / ty);
    const double sortSeries = roundHalfEven(
        mathSafeVal(ParGet(gReportState.repChartIndex, QStringLiteral("ocx_sort") + chart), false));
    // Limits the number before the cast, because converting a double outside the range of int16_t
    // is undefined.
    control.sort(int16_t(std::clamp(sortSeries, double(INT16_MIN), double(INT16_MAX))),
        ParGet(element.Props, QStringLiteral("chart_sort_za")) == u"1");
    for (const auto& [px, py] : {std::pair{d.x, d.y}, {d.x + d.width, d.y}, {d.x + d.width, d.y + d.height},
             {d.x, d.y + d.height}})
        target.PSet(px, py, elementWhite);
    control.draw(target, d.x / tx, d.y / ty, d.width / tx, d.height / ty);
    // The control stays in repCharts after this call, so the page's scale must not remain for its
    // next drawing.
    control.setScale(1, 1);
}

// The text of a value or static text element after its kind's handler; draws the graphic kinds.
QString elementText(RepElementDraw& d)
{
    // Static text prints its caption in both modes. Formulas and special values show the caption
    // in the designer; in print a formula's value arrives ready in d.value. Graphic kinds answer
    // an empty text and paint nothing while measuring.
    switch (d.element().Kind) {
    case 0:
        return repElementCaption(d.index, d.area, {});
    case 1:
        return repFieldValueText(d);
    case 2:
        return d.design ? repElementCaption(d.index, d.area, {}) : d.value;
    case 3:
        return d.design ? repElementCaption(d.index, d.area, {}) : repSpecialValueText(d.element(), d.value);
    case 4:
        if (!d.measure)
            drawStaticImage(d);
        return {};
    case 5:
        if (!d.measure)
            repDrawFigure(d.target, d.x, d.y, d.width, d.height, d.element().Props);
        return {};
    case 6:
        if (!d.measure)
            drawChart(d);
        return {};
    default:
        return {};
    }
}

} // namespace

int16_t repPenWidth(const ui::DrawTarget& target, double screenPixels, int16_t widest)
{
    const double pixels
        = target.isPage() ? screenPixels * gProgram.twipsPerPixelX / target.twipsPerPixelX() : screenPixels;
    // 2 screen pixels at 15 twips on a page with 2.4 twips per pixel are 12.5, rounded half to
    // even to 12. A width of 0 still gives a pen of 1.
    return int16_t(std::clamp(roundHalfEven(pixels), 1.0, double(widest)));
}

double repLineFactor()
{
    // The printer's factor counts only once it is above 0; until then the screen's factor stands
    // in, so an inset does not collapse to 0.
    if (gReportState.repUsePrinterMetrics && gReportState.repMeasureTwipsPerPixelX > 0)
        return gReportState.repMeasureTwipsPerPixelX;
    return gProgram.twipsPerPixelX;
}

RepExtent repRenderElement(ui::DrawTarget& target, ReportArea& area, int32_t elementIndex, int32_t x, int32_t y,
    int32_t width, int32_t height, const QString& valueText, bool design, bool measure, bool widthWanted)
{
    if (elementIndex < 0 || size_t(elementIndex) >= area.Elements.size())
        return {};
    int32_t visibleY = 0;
    int32_t visibleHeight = 0;
    // Both calls share the two variables, but it is the answer of the second that decides whether
    // anything is drawn.
    repClipToPageBody(visibleY, visibleHeight, y, height, true);
    if (!repClipToPageBody(visibleY, visibleHeight, y, height, false))
        return {};

    // Filled by position, so the order must follow the members of RepElementDraw. The value text
    // is a copy: cutting its colour tag leaves the caller's text alone.
    RepElementDraw d{target, area, elementIndex, x, y, width, height, valueText, design, measure};
    const ReportElement& element = d.element();
    // An element wholly above or below the designer's view is still measured, so its extent stays
    // right. From here on test d.measure, not the parameter measure.
    if (design && !measure && (visibleY + visibleHeight < 0 || visibleY > target.ScaleHeight()))
        d.measure = true;

    static const int32_t defaultBackground = repElementNumber(elementDefaultBackground);
    const QString backText = ParGet(element.Props, QStringLiteral("bkcol"));
    // gParFound tells about the latest lookup, so no other ParGet may come between this line and
    // the one above.
    int32_t background = gParFound ? repElementNumber(backText) : defaultBackground;
    d.textColor = elementPropNumber(element, QStringLiteral("col"));
    // A tag in the value overrides the stored colours, so it is taken after they are read and
    // before the background is painted.
    takeColourTag(d.value, background, d.textColor);
    if (!d.measure)
        drawBackground(d, background, visibleY, visibleHeight);

    const auto lineWidth = int16_t(std::clamp(elementPropNumber(element, QStringLiteral("linew")),
        int32_t(INT16_MIN), int32_t(INT16_MAX)));
    // A border 2 wide at 15 twips per pixel gives an inset of 30. This and contentClass must be
    // set before elementText, whose field handler reads the class.
    d.inset = lineWidth * repLineFactor();
    d.contentClass = repElementContentClass(area, elementIndex);

    QString text = elementText(d);
    // Content that no branch below lays out, such as images, figures and charts, keeps the full
    // box as its size.
    RepExtent extent{width, height};
    if (element.Kind == 1 && d.contentClass == 4)
        extent = repRenderRichTextField(d);
    else if (element.Kind == 1 && d.contentClass == 3)
        extent = repRenderRelationalTable(d);
    else if (d.contentClass == 0) {
        const QString raw = text;
        text = pvFormatValue(text, ParGet(element.Props, QStringLiteral("txtformat")));
        // In the designer the text is a caption, which a value format may turn into nothing; the
        // unformatted caption then keeps the element recognisable.
        if (text.isEmpty() && design)
            text = raw;
        const RepExtent size = repDrawTextBlock(target, element.Props, x + d.inset, y + d.inset, width - d.inset,
            height - d.inset, text, int16_t(mathSafeVal(ParGet(element.Props, QStringLiteral("talign")), false)),
            d.textColor, d.measure, widthWanted);
        // The block was measured without the inset, so it is added back: text 1500 wide with an
        // inset of 30 answers 1530.
        extent = {int32_t(roundHalfEven(size.width + d.inset)), int32_t(roundHalfEven(size.height + d.inset))};
    }

    // The sketch was already painted within elementText, so the caption lands on top of it.
    if (design && !d.measure && d.contentClass == 1)
        repDrawPictureFieldCaption(d, text);
    // Comes after the content, so the frame is not painted over. Content of class 3 gets no frame
    // here.
    if (d.contentClass != 3 && lineWidth > 0 && !d.measure)
        drawBorder(d, lineWidth);
    if (design && !d.measure)
        repDrawDesignMarks(target, area, elementIndex, x, y, width, height);
    return extent;
}

} // namespace korva
