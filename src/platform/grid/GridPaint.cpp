// The grid's geometry (what is in view, where a cell lies, what lies under a point) and its
// drawing.
#include "platform/grid/Grid.h"

#include "common/NumberFit.h"
#include "platform/grid/CellLine.h"
#include "platform/grid/GridColumn.h"

#include <QPainter>
#include <QPixmapCache>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionButton>

#include <algorithm>
#include <tuple>

namespace korva::grid {

namespace {

// These sizes are in pixels; groupIndent is added once per group level, so a row at level 2 starts
// 24 pixels further right than one at level 0.
constexpr int actionMarkWidth = 16;
constexpr int groupIndent = 12;
constexpr int glyphSize = 9;

// Text counts as false only when it is blank, "0" or "false" in either case, after trimming, so
// "0.0" and "no" are true. Any other value goes by its number, and one that does not convert gives
// 0 and so false.
bool truthy(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return !s.isEmpty() && s != u"0" && s.compare(u"false", Qt::CaseInsensitive) != 0;
    }
    return v.toDouble() != 0 || (v.typeId() == QMetaType::Bool && v.toBool());
}

// Keeps decoded pictures in the application-wide pixmap cache, so that a repaint need not decode
// the bytes again. The key is built from the content's hash and length. Bytes that do not decode
// give a null pixmap, which the caller must test for before it draws.
QPixmap pictureOf(const QByteArray& bytes)
{
    const QString key = u"korva-grid-" + QString::number(qHash(bytes)) + u'-' + QString::number(bytes.size());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap.loadFromData(bytes);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

// A level or upright line from a to b, w pixels wide, filled as the rectangle a square-capped
// solid pen covers there (the same pixels, without antialiasing or a transform): the raster
// engine fills a rectangle far faster than it strokes a line, and a list draws several a cell.
void drawStraightLine(QPainter& p, QPoint a, QPoint b, int w, const QColor& color)
{
    // An even width puts its extra pixel before the line: w = 2 gives 1 before and 0 after, so a
    // line from (10,5) to (20,5) fills x 9 to 20 and y 4 to 5. With w = 1 both are 0 and only the
    // line's own pixels are filled. QRect's two-point form includes both corners.
    const int before = w / 2;
    const int after = (w - 1) / 2;
    p.fillRect(QRect(QPoint(std::min(a.x(), b.x()) - before, std::min(a.y(), b.y()) - before),
                   QPoint(std::max(a.x(), b.x()) + after, std::max(a.y(), b.y()) + after)),
        color);
}

} // namespace

// Lays the columns that are not hidden side by side in display order. x is measured from the left
// end of the whole content, so callers subtract the horizontal scroll value to get a place in the
// viewport. index is the zero-based place in m_columns, whereas rows and cells elsewhere name a
// column by index + 1, with 0 for none.
std::vector<Grid::ColumnSpan> Grid::columnSpans() const
{
    std::vector<ColumnSpan> spans;
    int x = 0;
    for (int index : m_displayOrder) {
        const Column& c = *m_columns[index];
        if (c.hidden)
            continue;
        spans.push_back({index, x, c.widthPx});
        x += c.widthPx;
    }
    // Stretching only ever widens: with a last column at x = 100, 50 wide, and a viewport of 400,
    // the width becomes 300; in a viewport of 120 it stays 50.
    if (m_stretchLast && !spans.empty()) {
        ColumnSpan& last = spans.back();
        last.width = std::max(last.width, viewport()->width() - last.x);
    }
    return spans;
}

// Goes by the general row height, not by the heights of the rows in view, so it is a scroll step
// and no exact count. Both limits of 1 matter: the inner one prevents a division by zero, the
// outer one keeps a page step in a very low view.
int Grid::rowsPerPage() const
{
    const int available = viewport()->height() - (m_headerRows ? m_headerHeightPx : 0);
    return std::max(1, available / std::max(1, m_rowHeightPx));
}

// The vertical scroll bar counts shown rows only, so its value is an ordinal that must be turned
// into an index among all rows, hidden ones included. Callers take a negative result to mean that
// there is no row.
int Grid::topIndex() const
{
    return m_rows.indexOfShown(verticalScrollBar()->value());
}

// Sets both scroll ranges from the current columns, rows and viewport size. It must run again when
// one of these changes, since topIndex() and everything built on it read the scroll bar.
void Grid::updateScrollBars()
{
    arrange();
    const std::vector<ColumnSpan> spans = columnSpans();
    // With a stretched last column the columns' own widths count, because stretching only fills
    // spare room and must not give anything to scroll to.
    int total = 0;
    for (const ColumnSpan& s : spans)
        total = std::max(total, s.x + (m_stretchLast ? m_columns[s.index]->widthPx : s.width));
    horizontalScrollBar()->setRange(0, std::max(0, total - viewport()->width()));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));

    // The last page ends with the last row: the scroll range stops where it fits.
    const int available = viewport()->height() - (m_headerRows ? m_headerHeightPx : 0);
    // Walks back from the last shown row, adding real heights, to count how many rows the last
    // page holds. With 100 pixels available and final rows of 30, 40 and 40, the sums are 40, 80
    // and 110, so fit is 2; with 10 shown rows the maximum becomes 8.
    int fit = 0;
    int used = 0;
    for (int i = m_rows.nextShown(m_rows.count() - 1, -1); i >= 0; i = m_rows.nextShown(i - 1, -1)) {
        used += rowHeightPx(m_rows.rowAt(i));
        if (used > available)
            break;
        ++fit;
    }
    // Counting at least one fitting row keeps the maximum at or below the last row's ordinal, even
    // when that row is taller than the view.
    const int maximum = std::max(0, m_rows.shownCount() - std::max(1, fit));
    verticalScrollBar()->setPageStep(rowsPerPage());
    verticalScrollBar()->setRange(0, maximum);
    // The rows in view can change without the scroll value moving, as when the view grows taller,
    // so the check is made here as well as on scrolling.
    noteView();
}

