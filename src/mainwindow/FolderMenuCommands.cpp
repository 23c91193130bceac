// The commands of the Folder menu and of the Add menu's folder items, and the record user
// operations of the Record menu.
#include "mainwindow/MainForm.h"

#include "actions/FolderCommands.h"
#include "base/CurrentUser.h"
#include "common/ParamString.h"
#include "dialogs/AccessRightsEdit.h"
#include "folderview/FolderShow.h"
#include "mainwindow/RecordOpMenus.h"
#include "mainwindow/ScriptRequestTick.h"
#include "mainwindow/SpecialFolders.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderDelete.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/NewFolder.h"
#include "store/NewRecord.h"
#include "store/RecordData.h"
#include "store/WriteFailure.h"

#include <QMenu>

#include <optional>

namespace korva {

namespace {

// The shown folder's access settings in the settings dialog, the parent's shown as inherited.
void editFolderAccess()
{
    if (qeRootAccess(gDatabase.curFolder, -1, accessFull) < accessFull)
        return;
    FolderInfo parent;
    neLoadRoot(gDatabase.curFolder.ParentId, parent, false);
    std::optional<QString> applied;
    const auto store = [&applied] {
        neStoredOrTold(neSaveRoot(gDatabase.curFolder.Id, gDatabase.curFolder, false));
        qeRefreshRootAccess(gDatabase.curFolder.Id);
        applied = gDatabase.curFolder.Params;
    };
    // Apply (and OK, which applies) stores the folder's access while the window stays open.
    suEditAccessRights(gDatabase.curFolder.Params, parent.Params, gDatabase.curFolder.Name,
        QStringLiteral("additional"), [&store](const QString& access) {
            gDatabase.curFolder.Params = access;
            store();
        });
    // Saved and recomputed also after a cancel: the owner mark may have been added. What the
    // window stored last is not stored again, so a refused write is told once.
    if (applied != gDatabase.curFolder.Params)
        store();
}

} // namespace

void MainForm::installFolderCommands()
{
    // The user operations go first in the Record menu; they and their separator are built for the
    // record when the menu is prepared.
    QMenu* recordMenu = mnuRecord->menu();
    recordMenu->insertAction(recordMenu->actions().value(0), mnuRecUserOp(0)->action());
    mnuRecUserOp(0)->setVisible(false);
    mnuLine4273->setObjectName(QStringLiteral("mnuLine4273"));
    mnuLine4273->setCaption(QStringLiteral("-"));
    mnuAddRec2(0)->setVisible(false);
    QMenu* folderMenu = mnuFolder->menu();
    folderMenu->insertAction(folderMenu->actions().value(0), mnuFolderAdd->action());
    folderMenu->insertAction(folderMenu->actions().value(1), mnuFolderAddLine->action());
    mnuFolderAdd->setObjectName(QStringLiteral("mnuFolderAdd"));
    mnuFolderAddLine->setObjectName(QStringLiteral("mnuFolderAddLine"));
    mnuFolderAddLine->setCaption(QStringLiteral("-"));
    mnuFolderAdd->setVisible(false);
    mnuFolderAddLine->setVisible(false);

    mnuAddFolder.on(&ui::Menu::Click, this, &MainForm::mnuAddFolder_Click);
    mnuSpecFolder.on(&ui::Menu::Click, this, &MainForm::mnuSpecFolder_Click);
    mnuRootAct.on(&ui::Menu::Click, this, &MainForm::mnuRootAct_Click);
    ui::on(mnuSort, &ui::Menu::Click, this, &MainForm::mnuSort_Click);
    mnuSubRootSort.on(&ui::Menu::Click, this, &MainForm::mnuSubRootSort_Click);
    mnuFolderLayout2.on(&ui::Menu::Click, this, &MainForm::mnuFolderLayout2_Click);
    mnuRecUserOp.on(&ui::Menu::Click, this, &MainForm::mnuRecUserOp_Click);
    mnuFolderAdd2.on(&ui::Menu::Click, this, &MainForm::mnuFolderAdd2_Click);
    ui::on(mnuRecord, &ui::Menu::Click, this, &MainForm::mnuRecord_Click);
}

// Opened from the menu bar, the Record menu is prepared for the selection; as a pop-up it was
// prepared before it opened.
void MainForm::mnuRecord_Click()
{
    if (m_recordPopupOpen)
        return;
    // The captions name the record shown now, which may have changed since they were set.
    pvSetRecordOpMenuCaptions(false);
    PopUpRecordMenu(false, true);
}

void MainForm::mnuAddFolder_Click(int16_t Index)
{
    // Item 1 opens the special-folder submenu.
    if (Index == 0)
        (void)qeAskNewFolder(gDatabase.curFolder.ParentId, false); // the tree shows what was made, if anything
}

// Inside the folder pop-up: a folder inside the shown folder, or a record of the type of the Add
// menu's record item it copies, into the shown folder even when the type names a default folder
// of its own, and without the type's "onadd" action.
void MainForm::mnuFolderAdd2_Click(int16_t Index)
{
    if (Index == 0) {
        (void)qeAskNewFolder(gDatabase.curFolder.Id, false); // the tree shows what was made, if anything
        return;
    }
    const ui::Menu* addItem = Index >= 2 ? mnuAddRec2(int16_t(Index - 2)) : nullptr;
    if (!addItem)
        return;
    qeNewRecord(gDatabase.curFolder.Id, addItem->Tag().toInt(), gCurUser, false, false, QString(), false);
}

void MainForm::mnuSpecFolder_Click(int16_t Index)
{
    newSpecialFolder(Index);
}

void MainForm::mnuRootAct_Click(int16_t Index)
{
    switch (Index) {
    case 1:
        pvRenameCurrentFolder();
        break;
    case 2:
        editFolderAccess();
        break;
    case 3:
        editFolderContent();
        break;
    case 4:
        PopupClickTimerAct = QStringLiteral("root_prop");
        break;
    case 6:
        pvCloneCurrentFolder();
        break;
    case 7:
        pvDeleteCurrentFolder();
        break;
    case 8:
        qeEmptyRecycleBin();
        break;
    default:
        break;
    }
}

void MainForm::mnuSort_Click()
{
    QString spec;
    pvSortCurrentFolder(spec);
}

void MainForm::mnuSubRootSort_Click(int16_t Index)
{
    pvSortSubFolders(Index == 0);
}

void MainForm::mnuFolderLayout2_Click(int16_t Index)
{
    const QString splitKey = QStringLiteral("root_layout_split");
    QString split = ParGet(gDatabase.curFolder.Params, splitKey);
    QString layout;
    if (Index >= 0 && Index <= 2) {
        layout = QStringLiteral("0");
        split = QString::number(Index);
    } else if (Index == 4 || Index == 5) {
        layout = QString::number(Index - 3);
    } else {
        return;
    }
    // The layout is stored with the folder, which takes a change there.
    if (qeRootAccess(gDatabase.curFolder, -1, accessChange) < accessChange)
        return;
    ParSet(gDatabase.curFolder.Params, QStringLiteral("root_layout"), layout);
    ParSet(gDatabase.curFolder.Params, splitKey, split);
    // Stored here as well as by showing it, so that no change waits on the next save.
    neStoredOrTold(neSaveRoot(gDatabase.curFolder.Id, gDatabase.curFolder, false));
    frSetRoot(gDatabase.curFolder.Id, gDatabase.curRecord.Id, false);
}

void MainForm::mnuRecUserOp_Click(int16_t Index)
{
    RecordUserOpItem = Index;
    RecordOpRequest = userOperationRequest;
}

} // namespace korva
