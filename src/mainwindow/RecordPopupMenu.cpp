// The Record menu as the pop-up of a record and as the menu bar's menu: preparing its items for
// the shown record or the selected rows, by the user's rights and the folder's settings, and its
// commands; the picture menu's items; the right clicks that open the Record menu.
#include "mainwindow/MainForm.h"

#include "actions/RecordOperations.h"
#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "folderview/RecordUserMenu.h"
#include "forms/MainRecordShow.h"
#include "forms/RecordCommands.h"
#include "mainwindow/RecordChanges.h"
#include "mainwindow/RecordGrids.h"
#include "mainwindow/RecordOpMenus.h"
#include "mainwindow/ScriptRequestTick.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"

#include <QMenu>
#include <QScopedValueRollback>

namespace korva {

namespace {

constexpr int32_t recycleBinFolderId = 5;

void showItem(ui::Menu* item, bool visible)
{
    if (item)
        item->setVisible(visible);
}

// Puts the items in the given order at the end of the menu.
void appendInOrder(ui::Menu* menu, std::initializer_list<ui::Menu*> items)
{
    QMenu* list = menu->menu();
    for (ui::Menu* item : items)
        list->insertAction(nullptr, item->action());
}

// The shown record's values, but for special fields and stored files, become the default values
// of the record type shown in the main window. They are kept with the forms in memory.
void useShownRecordAsDefaults()
{
    if (gCurFormIndex < 0 || gCurFormIndex + 1 >= formSlots)
        return;
    const RecordData copy = qeRecordCopy(gDatabase.curRecord);
    FormDef& form = formAt(gCurFormIndex);
    form.DefaultFieldIds.assign(size_t(copy.Count) + 1, 0);
    form.DefaultTexts.assign(size_t(copy.Count) + 1, QString());
    int16_t count = 0;
    for (size_t v = 0; v < size_t(copy.Count); ++v) {
        if (copy.FieldIds[v] < 0 || neIsFileValue(copy.Values[v]))
            continue;
        form.DefaultFieldIds[size_t(count)] = copy.FieldIds[v];
        form.DefaultTexts[size_t(count)] = copy.Values[v];
        ++count;
    }
    form.DefaultCount = count;
}

} // namespace

void MainForm::installRecordPopupMenu()
{
    // Item 7, restore from the recycle bin, follows the designed items; its caption comes with
    // the other operations' captions.
    loadedMember(mnuRecOp, 7);
    for (auto [line, name] : { std::pair { mnuLine0285, "mnuLine0285" }, { mnuLine54123, "mnuLine54123" },
             { mnuLine6302, "mnuLine6302" }, { mnuLine82074, "mnuLine82074" },
             { mnuLine244, "mnuLine244" } }) {
        line->setObjectName(QLatin1String(name));
        line->setCaption(QStringLiteral("-"));
    }
    mnuLine0285->setVisible(false);
    mnuMainField->setVisible(false); // nothing shows the main-field submenu
    QMenu* record = mnuRecord->menu();
    // The attachment manager and the deletion of links belong to their submenus.
    record->removeAction(mnuAttMan->action());
    mnuAtts->menu()->addAction(mnuAttMan->action());
    record->removeAction(mnuRecLinkDel->action());
    mnuRecLinks->menu()->addAction(mnuRecLinkDel->action());
    record->insertAction(mnuAddFiles->action(), mnuLine0285->action());
    record->insertAction(mnuAddLink->action(), mnuLine54123->action());
    record->insertAction(mnuRecOp(0)->action(), mnuLine6302->action());
    appendInOrder(mnPic,
        { mnuPicChange, mnuPicClip, mnuPicScan, mnuLine82074, mnuPicJPG, mnuPicEdit, mnuPicClipTo, mnuLine244,
            mnuPicFullsize, mnuPicDelete });

    mnuRecOp.on(&ui::Menu::Click, this, &MainForm::mnuRecOp_Click);
    ui::on(mnuAddFiles, &ui::Menu::Click, this, &MainForm::mnuAddFiles_Click);
    ui::on(mnuAttMan, &ui::Menu::Click, this, &MainForm::mnuAttMan_Click);
    mnuAtt2.on(&ui::Menu::Click, this, &MainForm::mnuAtt2_Click);
    ui::on(mnuAddLink, &ui::Menu::Click, this, &MainForm::mnuAddLink_Click);
    mnuRecLinks2.on(&ui::Menu::Click, this, &MainForm::mnuRecLinks2_Click);
    ui::on(mnuRecLinkDel, &ui::Menu::Click, this, &MainForm::mnuRecLinkDel_Click);

    // Each picture item only names its command in the menu's Tag; whoever popped the menu up
    // reads it and carries the command out.
    for (auto [item, word] : { std::pair { mnuPicChange, "change" }, { mnuPicClip, "clip" },
             { mnuPicScan, "scan" }, { mnuPicJPG, "jpg" }, { mnuPicEdit, "edit" },
             { mnuPicClipTo, "clip_to" }, { mnuPicFullsize, "show" }, { mnuPicDelete, "del" } }) {
        const QString command = QLatin1String(word);
        ui::on(item, &ui::Menu::Click, this, [command](MainForm* form) { form->mnPicItem_Click(command); });
    }

    ui::on(BackPic->events(), &ui::ControlEvents::MouseDown, this, &MainForm::BackPic_MouseDown);
    ui::on(FormsSwitch->events(), &ui::ControlEvents::MouseUp, this, &MainForm::FormsSwitch_MouseUp);
}

void MainForm::PopUpRecordMenu(bool forOneRecord, bool skipPopup)
{
    bool selectionMode = true;
    if (!skipPopup) {
        const bool fewerThanTwoRows = pvSetRecordOpMenuCaptions(false);
        selectionMode = !forOneRecord && !fewerThanTwoRows;
    }

    const bool recycleBin = gDatabase.curFolder.Id == recycleBinFolderId;
    const bool blocked = ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_block_clone")) != 0;
    const bool mayCopy = !recycleBin && !blocked;
    showItem(mnuRecOp(0),
        suHasRight(28) && ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_block_delete")) == 0);
    showItem(mnuRecOp(1), suHasRight(18) && mayCopy);
    showItem(mnuRecOp(2), suHasRight(7) && mayCopy);
    showItem(mnuRecOp(3), suHasRight(4) && mayCopy);
    showItem(mnuRecOp(4), suHasRight(4) && mayCopy);
    showItem(mnuRecOp(5), suHasRight(19) && mayCopy);
    showItem(mnuRecOp(6), suHasRight(35) && !recycleBin);
    showItem(mnuRecOp(7), recycleBin);
    showItem(mnuAtts, suHasRight(2));
    showItem(mnuRecLinks, suHasRight(3));
    frBuildRecordUserMenu(*this, mnuRecUserOp, nullptr, gDatabase.curRecord);

    if (selectionMode) {
        mnuRecOp(5)->setCaption(txGetText(63, 4));
        // Deleting and cloning act on the main grid's rows only; the result lists offer neither.
        const bool mainGridActive
            = gActiveGridFacts.Name.isEmpty() || gActiveGridFacts.Name == QLatin1String("MainGrid");
        if (!mainGridActive) {
            showItem(mnuRecOp(0), false);
            showItem(mnuRecOp(1), false);
        }
        for (ui::Menu* item : { mnuRecOp(3), mnuRecOp(4), mnuMainField, mnuAddFiles, mnuAtts, mnuAddLink,
                 mnuRecLinks, mnuLine6302, mnuLine0285, mnuLine54123 })
            showItem(item, false);
        if (!skipPopup && suHasRight(9)) {
            QScopedValueRollback open(m_recordPopupOpen, true);
            PopupMenu(mnuRecord);
        }
        // The menu bar's Record menu: the selection's commands, attachments and links by rights.
        showItem(mnuMainField, false);
        showItem(mnuLine6302, true);
        showItem(mnuLine0285, false);
        showItem(mnuAddFiles, suHasRight(2) && suHasRight(48));
        showItem(mnuAtts, suHasRight(2));
        showItem(mnuAddLink, suHasRight(3));
        showItem(mnuRecLinks, suHasRight(3));
        showItem(mnuLine54123, suHasRight(3));
        return;
    }

    mnuRecord->setTag(QStringLiteral("onlyone"));
    pvSetRecordOpMenuCaptions(true);
    if (suHasRight(9)) {
        QScopedValueRollback open(m_recordPopupOpen, true);
        PopupMenu(mnuRecord);
    }
    pvSetRecordOpMenuCaptions(false);
    // A change of record type runs from the timer after the menu has closed and still needs to
    // act on the shown record alone.
    if (RecordOpRequest != changeFormRequest)
        mnuRecord->setTag(QString());
    if (forOneRecord && !skipPopup)
        PopUpRecordMenu(false, true);
}

void MainForm::mnuRecOp_Click(int16_t Index)
{
    switch (Index) {
    case 0:
        pvDeleteSelectedRecords(false);
        break;
    case 1:
        pvCloneSelectedRecords();
        break;
    case 2:
        RecordOpRequest = changeFormRequest;
        break;
    case 4:
        useShownRecordAsDefaults();
        break;
    case 5:
        pvEqualizeField();
        break;
    case 6:
        pvSetRecordsAccess();
        break;
    case 7:
        pvRestoreRecords();
        break;
    default:
        break;
    }
}

void MainForm::mnuAddFiles_Click()
{
    elsAddFilesToRecord(this, gDatabase.curRecord);
}
void MainForm::mnuAttMan_Click()
{
    elsShowAttachmentManager(this, gDatabase.curRecord);
}
void MainForm::mnuAtt2_Click(int16_t Index)
{
    elsOpenAttachment(gDatabase.curRecord, Index);
}
void MainForm::mnuAddLink_Click()
{
    elsAddRecordLink(this, gDatabase.curRecord);
}

// The link opens from the timer, once the menu has closed.
void MainForm::mnuRecLinks2_Click(int16_t Index)
{
    if (const ui::Menu* item = mnuRecLinks2(Index))
        PendingLinkText = item->Tag();
}

void MainForm::mnuRecLinkDel_Click()
{
    elsDeleteRecordLinks(this, gDatabase.curRecord);
}

void MainForm::mnPicItem_Click(const QString& word)
{
    mnPic->setTag(word);
}

// The canvas's surroundings open the Record menu for the shown record, when there is one.
void MainForm::BackPic_MouseDown(int16_t Button, int16_t, double, double)
{
    if (Button == ui::button::Right && gDatabase.curRecord.Id != -1)
        PopUpRecordMenu(true, false);
}

void MainForm::FormsSwitch_MouseUp(int16_t Button, int16_t, double, double)
{
    if (Button == ui::button::Right && gDatabase.curRecord.Id != -1)
        PopUpRecordMenu(true, false);
}

} // namespace korva
