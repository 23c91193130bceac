// The Folder menu popped up over the folder tree: it opens with an Add sub-menu that copies the
// Add menu's folder item and record types, hidden again once the menu has closed.
#include "mainwindow/MainForm.h"

#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderInfo.h"

namespace korva {

namespace {

// The Add menu's record-type item, nullptr past the last one. The items are made by the
// form menus, which own the array; it is found by its members' names.
ui::Menu* addMenuRecordItem(const MainForm& form, int16_t index)
{
    return form.mnuAdd->findChild<ui::Menu*>(QStringLiteral("mnuAddRec2(%1)").arg(index));
}

} // namespace

void MainForm::showFolderPopup()
{
    // Its folder and records go into the shown folder, which takes a change there.
    const bool addShown
        = mnuAdd->Visible() && qeRootAccess(gDatabase.curFolder, -1, accessNone) >= accessChange;
    mnuFolderAdd->setVisible(addShown);
    mnuFolderAddLine->setVisible(addShown);
    mnuFolderAdd->setCaption(mnuAdd->Caption());
    mnuFolderAdd2(0)->setCaption(mnuAddFolder(0)->Caption());
    if (!mnuFolderAdd2(1))
        mnuFolderAdd2.Load(1);
    mnuFolderAdd2(1)->setCaption(QStringLiteral("-"));
    int16_t next = 2;
    for (int16_t i = 0;; ++i) {
        const ui::Menu* item = addMenuRecordItem(*this, i);
        if (!item || !item->Visible())
            break;
        ui::Menu* copy = mnuFolderAdd2(next);
        if (!copy)
            copy = mnuFolderAdd2.Load(next);
        copy->setCaption(item->Caption());
        copy->setVisible(item->Visible());
        ++next;
    }
    for (int16_t i = next; i <= mnuFolderAdd2.UBound(); ++i) {
        if (ui::Menu* stale = mnuFolderAdd2(i))
            stale->setVisible(false);
    }
    PopUpMnuFolder();
    mnuFolderAdd->setVisible(false);
    mnuFolderAddLine->setVisible(false);
}

} // namespace korva
