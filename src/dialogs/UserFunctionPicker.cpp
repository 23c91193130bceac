/*
 * Lists the open database's user functions in the shared picker, in table order, and turns the key
 * it leaves into a function id. Without functions it tells the user and shows no list.
 */
#include "dialogs/UserFunctionPicker.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "dialogs/ListPicker.h"
#include "dialogs/SmallServices.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/Timers.h"

#include <algorithm>

namespace korva {

int32_t suPickUserFunction(int32_t currentId, const QString& title)
{
    // A negative count is taken as 0, and a count beyond the table is cut to its size, so the loop
    // stays inside it.
    const auto count = int32_t(
        std::min<size_t>(size_t(std::max<int16_t>(gDatabase.userFuncCount, 0)), gDatabase.userFuncs.size()));
    if (count == 0) {
        suMsgBox(txGetText(2202, 2), MsgBoxOkOnly | MsgBoxExclamation);
        return -1;
    }
    QStringList keys;
    QStringList captions;
    QStringList icons;
    int32_t items = 0;
    suSizeListArrays(keys, captions, icons, count, false);
    for (int32_t i = 0; i < count; ++i) {
        const UserFunction& function = gDatabase.userFuncs[size_t(i)];
        suAddListItem(keys, captions, icons, items, QStringLiteral("ffff") + QString::number(function.Id),
            function.Name, QStringLiteral("dbnext"));
    }
    // The current function's key goes in as the starting choice, "ffff5" for id 5.
    suPickFromList(captions, keys, icons, int16_t(std::min<int32_t>(items, INT16_MAX)), false,
        QStringLiteral("ffff") + QString::number(currentId), title.isEmpty() ? txGetText(2202, 3) : title, QString());
    // The answer is read from the picker form's Tag, not from the call's result, and its key is
    // turned back into a number.
    return suKeyNumber(gSelectFieldForm().Tag());
}

} // namespace korva
