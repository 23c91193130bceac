/*
 * Lets the user change one setting of the current folder at a time. Each command checks the access
 * level first, then asks for the new value and hands it to changeFolderSetting, which updates the
 * folder in memory, repaints it and saves it.
 */
#include "folderview/FolderInfoEdits.h"

#include "base/InputBox.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/IconPicker.h"
#include "folderview/FolderInfoBar.h"
#include "mainwindow/FolderNodeRefresh.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/WriteFailure.h"

namespace korva {

namespace {

bool mayChangeFolder()
{
    return qeRootAccess(gDatabase.curFolder, -1, accessChange) >= accessChange;
}

// A changed setting goes on the folder's node and bar and is saved with the folder.
template <class T> void changeFolderSetting(T& setting, const T& value)
{
    if (value == setting)
        return;
    // The setting is a reference into gDatabase.curFolder, so it must be assigned before the node,
    // the bar and the save below read that folder.
    setting = value;
    pvRefreshFolderNode(gDatabase.curFolder);
    frDrawFolderInfo();
    neStoredOrTold(neSaveRoot(gDatabase.curFolder.Id, gDatabase.curFolder, false));
}

} // namespace

void pvPickFolderIcon()
{
    if (mayChangeFolder())
        changeFolderSetting(gDatabase.curFolder.IconKey, suPickIcon(gDatabase.curFolder.IconKey, false));
}

void pvPickFolderColor()
{
    if (mayChangeFolder())
        changeFolderSetting(gDatabase.curFolder.Colour, suPickColor(gDatabase.curFolder.Colour));
}

void pvEditFolderDescription()
{
    if (!mayChangeFolder())
        return;
    const QString info = ParGet(gDatabase.curFolder.Params, QStringLiteral("info"));
    const QString answer
        = suInputBox(QStringLiteral("Enter description for the folder:"), info, false, {}, true);
    // Only the cancel flag ends the edit; an empty answer goes on and clears the description.
    if (gProgram.dialogCancelled == QLatin1String("1"))
        return;
    // The edit is made on a copy: changed in place, the parameters would equal the new value and
    // changeFolderSetting would return without saving.
    QString params = gDatabase.curFolder.Params;
    ParSet(params, QStringLiteral("info"), answer);
    changeFolderSetting(gDatabase.curFolder.Params, params);
}

} // namespace korva
