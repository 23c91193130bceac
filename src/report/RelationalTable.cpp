/*
 * Measures and draws a report element that shows a table whose columns belong to a related form.
 * The value text carries the row count and the cells, while the element's properties give the
 * columns, widths, fonts and colours. The first pass measures every cell, which fixes the row
 * heights and collects the background colours hidden in the texts; the second pass needs both to
 * paint boxes and grid before it writes the texts over them. A call that only measures stops after
 * the first pass. The property string doubles as working storage, since the font of each cell is
 * written into it before the text is handled.
 */
#include "report/RelationalTable.h"

#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "platform/ui/DrawTarget.h"
#include "report/ElementCaption.h"
#include "report/ReportState.h"
#include "report/TextBlocks.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/TableStyleList.h"
#include "tableview/TableStyleColumns.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace korva {

namespace {

// Cells are measured this many pixels narrower than their column, and drawn half of it in.
constexpr double relTableCellPadding = 4;
constexpr double relTableMeasureHeight = 10000;
// One below the first data row, so that row + 1 is a valid index into the row heights.
constexpr int16_t relTableHeaderRow = -1;
constexpr int16_t relTableWidestPen = 100;
// The column id that shows the running row number. Being negative, it skips the check that the
// field exists in the related form.
constexpr int32_t relTableRowNumberColumn = -3;

// Markers inside a cell's text, each followed by a colour number: the first sets the cell's
// background, the second its text colour.
const QString relTableColourA = QStringLiteral(">COLA>");
const QString relTableColourB = QStringLiteral(">COLB>");

// Puts the element's "varx" back on every way out.
class RelTableVarxGuard {
public:
    // Overwrites "varx" at once, so the caller has to read the old value before making the guard.
    RelTableVarxGuard(QString& props, QString old) : m_props(props), m_old(std::move(old))
    {
        ParSet(m_props, QStringLiteral("varx"), QStringLiteral("0"));
    }
    ~RelTableVarxGuard() { ParSet(m_props, QStringLiteral("varx"), m_old); }
    RelTableVarxGuard(const RelTableVarxGuard&) = delete;
    RelTableVarxGuard& operator=(const RelTableVarxGuard&) = delete;

private:
    // A reference to the element's own properties, which must outlive the guard.
    QString& m_props;
    QString m_old;
};

// The table data of the value text: its parts, the index of "table_data" and the row count.
struct RelTableData {
    QStringList parts;
    int32_t tableData = -1;
    int32_t rows = 0;

    // The rows drawn of a table of the columns: the row count, but no more rows than the text
    // holds cells for (each column is its width and then its cells), so that a damaged count
    // cannot make rows times columns cells of text that is not there.
    int32_t rowsFor(int32_t columns) const
    {
        if (columns <= 0 || tableData < 0)
            return rows;
        // Three parts come before the first column: the marker, the count and one more. With the
        // marker at index 1, 13 parts and 3 columns, (13 - 1 - 3) / 3 - 1 leaves 2 rows, even when
        // the count claims 50.
        const qsizetype held = (parts.size() - qsizetype(tableData) - 3) / columns - 1;
        return int32_t(std::clamp<qsizetype>(held, 0, rows));
    }

    // The text of the cell in row (from 0) and column position.
    QString cell(int32_t row, int32_t column) const
    {
        // Each column takes rows + 1 parts, its width first, and the 4 steps over the leading
        // parts and the first width. With the marker at index 1 and 2 rows, the first cell of the
        // second column is at 1 + 4 + 3 = 8. An index past the end gives an empty text.
        const qsizetype at = qsizetype(tableData) + 4 + qsizetype(column) * (rows + 1) + row;
        return tableData >= 0 && at < parts.size() ? parts[at] : QString();
    }
};

RelTableData relTableData(const QString& value)
{
    RelTableData data;
    if (value.isEmpty())
        return data;
    data.parts = value.split(QChar(8));
    data.tableData = int32_t(data.parts.indexOf(QStringLiteral("table_data")));
    // The count is read only when the marker has a part before it and one after it; otherwise the
    // table has no rows.
    if (data.tableData > 0 && data.tableData + 1 < data.parts.size()) {
        // A damaged count cannot ask for more rows than the text holds cells for.
        data.rows = std::clamp(repElementPlainNumber(data.parts[data.tableData + 1]), 0, int32_t(data.parts.size()));
    }
    return data;
}

// Cuts the text at the marker and answers the colour number after it; -2 when it has none.
int32_t cutCellColour(QString& text, const QString& marker)
{
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return -2;
    // Read before the cut, because truncate drops the marker and everything behind it.
    const int32_t colour = repElementNumber(text.mid(at + marker.size()));
    text.truncate(at);
    return colour;
}

} // namespace

