#include "shell/PicturePicker.h"

#include "platform/ui/PictureBox.h"
#include "records/InputIcoForm.h"
#include "shell/FormActivation.h"
#include "store/DbHead.h"
#include "store/HeadStream.h"

namespace korva {

QString suPickPicture(const QString& currentKey)
{
    InputIcoForm& chooser = gInputIcoForm();
    if (chooser.isVisible()) { // in use by another caller: refused with a message
        activateFormWithTag(chooser, QString());
        return currentKey;
    }
    chooser.setTag(currentKey);
    chooser.AllowNoIco = false;
    chooser.PicPic->setTag(QStringLiteral("1"));
    activateFormWithTag(chooser, QString());
    const QString chosen = chooser.Tag();
    // Pictures added, renamed or deleted in the window live in the head until it is saved.
    neSaveHead(gDbHead);
    return chosen;
}

} // namespace korva
