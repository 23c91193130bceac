/*
 * Turns the "pmenu" list of a record's form into captions on a menu control array. Members are
 * loaded when first needed and stay loaded, so an array grown for one form serves the next.
 */
#include "folderview/RecordUserMenu.h"

#include "common/ParItemList.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/ValueType.h"

namespace korva {

void frBuildRecordUserMenu(ui::Form& window, ui::ControlArray<ui::Menu>& mnuRecUserOp,
    ui::Menu* mnuRecUserOpMenu, const RecordData& record)
{
    const int16_t formIndex = frFormIndex(record.FormId);
    if (formIndex < 0)
        return;
    ParSSListClass operations;
    operations.InitByParSS(formAt(formIndex).Params, QStringLiteral("pmenu"));
    // At most parItemLimit: the entries and the separator after them fit 16-bit indexes.
    const int32_t count = operations.ItemN;
    const bool mainWindow = window.objectName() == QLatin1String("MainForm");
    // An empty list hides every item, the separator too, in the main window; another window hides
    // its whole operations menu instead.
    if (count <= 0) {
        if (!mainWindow && mnuRecUserOpMenu)
            mnuRecUserOpMenu->setVisible(false);
        if (mainWindow)
            for (ui::Menu* item : mnuRecUserOp.members())
                item->setVisible(false);
        return;
    }
    if (!mainWindow && mnuRecUserOpMenu)
        mnuRecUserOpMenu->setVisible(true);
    // Runs one past the last operation: with 3 operations, members 0 to 2 get captions and member
    // 3 becomes the separator.
    for (int32_t i = 0; i <= count; ++i) {
        ui::Menu* item = mnuRecUserOp(int16_t(i));
        if (!item)
            item = mnuRecUserOp.Load(int16_t(i));
        if (!item)
            break;
        if (i < count) {
            item->setCaption(operations.GetPar(i, QStringLiteral("name")));
            item->setVisible(true);
        } else {
            item->setCaption(QStringLiteral("-"));
            item->setVisible(mainWindow);
        }
    }
    // Hides what a longer list left behind: after 5 operations, a list of 3 hides members 4 and 5.
    for (int16_t i = int16_t(count + 1); i <= mnuRecUserOp.UBound(); ++i)
        if (ui::Menu* item = mnuRecUserOp(i))
            item->setVisible(false);
}

} // namespace korva