RepExtent repRenderRelationalTable(RepElementDraw& d)
{
    // A reference, so each ParSet below changes the element itself and is seen by the text drawing
    // that gets these properties.
    QString& props = d.element().Props;
    auto key = [&](const QString& name, int32_t n) { return ParGet(props, name + QString::number(n)); };
    auto number = [&](const QString& name) { return repElementNumber(ParGet(props, name)); };

    // Clamped before the cast to 16 bits, so 40000 becomes 32767 and does not turn negative.
    const auto grid = int16_t(std::clamp(number(QStringLiteral("ts_grid")), int32_t(INT16_MIN), int32_t(INT16_MAX)));
    const double lineFactor = repLineFactor();
    const double gridTwips = grid * lineFactor;
    // Twips per pixel for the cell padding; the line factor steps in while no measuring scale is
    // set.
    const double px
        = gReportState.repMeasureTwipsPerPixelX > 0 ? gReportState.repMeasureTwipsPerPixelX : lineFactor;
    const double py
        = gReportState.repMeasureTwipsPerPixelY > 0 ? gReportState.repMeasureTwipsPerPixelY : lineFactor;

    const int32_t columns = listedColumnCount(props);
    std::vector<int32_t> fieldIds(size_t(std::max(0, columns)));
    double total = 0;
    for (int32_t m = 0; m < columns; ++m) {
        // The id is looked up by position, the column's other settings by that id: when
        // "ts_col_id0" holds 7, the width is in "ts_col_width7".
        fieldIds[size_t(m)] = repElementNumber(key(QStringLiteral("ts_col_id"), m));
        total += mathSafeVal(key(QStringLiteral("ts_col_width"), fieldIds[size_t(m)]), false) + gridTwips;
    }
    const QString oldVarx = ParGet(props, QStringLiteral("varx"));
    // Stretches or shrinks the columns to the element's width: without a grid, columns adding up
    // to 4000 in a width of 6000 give 1.5, so one of 1000 becomes 1500. A "varx" of "1" keeps the
    // widths as set, and a total of 0 must not be divided by.
    const double scale = oldVarx != QLatin1String("1") && total != 0 ? d.width / total : 1.0;
    // Made only after the scale is known, since it sets "varx" to "0" until the function returns.
    const RelTableVarxGuard varxGuard(props, oldVarx);
    auto cellWidth = [&](int32_t m) {
        return mathSafeVal(key(QStringLiteral("ts_col_width"), fieldIds[size_t(m)]), false) * scale;
    };

    const RelTableData data = relTableData(d.value);
    // In the designer one sample row stands for the data.
    const int32_t rows = d.design ? 1 : data.rowsFor(columns);
    if (number(QStringLiteral("ts_header_hide")) == 1 && rows == 0)
        return {};
    const int32_t firstRow = ParGet(props, QStringLiteral("ts_header")) == QLatin1String("1") ? relTableHeaderRow : 0;

    const int16_t relatedIndex = repFieldRelatedFormIndex(props, d.area.FormId);
    const int32_t relatedId = formIdAt(relatedIndex);
    // Starts at zero, so the header's height stays 0 when no header is shown.
    std::vector<double> rowHeights(size_t(rows) + 1, 0.0); // index row + 1: the header row first
    auto rowHeight = [&](int32_t row) -> double& { return rowHeights[size_t(row + 1)]; };
    // Background colours found while measuring, keyed by row and column position: "2A1" is the
    // third row's second column.
    QString backStore;
    RepExtent extent;

    for (int pass = 0; pass < (d.measure ? 1 : 2); ++pass) {
        const bool drawing = pass == 1;
        // False only for a table with neither header nor rows, which has no boxes to paint.
        if (drawing && firstRow <= rows - 1) {
            const int32_t gridColour = repElementPlainNumber(ParGet(props, QStringLiteral("ts_grid_col")));
            // Kept so that the target gets its own fill style back after the boxes.
            const int16_t fillStyle = d.target.FillStyle();
            d.target.setFillStyle(1);
            double q = d.y + gridTwips;
            for (int32_t row = relTableHeaderRow; row < rows; ++row) {
                const double rowBox = rowHeight(row) + gridTwips;
                // Set anew for each row, because the row ends by putting the width back to 1.
                d.target.setDrawWidth(repPenWidth(d.target, grid, relTableWidestPen));
                double left = d.x;
                const double top = q - gridTwips;
                for (int32_t m = 0; m < columns; ++m) {
                    const int32_t fid = fieldIds[size_t(m)];
                    int32_t background = 0;
                    if (row == relTableHeaderRow) {
                        background = number(QStringLiteral("ts_header_colb"));
                    } else {
                        const QString stored = ParGet(backStore, QString::number(row) + u'A' + QString::number(m));
                        // gParFound speaks of the ParGet just above, so no other lookup may come
                        // between. It is tested instead of the value because 0 is a colour too.
                        background = gParFound ? repElementNumber(stored)
                                               : repElementNumber(key(QStringLiteral("ts_col_colb"), fid));
                    }
                    const double boxWidth = cellWidth(m) + gridTwips;
                    int32_t cutTop = 0;
                    int32_t cutHeight = 0;
                    // Edges are made whole twips, halves to even, before the box is cut to the
                    // page.
                    const auto wholeTop = int32_t(roundHalfEven(top));
                    const auto wholeHeight = int32_t(roundHalfEven(rowBox));
                    repClipToPageBody(cutTop, cutHeight, wholeTop, wholeHeight, true);
                    const bool visible = repClipToPageBody(cutTop, cutHeight, wholeTop, wholeHeight, false);
                    // Within the record band a cell must begin above the slot's repeated last 300 twips.
                    const bool aboveSliceEnd = !gReportState.repDrawingRecords
                        || cutTop < gReportState.repBodyTop + gReportState.repBodyHeight - reportSliceOverlap;
                    // A box is painted when it does not end above 0, some of it lies in the page
                    // body and, for records, it starts above the overlap. With a body from 1000 to
                    // 11000 and an overlap of 300, a box cut to start at 10699 is painted and one
                    // at 10700 is not.
                    if (top + rowBox >= 0 && visible && aboveSliceEnd) {
                        d.target.Line(left, cutTop, left + boxWidth, cutTop + cutHeight, background,
                            ui::LineKind::FilledBox);
                        // Drawn after the fill, which would otherwise cover it.
                        if (grid != 0)
                            d.target.Line(left, cutTop, left + boxWidth, cutTop + cutHeight, gridColour,
                                ui::LineKind::Box);
                    }
                    // Moves on for boxes left out as well, so the next column keeps its place.
                    left += boxWidth;
                }
                d.target.setDrawWidth(1);
                q += rowBox;
            }
            d.target.setFillStyle(fillStyle);
        }

        double q = d.y + gridTwips;
        double x = d.x + gridTwips;
        for (int32_t row = firstRow; row < rows; ++row) {
            if (!drawing)
                rowHeight(row) = 0;
            x = d.x + gridTwips;
            for (int32_t m = 0; m < columns; ++m) {
                const int32_t fid = fieldIds[size_t(m)];
                const double cw = cellWidth(m);
                QString text;
                int32_t colour = 0;
                if (row == relTableHeaderRow) {
                    text = fid == relTableRowNumberColumn ? QStringLiteral("N")
                                                          : tsGetColumnTitle(props, relatedId, fid, true);
                    colour = number(QStringLiteral("ts_header_colf"));
                    ParSet(props, QStringLiteral("font"), ParGet(props, QStringLiteral("ts_header_font")));
                } else {
                    // Rows count from 0 inside, so the first one shows 1.
                    if (fid == relTableRowNumberColumn)
                        text = QString::number(row + 1);
                    else if (d.design)
                        text = frGetElement(fid, formAt(relatedIndex)).Name;
                    else
                        text = data.cell(row, m);
                    colour = repElementNumber(key(QStringLiteral("ts_col_colf"), fid));
                    ParSet(props, QStringLiteral("font"), key(QStringLiteral("ts_col_font"), fid));
                }
                // Covers header and cells alike when the column's field is not in the related
                // form.
                if (fid > 0 && !neFormHasElement(relatedId, fid))
                    text = QStringLiteral("?");
                // The text colour is cut first because the cut takes all that follows:
                // "Paid>COLA>255>COLB>0" loses ">COLB>0" here, and the background cut below then
                // finds 255 and leaves "Paid". Both cuts run in both passes, so the markers are
                // neither measured nor drawn.
                const int32_t textColour = cutCellColour(text, relTableColourB);
                if (drawing && textColour != -2)
                    colour = textColour;
                const int32_t backColour = cutCellColour(text, relTableColourA);
                // Saved in the measuring pass because the boxes are painted before the drawing
                // pass reaches the texts.
                if (!drawing && backColour != -2)
                    ParSet(backStore, QString::number(row) + u'A' + QString::number(m), QString::number(backColour));
                if (drawing) {
                    repDrawTextBlock(d.target, props, x + 2 * px, q + 2 * py, cw, relTableMeasureHeight, text,
                        int16_t(repElementNumber(key(QStringLiteral("ts_col_align"), fid))), colour, false,
                        false);
                } else {
                    const RepExtent size = repDrawTextBlock(d.target, props, x, q, cw - relTableCellPadding * px,
                        relTableMeasureHeight, text, int16_t(mathSafeVal(ParGet(props, QStringLiteral("talign")), false)),
                        number(QStringLiteral("col")), true);
                    // The tallest cell sets the row's height. A text of 240 twips with 15 twips
                    // per pixel and margins of 20 each needs 240 + 60 + 40 = 340.
                    rowHeight(row) = std::max(rowHeight(row),
                        size.height + relTableCellPadding * py + number(QStringLiteral("margin2"))
                            + number(QStringLiteral("margin3")));
                }
                x += cw + gridTwips;
            }
            q += rowHeight(row) + gridTwips;
        }
        if (!drawing) {
            // A table without rows is as wide as its columns (a row would have been).
            double width = 0;
            for (int32_t m = 0; m < columns; ++m)
                width += cellWidth(m) + gridTwips;
            // q began one grid line below the top, which is taken off again: two rows of 300 with
            // a grid of 15 give 630, one grid line for each row.
            extent = {int32_t(roundHalfEven(width)), int32_t(roundHalfEven(q - d.y - gridTwips))};
        }
    }
    return extent;
}

} // namespace korva
