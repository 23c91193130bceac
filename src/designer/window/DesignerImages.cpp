/*
 * Fills an image list with 48 small icons that are drawn in code and stored under string keys.
 * Each icon is a painter function working on one shared QPainter in a 16 by 16 coordinate space.
 * Simple shapes are drawn by the helpers, and combined icons run a base shape first and a mark
 * such as a plus or a cross over it. Helpers leave their pen, brush and font behind on the
 * painter, so each sets what it needs before drawing. The fill function pairs keys with painters
 * in a table and passes each painter through smallIcon into the list.
 */
#include "designer/window/DesignerImages.h"

#include "dialogs/EditIcons.h"
#include "platform/ui/ImageList.h"
#include "store/MenuImages.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace korva {

namespace {

using IconPainter = std::function<void(QPainter&)>;

// One palette serves all the icons: ink for outlines and neutral text, so changing a colour here
// changes each icon that uses it.
const QColor kInk(50, 60, 80);
const QColor kBlue(30, 100, 200);
const QColor kGreen(20, 140, 70);
const QColor kRed(200, 40, 40);
const QColor kPaper(252, 252, 252);
const QColor kGold(215, 170, 60);


// The size is in pixels rather than points, so the text keeps its proportion to the 16-unit icon
// whatever the screen's DPI. The font and the pen stay changed on return.
void glyph(QPainter& p, const QString& text, const QColor& colour, const QRectF& box, int pixels)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// An entry box holding a short text: the text field and its subtypes.
void entryBox(QPainter& p, const QString& text, const QColor& colour)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    // Half coordinates centre a one-unit pen on whole pixels: with its outline this box covers x 0
    // to 16 and y 3 to 13, exactly the width of the icon.
    p.drawRect(QRectF(0.5, 3.5, 15, 9));
    // Longer texts get a smaller font to fit the box: "f(x)" has four characters and is drawn at 7
    // pixels, "ab" at 8.
    glyph(p, text, colour, QRectF(0, 3, 16, 10), text.size() > 2 ? 7 : 8);
}

// Marks the lower right corner, over whatever is there. The default square cap adds one unit to
// each end of the 2-wide strokes, so the arms span 8 to 16 and just reach the icon's edge.
void plusSign(QPainter& p)
{
    p.setPen(QPen(kGreen, 2));
    p.drawLine(QPointF(12, 9), QPointF(12, 15));
    p.drawLine(QPointF(9, 12), QPointF(15, 12));
}

void calendar(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    // The band starts at (2, 3) and is 12 wide, which fills the inside of the frame without
    // covering its outline.
    p.fillRect(QRectF(2, 3, 12, 3), kRed);
    glyph(p, QStringLiteral("12"), kInk, QRectF(1, 6, 14, 9), 7);
}

void clock(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(kBlue, 1.5));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 10));
}

void envelope(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(255, 250, 220));
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
    p.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
}

