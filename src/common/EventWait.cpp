/*
 * Blocks its caller in a nested event loop that a single-shot timer ends.
 */
#include "common/EventWait.h"

#include <QEventLoop>
#include <QTimer>

namespace korva {

void runEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace korva
