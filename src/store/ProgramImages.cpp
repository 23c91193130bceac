/*
 * Draws small icons in code and lists them by key. programImages hands out a table that pairs each
 * key with a paint function, which draws on the caller's painter in coordinates meant for a 16 by
 * 16 ground. Sheets, drums, arrows and text lines come from helpers that the paint functions
 * share. Nothing saves or restores the painter's state, so each function sets the pen and brush it
 * needs and leaves its last ones behind. Later shapes cover earlier ones, so the order of drawing
 * matters.
 */
#include "store/ProgramImages.h"

#include <QPainter>
#include <QPainterPath>

namespace korva {

namespace {

const QColor ink(60, 60, 70);
const QColor blue(40, 110, 200);
const QColor lightBlue(170, 205, 245);
const QColor green(40, 150, 70);
const QColor gold(150, 110, 20);
const QColor folderYellow(235, 190, 80);

// A sheet of paper with a folded corner.
void sheet(QPainter& p)
{
    QPainterPath path;
    // The outline runs on half coordinates so that a pen one unit wide fills whole pixels: the
    // line at 3.5 covers 3 to 4. On a whole number it would straddle two pixels.
    path.moveTo(3.5, 1.5);
    path.lineTo(10.5, 1.5);
    path.lineTo(13.5, 4.5);
    path.lineTo(13.5, 14.5);
    path.lineTo(3.5, 14.5);
    path.closeSubpath();
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawPath(path);
    // A polyline is neither closed nor filled, so this adds just the two inner edges of the fold.
    p.drawPolyline(QPolygonF({ QPointF(10.5, 1.5), QPointF(10.5, 4.5), QPointF(13.5, 4.5) }));
}

// Draws one level line for each height in rows. It replaces the painter's pen and leaves the brush
// alone, so a caller that draws an outline afterwards must set its pen again.
void textLines(
    QPainter& p, double left, double right, std::initializer_list<double> rows, const QColor& colour)
{
    p.setPen(QPen(colour, 1));
    for (const double y : rows)
        p.drawLine(QPointF(left, y), QPointF(right, y));
}

// A database: a drum of discs.
void drum(QPainter& p, const QRectF& box)
{
    // The lid and the bottom curve are ellipses a third of the box high, so the straight sides
    // stop half of that inside the box. For a height of 13 the lid is about 4.33 high and the
    // sides start about 2.17 below the top.
    const double lid = box.height() / 3;
    p.setPen(QPen(QColor(30, 80, 150), 1));
    p.setBrush(QColor(90, 150, 225));
    QPainterPath body;
    body.moveTo(box.left(), box.top() + lid / 2);
    body.lineTo(box.left(), box.bottom() - lid / 2);
    // Angles run anticlockwise from the right, so 180 degrees from 180 lead from the left side
    // through the bottom to the right side, where the next line goes up.
    body.arcTo(QRectF(box.left(), box.bottom() - lid, box.width(), lid), 180, 180);
    body.lineTo(box.right(), box.top() + lid / 2);
    // The path stays open at the top, so no straight edge is drawn there; the lid then covers the
    // place.
    p.drawPath(body);
    p.setBrush(lightBlue);
    p.drawEllipse(QRectF(box.left(), box.top(), box.width(), lid));
}

// A small arrow pointing right, from (x, y) on its shaft's middle.
void rightArrow(QPainter& p, double x, double y, const QColor& colour)
{
    // The shaft is 3 long and the head 4, so the tip lies 7 to the right of x: from 8.5 it ends at
    // 15.5, still inside the 16 units.
    QPainterPath arrow;
    arrow.moveTo(x, y - 1.5);
    arrow.lineTo(x + 3, y - 1.5);
    arrow.lineTo(x + 3, y - 4);
    arrow.lineTo(x + 7, y);
    arrow.lineTo(x + 3, y + 4);
    arrow.lineTo(x + 3, y + 1.5);
    arrow.lineTo(x, y + 1.5);
    arrow.closeSubpath();
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour);
    p.drawPath(arrow);
}

void plusSign(QPainter& p, double x, double y)
{
    p.setPen(QPen(green, 2));
    p.drawLine(QPointF(x - 3, y), QPointF(x + 3, y));
    p.drawLine(QPointF(x, y - 3), QPointF(x, y + 3));
}

void closedFolder(QPainter& p)
{
    p.setPen(QPen(gold, 1));
    p.setBrush(folderYellow);
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
}

// The bullet of the pickers and field lists: a blue arrow pointing on.
void listBullet(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    QPainterPath arrow;
    arrow.moveTo(5, 3);
    arrow.lineTo(12, 8);
    arrow.lineTo(5, 13);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void database(QPainter& p)
{
    drum(p, QRectF(3.5, 1.5, 9, 13));
}

void fieldList(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    for (const double y : { 4.5, 8.0, 11.5 }) {
        // textLines leaves an ink pen set, so the outline must be switched off again in each
        // round, or the later bullets would get a border.
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawRect(QRectF(3.5, y - 1, 2, 2));
        textLines(p, 7, 12.5, { y }, ink);
    }
}

// A text box with its cursor: a field set by a formula.
void fieldBox(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 4.5, 15, 7));
    textLines(p, 2.5, 7.5, { 8 }, QColor(120, 120, 120));
    p.setPen(QPen(blue, 1.5));
    p.drawLine(QPointF(10, 3), QPointF(10, 13));
    p.drawLine(QPointF(8.5, 3), QPointF(11.5, 3));
    p.drawLine(QPointF(8.5, 13), QPointF(11.5, 13));
}

