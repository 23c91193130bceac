#include "folderview/FolderMenu.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "mainwindow/MainForm.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/FolderInfo.h"
#include "store/UserRights.h"

namespace korva {

namespace {

int16_t folderSetting(const char* key)
{
    // Out of the 16-bit range reads as the nearest end, never as a wrapped value.
    return int16_t(
        glClamp(ParGet(gDatabase.curFolder.Params, QLatin1String(key)).trimmed(), INT16_MIN, INT16_MAX));
}

void recycleBinItems(MainForm& f)
{
    if (gDatabase.curFolder.Id == gDatabase.head.RecycleBinId) {
        // Emptying the bin is for administrators only; nobody else is offered it.
        f.mnuRootAct(8)->setVisible(neIsAdmin(false));
        f.mnuRootAct(7)->setEnabled(false);
        f.mnuRootAct(8)->setEnabled(gCurFolderRecCount + gDatabase.curFolder.SubFolderCount != 0);
    } else {
        f.mnuRootAct(8)->setVisible(false);
        f.mnuRootAct(7)->setEnabled(true);
    }
}

void layoutItems(MainForm& f, int16_t contentType)
{
    const int16_t layout = folderSetting("root_layout");
    f.mnuListView1->setEnabled(layout != 2 && !gCurFolderNoRecords);
    f.mnuFolderLayout->setEnabled(contentType == 0 || contentType == 2);
    // Items 4 and 5 stand for layouts 1 and 2; items 0 to 2 for the split variants of layout 0.
    for (int16_t i : { 0, 1, 2, 4, 5 })
        f.mnuFolderLayout2(i)->setChecked(layout == i - 3);
    if (layout == 0) {
        if (ui::Menu* split = f.mnuFolderLayout2(folderSetting("root_layout_split"));
            split && split->Index() <= 2)
            split->setChecked(true);
    }
}

void itemsByRights(MainForm& f)
{
    const bool may = gProgram.mayEditFolders;
    const bool rename = may && suHasRight(20);
    const bool move = may && suHasRight(21);
    // Each command also needs the level on the folder that it asks for when chosen (renaming and
    // cloning a change, access and properties full access), so that none is offered only to be
    // refused: the recycle bin, for one, may be the administrator's alone.
    const int16_t level = qeRootAccess(gDatabase.curFolder, -1, accessNone);
    f.mnuRootAct(0)->setVisible(rename || move);
    f.mnuRootAct(1)->setVisible(rename && level >= accessChange);
    for (int16_t i : { 2, 4 })
        f.mnuRootAct(i)->setVisible(rename && level >= accessFull);
    f.mnuRootAct(5)->setVisible(rename);
    f.mnuRootAct(6)->setVisible(may && suHasRight(51) && level >= accessChange);
    f.mnuRootAct(7)->setVisible(move);
    f.mnuSubRoot(0)->setVisible(move);
    f.mnuSubRoot(1)->setVisible(move);
    // A layout is stored with the folder: a change there.
    f.mnuFolderLayout->setVisible(may && level >= accessChange);
}

} // namespace

void frUpdateFolderMenu()
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    const int16_t contentType = folderSetting("root_content_type");
    recycleBinItems(*form);
    layoutItems(*form, contentType);
    form->mnuSubRoot(1)->setEnabled(gDatabase.curFolder.SubFolderCount > 1);
    itemsByRights(*form);
}

} // namespace korva
