// The templates database a new user finds in the per-user data folder: record types that the
// task wizard offers as templates for a new record type, and the report-style templates.
#pragma once

#include <QString>

namespace korva::tools {

bool writeTemplates(const QString& target);

} // namespace korva::tools
