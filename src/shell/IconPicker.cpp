/*
 * Picks an icon through one shared chooser window. The window's Tag takes the current key in and
 * brings the chosen one out, and the database head is saved before the answer goes back.
 */
#include "shell/IconPicker.h"

#include "platform/ui/PictureBox.h"
#include "records/InputIcoForm.h"
#include "shell/FormActivation.h"
#include "store/DbHead.h"
#include "store/HeadStream.h"

namespace korva {

QString suPickIcon(const QString& key, bool allowNone)
{
    InputIcoForm& chooser = gInputIcoForm();
    if (chooser.isVisible()) { // in use by another caller: refused with a message
        activateFormWithTag(chooser, QString());
        return key;
    }
    chooser.setTag(key);
    chooser.AllowNoIco = allowNone;
    chooser.PicPic->setTag(QString());
    activateFormWithTag(chooser, QString());
    const QString chosen = chooser.Tag();
    neSaveHead(gDbHead);
    return chosen;
}

} // namespace korva
