#include "shell/PicturePicker.h"

#include "shell/LanguageTexts.h"
#include "shell/ListPicker.h"
#include "store/DbHead.h"

#include <algorithm>

namespace korva {

// Stand-in: the library's pictures are offered by name in the list picker; the picture chooser
// with previews, which can also add pictures (and then saves the head), comes with the picture
// library window.
QString suPickPicture(const QString& currentKey)
{
    const DbHead& head = gDbHead;
    const int32_t count = std::clamp(head.PictureCount, 0, int32_t(head.PictureKeys.size()));
    QStringList captions, keys, icons;
    for (int32_t i = 0; i < count; ++i) {
        captions << head.PictureNames[size_t(i)];
        keys << head.PictureKeys[size_t(i)];
        icons << QString();
    }
    return suPickFromList(captions, keys, icons, int16_t(count), false, currentKey, txGetText(4360, 1), QString());
}

} // namespace korva
