/*
 * Checks that a window message sent from outside is turned into texts and handed as variables to
 * the script stored in the database settings. ScriptProbe stores such a script and records what it
 * is given, winInstallIPCHook opens the endpoint, and sendFromOutside delivers a message from a
 * second thread while the test's own thread runs an event loop to serve it. The hook, the settings
 * and the command list are shared by the whole process, so the probe's destructor takes them down
 * again.
 */
#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/IpcHook.h"
#include "actions/ScriptVars.h"
#include "base/MainWindowLink.h"
#include "common/ParamString.h"
#include "platform/winapi/MessageChannel.h"
#include "store/DbHead.h"

#include "support/TestSupport.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <future>

using namespace korva;
using winapi::WindowMessage;

namespace {

WindowMessage message(quint32 number, qint32 wParam, qint32 lParam)
{
    WindowMessage m;
    m.message = number;
    m.wParam = wParam;
    m.lParam = lParam;
    return m;
}

// hasData is what tells an empty block from no block, so it is set even when data is empty. The
// fixed lParam is why the expected lparam text is 4096 for these messages.
WindowMessage copyData(qint32 dwData, const QByteArray& data)
{
    WindowMessage m = message(winapi::msg::copyData, 0, 4096);
    m.dwData = dwData;
    m.data = data;
    m.hasData = true;
    return m;
}

// Sends from another thread, as another program would, while this thread serves.
std::optional<qint32> sendFromOutside(const WindowMessage& m)
{
    // Read here, before the second thread starts, so that thread uses only a finished copy and
    // never asks the hook.
    const QString endpoint = ipcEndpoint();
    auto answer = std::async(std::launch::async, [&] { return winapi::sendWindowMessage(endpoint, m, 5000); });
    QEventLoop loop;
    QTimer poll;
    // Looks at the future without waiting, so the event loop stays free to serve the message. The
    // loop ends only once the answer is there, which means the get below does not block.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            loop.quit();
    });
    poll.start(1);
    loop.exec();
    return answer.get();
}

// The message script of these tests: an action that records the variables it was given.
struct ScriptProbe {
    int runs = 0;
    QStringList seen; // "wparam|lparam|dwdata|lpdata" per run
    QWidget* window = nullptr; // the window of the latest run

    ScriptProbe()
    {
        ActionCommandDef probe;
        probe.Code = QStringLiteral("ipcprobe");
        setActionCommands({probe});
        // The action keeps a pointer to this probe, so the probe has to be alive whenever the
        // script runs.
        registerAction("ipcprobe", [this](ActionContext& context) {
            const VarStore& vars = context.Vars;
            ++runs;
            window = context.Form;
            seen << QStringList{pvGetVarValue(vars, "wparam"), pvGetVarValue(vars, "lparam"),
                                pvGetVarValue(vars, "dwdata"), pvGetVarValue(vars, "lpdata")}
                        .join('|');
            return QString();
        });
        // Other settings are cleared first, so the probe's action is the only message script.
        gDbHead.Params.clear();
        ParSet(gDbHead.Params, "ipcmsg_script", pvBuildActionLine({"ipcprobe", {}}));
    }
    // The hook goes first, before the script setting and the commands it relies on are cleared.
    // Being in the destructor, this also happens when a test stops early at a failed ASSERT.
    ~ScriptProbe()
    {
        winRemoveIPCHook();
        gDbHead.Params.clear();
        setActionCommands({});
    }
};

} // namespace

