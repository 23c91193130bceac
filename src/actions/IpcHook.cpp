/*
 * Runs the open database's message script when another program sends a message. Installing the
 * hook starts a server whose handler is winIPCWndProc, which checks the message number and the
 * script, turns the message into text variables and runs the action line on the current record.
 * The server sits in one static pointer, so at most one hook is held at a time, and ipcEndpoint
 * reads its state from there.
 */
#include "actions/IpcHook.h"

#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "actions/commands/OutsideLibraries.h"
#include "base/MainWindowLink.h"
#include "common/ParamString.h"
#include "platform/winapi/MessageChannel.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordData.h"

#include <QLoggingCategory>

#include <memory>

namespace korva {

namespace {

Q_LOGGING_CATEGORY(lcIpc, "korva.ipc")

std::unique_ptr<winapi::MessageServer>& ipcServer()
{
    static std::unique_ptr<winapi::MessageServer> server;
    return server;
}

bool acts(quint32 message)
{
    return message == winapi::msg::copyData || message == winapi::msg::getSel || message == winapi::msg::user;
}

QString messageScript() { return ParGet(gDbHead.Params, QStringLiteral("ipcmsg_script")); }

} // namespace

bool winInstallIPCHook()
{
    winRemoveIPCHook();
    auto server = std::make_unique<winapi::MessageServer>();
    if (!server->listen(QStringLiteral("korva-ipc")))
        return false;
    server->setHandler(&winIPCWndProc);
    // Stored only once it listens, so a failed start leaves no hook and ipcEndpoint answers "".
    ipcServer() = std::move(server);
    return true;
}

// Installing calls this first, so a reinstall frees the outside libraries as well.
void winRemoveIPCHook()
{
    ipcServer().reset();
    actFreeLibraries();
}

QString ipcEndpoint() { return ipcServer() ? ipcServer()->endpoint() : QString(); }

IpcVariables ipcVariables(const winapi::WindowMessage& message)
{
    IpcVariables vars;
    vars.wparam = QString::number(message.wParam);
    vars.lparam = QString::number(message.lParam);
    if (message.message == winapi::msg::copyData) {
        vars.dwdata = QString::number(message.dwData);
        if (message.hasData) {
            // The text ends at the first zero byte: the bytes a, b, 0, c give "ab". Without data,
            // lpdata stays empty although dwdata is set.
            const qsizetype end = message.data.indexOf('\0');
            vars.lpdata = QString::fromUtf8(end < 0 ? message.data : message.data.left(end));
        }
    }
    return vars;
}

bool ipcScriptDefined()
{
    const ActionLine action = pvParseActionLine(messageScript());
    if (action.Code.isEmpty())
        return false;
    // Only the code "script" with every parameter empty counts as no script; any other code counts
    // even without parameters.
    const bool emptyScript = action.Code.compare(QLatin1String("script"), Qt::CaseInsensitive) == 0
        && std::all_of(action.P.begin(), action.P.end(), [](const QString& p) { return p.isEmpty(); });
    return !emptyScript;
}

int32_t winIPCWndProc(const winapi::WindowMessage& message)
{
    if (!acts(message.message))
        return 0;
    if (!ipcScriptDefined()) {
        qCInfo(lcIpc) << "message" << message.message << "ignored: the database has no message script";
        return 0;
    }
    // The values go in as variables of a store of this message only, never into the script text.
    const IpcVariables values = ipcVariables(message);
    VarStore vars;
    pvSetVar(vars, QStringLiteral("wparam"), values.wparam, false);
    pvSetVar(vars, QStringLiteral("lparam"), values.lparam, false);
    pvSetVar(vars, QStringLiteral("dwdata"), values.dwdata, false);
    pvSetVar(vars, QStringLiteral("lpdata"), values.lpdata, false);
    pvRunActionLine(messageScript(), gDatabase.curRecord, mainWindowLink().window(), vars, false, false);
    return 0;
}

} // namespace korva
