// Running an action list for the main window's current record.
#pragma once

#include <QString>

namespace korva {

void pvRunActionLineSimple(const QString& actions);

} // namespace korva
