#include "dialogs/UserPickers.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "dialogs/PickList.h"
#include "dialogs/SmallServices.h"
#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/IdList.h"
#include "store/UsersGroups.h"

#include <QSet>

namespace korva {

int32_t suPickUser(int32_t currentUserId)
{
    const int32_t count = listedCount(gUserCount, gDatabase.users.size());
    PickList list(count);
    for (int32_t i = 0; i < count; ++i)
        list.add(QString::number(gDatabase.users[size_t(i)].Id), gDatabase.users[size_t(i)].Name,
            QStringLiteral("fmuser"));
    // A cancelled or empty list leaves the current key as the answer.
    return suKeyNumber(list.pick(pickKey(currentUserId), txGetText(2515, 0), QString()));
}

QString suPickUserGroups(const QString& selection)
{
    const int32_t count = listedCount(gDatabase.groupCount, gDatabase.groups.size());
    PickList list(count);
    for (int32_t i = 0; i < count; ++i) {
        const GroupDef& group = gDatabase.groups[size_t(i)];
        const QChar state = pvListHasId(selection, group.Id) ? u'1' : u'0';
        list.add(QString::number(group.Id), QChar(8) + state + group.Name, QStringLiteral("fmgroup"));
    }
    const QString answer = list.pick(QString(), txGetText(2515, 1), QString());
    // Without groups nothing could change (the list picker said the list is empty).
    if (count == 0 || gSelectFieldForm().CancelButt->Tag() == QLatin1String("1"))
        return selection;
    // The checked groups in table order, also when the user sorted the list by name.
    QString ids = answer;
    glReplaceNoCase(ids, QStringLiteral("ffff"), QString(), false);
    const QStringList checkedList = ids.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QSet<QString> checked(checkedList.begin(), checkedList.end());
    QStringList result;
    for (int32_t i = 0; i < count; ++i) {
        const QString id = QString::number(gDatabase.groups[size_t(i)].Id);
        if (checked.contains(id))
            result << id;
    }
    return result.join(u' ');
}

} // namespace korva
