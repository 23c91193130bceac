#include "mainwindow/PopupClickTick.h"

#include "base/CurrentUser.h"
#include "common/ParamString.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/FormActivation.h"
#include "folderview/FolderShow.h"
#include "folderview/FormMenus.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormStream.h"
#include "store/HeadLists.h"
#include "store/RecordData.h"
#include "store/TableStyleList.h"
#include "store/WriteFailure.h"

#include <algorithm>
#include <utility>

namespace korva {

namespace {

constexpr int16_t folderPropertiesMode = 4;

void showFolderProperties(bool calendarPage)
{
    if (qeRootAccess(gDatabase.curFolder, -1, accessFull) < accessFull)
        return;
    // All settings windows busy: nothing opens.
    OptionsForm* window = suGetFreeOptionsForm();
    if (!window)
        return;
    window->SetFocusOnCalendarTab = calendarPage;
    suActivateForm(*window, folderPropertiesMode);
    frSetRoot(gDatabase.curFolder.Id, 0, false);
}

void editFolderQuery()
{
    const QString key = QStringLiteral("root_query");
    bool cancelled = false;
    const int32_t queryId
        = suOpenQueryEditor(ParGetNum(gDatabase.curFolder.Params, key), false, {}, -1, &cancelled);
    // 0 means the editor was refused: the folder keeps its query.
    if (queryId != 0) {
        ParSet(gDatabase.curFolder.Params, key, QString::number(queryId));
        neStoredOrTold(neSaveRoot(gDatabase.curFolder.Id, gDatabase.curFolder, false));
    }
    frSetRoot(gDatabase.curFolder.Id, 0, false);
}

void editFolderTableStyle()
{
    DbHead& head = gDbHead;
    const int32_t count = std::clamp(int32_t(head.TableStyleCount), 0, int32_t(head.TableStyles.size()));
    const int32_t index = tsFindStyleById(head.TableStyles.data(), count, gDatabase.curFolder.TableStyleId);
    // A folder naming a style that no longer exists has nothing to edit.
    if (index < 0)
        return;
    QString& style = head.TableStyles[size_t(index)];
    // The folder's grid groups and sums as its style asks, so its editor offers the grouping.
    const QString edited = suEditTableViewSettings(
        style, false, true, false, gDatabase.curFolder.TableStyleId != defaultTableStyleId, -1);
    if (edited == QLatin1String("delete")) {
        frDeleteTableStyle(int16_t(index));
        gDatabase.curFolder.TableStyleId = defaultTableStyleId;
        const bool folderSaved = neSaveRoot(gDatabase.curFolder.Id, gDatabase.curFolder, false);
        neStoredOrTold(neSaveAllFR() && folderSaved);
    } else {
        // Even a cancelled dialog leaves the style no longer new.
        style = edited;
        ParSet(style, QStringLiteral("ts_new"), {});
        neStoredOrTold(neSaveAllFR());
        if (gTableStyleDialogCancelled)
            return;
    }
    frBuildFormMenus();
    frSetRoot(gDatabase.curFolder.Id, gDatabase.curRecord.Id, false);
}

} // namespace

void popupClickTick(QString& request)
{
    if (request.isEmpty())
        return;
    // Taken before it runs: the command's window lets the timer tick again.
    const QString command = std::exchange(request, QString());
    if (command == QLatin1String("root_prop") || command == QLatin1String("root_propc"))
        showFolderProperties(command == QLatin1String("root_propc"));
    else if (command == QLatin1String("query"))
        editFolderQuery();
    else if (command == QLatin1String("root_ts"))
        editFolderTableStyle();
}

} // namespace korva
