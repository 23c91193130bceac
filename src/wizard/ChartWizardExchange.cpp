/*
 * Defines the two strings that the header declares; both start empty.
 */
#include "wizard/ChartWizardExchange.h"

namespace korva {

QString gChartWizardRecordType;
QString gChartWizardSettings;

} // namespace korva
