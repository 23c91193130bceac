/*
 * Shows the presets kept in gDbHead in the list picker, either to answer the id of one or to
 * delete the ticked ones. Both entry points take their entries from presetsOfKind and return early
 * with a message when it finds none. The preset's id travels inside the entry's key, so a choice
 * is turned back into an id and not into a list position.
 */
#include "exchange/ImExPresetPickers.h"

#include "actions/ImExPresets.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/ListPicker.h"
#include "dialogs/SmallServices.h"
#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"
#include "store/DbHead.h"

#include <QStringList>

namespace korva {

namespace {

// The presets of the kind in slot order, as list entries keyed "ffff" and the id.
struct PresetList {
    QStringList keys;
    QStringList captions;
    QStringList icons;
    int32_t count = 0;
};

// A preset counts as an import one when its "isimport" text is exactly "True"; anything else puts
// it among the exports. The id 12 becomes the key "ffff12".
PresetList presetsOfKind(bool forImport, bool checkList)
{
    PresetList list;
    for (int32_t i = 0; i < ieImExPresetCount(); ++i) {
        const QString& text = gDbHead.ImExPresets[size_t(i)];
        if ((ParGet(text, QStringLiteral("isimport")) == QLatin1String("True")) != forImport)
            continue;
        const QString caption = ParGet(text, QStringLiteral("name"));
        suAddListItem(list.keys, list.captions, list.icons, list.count,
            QStringLiteral("ffff")
                + QString::number(int32_t(mathSafeVal(ParGet(text, QStringLiteral("id")), true))),
            checkList ? QChar(8) + QStringLiteral("0") + caption : caption, QStringLiteral("dbnext"));
    }
    return list;
}

} // namespace

int32_t ieImExPresetChoose(bool forImport, int32_t defaultId)
{
    PresetList list = presetsOfKind(forImport, false);
    if (list.count == 0) {
        suMsgBox(txGetText(354, 1), MsgBoxExclamation);
        return defaultId;
    }
    const QString chosen = suPickFromList(list.captions, list.keys, list.icons, int16_t(list.count), false,
        QStringLiteral("ffff") + QString::number(defaultId), txGetText(354, 0), QString());
    // Cutting the four prefix characters leaves the id: "ffff12" gives 12.
    return int32_t(mathSafeVal(chosen.mid(4), true));
}

void ieImExPresetManage(bool forImport)
{
    PresetList list = presetsOfKind(forImport, true);
    if (list.count == 0) {
        suMsgBox(txGetText(354, 1), MsgBoxExclamation);
        return;
    }
    const QString ticked = suPickFromList(list.captions, list.keys, list.icons, int16_t(list.count), true,
        QString(), txGetText(354, 2), txGetText(354, 3));
    // A closed check list answers all its keys: that is no order to delete them.
    if (gSelectFieldForm().CancelButt->Tag() == QLatin1String("1"))
        return;
    // Each removal moves the later presets down one slot, so the index is looked up again by id
    // for each key.
    for (const QString& key : ticked.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        ieImExPresetRemove(ieImExPresetFind(suKeyNumber(key)));
}

} // namespace korva
