/*
 * Builds a pick list from caller-supplied ids, dropping those that neRecordVisible rejects, and
 * turns the user's answer into one id or a blank-separated list.
 */
#include "dialogs/RecordIdPicker.h"

#include "actions/RecordTitle.h"
#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "dialogs/PickList.h"
#include "dialogs/SmallServices.h"
#include "store/RecordLookup.h"

#include <algorithm>

namespace korva {

QString suPickRecordFromIds(int32_t count, const std::vector<int32_t>& ids, const QString& title, bool single)
{
    // The loop indexes ids by count, so a count beyond the vector or below zero is brought into
    // range: 5 with three ids becomes 3, and -1 becomes 0.
    count = std::clamp<int32_t>(count, 0, int32_t(ids.size()));
    PickList list(count);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = ids[size_t(i)];
        if (neRecordVisible(id))
            list.add(QString::number(id), frRecordTitleById(id));
    }
    QString answer = list.pick(QString(), title.isEmpty() ? txGetText(1809, 0) : title, QString());
    if (single)
        return QString::number(suKeyNumber(answer));
    glReplaceNoCase(answer, QStringLiteral("ffff"), QString(), false);
    return answer.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

} // namespace korva
