// The element pop-up menu's items, which only leave the chosen item in the menu's Tag for the
// code that popped it up, and the Add menu's record items, which make a new record of their type.
#include "mainwindow/MainForm.h"

#include "base/CurrentUser.h"
#include "common/SafeVal.h"
#include "forms/RecordSaveCheck.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/NewRecord.h"
#include "store/NewRecordFolder.h"
#include "store/ValueType.h"

#include <QMenu>

#include <utility>

#include <cmath>
#include <limits>

namespace korva {

namespace {

constexpr int16_t newItemNumber = 100; // the pop-up's new-item command, whatever the item's index

// The form id an Add-menu item holds, rounded; 0 for a Tag that is no whole 32-bit number.
int32_t formIdOfTag(const QString& tag)
{
    const double value = std::round(mathSafeVal(tag, true));
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return 0;
    return int32_t(value);
}

} // namespace

void MainForm::createRecordMenuResults()
{
    // The new-record item leads the element menu; the value-button items follow the move submenu.
    QMenu* popup = mnuElPopup->menu();
    popup->removeAction(mnuComboN(0)->action());
    popup->insertAction(mnuCombo(mnuCombo.LBound())->action(), mnuComboN(0)->action());
    mnuComboN(0)->setObjectName(QStringLiteral("mnuComboN(0)"));
    for (int16_t i = 1; i <= 4; ++i)
        loadedMember(mnuButt, i);
    mnuButt(2)->setCaption(QStringLiteral("-"));
    // Attachments: the manager and a separator before the attachment items; links: a separator
    // between the link items and their deletion.
    for (auto [line, name] : { std::pair { mnuLine34555, "mnuLine34555" }, { mnuLine345, "mnuLine345" } }) {
        line->setObjectName(QLatin1String(name));
        line->setCaption(QStringLiteral("-"));
        line->setVisible(false);
    }
    QMenu* attachments = mnuAtts->menu();
    for (ui::Menu* item : { mnuAttMan, mnuLine34555 }) {
        attachments->removeAction(item->action());
        attachments->insertAction(mnuAtt2(mnuAtt2.LBound())->action(), item->action());
    }
    QMenu* links = mnuRecLinks->menu();
    links->removeAction(mnuLine345->action());
    links->insertAction(mnuRecLinkDel->action(), mnuLine345->action());
    // The per-record items show once a record's menus are built.
    mnuAtt2(mnuAtt2.LBound())->setVisible(false);
    mnuRecLinks2(mnuRecLinks2.LBound())->setVisible(false);

    mnuComboN.on(&ui::Menu::Click, this, &MainForm::mnuComboN_Click);
    mnuCombo.on(&ui::Menu::Click, this, &MainForm::mnuCombo_Click);
    mnuButt.on(&ui::Menu::Click, this, &MainForm::mnuButt_Click);
    mnuMrMove2.on(&ui::Menu::Click, this, &MainForm::mnuMrMove2_Click);
    mnuAddRec2.on(&ui::Menu::Click, this, &MainForm::mnuAddRec2_Click);
}

void MainForm::mnuComboN_Click(int16_t)
{
    mnuElPopup->setTag(QStringLiteral("comb") + QString::number(newItemNumber));
}

void MainForm::mnuCombo_Click(int16_t Index)
{
    mnuElPopup->setTag(QStringLiteral("comb") + QString::number(Index));
}

void MainForm::mnuButt_Click(int16_t Index)
{
    mnuElPopup->setTag(QStringLiteral("butt") + QString::number(Index));
}

void MainForm::mnuMrMove2_Click(int16_t Index)
{
    mnuElPopup->setTag(QStringLiteral("move") + QString::number(Index));
}

// A record type's own add action takes the command when it has one; otherwise the record goes to
// the type's default folder, else the shown one, and the store checks and shows it.
void MainForm::mnuAddRec2_Click(int16_t Index)
{
    const ui::Menu* item = mnuAddRec2(Index);
    if (!item)
        return;
    const int32_t formId = formIdOfTag(item->Tag());
    if (frRunOnAdd(frFormIndex(formId), QStringLiteral("menu")) != -1)
        return;
    qeNewRecord(
        glNewRecordFolder(formId, gDatabase.curFolder.Id), formId, gCurUser, false, false, QString(), false);
}

} // namespace korva
