#include "mainwindow/HtmlRequestTick.h"

#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "exchange/ImportState.h"
#include "folderview/FolderShow.h"
#include "folderview/HtmlView.h"
#include "mainwindow/MainForm.h"
#include "querywindows/SavedQueryRun.h"
#include "store/Database.h"
#include "store/RecordData.h"
#include "store/Timers.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace korva {

namespace {

// A reading of the pages whose answers have not all come yet; the next tick waits for it. An
// answer that never comes (its page went away) stops waiting after a while.
QDeadlineTimer pollPending { QDeadlineTimer::Forever };
bool pollBusy = false;
uint64_t pollNumber = 0;
constexpr int lostAnswerMs = 2000;

// The first parameter as an id: the number read from it, rounded half to even.
int32_t requestId(const QString& text)
{
    const double value = std::nearbyint(mathSafeVal(text, false));
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return 0;
    return int32_t(value);
}

void runUserFunctions(const HtmlRequest& request, MainForm& form)
{
    const int32_t count = std::min<int32_t>(gDatabase.userFuncCount, int32_t(gDatabase.userFuncs.size()));
    for (int32_t index = 0; index < count; ++index) {
        // A copy: the function may change the table while it runs.
        const UserFunction function = gDatabase.userFuncs[size_t(index)];
        if (function.Name.trimmed().toLower() != request.action)
            continue;
        VarStore vars;
        pvSetVar(vars, ParGet(function.Params, QStringLiteral("parname0")), request.parameter1);
        pvSetVar(vars, ParGet(function.Params, QStringLiteral("parname1")), request.parameter2);
        pvSetVar(vars, ParGet(function.Params, QStringLiteral("parname2")), request.parameter3);
        pvRunActionLine(function.Code, gDatabase.curRecord, &form, vars, false, false);
    }
}

struct Poll {
    HtmlRequest root;
    HtmlRequest tree;
    int waiting = 2;
};

} // namespace

void runHtmlRequest(const HtmlRequest& request, MainForm& form)
{
    if (request.action.isEmpty())
        return;
    if (request.action == u"run_query")
        qeShowSavedQuery(requestId(request.parameter1), gDatabase.curRecord);
    else if (request.action == u"select_root")
        frSetRoot(requestId(request.parameter1), 0, false);
    else
        runUserFunctions(request, form);
}

void htmlRequestTick(MainForm& form)
{
    if (gDbClosed != 0 || gImportSourceOpen)
        return;
    if (pollBusy && !pollPending.hasExpired())
        return;
    if (!htmlViewPrepared(*form.RootWB) && !htmlViewPrepared(*form.TreeWB))
        return;
    pollBusy = true;
    pollPending.setRemainingTime(lostAnswerMs);
    auto poll = std::make_shared<Poll>();
    const uint64_t number = ++pollNumber;
    // The answers can come while the main window is being destroyed: the cast finds it only
    // while it is still whole.
    QPointer<QObject> window(&form);
    auto mainOf = [](const QPointer<QObject>& object) { return qobject_cast<MainForm*>(object.data()); };
    auto answered = [poll, window, number, mainOf] {
        if (--poll->waiting > 0)
            return;
        if (number == pollNumber)
            pollBusy = false;
        // The requests were cleared in the pages when they were read: an action that lets
        // events through, and the ticks that come meanwhile, cannot serve them again. They run
        // from the event loop, not inside the engine's answer.
        MainForm* main = mainOf(window);
        if (!main || (poll->root.action.isEmpty() && poll->tree.action.isEmpty()))
            return;
        QTimer::singleShot(0, main, [poll, window, mainOf] {
            if (gDbClosed != 0 || gImportSourceOpen)
                return;
            if (MainForm* shown = mainOf(window))
                runHtmlRequest(poll->root, *shown);
            if (MainForm* shown = mainOf(window))
                runHtmlRequest(poll->tree, *shown);
        });
    };
    takeHtmlRequest(*form.RootWB, [poll, answered](const HtmlRequest& request) {
        poll->root = request;
        answered();
    });
    takeHtmlRequest(*form.TreeWB, [poll, answered](const HtmlRequest& request) {
        poll->tree = request;
        answered();
    });
}

} // namespace korva
