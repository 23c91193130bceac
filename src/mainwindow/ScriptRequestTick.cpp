#include "mainwindow/ScriptRequestTick.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionsState.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "dialogs/DialogsState.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "dialogs/ShownWindows.h"
#include "exchange/ImportState.h"
#include "forms/FormTabs.h"
#include "forms/LinkedRecordOpen.h"
#include "mainwindow/CommandRecords.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RecordChanges.h"
#include "mainwindow/RecordLinks.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/DatabaseOpen.h"
#include "store/FormDef.h"
#include "store/IdList.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/ValueType.h"
#include "tableview/DragReorder.h"
#include "tableview/TableViewState.h"

#include <QApplication>
#include <QCursor>

#include <cmath>
#include <utility>

namespace korva {

namespace {

constexpr int32_t reconnectRequest = 2;

int32_t waitAnimTick = 0;

// Keeps the wait display moving while the server blocks the database.
void showServerWait()
{
    ++waitAnimTick;
    if (!gProgram.serverBlocked)
        return;
    // Rounded half to even, as the display's step counter always was.
    QString value = QStringLiteral("?") + QString::number(int64_t(std::nearbyint(waitAnimTick / 5.0)) % 90);
    suShowProgress(value, txGetText(2830, 1), false);
}

void serveScriptOpen(MainForm& form)
{
    // A modal box of a running script lets ticks through: the script ends in the database it
    // started in, and the open waits until the action chain has given control back. A window
    // open in front works on the open database too (what it holds would land in the other one).
    if (form.OpenDBFromScriptSS.isEmpty() || gProgram.progressShown || gActionsState.scriptRunning
        || gActionsState.actionDepth > 0 || QApplication::activeModalWidget())
        return;
    const QString path = std::exchange(form.OpenDBFromScriptSS, QString());
    // The login and password are taken too: they are not kept after the open.
    const QString login = std::exchange(form.OpenDBFromScriptSSL, QString());
    const QString password = std::exchange(form.OpenDBFromScriptSSP, QString());
    (void)neOpenDb(path, false, login, password); // a file that does not open says why
}

void serveRecordOperation(MainForm& form)
{
    const int16_t request = std::exchange(form.RecordOpRequest, int16_t(0));
    if (request == userOperationRequest) {
        runRecordUserOperation(std::exchange(form.RecordUserOpItem, 0),
            form.mnuRecord->Tag() == QLatin1String("onlyone"));
    } else if (request == changeFormRequest) {
        pvChangeRecordsForm();
        form.mnuRecord->setTag({});
    }
}

// A grid drag has ended once the left button is up: the grid's pointer comes back.
void endGridDrag(MainForm& form)
{
    if (form.MainGridDragStarted <= 0 || (QApplication::mouseButtons() & Qt::LeftButton))
        return;
    form.MainGrid->unsetCursor();
    form.MainGridDragStarted = 0;
}

void serveLinkRequest(MainForm& form)
{
    if (!form.PendingLinkText.isEmpty())
        elsOpenLinkedRecord(std::exchange(form.PendingLinkText, QString()));
}

// Once the pointer has left the folder tree, its last press no longer starts a drag and the
// insertion line goes; the form-page tabs, the user-button bars and the record-link strip lose
// their hot look once the pointer has left them.
void clearHover(MainForm& form)
{
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (!under || (under != form.MainList && !form.MainList->isAncestorOf(under))) {
        form.TreePressX = -1000;
        form.TreePressY = -1000;
        // The record grid's drop place stays marked while a drag goes on over it.
        const bool gridDrop = under && form.MainGrid->isAncestorOf(under)
            && gTableViewState.dropGridNumber == form.MainGrid->handle()
            && (QApplication::mouseButtons() & Qt::LeftButton);
        if (!gridDrop)
            form.LinePic->setVisible(false);
    }
    if (under != form.FormsSwitch)
        pvFormTabsHover(&form, gDatabase.curRecord, -10, -10, false);
    pvResetStripHover(under);
}

} // namespace

void runRecordUserOperation(int32_t item, bool onlyOne)
{
    int32_t count = 0;
    std::vector<int32_t> ids;
    pvGetCommandRecords(onlyOne, count, ids);
    if (count < 1)
        return;
    VarStore vars;
    QString recs;
    pvJoinIdList(ids, recs, count, QStringLiteral(" "));
    pvSetVar(vars, QStringLiteral("recs"), recs);
    pvSetVar(vars, QStringLiteral("rec_n"), QString::number(count));
    const QString prefix = QStringLiteral("pmenu_") + QString::number(item);
    for (int32_t i = 0; i < count; ++i) {
        RecordData record;
        if (!neLoadQeRec(ids[size_t(i)], record, false, true))
            continue;
        const int16_t formIndex = frFormIndex(record.FormId);
        if (formIndex < 0)
            continue;
        const QString& params = formAt(formIndex).Params;
        const QString script = ParGet(params, prefix + QStringLiteral("_script"));
        const bool oneTime = ParGetNum(params, prefix + QStringLiteral("_one_time")) == 1;
        pvRunActionLine(script, record, MainForm::loaded(), vars, false, false);
        // A refusal is told once (the refused record freed): the records after it are left as
        // they are.
        if (!neCommitOrDropRecord(record, false, false) || oneTime)
            break;
    }
}

void scriptRequestTick(MainForm& form)
{
    if (gDialogsState.designerOpen)
        return;
    // Requests wait while the database's properties are edited: the reconnect window, for one,
    // would open behind them.
    if (suShownWindow(QStringLiteral("DBProps")))
        return;
    if (form.DebugFrame->isVisible())
        form.DebugFrame->raise();
    showServerWait();
    if (form.ShowAutoReconnectForm == reconnectRequest) {
        form.ShowAutoReconnectForm = 0;
        suShowReconnectWindow();
    }
    if (gDbClosed != 0 || gImportSourceOpen)
        return;
    serveScriptOpen(form);
    serveLinkRequest(form);
    if (form.RecordOpRequest != 0)
        serveRecordOperation(form);
    endGridDrag(form);
    clearHover(form);
}

} // namespace korva
