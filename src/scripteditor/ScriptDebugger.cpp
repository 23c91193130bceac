// The script debugger: the Debug menu, breakpoints, the stop and its answers.
#include "scripteditor/ScriptDebugger.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionsState.h"
#include "actions/ScriptDebug.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "dialogs/ProgramEnd.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Menu.h"
#include "scripteditor/ScriptForm.h"
#include "scripteditor/ScriptOpen.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordData.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

namespace korva {

namespace {

const QString debugModeKey = QStringLiteral("script_debug_mode");

// Items of the Debug menu.
constexpr int16_t itemStart = 0;
constexpr int16_t itemStartDebug = 1;
constexpr int16_t itemToggleBreakpoint = 3;
constexpr int16_t itemStopOnBreakpoints = 5;

bool stopShown = false;

void logSkippedStop(const char* why)
{
    txWriteLogLine(QStringLiteral("Debugger stop answered Continue: ") + QLatin1String(why), QStringLiteral("debug"));
}

} // namespace

int pvShowDebugger()
{
    ScriptForm& form = scriptForm();
    if (stopShown) {
        logSkippedStop("another stop is shown");
        return debugContinue;
    }
    // The shared editor open for editing (not by the run it started) keeps the user's lines.
    if (form.isVisible() && !form.DebugFromDesigner) {
        logSkippedStop("the script editor is open for editing");
        return debugContinue;
    }
    const QScopedValueRollback shown(stopShown, true);
    form.DebugCloseRes = debugContinue;
    form.Init(QStringLiteral("debug"), 0, QString());
    if (form.DebugFromDesigner) {
        // The designer that started the run is on screen already: its own modal showing goes on
        // while the stop waits for an answer. Its menus are disabled in the debugger view and
        // timers do not start scripts while one runs, so nothing re-enters the runner here.
        form.DebugFromDesignerGo = false;
        while (!form.DebugFromDesignerGo && form.isVisible() && !programEnding())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
        form.Show(true);
    }
    return programEnding() ? debugStop : form.DebugCloseRes;
}

void ScriptForm::SetDebugMode(int16_t mode)
{
    ParSet(gDbHead.Params, debugModeKey, mode == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    mnuDebug2(itemStopOnBreakpoints)->setChecked(mode == 1);
}

void ScriptForm::SetDebugMode() { SetDebugMode(int16_t(ParGetNum(gDbHead.Params, debugModeKey) == 1 ? 1 : 0)); }

void ScriptForm::CloseDebugWnd(int16_t answer)
{
    DebugCloseRes = answer;
    if (DebugFromDesigner)
        DebugFromDesignerGo = true;
    else
        Hide();
}

void ScriptForm::mnuDebug2_Click(int16_t Index)
{
    switch (Index) {
    case itemStart:
    case itemStartDebug:
        runDebugged(Index == itemStartDebug);
        break;
    case itemToggleBreakpoint:
        toggleBreakpoint();
        break;
    case itemStopOnBreakpoints:
        SetDebugMode(int16_t(ParGetNum(gDbHead.Params, debugModeKey) == 1 ? 0 : 1));
        break;
    default:
        break;
    }
}

void ScriptForm::runDebugged(bool step)
{
    if (!ScriptClose())
        return;
    if (!ScriptDesignerIDNow.isEmpty()) {
        SaveScript();
        DebugFromDesigner = true;
        gActionsState.debugStepMode = step;
        VarStore vars;
        pvRunActionLine(pvBuildActionLine(gActionsState.editAction), gDatabase.curRecord, MainForm::loaded(),
            vars, false, false);
        DebugFromDesigner = false;
        gActionsState.debugStepMode = false;
    }
    if (!programEnding())
        Init(QStringLiteral("script_designer"), 0, QString());
}

void ScriptForm::toggleBreakpoint()
{
    const int32_t index = sLineNow();
    if (index < 0 || index >= ScriptLineCount)
        return;
    ScriptLine& line = ScriptLines[size_t(index)];
    if (line.Tip != ScriptLineKind::Action) {
        suMsgBox(txGetText(2392, 0), MsgBoxOkOnly | MsgBoxInformation);
        return;
    }
    ParSet(line.Params, QStringLiteral("break"), QString::number(1 - ParGetNum(line.Params, QStringLiteral("break"))));
    RenderLine(index, false);
    fitNumberColumns(); // the mark widens the line's number
    sLineList->update();
    SetDebugMode(1);
}

void ScriptForm::DebugBar_ButtonClick(const QString& Key)
{
    const int16_t answer = int16_t(Key.right(1).toInt());
    if (Key.startsWith(QLatin1String("debug")) && answer >= debugContinue && answer <= debugStop)
        CloseDebugWnd(answer);
}

void ScriptForm::DebugButt_Click(int16_t) { CloseDebugWnd(debugContinue); }

// The list cuts long values at its edge: a double click shows the variable's value whole. The
// debugger only looks; the value is not changed here.
void ScriptForm::DebugVarsList_DblClick()
{
    const int row = DebugVarsList->currentRow();
    if (!IsDebugView || row < 1)
        return;
    suMsgBox(DebugVarsList->cellText(row, 2), MsgBoxOkOnly | MsgBoxInformation, DebugVarsList->cellText(row, 1));
}

} // namespace korva