// Gives the first and last row index in view, both inclusive, or -1 twice when there are no rows
// or the grid is not visible. Painting, hit testing and cellRect() all take their range from here,
// which keeps them in step.
std::pair<int, int> Grid::visibleIndexes() const
{
    arrange();
    int index = topIndex();
    if (index < 0 || !isVisible())
        return {-1, -1};
    const int bottom = viewport()->height();
    int y = m_headerRows ? m_headerHeightPx : 0;
    const int first = index;
    int last = index;
    // A row counts as in view if its top is above the bottom edge, even when it is cut off. With a
    // header of 20, rows of 25 and a height of 100, the tops are 20, 45, 70 and 95, so four rows
    // count.
    while (index >= 0 && y < bottom) {
        last = index;
        y += rowHeightPx(m_rows.rowAt(index));
        index = m_rows.nextShown(index + 1, 1);
    }
    return {first, last};
}

// A position counts the header rows too: with one header row, the row at index 0 has position 1.
// The result is -1 when nothing is in view.
int Grid::firstVisiblePosition() const
{
    const int first = visibleIndexes().first;
    return first < 0 ? -1 : first + m_headerRows;
}

int Grid::lastVisiblePosition() const
{
    const int last = visibleIndexes().second;
    return last < 0 ? -1 : last + m_headerRows;
}

int Grid::topPosition() const
{
    arrange();
    const int index = topIndex();
    return index < 0 ? -1 : index + m_headerRows;
}

// Takes a position as topPosition() gives it. The scroll bar limits the value to its range, so a
// position within the last page ends up below the top.
void Grid::setTopPosition(int position)
{
    arrange();
    verticalScrollBar()->setValue(m_rows.shownOrdinalOf(position - m_headerRows));
}

