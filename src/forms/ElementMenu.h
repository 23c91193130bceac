// The element pop-up menu of value buttons, relation grids and the record table's column headers.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Prepares the element menu of the kind ("butt", "mr", "combo" or "sort") for the element (for
// "sort" the column's field id) and, unless prepareOnly, pops it up and runs the chosen item.
void elsShowElementMenu(int32_t element, QWidget* window, RecordData& record, const QString& kind, bool prepareOnly,
    const QString& position);

} // namespace korva
