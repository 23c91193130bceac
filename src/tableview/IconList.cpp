#include "tableview/IconList.h"

#include "platform/grid/Grid.h"
#include "shell/MenuImages.h"

#include <QFontMetrics>
#include <QPixmap>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr int keyColumn = 1;
constexpr int iconColumn = 2;
constexpr int textColumn = 3;
constexpr int iconColumnPixels = 22;
constexpr int iconPixels = 16;
// The grid keeps the menu image keys of its image list, in list order, under this property.
constexpr const char* iconKeysProperty = "korvaIconKeys";
constexpr const char* rowFactorProperty = "korvaRowFactor";

// The 1-based place of the icon in the grid's own image list, added from the menu image list
// on first use; 0 for an icon the menu image list does not hold.
int iconIndex(grid::Grid& grid, const QString& iconKey)
{
    if (iconKey.isEmpty() || !menuImageExists(iconKey))
        return 0;
    QStringList keys = grid.property(iconKeysProperty).toStringList();
    const qsizetype known = keys.indexOf(iconKey);
    if (known >= 0)
        return int(known) + 1;
    QList<QPixmap> images = grid.imageList();
    images.append(QPixmap::fromImage(menuImage(iconKey)));
    keys.append(iconKey);
    grid.setImageList(images);
    grid.setProperty(iconKeysProperty, keys);
    return int(keys.size());
}

int rowHeightTwips(const grid::Grid& grid, int lines)
{
    const double factor = grid.property(rowFactorProperty).toDouble();
    const int linePixels = QFontMetrics(grid.font()).height();
    const int pixels = std::max(iconPixels, linePixels * lines);
    return int(std::lround(pixels * (factor > 0 ? factor : 1.0))) * grid::twipsPerPixel;
}

} // namespace

void tsSetupIconList(grid::Grid& grid, double rowHeightFactor)
{
    grid.setRedraw(false);
    grid.removeAllRows();
    grid.removeAllColumns();
    grid.setImageList({});
    grid.setProperty(iconKeysProperty, QStringList());
    grid.setProperty(rowFactorProperty, rowHeightFactor);
    grid.setHeaderRowCount(0);
    grid.setGridLines(grid::GridLines::None);
    grid.setSelectionMode(grid::SelectionMode::Single);
    grid.setEditingAllowed(false);
    grid.setDragEnabled(false);

    grid.addColumn(QStringLiteral("key"));
    grid.setColumnHidden(keyColumn, true);
    grid.addColumn(QStringLiteral("icon"));
    grid.setColumnDataType(iconColumn, grid::DataType::Long);
    grid.setColumnCellKind(iconColumn, grid::CellKind::ImageIndex);
    grid.setColumnWidth(iconColumn, iconColumnPixels * grid::twipsPerPixel);
    grid::CellStyle centred;
    centred.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    grid.setColumnStyle(iconColumn, centred);
    grid.addColumn(QStringLiteral("text"));
    grid.setLastColumnStretched(true);
    grid.setDefaultRowHeight(rowHeightTwips(grid, 1));

    grid::CellStyle selection = grid.style(QStringLiteral("Selection"));
    selection.backColor = grid.palette().color(QPalette::Active, QPalette::Highlight);
    selection.foreColor = grid.palette().color(QPalette::Active, QPalette::HighlightedText);
    grid.setStyle(QStringLiteral("Selection"), selection);
    grid.setRedraw(true);
}

int tsAddIconListRow(grid::Grid& grid, const QString& key, const QString& text, const QString& iconKey,
    const QString& secondLine)
{
    const bool twoLines = !secondLine.isEmpty();
    const QString shown = twoLines ? text + QStringLiteral("\r\n") + secondLine : text;
    if (twoLines)
        grid.setColumnMultiLine(textColumn, true);
    const int row = grid.appendRow(QVariantList { key, iconIndex(grid, iconKey), shown });
    grid.setRowKey(row, key);
    if (twoLines)
        grid.setRowHeight(row, rowHeightTwips(grid, 2));
    return row;
}

QString iconListCurrentKey(const grid::Grid& grid)
{
    const int row = grid.currentRow();
    return row > 0 && grid.rowExists(row) ? grid.rowKey(row) : QString();
}

} // namespace korva