// Scrolls as little as needed to bring the row wholly into view. Rows that are absent or not shown
// are ignored, as they have no ordinal to scroll to.
void Grid::ensureVisible(int row)
{
    arrange();
    const int index = m_rows.indexOf(row);
    if (index < 0 || !m_rows.shownAt(index))
        return;
    const int ordinal = m_rows.shownOrdinalOf(index);
    QScrollBar* bar = verticalScrollBar();
    const int available = viewport()->height() - (m_headerRows ? m_headerHeightPx : 0);
    if (ordinal < bar->value()) {
        bar->setValue(ordinal);
    } else {
        // Rows from the top down to this one must fit; otherwise scroll so that it is the last.
        // A row that does not fit by itself (a view without room yet, as while its window lays
        // itself out) goes to the top, not one past it.
        int used = 0;
        // Example: with 100 pixels available, rows of 30, the top at ordinal 2 and this row at 7,
        // the sums for 7, 6, 5 and 4 are 30, 60, 90 and 120. Row 4 is the first that does not fit,
        // so the top becomes 5. If the sum never exceeds the room, the row is already in view and
        // nothing moves.
        for (int i = index; i >= 0 && m_rows.shownOrdinalOf(i) >= bar->value(); i = m_rows.nextShown(i - 1, -1)) {
            used += rowHeightPx(m_rows.rowAt(i));
            if (used > available) {
                bar->setValue(i == index ? ordinal : m_rows.shownOrdinalOf(i) + 1);
                break;
            }
        }
    }
    // Sideways scrolling happens only for the current cell; for another row there is no column to
    // bring into view.
    if (m_currentColumn && row == m_currentRow) {
        for (const ColumnSpan& s : columnSpans()) {
            if (s.index != m_currentColumn - 1)
                continue;
            // A column cut off on the right is scrolled until its right edge meets the view's, but
            // never past its left edge: at x = 300, 500 wide, in a view of 400, the smaller of 300
            // and 400 is taken, so the column's start shows.
            QScrollBar* h = horizontalScrollBar();
            if (s.x < h->value())
                h->setValue(s.x);
            else if (s.x + s.width > h->value() + viewport()->width())
                h->setValue(std::min(s.x, s.x + s.width - viewport()->width()));
        }
    }
}

// Gives the cell's place in viewport coordinates, or a null rectangle if the row is not in view or
// the column is hidden or unknown. An absent row has a negative index and so falls out at the
// range check.
QRect Grid::cellRect(int row, int column) const
{
    const auto [first, last] = visibleIndexes();
    const int target = m_rows.indexOf(row);
    if (first < 0 || target < first || target > last)
        return {};
    int y = m_headerRows ? m_headerHeightPx : 0;
    // Row heights may differ, so the top is found by adding up the shown rows above the target.
    for (int i = first; i != target && i >= 0; i = m_rows.nextShown(i + 1, 1))
        y += rowHeightPx(m_rows.rowAt(i));
    const int h = rowHeightPx(row);
    const int xOffset = horizontalScrollBar()->value();
    // A group row has no cells: the column is ignored and the rectangle runs from the content's
    // left end to the view's right edge.
    if (m_rows.kind(row) != RowKind::Record)
        return QRect(-xOffset, y, std::max(viewport()->width(), 1) + xOffset, h);
    for (const ColumnSpan& s : columnSpans())
        if (s.index == column - 1)
            return QRect(s.x - xOffset, y, s.width, h);
    return {};
}

// Converts cellRect() to the grid widget's own coordinates, which differ from the viewport's by
// whatever surrounds it, such as a frame, and then to twips. Width and height are scaled alike.
QRect Grid::cellArea(int row, int column) const
{
    const QRect r = cellRect(row, column);
    if (r.isNull())
        return {};
    const QPoint inGrid = viewport()->mapTo(this, r.topLeft());
    return QRect(inGrid * twipsPerPixel, r.size() * twipsPerPixel);
}

