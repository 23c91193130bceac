/*
 * Opens a file and reports a failure itself, so that callers need only test the answer.
 */
#include "base/OpenFile.h"

#include "base/MsgBox.h"

#include <QFile>

namespace korva {

bool suOpenFile(QFile& file, const QString& path, bool forInput, const QString& label)
{
    file.setFileName(path);
    // Opening for writing empties an existing file at once, before the caller has written
    // anything.
    if (file.open(forInput ? QIODevice::ReadOnly : QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    const QString crlf = QStringLiteral("\r\n");
    suMsgBox(QStringLiteral("Sorry, Where is an error in programm.") + crlf + crlf + path + QStringLiteral(" : ")
            + (forInput ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(" : ") + label
            + QStringLiteral(" : ") + QString::number(static_cast<int>(file.error())),
        MsgBoxCritical);
    return false;
}

} // namespace korva
