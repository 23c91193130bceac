// Printing what the main window's current folder shows.
#pragma once

#include <QSizeF>

namespace korva {

// The size in twips of a chart printed on a page of the width: 0.9 of the page's width, and
// three quarters of that high, so that the chart keeps its 4 to 3 shape.
QSizeF chartPrintSize(double pageWidthTwips);

} // namespace korva
