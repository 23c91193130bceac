// The action line of a command with empty parameters.
#pragma once

#include <QString>

namespace korva {

QString suMakeActionLine(const QString& code);

} // namespace korva
