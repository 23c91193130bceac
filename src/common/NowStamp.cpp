#include "common/NowStamp.h"

#include <QDateTime>

namespace korva {

QString nowStampText()
{
    thread_local qint64 second = -1;
    thread_local QString text;
    const qint64 now = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (now != second) {
        text = QDateTime::fromSecsSinceEpoch(now).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        second = now;
    }
    return text;
}

} // namespace korva
