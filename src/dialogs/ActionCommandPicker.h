// Choosing an action command from the catalogue.
#pragma once

#include <QString>

namespace korva {

// The chosen command code, or the current code when the user cancels. category "" takes the
// current command's category.
QString suPickActionCommand(const QString& code, QString& category);

} // namespace korva