// Only copy-data messages fill dwdata and lpdata; for others both stay empty. Without a block
// dwdata is "0", while an empty block keeps its number, here 3. The text ends at the first zero
// byte, so five bytes "ab\0cd" give "ab".
TEST(IpcHook, MessageValuesBecomeTexts)
{
    const struct {
        const char* name;
        WindowMessage in;
        IpcVariables out;
    } cases[] = {
        {"user message", message(winapi::msg::user, 5, -1), {"5", "-1", "", ""}},
        {"get-selection", message(winapi::msg::getSel, 0, 7), {"0", "7", "", ""}},
        {"copy data with a zero byte", copyData(7, QByteArray("abc\0", 4)), {"0", "4096", "7", "abc"}},
        {"copy data without a zero byte", copyData(7, "abc"), {"0", "4096", "7", "abc"}},
        {"bytes after a zero are dropped", copyData(-2, QByteArray("ab\0cd", 5)), {"0", "4096", "-2", "ab"}},
        {"no block", message(winapi::msg::copyData, 1, 0), {"1", "0", "0", ""}},
        {"empty block", copyData(3, ""), {"0", "4096", "3", ""}},
        {"utf-8 text", copyData(0, "caf\xC3\xA9"), {"0", "4096", "0", QString::fromUtf8("caf\xC3\xA9")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IpcVariables v = ipcVariables(c.in);
        EXPECT_EQ(v.wparam, c.out.wparam);
        EXPECT_EQ(v.lparam, c.out.lparam);
        EXPECT_EQ(v.dwdata, c.out.dwdata);
        EXPECT_EQ(v.lpdata, c.out.lpdata);
    }
}

// A main window as the one the program installs.
struct MainWindowStandIn final : MainWindowLink {
    MainWindowStandIn() { setMainWindowLink(this); }
    ~MainWindowStandIn() override { setMainWindowLink(nullptr); }
    QWidget* window() const override { return const_cast<QWidget*>(&m_window); }
    QWidget m_window;
};

TEST(IpcHook, AnotherProgramRunsTheScriptWithItsValuesAsVariables)
{
    // Declared before the probe and therefore destroyed after it: the hook is gone before the main
    // window link is reset.
    MainWindowStandIn mainWindow;
    ScriptProbe probe;
    ASSERT_TRUE(winInstallIPCHook());
    const QString endpoint = ipcEndpoint();
    EXPECT_TRUE(QFileInfo::exists(endpoint));

    EXPECT_EQ(sendFromOutside(message(winapi::msg::user, 5, -1)), 0);
    // The length is given because a plain literal would end at its zero byte; the bytes after it
    // must reach the hook to show that they are dropped.
    EXPECT_EQ(sendFromOutside(copyData(7, QByteArray("abc\0junk", 8))), 0);
    // A value that looks like script text stays a value.
    EXPECT_EQ(sendFromOutside(copyData(1, "\x08" "ACTdelete_all\x08")), 0);
    EXPECT_EQ(sendFromOutside(message(273, 1, 1)), 0); // no message of the hook

    // Four messages were sent and all were answered with 0, so the answer does not tell whether
    // the script ran. The count of three shows that message 273 was ignored.
    EXPECT_EQ(probe.runs, 3);
    // The literal is split after \x08 because A and C are hex digits and would otherwise be read
    // as part of the escape.
    EXPECT_EQ(probe.seen, QStringList({"5|-1||", "0|4096|7|abc", "0|4096|1|\x08" "ACTdelete_all\x08"}));
    EXPECT_EQ(probe.window, mainWindow.window()) << "the script runs on the main window";

    winRemoveIPCHook();
    EXPECT_EQ(ipcEndpoint(), QString());
    EXPECT_FALSE(QFileInfo::exists(endpoint));
}

// A script counts as defined only if it is an action line and, for the code script, has steps.
// Another action such as ipcprobe counts without parameters.
TEST(IpcHook, NoScriptRunsWhileTheDatabaseDefinesNone)
{
    ScriptProbe probe;
    ASSERT_TRUE(winInstallIPCHook());
    const struct {
        const char* name;
        QString script;
        bool defined;
    } cases[] = {
        {"no setting", QString(), false},
        {"the store's empty script", pvBuildActionLine({"script", {}}), false},
        {"not an action line", "delete everything", false},
        {"a script with steps", pvBuildActionLine({"script", {"2\x05" "1\x05" "x\x05"}}), true},
        {"another action", pvBuildActionLine({"ipcprobe", {}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gDbHead.Params.clear();
        // A null text stands for a missing setting, so nothing is stored for it.
        if (!c.script.isNull())
            ParSet(gDbHead.Params, "ipcmsg_script", c.script);
        EXPECT_EQ(ipcScriptDefined(), c.defined);
    }
    gDbHead.Params.clear();
    ParSet(gDbHead.Params, "ipcmsg_script", pvBuildActionLine({"script", {}}));
    // The sender still gets its answer of 0 when there is no script to run.
    EXPECT_EQ(sendFromOutside(message(winapi::msg::user, 1, 2)), 0);
    EXPECT_EQ(probe.runs, 0);
}

TEST(IpcHook, InstallingAgainReplacesTheEndpoint)
{
    ASSERT_TRUE(winInstallIPCHook());
    // The second install opens an endpoint with a new name and removes the first, so a name read
    // earlier is no longer valid after it.
    const QString first = ipcEndpoint();
    ASSERT_TRUE(winInstallIPCHook());
    EXPECT_NE(ipcEndpoint(), first);
    EXPECT_FALSE(QFileInfo::exists(first));
    winRemoveIPCHook();
}
