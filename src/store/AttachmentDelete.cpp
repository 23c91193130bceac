#include "store/AttachmentDelete.h"

#include "common/ParamString.h"
#include "shell/MsgBox.h"
#include "store/FileElements.h"

namespace korva {

namespace {

QString key(int32_t n, const char* part) { return QStringLiteral("file") + QString::number(n) + QLatin1String(part); }

} // namespace

void attDelete(QString& list, int16_t n)
{
    const int32_t count = ParGetNum(list, QStringLiteral("filen"));
    if (count == 0) {
        suMsgBox(QStringLiteral("Error! 12attDelete, FileN=0"), MsgBoxExclamation);
        return;
    }
    int32_t elementId = ParGetNum(list, key(n, "id"));
    neFileElementOp(3, QString(), elementId, false);
    for (int32_t i = n; i <= count - 2; ++i) {
        for (const char* part : {"id", "addedfrom", "size", "modified"})
            ParSet(list, key(i, part), ParGet(list, key(i + 1, part)));
    }
    ParSet(list, QStringLiteral("filen"), QString::number(count - 1));
}

} // namespace korva
