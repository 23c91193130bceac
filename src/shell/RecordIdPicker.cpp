/*
 * Turns record ids into parallel key, caption and icon lists, runs the shared list picker on them
 * and reads the ids back out of the answered keys.
 */
#include "shell/RecordIdPicker.h"

#include "forms/RecordTitle.h"
#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"
#include "shell/LanguageTexts.h"
#include "shell/ListPicker.h"
#include "shell/SmallServices.h"
#include "store/RecordAccess.h"

#include <algorithm>

namespace korva {

QString suPickRecordFromIds(int32_t count, const std::vector<int32_t>& ids, const QString& title, bool single)
{
    QStringList keys;
    QStringList captions;
    QStringList icons;
    int32_t items = 0;
    // A negative count becomes 0, and a count of 10 with 4 ids becomes 4, so the loop stays inside
    // ids.
    count = std::clamp<int32_t>(count, 0, int32_t(ids.size()));
    suSizeListArrays(keys, captions, icons, count, false);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = ids[size_t(i)];
        if (id <= 0 || qeRecordAccessById(id, false, -1) < 1)
            continue;
        const QString caption = frRecordTitleById(id);
        // The key carries the id: 42 goes in as "ffff42" and suKeyNumber takes the number out
        // again below.
        suAddListItem(keys, captions, icons, items, QStringLiteral("ffff") + QString::number(id),
            single ? caption : QStringLiteral("\x08") + QLatin1Char('0') + caption, QStringLiteral("dbnext"));
    }
    if (items == 0)
        return {};
    // The picker takes a 16-bit count, so at most 32767 items are offered.
    const QString answer = suPickFromList(captions, keys, icons, int16_t(std::min<int32_t>(items, INT16_MAX)), !single,
        QString(), title.isEmpty() ? txGetText(1809, 0) : title, QString());
    // Cancelling is read from the button's tag, before the answer is used.
    if (gSelectFieldForm().CancelButt->Tag() == QLatin1String("1"))
        return {};
    QStringList chosen;
    for (const QString& key : answer.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (const int32_t id = suKeyNumber(key); id > 0)
            chosen << QString::number(id);
    // value(0) gives an empty string when nothing was chosen.
    return single ? chosen.value(0) : chosen.join(u' ');
}

} // namespace korva
