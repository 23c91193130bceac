/*
 * Passes the icon choice on to the library chooser, with its last argument fixed at false.
 */
#include "dialogs/IconPicker.h"

#include "records/InputIcoForm.h"

namespace korva {

QString suPickIcon(const QString& key, bool allowNone) { return chooseFromLibrary(key, allowNone, false); }

} // namespace korva