// A button with a lightning mark: an element's action.
void elementAction(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(225, 225, 230));
    p.drawRoundedRect(QRectF(0.5, 3.5, 15, 9), 2, 2);
    QPainterPath bolt;
    bolt.moveTo(9, 4.5);
    bolt.lineTo(5.5, 8.5);
    bolt.lineTo(8, 8.5);
    bolt.lineTo(7, 11.5);
    bolt.lineTo(10.5, 7.5);
    bolt.lineTo(8, 7.5);
    bolt.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 150, 20));
    p.drawPath(bolt);
}

void textFile(QPainter& p)
{
    sheet(p);
    textLines(p, 5, 12, { 6.5, 8.5, 10.5, 12.5 }, ink);
}

void openDatabase(QPainter& p)
{
    drum(p, QRectF(0.5, 1.5, 9, 13));
    rightArrow(p, 8.5, 8, green);
}

void exportDatabase(QPainter& p)
{
    drum(p, QRectF(6.5, 1.5, 9, 13));
    rightArrow(p, 0.5, 8, QColor(230, 150, 20));
}

// An outside database: a drum with a plug's lead.
void outsideDatabase(QPainter& p)
{
    drum(p, QRectF(6.5, 1.5, 9, 13));
    p.setPen(QPen(ink, 1.5));
    // The lead goes first, so that the plug's filled body covers its middle and leaves a stub on
    // both sides.
    p.drawLine(QPointF(0.5, 8), QPointF(6, 8));
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(200, 200, 205));
    p.drawRect(QRectF(1.5, 5.5, 3, 5));
}

void printer(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(190, 190, 200));
    p.drawRoundedRect(QRectF(0.5, 6.5, 15, 6), 1.5, 1.5);
    // The lower sheet must follow the body: it starts at 10.5, above the body's lower edge at
    // 12.5, and so seems to come out of it.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawRect(QRectF(12, 8, 2, 1.5));
}

// A form with a pencil: the form designer.
void formDesign(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 1.5, 12, 12));
    p.setBrush(blue);
    p.drawRect(QRectF(0.5, 1.5, 12, 2.5));
    textLines(p, 2.5, 6.5, { 7, 10 }, ink);
    QPainterPath pencil;
    pencil.moveTo(15, 6);
    pencil.lineTo(9, 12);
    pencil.lineTo(7.5, 15);
    pencil.lineTo(10.5, 13.5);
    pencil.lineTo(16, 7.5);
    pencil.closeSubpath();
    p.setPen(QPen(gold, 1));
    p.setBrush(QColor(245, 200, 90));
    p.drawPath(pencil);
}

// A window with a message line: the program's own commands.
void messageWindow(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 2.5, 15, 11));
    p.setBrush(blue);
    p.drawRect(QRectF(0.5, 2.5, 15, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 150, 20));
    p.drawEllipse(QRectF(2.5, 7, 4, 4));
    textLines(p, 8, 13, { 8.5, 10.5 }, ink);
}