// Takes a point in viewport coordinates. Outside the viewport the result stays as constructed.
HitResult Grid::hitTest(const QPoint& point) const
{
    HitResult hit;
    if (!viewport()->rect().contains(point))
        return hit;
    // Column spans are in content coordinates, so the scroll offset is added to the point once
    // here; column stays 0 when the point lies beside all columns.
    const int x = point.x() + horizontalScrollBar()->value();
    int column = 0;
    for (const ColumnSpan& s : columnSpans())
        if (x >= s.x && x < s.x + s.width)
            column = s.index + 1;
    const auto withColumn = [&](HitArea area) {
        hit.area = area;
        hit.column = column;
        hit.columnKey = columnKey(column);
        return hit;
    };
    int y = 0;
    // The header does not scroll vertically, so it is tested first, and the rows start below it.
    if (m_headerRows) {
        if (point.y() < m_headerHeightPx)
            return column ? withColumn(HitArea::ColumnHeader) : withColumn(HitArea::EmptyArea);
        y = m_headerHeightPx;
    }
    const auto [first, last] = visibleIndexes();
    for (int i = first; i >= 0 && i <= last; i = m_rows.nextShown(i + 1, 1)) {
        const int row = m_rows.rowAt(i);
        const int h = rowHeightPx(row);
        // The bottom edge belongs to the next row, so neighbours never both match and a row of
        // height 0 is never hit.
        if (point.y() >= y && point.y() < y + h) {
            hit.row = row;
            hit.position = i + m_headerRows;
            if (m_rows.kind(row) != RowKind::Record)
                return withColumn(HitArea::GroupRow);
            // To the right of the last column the area is EmptyArea, yet row and position are
            // still set, so callers can tell this from a point below the last row.
            return withColumn(column ? HitArea::DataCell : HitArea::EmptyArea);
        }
        y += h;
    }
    return withColumn(HitArea::EmptyArea);
}

// Emits viewChanged only when the first or last position differs from the one last reported, so it
// can be called freely after anything that might move the view.
void Grid::noteView()
{
    const auto [first, last] = visibleIndexes();
    const int f = first < 0 ? -1 : first + m_headerRows;
    const int l = last < 0 ? -1 : last + m_headerRows;
    if (f == m_viewFirst && l == m_viewLast)
        return;
    // Stored before the signal goes out, so that a slot which leads back here finds the new values
    // and does not emit again for the same view.
    m_viewFirst = f;
    m_viewLast = l;
    Q_EMIT viewChanged(f, l);
}

// Asks through rowsNeeded for the record rows in the range that have not been asked for yet. True
// means that a request went out and the rows may have changed; false ends the loop in
// paintEvent().
bool Grid::askForRows(int firstIndex, int lastIndex)
{
    if (m_asking || firstIndex < 0)
        return false;
    QList<int> rows;
    for (int i = firstIndex; i >= 0 && i <= lastIndex; i = m_rows.nextShown(i + 1, 1)) {
        const int row = m_rows.rowAt(i);
        if (m_rows.kind(row) == RowKind::Record && !m_rows.asked(row)) {
            // Marked before the signal is emitted, so a row that the receiver leaves unfilled is
            // not requested again on every paint.
            m_rows.setAsked(row);
            rows << row;
        }
    }
    if (rows.isEmpty())
        return false;
    // While slots run, a nested call returns false at the top instead of asking again; the flag is
    // put back however this scope is left.
    QScopedValueRollback guard(m_asking, true);
    Q_EMIT rowsNeeded(rows);
    return true;
}

// The base class calls this when a scroll bar's value changes. The whole viewport is repainted
// rather than shifted, because the header must stay in place while the rows move.
void Grid::scrollContentsBy(int, int)
{
    viewport()->update();
    Q_EMIT scrolled();
    noteView();
}

void Grid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Both the stretched column and the number of rows on the last page depend on the viewport's
    // size.
    updateScrollBars();
}

