// The Folder menu's table styles: switching the shown folder to a style, and the style commands
// below the list (a new style, the columns of the current style, its appearance).
#include "mainwindow/MainForm.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/TableViewColumns.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTableStyle.h"
#include "folderview/FormMenus.h"
#include "forms/MainRecordShow.h"
#include "net/DbAction.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Menu.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/NetMode.h"
#include "store/RecordData.h"
#include "store/TableStyleDefaults.h"
#include "store/TableStyleList.h"
#include "store/UserRights.h"
#include "store/WriteFailure.h"
#include "tableview/TableStyleForms.h"

#include <algorithm>

namespace korva {

namespace {

enum StyleCommand : int16_t { newStyleCommand = 1, columnsCommand = 3, appearanceCommand = 4 };
// The style type of a form's own style; the built-in styles have 2 and 3.
constexpr int32_t formStyleType = 1;
constexpr int16_t clientMode = 2;

int32_t styleCount()
{
    return std::clamp(int32_t(gDbHead.TableStyleCount), 0, int32_t(gDbHead.TableStyles.size()));
}

// The place of the shown folder's style in the list, -1 when the list has none of its id.
int32_t currentStyleIndex()
{
    return tsFindStyleById(gDbHead.TableStyles.data(), styleCount(), gDatabase.curFolder.TableStyleId);
}

// Before the columns and appearance commands: a built-in style may be left for the shown form's
// own style. False when the user cancelled.
bool offerFormStyle()
{
    const int32_t index = currentStyleIndex();
    const QString style = index >= 0 ? gDbHead.TableStyles[size_t(index)] : QString();
    if (ParGetNum(style, QStringLiteral("ts_type")) == formStyleType)
        return true;
    const bool formShown = gCurFormIndex >= 0 && gCurFormIndex < gDatabase.head.FormCount;
    const QString formName = formShown ? formAt(gCurFormIndex).Name : QString();
    const int32_t answer = suMsgBox(
        glFillPlaceholder(txGetText(852, 0), formName), MsgBoxYesNoCancel | MsgBoxQuestion);
    if (answer == AnswerCancel)
        return false;
    if (answer == AnswerYes) {
        const int32_t formId = formShown ? formAt(gCurFormIndex).Id : 0;
        const int32_t formStyle = tsFindStyleByForm(gDbHead.TableStyles.data(), styleCount(), formId);
        gDatabase.curFolder.TableStyleId
            = ParGetNum(gDbHead.TableStyles[size_t(formStyle)], QStringLiteral("ts_id"));
        frSetRoot(gDatabase.curFolder.Id, 0, false);
    }
    return true;
}

void makeNewStyle()
{
    if (!netRequireLocal(false) || !neIsAdmin(true))
        return;
    QString name = suInputBox(txGetText(857, 0), txGetText(12, 2));
    if (gProgram.dialogCancelled == QLatin1String("1"))
        return;
    if (!tsAddStyle(gDatabase.curRecord.FormId, name))
        return;
    QString& style = gDbHead.TableStyles[size_t(styleCount() - 1)];
    const QString edited = suEditTableViewSettings(style, false, true, false, false, 0);
    if (gTableStyleDialogCancelled) {
        --gDbHead.TableStyleCount;
        style.clear();
        return;
    }
    style = edited;
    gDatabase.curFolder.TableStyleId = ParGetNum(style, QStringLiteral("ts_id"));
    neStoredOrTold(neSaveAllFR());
    frBuildFormMenus();
    frSetRoot(gDatabase.curFolder.Id, gDatabase.curRecord.Id, false);
}

void chooseStyleColumns()
{
    const int32_t index = currentStyleIndex();
    if (index < 0)
        return;
    QString& style = gDbHead.TableStyles[size_t(index)];
    style = suChooseTableViewColumns(style);
    const bool cancelled = gChooserCancelled;
    // Even a cancelled choice leaves the style no longer new.
    ParSet(style, QStringLiteral("ts_new"), {});
    if (cancelled)
        return;
    neStoredOrTold(neSaveAllFR());
    frSetRoot(gDatabase.curFolder.Id, gDatabase.curRecord.Id, false);
}

} // namespace

void MainForm::createTableStyleCommands()
{
    mnuLV_TS.on(&ui::Menu::Click, this, &MainForm::mnuLV_TS_Click);
    mnuTS_Conf.on(&ui::Menu::Click, this, &MainForm::mnuTS_Conf_Click);
    ui::on(mnuPrint, &ui::Menu::Click, this, &MainForm::mnuPrint_Click);
    BuffPic = child<ui::PictureBox>(this, "BuffPic");
    BuffPic->hide();
}

void MainForm::mnuLV_TS_Click(int16_t Index)
{
    ui::Menu* item = mnuLV_TS(Index);
    if (!item)
        return;
    const QString tag = item->Tag();
    gDatabase.curFolder.TableStyleId = int32_t(mathSafeVal(ParGet(tag, QStringLiteral("ts_id")), true));
    if (gNetMode == clientMode)
        ParSet(gClientFolderViews, QStringLiteral("root_vs") + QString::number(gDatabase.curFolder.Id),
            QString::number(gDatabase.curFolder.TableStyleId));
    frSetRoot(gDatabase.curFolder.Id, gDatabase.curRecord.Id, false);
    if (ParGet(tag, QStringLiteral("ts_new")) != QLatin1String("1"))
        return;
    suMsgBox(txGetText(854, 0), MsgBoxInformation);
    mnuTS_Conf_Click(appearanceCommand);
    // The menu may have been rebuilt meanwhile: renew the item only while it still stands there.
    if (ui::Menu* renewed = mnuLV_TS(Index); renewed == item)
        if (const int32_t index = currentStyleIndex(); index >= 0)
            item->setTag(gDbHead.TableStyles[size_t(index)]);
}

void MainForm::mnuTS_Conf_Click(int16_t Index)
{
    switch (Index) {
    case newStyleCommand:
        makeNewStyle();
        break;
    case columnsCommand:
        if (offerFormStyle())
            chooseStyleColumns();
        break;
    case appearanceCommand:
        // The editor opens from the window's deferred-action tick, once the menu has closed.
        if (offerFormStyle())
            PopupClickTimerAct = QStringLiteral("root_ts");
        break;
    default:
        break;
    }
}

void MainForm::mnuPrint_Click() { PrintAuto(); }

} // namespace korva
