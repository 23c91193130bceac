#include "common/NowStamp.h"

#include <QDateTime>

namespace korva {

namespace {

// The second last stamped and its text, for the one thread that stamps records (the store's:
// its state is the program's, not a thread's). A thread's own copy would cost a look-up of the
// thread's storage at every call.
qint64 gSecond = -1;
QString gText;

} // namespace

QString nowStampText()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (now != gSecond) {
        gText = QDateTime::fromSecsSinceEpoch(now).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        gSecond = now;
    }
    return gText;
}

} // namespace korva
