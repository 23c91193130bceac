// Appending, creating, filling and removing the report styles and report areas of the open
// database. Out-of-range indexes and ids that name nothing change nothing.
#pragma once

#include "store/ReportModel.h"

#include <QString>

#include <cstdint>

namespace korva {

// Append a default style (area) to gReportStyles (gReportAreas).
void repAppendReportStyle();
void repAppendArea();
// Appends a style of the record type with that name and six new areas of the record type, in
// slot order; the record area (slot 0) is bound to the record type ("onlyform").
void repCreateReportStyle(int32_t formId, const QString& name);
// Removes the style and the areas its slots name; the later styles move down one place.
void repDeleteReportStyle(int32_t styleIndex);
// Removes the area; the later areas move down one place. Styles that name it are left alone.
void repDeleteArea(int32_t areaId);
// Removes every area whose record type is not -1 and names no form of the database.
void repRemoveOrphanAreas();

} // namespace korva
