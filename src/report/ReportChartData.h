// Feeding the charts of a report's page-level areas while the print pipeline builds its values:
// one chart component per chart element whose argument field belongs to the area's record type,
// one point per record of the report.
#pragma once

namespace korva {

struct RecordData;

// Sets up a component for every chart element of the page-level areas of gRepStyle and writes
// gRepChartIndex.
void repChartSetup();
// Adds the record's point to every chart set up.
void repChartAddRecord(const RecordData& record);
// Gives every chart the number of points it got.
void repChartClose();

} // namespace korva
