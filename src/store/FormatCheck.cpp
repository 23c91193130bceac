#include "store/FormatCheck.h"

#include "platform/engine/Engine.h"
#include "shell/MsgBox.h"
#include "store/EngineStream.h"

namespace korva {

namespace {
constexpr int32_t currentFormat = 123;
} // namespace

int16_t neCheckFormat(bool importMode, QString&)
{
    if (gEngineOpenStatus == engine::OpenStatus::CannotOpen) {
        suMsgBox(QStringLiteral("Cant open the file"));
    } else if (gEngineOpenStatus == engine::OpenStatus::UnknownFormat) {
        suMsgBox(QStringLiteral("File has unknown format"));
        engine::ffClose();
    }
    int32_t b0 = 0, b1 = 0, kind = 0, format = 0;
    engine::ffReadHeadBytes(b0, b1, kind, format);
    if (b0 != 200 || b1 != 101)
        return -1;
    if (format == currentFormat)
        return 1;
    return importMode ? 0 : -1;
}

} // namespace korva
