#include "store/ActivityLog.h"

#include "common/ParamString.h"
#include "store/DbHead.h"
#include "store/SessionLink.h"
#include "store/UserLookup.h"
#include "store/UsersGroups.h"

#include <QDateTime>

namespace korva {

void neLogActivity(int32_t userIndex, const QString& text)
{
    const UserDef* user = userAtIndex(userIndex);
    const QDateTime now = QDateTime::currentDateTime();
    const QString line = now.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + now.toString(QStringLiteral("hh:mm:ss"))
        + QStringLiteral(" \t") + (user ? user->Name : QString()) + QStringLiteral(" \t") + text + QStringLiteral("\r\n");
    QString log = ParGet(gDbHead.Params, QStringLiteral("alog")) + line;
    if (log.size() > activityLogLimit) {
        // Whole lines go, from the oldest; the new line stays even when it alone is too long.
        log = log.mid(log.indexOf(QStringLiteral("\r\n"), log.size() - activityLogLimit - 1) + 2);
        if (log.isEmpty())
            log = line;
    }
    ParSet(gDbHead.Params, QStringLiteral("alog"), log);
    sessionLink().refreshActivityLog();
}

} // namespace korva
