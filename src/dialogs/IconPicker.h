// Choosing an icon of the open database's icon library.
#pragma once

#include <QString>

namespace korva {

// The key chosen in the icon chooser, which starts on the given key; allowNone offers no icon.
// The given key when the chooser is cancelled.
QString suPickIcon(const QString& key, bool allowNone);

} // namespace korva
