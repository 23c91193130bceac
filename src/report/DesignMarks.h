// The marks the report-style designer shows on elements: sizes that follow the content, anchor
// connectors, fixed page positions, corner marks by kind and the selection frame.
#pragma once

#include "store/ReportModel.h"

#include <QSet>

#include <cstdint>

namespace korva {

namespace ui {
class DrawTarget;
}

// The elements the designer has selected: the area being edited and the ids of its selected
// elements. The designer fills it whenever its selection changes; the marks read only this.
struct RepDesignSelection {
    int32_t areaId = -1;
    QSet<int32_t> elementIds;
};
extern RepDesignSelection gRepDesignSelection;

// The designer's vertical view offset (twips): it draws the area shifted up by it, so an
// element's box already includes it while the stored tops of its anchors do not.
extern double VIEW_DY;

// Draws the design marks of element elementIndex of the area, whose box is (x, y, width, height)
// twips on the target.
void repDrawDesignMarks(ui::DrawTarget& target, ReportArea& area, int32_t elementIndex, int32_t x, int32_t y,
    int32_t width, int32_t height);

} // namespace korva