void globe(QPainter& p)
{
    p.setPen(QPen(kBlue, 1));
    p.setBrush(QColor(210, 230, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
}

// Two records joined by a link; `style` tells the relation kinds apart.
void relation(QPainter& p, int style)
{
    // Style 0 gets an orange fill, 1 green and any other value blue; the extra box and the red bar
    // below set styles 2 and 0 further apart.
    const QColor fill = style == 0 ? QColor(255, 230, 200) : style == 1 ? QColor(210, 240, 215) : QColor(215, 225, 255);
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    p.drawRect(QRectF(0.5, 1.5, 7, 6));
    p.drawRect(QRectF(8.5, 8.5, 7, 6));
    // The third box has to come before the pen turns blue, since it shares the outline and fill of
    // the first two.
    if (style == 2)
        p.drawRect(QRectF(8.5, 1.5, 7, 6));
    p.setPen(QPen(kBlue, 1.5));
    p.drawLine(QPointF(4, 8), QPointF(4, 11.5));
    p.drawLine(QPointF(4, 11.5), QPointF(8.5, 11.5));
    if (style == 0) {
        p.setPen(QPen(kRed, 1.5));
        p.drawLine(QPointF(2, 4.5), QPointF(6, 4.5));
    }
}

void folder(QPainter& p)
{
    p.setPen(QPen(QColor(150, 110, 30), 1));
    p.setBrush(kGold);
    QPainterPath shape;
    shape.moveTo(1.5, 3.5);
    shape.lineTo(6, 3.5);
    shape.lineTo(7.5, 5);
    shape.lineTo(14.5, 5);
    shape.lineTo(14.5, 13.5);
    shape.lineTo(1.5, 13.5);
    // Closing the path draws the left edge, from (1.5, 13.5) back up to the start.
    shape.closeSubpath();
    p.drawPath(shape);
}

void listBox(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.fillRect(QRectF(3, 6, 10, 3), QColor(120, 170, 240));
    for (const double y : { 4.0, 11.0 })
        p.fillRect(QRectF(3, y, 10, 1), kInk);
}

void comboBox(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 4.5, 15, 7));
    p.setBrush(QColor(220, 225, 235));
    p.drawRect(QRectF(9.5, 4.5, 6, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // The arrow's tip at x 12.5 is the middle of the drop-down part, which runs from 9.5 to 15.5.
    p.drawPolygon(QPolygonF({ QPointF(10.5, 7), QPointF(14.5, 7), QPointF(12.5, 9.5) }));
}

void flag(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    p.setPen(QPen(kGreen, 2));
    p.drawLine(QPointF(4.5, 8), QPointF(7, 11));
    p.drawLine(QPointF(7, 11), QPointF(12, 4.5));
}

// The sky colour is the only difference between the "2i" and "stim" icons.
void picture(QPainter& p, const QColor& sky)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(sky);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    QPainterPath hill;
    hill.moveTo(2, 13);
    hill.lineTo(6, 7);
    hill.lineTo(9, 11);
    hill.lineTo(11, 9);
    hill.lineTo(14, 13);
    hill.closeSubpath();
    p.fillPath(hill, kGreen);
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(QRectF(10, 4, 3, 3));
}

void multiLine(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 1.5, 15, 13));
    for (const double y : { 4.0, 7.0, 10.0 })
        p.fillRect(QRectF(2.5, y, y < 9 ? 11 : 7, 1.2), kBlue);
}

void pushButton(QPainter& p)
{
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.setBrush(QColor(225, 228, 235));
    p.drawRoundedRect(QRectF(0.5, 3.5, 15, 9), 2, 2);
    p.fillRect(QRectF(4, 7.5, 8, 1.5), kInk);
}

void actionText(QPainter& p)
{
    glyph(p, QStringLiteral("a"), kBlue, QRectF(0, 0, 16, 14), 12);
    p.fillRect(QRectF(3, 13, 10, 1.2), kBlue);
}

void shapes(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(240, 90, 80));
    p.drawEllipse(QRectF(1.5, 5.5, 8, 8));
    // Drawn second, so the square covers the circle where they overlap.
    p.setBrush(kBlue);
    p.drawRect(QRectF(7.5, 2.5, 7, 7));
}

void page(QPainter& p, const QColor& fill)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    QPainterPath sheet;
    sheet.moveTo(2.5, 1.5);
    sheet.lineTo(10, 1.5);
    sheet.lineTo(13.5, 5);
    sheet.lineTo(13.5, 14.5);
    sheet.lineTo(2.5, 14.5);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.drawLine(QPointF(10, 1.5), QPointF(10, 5));
    p.drawLine(QPointF(10, 5), QPointF(13.5, 5));
}

void richText(QPainter& p)
{
    page(p, kPaper);
    glyph(p, QStringLiteral("A"), kRed, QRectF(2, 4, 7, 10), 9);
    p.fillRect(QRectF(9, 8, 3, 1), kInk);
    p.fillRect(QRectF(9, 11, 3, 1), kInk);
}

void html(QPainter& p)
{
    page(p, QColor(235, 245, 255));
    // The text box begins at y 5, level with the bottom of the folded corner, so the text stays
    // clear of it.
    glyph(p, QStringLiteral("<>"), kBlue, QRectF(2, 5, 12, 9), 7);
}

void fileField(QPainter& p)
{
    page(p, kPaper);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    // Qt counts arc angles in sixteenths of a degree, so 180 * 16 is a half circle, here the upper
    // one. Its ends lie at y 9.5, the middle of the rectangle, where the two straight sides begin.
    p.drawArc(QRectF(5, 6, 6, 7), 0, 180 * 16);
    p.drawLine(QPointF(5, 9.5), QPointF(5, 12));
    p.drawLine(QPointF(11, 9.5), QPointF(11, 12));
}

void form(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 11, 12));
    p.fillRect(QRectF(2, 2, 10, 2.5), kBlue);
    p.fillRect(QRectF(3.5, 6.5, 7, 1), kInk);
    p.fillRect(QRectF(3.5, 9.5, 7, 1), kInk);
}

