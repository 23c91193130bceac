// A shown grid of a known size for the widget tests.
#pragma once

#include "platform/grid/Grid.h"

#include <QApplication>

#include <memory>
#include <ostream>

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace korva::grid::testing {

// Header 22 px, rows 20 px; columns "c1".."cN" of 100 px, all text.
inline std::unique_ptr<Grid> makeGrid(int rows, int columns, QSize size = QSize(420, 300))
{
    auto grid = std::make_unique<Grid>();
    grid->setHeaderHeight(22 * twipsPerPixel);
    grid->setDefaultRowHeight(20 * twipsPerPixel);
    for (int c = 1; c <= columns; ++c) {
        grid->addColumn(QStringLiteral("c%1").arg(c), QStringLiteral("Column %1").arg(c));
        grid->setColumnWidth(c, 100 * twipsPerPixel);
    }
    grid->setRowCount(rows);
    grid->resize(size);
    grid->show();
    QApplication::processEvents();
    return grid;
}

// Paints now, as the screen would, so that the grid asks for the rows in view.
inline void paint(Grid& grid)
{
    grid.viewport()->repaint();
}

} // namespace korva::grid::testing