// Builds the style in layers, each laid over the one before: Normal, column, row, cell, then
// selection. The order is the precedence, so moving a layer changes which setting wins.
CellStyle Grid::effectiveStyle(int row, int column) const
{
    CellStyle s = m_styles.value(QStringLiteral("Normal"));
    const Column* c = col(column);
    if (c)
        s.overlay(c->style);
    if (const auto it = m_rowLooks.constFind(row); it != m_rowLooks.cend())
        s.overlay(it->style);
    if (c)
        if (const CellStyle* look = c->cells.look(m_rows.dataIndex(row)))
            s.overlay(*look);
    if (m_rows.selected(row) && !(c && c->noSelectionColor)) {
        // Painting prefers a gradient to a back color. Without the reset, a gradient from a lower
        // layer would hide a selection that sets only a color.
        const CellStyle selection = m_styles.value(QStringLiteral("Selection"));
        if (selection.backColor && !selection.gradient)
            s.gradient.reset();
        s.overlay(selection);
    }
    return s;
}

QString Grid::displayText(int row, int column) const
{
    const Column* c = col(column);
    return c ? c->cells.text(m_rows.dataIndex(row)) : QString();
}

// Fills the rows in view first, then paints background, rows, focus mark and header in that order.
// Nothing is drawn while m_redraw is off.
void Grid::paintEvent(QPaintEvent*)
{
    if (!m_redraw)
        return;
    arrange();
    // Filling may hide rows (records that cannot be shown), which brings others into view:
    // ask again until the rows in view are all filled.
    auto [first, last] = visibleIndexes();
    // Each pass may hide rows and so shift the range, which is why rows are arranged and the range
    // read anew. The limit of 8 keeps one paint from going on without end when every pass brings
    // up more rows to ask for.
    for (int pass = 0; pass < 8 && askForRows(first, last); ++pass) {
        arrange();
        std::tie(first, last) = visibleIndexes();
    }

    // Opened only after the requests, so the slots of rowsNeeded run while no painter is active on
    // the viewport.
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), m_backColor);
    if (!m_backPicture.isNull())
        p.drawTiledPixmap(viewport()->rect(), m_backPicture);

    const std::vector<ColumnSpan> spans = columnSpans();
    const int xOffset = horizontalScrollBar()->value();
    int y = m_headerRows ? m_headerHeightPx : 0;
    for (int i = first; i >= 0 && i <= last; i = m_rows.nextShown(i + 1, 1)) {
        const int row = m_rows.rowAt(i);
        const int h = rowHeightPx(row);
        if (h > 0) {
            if (m_rows.kind(row) == RowKind::Record)
                paintRecordRow(p, row, y, h, spans);
            else
                paintGroupRow(p, row, y, h, viewport()->width() + xOffset);
        }
        y += h;
    }
    // The mark is left out during editing. With no current column, a record row gives a null
    // rectangle and gets no mark, while a group row is framed over its full width.
    if (hasFocus() && m_currentRow && !editMode()) {
        const QRect r = cellRect(m_currentRow, m_currentColumn);
        if (!r.isNull()) {
            QPen pen(m_styles.value(QStringLiteral("Normal")).foreColor.value_or(Qt::black), 1, Qt::DotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // drawRect() with a one-pixel pen reaches one pixel past the rectangle's width and
            // height, hence 2 on the right and bottom against 1 on the left and top: in a cell
            // covering x 0 to 99 the frame runs from 1 to 98.
            p.drawRect(r.adjusted(1, 1, -2, -2));
        }
    }
    if (m_headerRows)
        paintHeader(p, spans);
}

