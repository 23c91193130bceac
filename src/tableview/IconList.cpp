#include "tableview/IconList.h"

#include "platform/grid/Grid.h"
#include "shell/MenuImages.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>

namespace korva {

namespace {

constexpr int plainRowTwips = 300;
constexpr int iconColumnTwips = 22 * 15;

} // namespace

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

    QList<QPixmap> images;
    for (const QImage& image : menuImagesInOrder())
        images << QPixmap::fromImage(image);
    grid.setImageList(images);

    const QPalette palette = QApplication::palette();
    grid::CellStyle selection;
    selection.backColor = palette.color(QPalette::Highlight);
    selection.foreColor = palette.color(QPalette::HighlightedText);
    grid.setStyle(QStringLiteral("Selection"), selection);
}

} // namespace korva
