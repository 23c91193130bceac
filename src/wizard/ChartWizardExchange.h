// What the task wizard's report-chart pages exchange with the report-style designer.
#pragma once

#include <QString>

namespace korva {

// The record type id, as decimal text, whose fields the chart pages offer; set before a page opens.
extern QString gChartWizardRecordType;
// The chart parameter string: the input of the edit-chart page, the result of both pages.
extern QString gChartWizardSettings;

} // namespace korva
