/*
 * Forwards the current key to the picture library's chooser with both flags fixed.
 */
#include "dialogs/PicturePicker.h"

#include "records/InputIcoForm.h"

namespace korva {

QString suPickPicture(const QString& currentKey) { return chooseFromLibrary(currentKey, false, true); }

} // namespace korva
