#include "folderview/FolderInfoEdits.h"

#include "common/ParamString.h"
#include "folderview/FolderInfoBar.h"
#include "mainwindow/FolderNodeRefresh.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/IconPicker.h"
#include "base/InputBox.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/WriteFailure.h"

namespace korva {

namespace {

bool mayChangeFolder()
{
    return qeRootAccess(gCurFolder, -1, accessChange) >= accessChange;
}

// A changed setting goes on the folder's node and bar and is saved with the folder.
template <class T> void changeFolderSetting(T& setting, const T& value)
{
    if (value == setting)
        return;
    setting = value;
    pvRefreshFolderNode(gCurFolder);
    frDrawFolderInfo();
    neStoredOrTold(neSaveRoot(gCurFolder.Id, gCurFolder, false));
}

} // namespace

void pvPickFolderIcon()
{
    if (mayChangeFolder())
        changeFolderSetting(gCurFolder.IconKey, suPickIcon(gCurFolder.IconKey, false));
}

void pvPickFolderColor()
{
    if (mayChangeFolder())
        changeFolderSetting(gCurFolder.Colour, suPickColor(gCurFolder.Colour));
}

void pvEditFolderDescription()
{
    if (!mayChangeFolder())
        return;
    const QString info = ParGet(gCurFolder.Params, QStringLiteral("info"));
    const QString answer
        = suInputBox(QStringLiteral("Enter description for the folder:"), info, false, {}, true);
    if (gDialogCancelled == QLatin1String("1"))
        return;
    QString params = gCurFolder.Params;
    ParSet(params, QStringLiteral("info"), answer);
    changeFolderSetting(gCurFolder.Params, params);
}

} // namespace korva
