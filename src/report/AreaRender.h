// Drawing and measuring one report area: content sizes, anchored positions, group bands, the
// slices of a split record and fixed page positions, then its elements in order.
#pragma once

#include "report/ReportRunState.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korva {

namespace ui {
class DrawTarget;
}

// Draws the area with its origin at (x, y) twips on the target, or with measureOnly only
// measures it. values are the value texts of the area's value elements for the record;
// groupMark selects the group bands of a record area (0 the style does not group; else bit 2
// includes the header band, bit 4 the footer band). Returns the width and height used. The
// only change to the area is that negative lefts and tops become 0.
RepExtent repRenderArea(ui::DrawTarget& target, ReportArea& area, int32_t x, int32_t y, const QStringList& values,
    bool design, bool measureOnly, int32_t groupMark);

// Resolves the anchored position of element index of gRenderArea: axis "x" only x, "y" only y,
// anything else both; the out value of an axis not resolved is left as it was. An anchor that
// names no other element of the area, or that leads back to an element being resolved, counts
// as none: the element keeps its stored coordinate.
void repResolveAlignment(int32_t index, int32_t& x, int32_t& y, const QString& axis);

// The value text of element index: the entry of its value number less one; "" for number 0.
QString repElementValueText(const QStringList& values, const std::vector<int32_t>& numbers, int32_t index);

// The index of the element that element index of the area is anchored to by key ("alignx" or
// "aligny"); -1 when the key is empty or names no other element in use.
int32_t repAnchorIndex(const ReportArea& area, int32_t index, const QString& key);

} // namespace korva
