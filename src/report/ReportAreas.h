// Adding, finding, filling and removing report areas and report styles of the open database.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct ReportArea;

// Appends a default area ("Simple Area", height 1000, record type of the first form, a new id).
void repAppendArea();
// Appends a report style of the record type with six new default areas.
void repCreateReportStyle(int32_t formId, const QString& name);
// The index of the area in gReportAreas; -1 when no area has the id.
int32_t repAreaIndex(int32_t areaId);
// Removes the area; the later areas move down one place.
void repDeleteArea(int32_t areaId);
// Sets the area's record type and height from the form and copies the form's elements into it:
// sheet -2 stacks every sheet below the previous one, -1 keeps every sheet in place, another
// value takes only that sheet.
void repFillAreaFromForm(int32_t formIndex, ReportArea& area, int32_t sheet);

} // namespace korva
