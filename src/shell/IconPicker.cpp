#include "shell/IconPicker.h"

namespace korva {

QString suPickIcon(const QString& key, bool allowNone)
{
    // Stand-in: the icon chooser is not built yet; the key is answered as given, as a cancelled
    // chooser answers it.
    Q_UNUSED(allowNone);
    return key;
}

} // namespace korva