// `at` is both the x and the y of the cross's upper left end; 8 puts the strokes between 8 and 14,
// in the lower right corner.
void deleteMark(QPainter& p, double at)
{
    p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(at, at), QPointF(at + 6, at + 6));
    p.drawLine(QPointF(at + 6, at), QPointF(at, at + 6));
}

void properties(QPainter& p)
{
    form(p);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kGold);
    p.drawEllipse(QRectF(8.5, 8.5, 6, 6));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(10.5, 10.5, 2, 2));
}

// A text-field icon with a green plus: the add-a-field pictures.
IconPainter adding(IconPainter base)
{
    // The base is captured by value because the returned painter outlives this call's parameter.
    // The plus comes last so that the base can't cover it.
    return [base](QPainter& p) {
        base(p);
        plusSign(p);
    };
}

// Only the pointer is captured and the text is read at painting time, so pass a string literal or
// other text that outlives the painter.
IconPainter entry(const char* text, QColor colour)
{
    return [text, colour](QPainter& p) { entryBox(p, QString::fromLatin1(text), colour); };
}

} // namespace

void fillDesignerImages(ui::ImageList& list)
{
    const IconPainter text = entry("ab", kInk);
    const IconPainter password = entry("**", kRed);
    const IconPainter number = entry("12", kBlue);
    const IconPainter formula = entry("f(x)", kGreen);
    const IconPainter upArrow = [](QPainter& p) { paintMoveArrow(p, true); };
    const IconPainter downArrow = [](QPainter& p) { paintMoveArrow(p, false); };
    // The table's order is the order in which icons are added. Several keys share a drawing, for
    // example "2rel" and "rel1", and the entry with the empty key paints nothing.
    const std::pair<const char*, IconPainter> images[] = {
        { "adddate", adding(calendar) },
        { "addformula", adding(formula) },
        { "addnumb", adding(number) },
        { "addpass", adding(password) },
        { "addtext", adding(text) },
        { "addtime", adding(clock) },
        { "", [](QPainter&) {} },
        { "2formula", formula },
        { "2number", number },
        { "2pass", password },
        { "2text", text },
        { "2time", clock },
        { "2date", calendar },
        { "2mail", envelope },
        { "2url", globe },
        { "2rel2", [](QPainter& p) { relation(p, 2); } },
        { "2rel", [](QPainter& p) { relation(p, 1); } },
        { "2id", entry("ID", kInk) },
        { "2p", listBox },
        { "2c", comboBox },
        { "2f", flag },
        { "2i", [](QPainter& p) { picture(p, QColor(200, 230, 255)); } },
        { "2l", [](QPainter& p) { glyph(p, QStringLiteral("A"), kInk, QRectF(0, 0, 16, 16), 13); } },
        { "2m", multiLine },
        { "fdel", [](QPainter& p) { form(p); deleteMark(p, 8); } },
        { "fdown", downArrow },
        { "fup", upArrow },
        { "fnew", [](QPainter& p) { form(p); plusSign(p); } },
        { "fclone", [](QPainter& p) { paintCopy(p); p.fillRect(QRectF(8, 7, 5, 2), kBlue); } },
        { "fprop", properties },
        { "back", [](QPainter& p) { paintStacked(p, false); } },
        { "front", [](QPainter& p) { paintStacked(p, true); } },
        { "copy", paintCopy },
        { "cut", paintCut },
        { "del", paintDelete },
        { "paste", paintPaste },
        { "relb", [](QPainter& p) { relation(p, 1); plusSign(p); } },
        { "rb", pushButton },
        { "addat", actionText },
        { "addgr", shapes },
        { "rootid", folder },
        { "rel0", [](QPainter& p) { relation(p, 0); } },
        { "rel2", [](QPainter& p) { relation(p, 2); } },
        { "rel1", [](QPainter& p) { relation(p, 1); } },
        { "stim", [](QPainter& p) { picture(p, QColor(255, 240, 200)); } },
        { "rtf", richText },
        { "file", fileField },
        { "html", html },
    };
    // Adding or removing a table row stops the build until this number is changed to match.
    static_assert(std::size(images) == 48, "the designer's image list holds 48 icons");
    // Emptying the list first lets a repeated call replace the icons rather than add the same keys
    // again.
    list.Clear();
    list.setImageSize(QSize(16, 16));
    for (const auto& [key, paint] : images)
        list.Add(smallIcon(paint), QString::fromLatin1(key));
}

} // namespace korva
