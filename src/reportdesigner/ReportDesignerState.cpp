/*
 * Provides the one definition behind the header's extern declaration, starting zeroed.
 */
#include "reportdesigner/ReportDesignerState.h"

namespace korva {

ReportDesignerState gReportDesignerState;

} // namespace korva
