// The report chart control's own settings dialog, as the report-style designer opens it on a
// chart element's settings text (the older parameter form).
#pragma once

#include <QString>

namespace korva {

// Shows the dialog on the settings; on OK writes the changed settings back (same form) and
// answers true, on Cancel leaves them and answers false.
bool repEditChartLook(QString& legacySettings);

} // namespace korva
