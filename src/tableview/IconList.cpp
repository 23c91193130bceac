/*
 * Builds lists whose rows hold a hidden key, a menu image index and a text. Set-up goes through
 * the plain list set-up, which empties the grid, and then adds the columns in the fixed order that
 * the iconList column constants name. Rows are appended afterwards as one joined text that is
 * split into cells, and the key is also stored as the row's key, which is what the current row is
 * later identified by. Set-up and each appended row bring the grid's images level with the menu
 * image list.
 */
#include "tableview/IconList.h"

#include "base/LanguageTexts.h"
#include "platform/grid/Grid.h"
#include "store/MenuImages.h"
#include "tableview/ListGrids.h"

#include <QPixmap>
#include <QVariant>

namespace korva {

namespace {

constexpr int iconColumnTwips = 22 * grid::twipsPerPixel;
const QString cellBreak = QStringLiteral("\r\n");

struct WideKind {
    const char* kind;
    int textGroup;     // the captions: item 0 heads the text column
    int textWidth;     // twips
    int extraItems[4]; // the captions of the further columns, in order; -1 ends
};

constexpr WideKind wideKinds[] = {
    {"atts", 1116, 4000, {1, 2, 4, -1}},
    {"clist", 1856, 2600, {1, 2, 3, 4}},
};

} // namespace

void tsTakeMenuImages(grid::Grid& grid)
{
    const QList<QImage> menu = menuImagesInOrder();
    // Only the number of images is compared, which keeps the call cheap enough to make for each
    // appended row.
    if (grid.imageList().size() == menu.size())
        return;
    QList<QPixmap> images;
    for (const QImage& image : menu)
        images << QPixmap::fromImage(image);
    grid.setImageList(images);
}

void tsSetupIconList(grid::Grid& grid, double rowFactor, const QString& kind)
{
    tsSetupPlainList(grid, rowFactor);
    // With the image list emptied, the count check in tsTakeMenuImages cannot match a non-empty
    // menu list, so the images are taken afresh.
    grid.setImageList({});
    tsTakeMenuImages(grid);
    grid.setSelectionMode(grid::SelectionMode::Single);
    setListSelectionLook(grid, QColor(180, 180, 255), QColor(220, 220, 255), QColor(0, 0, 0));
    grid.setGridLines(grid::GridLines::None);

    const int key = grid.addColumn();
    grid.setColumnHidden(key, true);
    const int icon = grid.addColumn();
    grid.setColumnCellKind(icon, grid::CellKind::ImageIndex);
    grid.setColumnDataType(icon, grid::DataType::Long);
    grid.setColumnWidth(icon, iconColumnTwips);
    const int text = grid.addColumn();
    grid::CellStyle textLook = grid.columnStyle(text);
    textLook.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    grid.setColumnStyle(text, textLook);

    for (const WideKind& wide : wideKinds) {
        if (kind != QLatin1String(wide.kind))
            continue;
        if (kind == QLatin1String("atts"))
            grid.setSelectionMode(grid::SelectionMode::Multiple);
        // Has to follow tsSetupPlainList, which sets the heading rows back to 0.
        grid.setHeaderRowCount(1);
        grid.setColumnCaption(text, txGetText(wide.textGroup, 0));
        grid.setColumnWidth(text, wide.textWidth);
        // Each item is both a caption and a new column: "atts" skips its -1 and ends with six
        // columns, "clist" with seven.
        for (int item : wide.extraItems)
            if (item >= 0)
                grid.setColumnCaption(grid.addColumn(), txGetText(wide.textGroup, item));
    }
}

int tsAddIconListRow(grid::Grid& grid, const QString& key, const QString& text, const QString& iconKey,
    const QString& furtherCells)
{
    tsTakeMenuImages(grid);
    QString rowText = key + cellBreak + QString::number(menuImageIndex(iconKey)) + cellBreak + text;
    if (!furtherCells.isEmpty())
        rowText += cellBreak + furtherCells;
    QVariantList cells;
    for (const QString& cell : rowText.split(cellBreak))
        cells << cell;
    // Splitting leaves text in each cell, but the icon column holds a number. Cells count from 0
    // and columns from 1, so column 2 is cells[1].
    cells[iconListIconColumn - 1] = cells[iconListIconColumn - 1].toInt();
    const int row = grid.appendRow(cells);
    grid.setRowKey(row, key);
    return row;
}

QString iconListCurrentKey(const grid::Grid& grid)
{
    const int row = grid.currentRow();
    return row > 0 && grid.rowExists(row) ? grid.rowKey(row) : QString();
}

} // namespace korva
