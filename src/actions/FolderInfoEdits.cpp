/*
 * Lets the user change the icon, colour and description of gCurFolder. The three commands take the
 * same path: check the access level, ask, stop if nothing changed, set the new value and call
 * storeFolderLook, which redraws and saves.
 */
#include "actions/FolderInfoEdits.h"

#include "common/ParamString.h"
#include "folderview/FolderInfoBar.h"
#include "mainwindow/FolderNodeRefresh.h"
#include "shell/FontDialogs.h"
#include "shell/IconPicker.h"
#include "shell/InputBox.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"

namespace korva {

namespace {

bool mayChangeFolder() { return qeRootAccess(gCurFolder, -1, accessChange) >= accessChange; }

void storeFolderLook()
{
    // The new value must already be in gCurFolder, since the tree node and the save both take it
    // from there.
    pvRefreshFolderNode(gCurFolder);
    frDrawFolderInfo();
    neSaveRoot(gCurFolder.Id, gCurFolder, false);
}

} // namespace

void pvPickFolderIcon()
{
    if (!mayChangeFolder())
        return;
    const QString key = suPickIcon(gCurFolder.IconKey, false);
    if (key == gCurFolder.IconKey)
        return;
    gCurFolder.IconKey = key;
    storeFolderLook();
}

void pvPickFolderColor()
{
    if (!mayChangeFolder())
        return;
    const int32_t color = suPickColor(gCurFolder.Colour);
    if (color == gCurFolder.Colour)
        return;
    gCurFolder.Colour = color;
    storeFolderLook();
}

void pvEditFolderDescription()
{
    if (!mayChangeFolder())
        return;
    const QString info = ParGet(gCurFolder.Params, QStringLiteral("info"));
    const QString answer = suInputBox(QStringLiteral("Enter description for the folder:"), info, false, {}, true);
    // The cancel mark is tested separately because an empty answer is valid: it replaces the old
    // description with an empty one.
    if (gDialogCancelled == QLatin1String("1") || answer == info)
        return;
    ParSet(gCurFolder.Params, QStringLiteral("info"), answer);
    storeFolderLook();
}

} // namespace korva
