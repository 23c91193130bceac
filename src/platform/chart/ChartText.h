// Texts on a chart: the fonts of the description as Qt fonts, and texts placed at an anchor.
#pragma once

#include "platform/chart/ChartLayout.h"

#include <QFont>

namespace korva::chart {

// Sizes are points at 96 pixels an inch, set as pixel sizes so that a chart measures the same on
// every paint device.
QFont toQFont(const Font& font);

// The text with the point `align` names (in its own turned frame) at the anchor.
PlacedText placeText(
    const Font& font, const QString& text, QPointF anchor, double angle, Qt::Alignment align);

} // namespace korva::chart
