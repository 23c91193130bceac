// The wizards' state for the whole run, held by one object.
#pragma once

#include <QString>

namespace korva {

struct WizardState {
    // What the task wizard's report-chart pages exchange with the report-style designer.
    // The record type id, as decimal text, whose fields the chart pages offer; set before a page opens.
    QString chartWizardRecordType;
    // The chart parameter string: the input of the edit-chart page, the result of both pages.
    QString chartWizardSettings;
};

extern WizardState gWizardState;

} // namespace korva
