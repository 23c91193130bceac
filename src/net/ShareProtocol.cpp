#include "net/ShareProtocol.h"

#include <QEventLoop>
#include <QTimer>

namespace korva {

QString netShareName() { return QStringLiteral("korva_v6"); }

void netLetEventsRun(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace korva
