/*
 * Replaces the user toolbar with the one of another database file, in two halves run by
 * ieReplaceWholeList. The first half copies buttons and group names into locals while the source
 * is open; the second writes them once the own database is back. The locals are the only link
 * between the halves, since both use the same global head.
 */
#include "exchange/ToolbarImport.h"

#include "base/MsgBox.h"
#include "exchange/ExchangeState.h"
#include "exchange/ImportCourse.h"
#include "exchange/ImportState.h"
#include "exchange/LibraryCopyQueues.h"
#include "exchange/WholesaleImport.h"
#include "mainwindow/UserButtonBars.h"
#include "store/Database.h"
#include "store/DbHead.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace korva {

bool ieImportToolbar(const QString& path, bool quiet)
{
    // The example database a new database takes its toolbar from is optional.
    if (quiet && !QFileInfo(path).isFile())
        return false;
    std::vector<ToolbarButton> buttons;
    SourceGroupNames groups;
    return ieReplaceWholeList(
        path, quiet, { 1827, 0, MsgBoxYesNoCancel | MsgBoxQuestion, QStringLiteral("Importing ToolBar") },
        [&] {
            // The stored count is not trusted: -1 becomes 0 and a count above the slots is cut to
            // them, so the copy stays inside the array.
            const int16_t count
                = std::clamp<int16_t>(gDatabase.head.UserToolbar.ButtonCount, 0, int16_t(toolbarButtonSlots));
            buttons.assign(gDatabase.head.UserToolbar.Buttons.begin(),
                gDatabase.head.UserToolbar.Buttons.begin() + count);
            for (const ToolbarButton& button : buttons)
                ieQueueLibIcon(button.IconKey);
            groups = ieReadSourceGroups();
        },
        [&] {
            ToolbarDef& toolbar = gDatabase.head.UserToolbar;
            toolbar.ButtonCount = int16_t(buttons.size());
            // Slots from the new count on keep their old content; ButtonCount marks where the list
            // ends.
            for (size_t i = 0; i < buttons.size(); ++i) {
                toolbar.Buttons[i] = buttons[i];
                ieMapGroupsParam(toolbar.Buttons[i].Params, groups);
            }
            gExchangeState.importToolbarDone = true;
            // The displayed bar is a separate copy, so it is taken after the groups are mapped and
            // before the layout.
            gButtonBars[0] = toolbar;
            pvLayoutButtonBar(0);
        });
}

} // namespace korva