// Two arrows chasing each other round: a loop.
void loop(QPainter& p)
{
    p.setPen(QPen(green, 2));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, hence the factor 16, while QPainterPath::arcTo
    // takes plain degrees. The arcs cover 30 to 180 and 210 to 360 degrees, which leaves two gaps
    // of 30.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 150 * 16);
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawPolygon(QPolygonF({ QPointF(11, 1.5), QPointF(15.5, 4), QPointF(11.5, 7.5) }));
    p.drawPolygon(QPolygonF({ QPointF(5, 14.5), QPointF(0.5, 12), QPointF(4.5, 8.5) }));
}

// A magnifying glass: finding records.
void magnifier(QPainter& p)
{
    p.setPen(QPen(ink, 1.5));
    p.setBrush(lightBlue);
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(gold, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
}

// A computer: the network and the program's calls outside itself.
void computer(QPainter& p)
{
    p.setPen(QPen(QColor(40, 70, 120), 1));
    p.setBrush(QColor(120, 170, 230));
    p.drawRect(QRectF(2.5, 2.5, 11, 8));
    p.drawLine(QPointF(8, 10.5), QPointF(8, 13.5));
    p.drawLine(QPointF(4.5, 13.5), QPointF(11.5, 13.5));
}

// A record card with a plus: a new record.
void record(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(255, 250, 225));
    p.drawRect(QRectF(0.5, 2.5, 12, 10));
    textLines(p, 2.5, 10.5, { 5.5, 8, 10.5 }, QColor(120, 120, 120));
    // The plus is centred on the card's lower right corner and drawn over it.
    plusSign(p, 12.5, 12.5);
}

// Braces round a dot: a user function.
void userFunction(QPainter& p)
{
    p.setPen(QPen(QColor(130, 60, 170), 1.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath left;
    left.moveTo(5.5, 2);
    left.cubicTo(3, 2, 4.5, 8, 2, 8);
    left.cubicTo(4.5, 8, 3, 14, 5.5, 14);
    // Each x is 16 minus its partner in the left brace, such as 13 for 3 and 14 for 2, so a change
    // to one brace must be mirrored in the other.
    QPainterPath right;
    right.moveTo(10.5, 2);
    right.cubicTo(13, 2, 11.5, 8, 14, 8);
    right.cubicTo(11.5, 8, 13, 14, 10.5, 14);
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(130, 60, 170));
    p.drawEllipse(QRectF(6.5, 6.5, 3, 3));
}

// A box holding a value: variables.
void variable(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(225, 240, 255));
    p.drawRoundedRect(QRectF(0.5, 3.5, 15, 9), 2, 2);
    // The cross and the two level lines read together as "x =".
    p.setPen(QPen(blue, 1.5));
    p.drawLine(QPointF(4, 6), QPointF(8, 10));
    p.drawLine(QPointF(8, 6), QPointF(4, 10));
    p.setPen(QPen(ink, 1));
    p.drawLine(QPointF(10, 7), QPointF(13, 7));
    p.drawLine(QPointF(10, 9), QPointF(13, 9));
}

