#include "store/AttachmentDelete.h"

#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "store/Attachments.h"

namespace korva {

void attDelete(QString& list, int16_t n)
{
    const int32_t count = attachmentCount(list);
    if (count == 0) {
        suMsgBox(QStringLiteral("Error! 12attDelete, FileN=0"), MsgBoxExclamation);
        return;
    }
    if (n < 0 || n >= count)
        return;
    for (int32_t i = n; i <= count - 2; ++i) {
        for (const char* suffix : {"id", "addedfrom", "size", "modified"})
            ParSet(list, attachmentEntryKey(i, QString::fromLatin1(suffix)), ParGet(list, attachmentEntryKey(i + 1, QString::fromLatin1(suffix))));
    }
    ParSet(list, QStringLiteral("filen"), QString::number(count - 1));
}

} // namespace korva
