#include "exchange/ConvertStatus.h"

#include "shell/Log.h"

#include <QCoreApplication>

namespace korva {

// Stand-in: writes the text to the log file and lets pending window events run once; the caption
// and the splash label do not show it yet.
void ieShowConvertStatus(const QString& text)
{
    txWriteLogLine(text);
    QCoreApplication::processEvents();
}

} // namespace korva
