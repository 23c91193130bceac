// The report-style templates of the templates database: table templates ("TABL" and a name) and
// forms templates ("FORM" and a name) whose placeholder elements the new-report-style wizard
// lays out for the chosen fields.
#pragma once

#include <cstdint>

namespace korva::tools {

// Appends the table template "TABL " and the title to the open database's report styles, with
// grid lines and shaded headings when asked, without storing it; its index in gReportStyles.
int32_t addTableTemplate(const char* title, bool grid);

// Appends the templates to the open database's report styles and stores its head. False when the
// store refused.
bool addReportTemplates();

} // namespace korva::tools
