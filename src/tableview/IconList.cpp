#include "tableview/IconList.h"

#include "platform/grid/Grid.h"
#include "shell/MenuImages.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>
#include <QVariant>

namespace korva {

namespace {

// A plain row: one line of the list font with its padding.
constexpr int plainRowTwips = 255;
constexpr int iconColumnTwips = 22 * 15;
constexpr int textColumn = 3;

} // namespace

void tsTakeMenuImages(grid::Grid& grid)
{
    const QList<QImage> menu = menuImagesInOrder();
    if (grid.imageList().size() == menu.size())
        return;
    QList<QPixmap> images;
    for (const QImage& image : menu)
        images << QPixmap::fromImage(image);
    grid.setImageList(images);
}

void tsSetupIconList(grid::Grid& grid, double rowFactor, const QString& text)
{
    grid.removeAllRows();
    grid.removeAllGroups();
    grid.removeAllColumns();
    grid.setHeaderRowCount(0);
    grid.setGridLines(grid::GridLines::None);
    grid.setEditingAllowed(false);
    grid.setSelectionMode(grid::SelectionMode::Single);
    grid.setDefaultRowHeight(int(plainRowTwips * rowFactor));

    const int key = grid.addColumn(QStringLiteral("key"));
    grid.setColumnHidden(key, true);
    const int icon = grid.addColumn(QStringLiteral("icon"));
    grid.setColumnCellKind(icon, grid::CellKind::ImageIndex);
    grid.setColumnWidth(icon, iconColumnTwips);
    grid.setColumnDataType(icon, grid::DataType::Long);
    grid.addColumn(QStringLiteral("text"), text);
    grid.setLastColumnStretched(true);

    grid.setImageList({});
    tsTakeMenuImages(grid);

    const QPalette palette = QApplication::palette();
    grid::CellStyle selection;
    selection.backColor = palette.color(QPalette::Highlight);
    selection.foreColor = palette.color(QPalette::HighlightedText);
    grid.setStyle(QStringLiteral("Selection"), selection);
}

int tsAddIconListRow(grid::Grid& grid, const QString& key, const QString& text, const QString& iconKey,
    const QString& secondLine)
{
    tsTakeMenuImages(grid);
    const bool twoLines = !secondLine.isEmpty();
    if (twoLines)
        grid.setColumnMultiLine(textColumn, true);
    const QString shown = twoLines ? text + QStringLiteral("\r\n") + secondLine : text;
    const int row = grid.appendRow(QVariantList { key, menuImageIndex(iconKey), shown });
    grid.setRowKey(row, key);
    if (twoLines)
        grid.setRowHeight(row, 2 * grid.defaultRowHeight());
    return row;
}

QString iconListCurrentKey(const grid::Grid& grid)
{
    const int row = grid.currentRow();
    return row > 0 && grid.rowExists(row) ? grid.rowKey(row) : QString();
}

} // namespace korva