// A paper clip: the record's links and attachments.
void paperClip(QPainter& p)
{
    p.setPen(QPen(QColor(110, 110, 120), 1.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath clip;
    clip.moveTo(10, 5);
    clip.lineTo(10, 12);
    // A negative sweep runs clockwise, here from (10, 12.5) round the bottom to (5, 12.5). arcTo
    // itself joins the line's end at 12 to the start of the arc.
    clip.arcTo(QRectF(5, 10, 5, 5), 0, -180);
    clip.lineTo(5, 3.5);
    // This loop is 4 wide against 5 for the lower one, so the wire's inner end comes down at 9,
    // beside the first stroke at 10.
    clip.arcTo(QRectF(5, 1, 4, 4), 180, -180);
    clip.lineTo(9, 11);
    p.drawPath(clip);
}

void padlock(QPainter& p)
{
    p.setPen(QPen(QColor(110, 110, 120), 1.5));
    p.setBrush(Qt::NoBrush);
    // This is the upper half of an ellipse whose middle is at height 6. The two lines carry its
    // ends down to 8, where the body, which starts at 7.5 and is drawn later, covers them.
    p.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
    p.drawLine(QPointF(4.5, 6), QPointF(4.5, 8));
    p.drawLine(QPointF(11.5, 6), QPointF(11.5, 8));
    p.setPen(QPen(gold, 1));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(2.5, 7.5, 11, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawRect(QRectF(7, 10, 2, 3));
}

// Two cards joined: a set of related records.
void relationSet(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(255, 250, 225));
    p.drawRect(QRectF(0.5, 1.5, 7, 5));
    p.drawRect(QRectF(8.5, 9.5, 7, 5));
    p.setPen(QPen(blue, 1.5));
    // The link leaves the first card at the middle of its lower edge and meets the second at the
    // middle of its left edge, (8.5, 12).
    p.drawLine(QPointF(4, 6.5), QPointF(4, 12));
    p.drawLine(QPointF(4, 12), QPointF(8.5, 12));
}

// A page with a tab on top.
void tabPage(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(235, 235, 240));
    p.drawRect(QRectF(1.5, 1.5, 6, 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 4.5, 13, 10));
    textLines(p, 3.5, 12.5, { 8, 11 }, QColor(120, 120, 120));
}

// A page of name and value lines: properties.
void propertyList(QPainter& p)
{
    sheet(p);
    for (const double y : { 6.5, 9.5, 12.5 }) {
        textLines(p, 5, 7, { y }, blue);
        textLines(p, 8, 12, { y }, ink);
    }
}

// A green "play" triangle: running a program or an action.
void run(QPainter& p)
{
    p.setPen(QPen(green.darker(140), 1));
    p.setBrush(green);
    p.drawPolygon(QPolygonF({ QPointF(3.5, 1.5), QPointF(13.5, 8), QPointF(3.5, 14.5) }));
}

// A raised button: a toolbar button.
void toolbarButton(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(QColor(225, 225, 230));
    p.drawRoundedRect(QRectF(0.5, 3.5, 15, 9), 2, 2);
    p.setPen(QPen(Qt::white, 1));
    // The white line just inside the top edge makes the button look raised.
    p.drawLine(QPointF(2, 5), QPointF(14, 5));
    p.setPen(QPen(blue, 1));
    p.drawLine(QPointF(4, 8.5), QPointF(12, 8.5));
}

// A funnel over a list: a query.
void query(QPainter& p)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(lightBlue);
    p.drawPolygon(QPolygonF({ QPointF(1.5, 1.5), QPointF(14.5, 1.5), QPointF(9.5, 7.5), QPointF(9.5, 14),
        QPointF(6.5, 12.5), QPointF(6.5, 7.5) }));
}

// A report: a sheet with a heading and a column of figures.
void report(QPainter& p)
{
    sheet(p);
    textLines(p, 5, 9, { 4.5 }, blue);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawRect(QRectF(5, 10, 2, 3));
    p.drawRect(QRectF(8, 7, 2, 6));
    p.setBrush(blue);
    p.drawRect(QRectF(11, 8.5, 1.5, 4.5));
}

// A new picture takes a paint function above and a row here. Keys may share a function, as
// rooticon and folder do.
constexpr ProgramImage programImageTable[] = {
    { "act_field", fieldBox },
    { "act_field_set", elementAction },
    { "fst", textFile },
    { "act_dbs", openDatabase },
    { "act_dbi", exportDatabase },
    { "act_dbx", outsideDatabase },
    { "act_dbo", printer },
    { "act_net", computer },
    { "act_nav", magnifier },
    { "act_soft", messageWindow },
    { "act2", userFunction },
    { "design", formDesign },
    { "cycle", loop },
    { "var", variable },
    { "rec", record },
    { "att", paperClip },
    { "rooticon", closedFolder },
    { "folder", closedFolder },
    { "dbnext", listBullet },
    { "dbicon", database },
    { "fields", fieldList },
    { "lock", padlock },
    { "relset", relationSet },
    { "tab", tabPage },
    { "prop", propertyList },
    { "execute", run },
    { "button", toolbarButton },
    { "query", query },
    { "rep", report },
};

} // namespace

std::span<const ProgramImage> programImages()
{
    // The span points at the table itself, which lives as long as the program, so callers may keep
    // it.
    return programImageTable;
}

} // namespace korva