// Draws one header line that follows the columns sideways but stays at the top.
void Grid::paintHeader(QPainter& p, const std::vector<ColumnSpan>& spans)
{
    const int xOffset = horizontalScrollBar()->value();
    CellStyle s = m_styles.value(QStringLiteral("Normal"));
    s.overlay(m_styles.value(QStringLiteral("Heading")));
    // Fills the full width first, so the stretch to the right of the last column has the header's
    // color too.
    p.fillRect(QRect(0, 0, viewport()->width(), m_headerHeightPx), s.backColor.value_or(palette().button().color()));
    for (const ColumnSpan& span : spans) {
        const Column& c = *m_columns[span.index];
        const QRect r(span.x - xOffset, 0, span.width, m_headerHeightPx);
        if (s.gradient) {
            QLinearGradient g(r.topLeft(), s.gradient->horizontal ? r.topRight() : r.bottomLeft());
            g.setColorAt(0, s.gradient->from);
            g.setColorAt(1, s.gradient->to);
            p.fillRect(r, g);
        }
        // A valid light color in the border selects the style's own pair of edge colors; otherwise
        // white and gray give the raised look.
        const bool ownEdges = s.border && s.border->light.isValid();
        p.setPen(ownEdges ? s.border->light : QColor(255, 255, 255));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(ownEdges ? s.border->color : QColor(128, 128, 128));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        QRect text = r.adjusted(4, 0, -4, 0);
        if (!c.picture.isNull()) {
            // A picture is only ever shrunk: in a header 20 high, one of 32 becomes 16, while one
            // of 12 keeps its size. The caption then starts 3 pixels after it.
            const QPixmap pic = c.picture.scaledToHeight(std::min(c.picture.height(), r.height() - 4));
            p.drawPixmap(text.left(), r.top() + (r.height() - pic.height()) / 2, pic);
            text.setLeft(text.left() + pic.width() + 3);
        }
        p.setFont(s.font.value_or(font()));
        p.setPen(s.foreColor.value_or(Qt::black));
        // The header style's alignment comes before the column's, and left is the last resort.
        // Only the horizontal part is used, as captions are centered vertically in any case.
        const Qt::Alignment align
            = s.alignment.value_or(c.style.alignment.value_or(Qt::AlignLeft)) & Qt::AlignHorizontal_Mask;
        p.drawText(text, int(align | Qt::AlignVCenter),
            p.fontMetrics().elidedText(c.caption, Qt::ElideRight, text.width()));
    }
}

// The rectangle's right and bottom lines are drawn on its last pixels, so callers pass the cell
// already reduced by one.
void Grid::paintGridLines(QPainter& p, const QRect& r)
{
    switch (m_gridLines) {
    case GridLines::None:
        return;
    case GridLines::Flat:
        drawStraightLine(p, r.topRight(), r.bottomRight(), 1, m_gridColor);
        drawStraightLine(p, r.bottomLeft(), r.bottomRight(), 1, m_gridColor);
        return;
    case GridLines::Raised: {
        const QColor light(255, 255, 255);
        const QColor dark = m_gridColor.darker(130);
        drawStraightLine(p, r.topLeft(), r.topRight(), 1, light);
        drawStraightLine(p, r.topLeft(), r.bottomLeft(), 1, light);
        // The dark edges come after the light ones and so own the two corners where they meet.
        drawStraightLine(p, r.topRight(), r.bottomRight(), 1, dark);
        drawStraightLine(p, r.bottomLeft(), r.bottomRight(), 1, dark);
        return;
    }
    }
}

// Paints each cell from the back forwards: fill, border, content, grid lines. The spans come from
// paintEvent(), so they are worked out once for all rows.
void Grid::paintRecordRow(QPainter& p, int row, int y, int h, const std::vector<ColumnSpan>& spans)
{
    const int xOffset = horizontalScrollBar()->value();
    const int dataIndex = m_rows.dataIndex(row);
    const auto rowLook = m_rowLooks.constFind(row);
    const bool rowHasBack = rowLook != m_rowLooks.cend() && rowLook->style.backColor;
    for (const ColumnSpan& span : spans) {
        const Column& c = *m_columns[span.index];
        const int column = span.index + 1;
        const QRect r(span.x - xOffset, y, span.width, h);
        // Columns scrolled out of view are skipped before their style is built, which is the
        // costly part of a cell.
        if (r.right() < 0 || r.left() > viewport()->width())
            continue;
        const CellStyle s = effectiveStyle(row, column);
        const CellStyle* look = c.cells.look(dataIndex);
        // With transparent rows a cell is filled only if its column, row, own look or selection
        // calls for it. A back color from Normal alone does not count, so the grid's background
        // shows through.
        const bool ownBack = c.style.backColor || c.style.gradient || rowHasBack || (look && look->backColor)
            || m_rows.selected(row);
        if (!m_transparentRows || ownBack) {
            // Only the opacity is changed for the fill and put back: a whole saved and restored
            // state would set the engine's pen and brush up again for every cell.
            const qreal opacity = std::clamp(s.opacity.value_or(1.0), 0.0, 1.0);
            const qreal before = p.opacity();
            if (opacity != before)
                p.setOpacity(opacity);
            if (s.gradient) {
                QLinearGradient g(r.topLeft(), s.gradient->horizontal ? r.topRight() : r.bottomLeft());
                g.setColorAt(0, s.gradient->from);
                g.setColorAt(1, s.gradient->to);
                p.fillRect(r, g);
            } else {
                p.fillRect(r, s.backColor.value_or(Qt::white));
            }
            if (opacity != before)
                p.setOpacity(before);
        }
        if (s.border && s.border->width > 0) {
            const int w = s.border->width;
            // The inset keeps the stroke inside the cell. For w = 2 and a cell covering x 0 to 99,
            // the rectangle starts at 1 and is 98 wide, so the stroke covers 0 to 1 and 98 to 99.
            const QRect edge = r.adjusted(w / 2, w / 2, -(w + 1) / 2, -(w + 1) / 2);
            if (s.border->light.isValid()) {
                drawStraightLine(p, edge.topLeft(), edge.topRight(), w, s.border->light);
                drawStraightLine(p, edge.topLeft(), edge.bottomLeft(), w, s.border->light);
                drawStraightLine(p, edge.topRight(), edge.bottomRight(), w, s.border->color);
                drawStraightLine(p, edge.bottomLeft(), edge.bottomRight(), w, s.border->color);
            } else {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(s.border->color, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                p.drawRect(edge);
            }
        }

        QRect content = r.adjusted(3, 1, -3, -1);
        if (c.editor.kind == EditorKind::ActionMark) {
            // For a cell covering x 0 to 99 the mark takes 84 to 96, and the content is cut to end
            // at 82 so that it does not run under the button.
            const QRect mark(r.right() - actionMarkWidth + 1, r.top() + 2, actionMarkWidth - 3, r.height() - 4);
            p.fillRect(mark, palette().button());
            p.setPen(palette().buttonText().color());
            p.drawRect(mark.adjusted(0, 0, -1, -1));
            p.drawText(mark, Qt::AlignCenter, QStringLiteral("..."));
            content.setRight(mark.left() - 2);
        }
        const QVariant value = c.cells.value(dataIndex);
        const Qt::Alignment align = s.alignment.value_or(Qt::AlignLeft | Qt::AlignVCenter);
        switch (c.kind) {
        case CellKind::CheckBox: {
            QStyleOptionButton option;
            option.state = QStyle::State_Enabled | (truthy(value) ? QStyle::State_On : QStyle::State_Off);
            // The box is at most 13 pixels and shrinks in low rows to stay inside them.
            const int box = std::min(13, r.height() - 2);
            const int bx = (align & Qt::AlignHCenter) ? r.center().x() - box / 2
                : (align & Qt::AlignRight)            ? content.right() - box
                                                      : content.left();
            option.rect = QRect(bx, r.center().y() - box / 2, box, box);
            QWidget::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &p, this);
            break;
        }
        case CellKind::ImageIndex: {
            // Image numbers start at 1. A value that is not a number converts to 0 and, like one
            // beyond the list, draws nothing.
            const int n = value.toInt();
            if (n >= 1 && n <= m_images.size()) {
                const QPixmap& img = m_images[n - 1];
                const QPixmap pic = img.height() > content.height() ? img.scaledToHeight(content.height()) : img;
                const int px = (align & Qt::AlignHCenter) ? content.center().x() - pic.width() / 2 : content.left();
                p.drawPixmap(px, content.center().y() - pic.height() / 2 + 1, pic);
            }
            break;
        }
        case CellKind::Text:
            // A picture column uses the Text kind, so its data type decides here. The picture is
            // fitted into the content area, enlarged if need be, keeping its proportions and
            // starting at the top left.
            if (c.cells.type() == DataType::Picture) {
                const QPixmap pic = pictureOf(value.toByteArray());
                if (!pic.isNull())
                    p.drawPixmap(content.topLeft(),
                        pic.scaled(content.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
                break;
            }
            QFont f = s.font.value_or(font());
            if (s.underline)
                f.setUnderline(*s.underline);
            p.setFont(f);
            p.setPen(s.foreColor.value_or(Qt::black));
            const QString text = c.cells.text(dataIndex);
            const DataType type = c.cells.type();
            const bool numberColumn = type == DataType::Long || type == DataType::Integer || type == DataType::Double;
            // A number is one line also in a column of several: word wrapping would clip its digits.
            if (c.multiLine && !numberColumn && !readsAsNumber(text)) {
                p.drawText(content, int(align | Qt::TextWordWrap), text);
            } else {
                // Line breaks become spaces because this branch draws a single line. cellLine()
                // works with the available width and returns both text and font, so its font has
                // to be set before drawing.
                const CellLine line = cellLine(QString(text).replace(u'\n', u' '), numberColumn, f, content.width());
                p.setFont(line.font);
                p.drawText(content, int(align), line.text);
            }
            break;
        }
        // Drawn last, so that fill and content do not cover the lines.
        paintGridLines(p, r.adjusted(0, 0, -1, -1));
    }
}

// Paints a group header or footer as one strip across the view. width includes the scroll offset,
// since the strip starts that far left of the viewport.
void Grid::paintGroupRow(QPainter& p, int row, int y, int h, int width)
{
    const RowKind kind = m_rows.kind(row);
    CellStyle s = m_styles.value(QStringLiteral("Normal"));
    // The look of the row kind lies over Normal, then come the row's own look and the selection,
    // as for cells but without a column or cell layer.
    s.overlay(m_styles.value(kind == RowKind::GroupHeader ? QStringLiteral("GroupHeader") : QStringLiteral("GroupFooter")));
    if (const auto it = m_rowLooks.constFind(row); it != m_rowLooks.cend())
        s.overlay(it->style);
    if (m_rows.selected(row))
        s.overlay(m_styles.value(QStringLiteral("Selection")));
    const QRect r(-horizontalScrollBar()->value(), y, width, h);
    if (s.gradient) {
        QLinearGradient g(r.topLeft(), s.gradient->horizontal ? r.topRight() : r.bottomLeft());
        g.setColorAt(0, s.gradient->from);
        g.setColorAt(1, s.gradient->to);
        p.fillRect(r, g);
    } else {
        p.fillRect(r, s.backColor.value_or(Qt::white));
    }
    const int indent = r.left() + 4 + m_rows.groupLevel(row) * groupIndent;
    p.setPen(s.foreColor.value_or(Qt::black));
    int textLeft = indent;
    // The horizontal stroke is always drawn; a collapsed group gets the upright one too, which
    // turns the minus into a plus.
    if (kind == RowKind::GroupHeader) {
        const QRect glyph(indent, r.center().y() - glyphSize / 2, glyphSize, glyphSize);
        p.setBrush(Qt::white);
        p.drawRect(glyph);
        p.drawLine(glyph.left() + 2, glyph.center().y(), glyph.right() - 2, glyph.center().y());
        if (m_rows.collapsed(row))
            p.drawLine(glyph.center().x(), glyph.top() + 2, glyph.center().x(), glyph.bottom() - 2);
        textLeft = glyph.right() + 5;
    } else {
        // A footer has no glyph but leaves room for one, so its text stays roughly in line with
        // that of a header at the same level.
        textLeft += glyphSize + 5;
    }
    QFont f = s.font.value_or(font());
    if (s.underline)
        f.setUnderline(*s.underline);
    p.setFont(f);
    p.drawText(QRect(textLeft, r.top(), r.right() - textLeft, r.height()), int(Qt::AlignLeft | Qt::AlignVCenter),
        m_rows.groupText(row));
    paintGridLines(p, r.adjusted(0, 0, -1, -1));
}

} // namespace korva::grid
