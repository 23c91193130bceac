#include "net/ShareClient.h"

#include "actions/DatabaseSession.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Product.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/EventWait.h"
#include "common/ParamString.h"
#include "net/DbChangeApply.h"
#include "net/InterruptedEdits.h"
#include "net/NetState.h"
#include "net/NetWaits.h"
#include "net/NetWindowsLink.h"
#include "net/ShareLogin.h"
#include "net/ShareProtocol.h"
#include "net/ShareRequests.h"
#include "platform/engine/Network.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"
#include "store/MenuIcons.h"
#include "store/NetMode.h"
#include "store/OpenScripts.h"
#include "store/RecordLocks.h"
#include "store/RecordViewLink.h"
#include "store/SessionLink.h"
#include "store/UserLookup.h"
#include "store/UserRights.h"
#include "store/UsersGroups.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QStringList>

#include <algorithm>

namespace korva {

namespace {

constexpr int32_t connectWaitMs = 5000;

// Set while this program ends its own connection: the end is no loss to offer a reconnect for.
bool leavingOnPurpose = false;
// Set while the database of a connection that ended is closed.
bool connectionGone = false;

void dropServerConnection()
{
    gNetMode = 0;
    int32_t error = 0;
    engine::ffnDisConnect(error);
}

// Fixed texts of the login and the reading that follows it.
QString unprovenServerText() { return QStringLiteral("The server could not prove that it knows the user's password."); }
void tellHeadUnreadable()
{
    suMsgBox(QStringLiteral("Connected, but cannot read database head. Disconnecting"), MsgBoxOkOnly);
}

// Sends a CINF message with a new wait for its answer; the wait's id.
int32_t sendLoginMessage(const QStringList& fields)
{
    gNetState.netLoginAnswer.clear();
    const int32_t wait = netWaitAdd(engine::NetEvent::Message, QStringLiteral("CCRE"), 0, connectWaitMs);
    netSendToServer(QStringLiteral("CINF"), fields.join(netFieldSeparator));
    return wait;
}

// The user list of a "login_info" answer replaces the client's users: one active user per name.
void takeServerUserNames(const QString& names)
{
    if (names.isEmpty())
        return;
    gDatabase.users.clear();
    for (const QString& name : names.split(QStringLiteral("\r\n"))) {
        if (name.isEmpty())
            continue;
        UserDef user;
        user.Name = name;
        user.Active = 1;
        gDatabase.users.push_back(user);
    }
    gUserCount = int32_t(gDatabase.users.size());
}

void ensureServerIcons()
{
    for (const char* key : { "<ico>root", "<ico>record", "<ico>recycle", "<ico>noico" })
        suEnsureMenuIcon(QString::fromLatin1(key));
    for (int32_t i = 0; i < gDatabase.head.FormCount; ++i)
        suEnsureMenuIcon(formAt(i).IconKey);
    for (int32_t i = 0; i < gDatabase.head.IconCount && size_t(i) < gDbHead.IconKeys.size(); ++i)
        suEnsureMenuIcon(gDbHead.IconKeys[size_t(i)]);
}

enum class LoginEnd { Welcomed, Refused, NoAnswer };

// The login dialogue after the connection stands; the user's login and password may change
// in the login dialog.
LoginEnd runLoginDialogue(QString& login, QString& password, bool silent)
{
    NetLoginClient state;
    netLoginBegin(state, login, password);
    txWriteLogLine(QStringLiteral("netToServer CINF"), QStringLiteral("NET"));
    int32_t wait = sendLoginMessage(
        { QStringLiteral("basic"), productBuildLabel(), QString::number(netProtocolNumber), login, state.clientNonce });
    // The server answers a refused password by asking for the login again; once the user has
    // given a password, that answer is named as a refusal before the dialog comes back.
    bool passwordGiven = !password.isEmpty();
    for (;;) {
        if (netWaitFor(wait) != NetWaitResult::Done) {
            if (!silent)
                suMsgBox(txGetText(1858, 3), MsgBoxExclamation);
            dropServerConnection();
            return LoginEnd::NoAnswer;
        }
        const QStringList fields = gNetState.netLoginAnswer.split(netFieldSeparator);
        const QString& kind = fields[0];
        if (kind == QLatin1String("challenge")) {
            const QString proof = netLoginAnswer(state, fields);
            if (proof.isEmpty()) {
                suMsgBox(txGetText(1861, 0) + QStringLiteral("\r\n") + unprovenServerText(), MsgBoxExclamation);
                dropServerConnection();
                return LoginEnd::Refused;
            }
            wait = sendLoginMessage({ proof });
        } else if (kind == QLatin1String("login_info")) {
            ParSet(gDbHead.Params, QStringLiteral("login_greeting"), fields.value(1));
            ParSet(gDbHead.Params, QStringLiteral("login_hide_list"), QStringLiteral("0"));
            takeServerUserNames(fields.value(2));
            if (passwordGiven)
                suMsgBox(txGetText(1861, 4), MsgBoxExclamation);
            bool quiet = false;
            if (!sessionLink().askLogin(login, password, quiet)) {
                dropServerConnection();
                return LoginEnd::Refused;
            }
            passwordGiven = true;
            gProgram.netUserName = login;
            netLoginBegin(state, login, password);
            wait = sendLoginMessage({ QStringLiteral("login"), login, state.clientNonce });
        } else if (kind == QLatin1String("error")) {
            suMsgBox(txGetText(1861, 0) + QStringLiteral("\r\n") + fields.value(1), MsgBoxExclamation);
            dropServerConnection();
            return LoginEnd::Refused;
        } else if (kind == QLatin1String("welcome")) {
            // A server that cannot sign the login does not know the user's verifier: whoever
            // answered is not the server the user meant.
            if (!netLoginServerProved(state, fields.value(6))) {
                suMsgBox(txGetText(1861, 0) + QStringLiteral("\r\n") + unprovenServerText(), MsgBoxExclamation);
                dropServerConnection();
                return LoginEnd::Refused;
            }
            gCurUser = netIntField(fields.value(1)).value_or(-1);
            gNetState.netClientId = netIntField(fields.value(2)).value_or(0);
            gNetState.netServerUser
                = int16_t(std::clamp(netIntField(fields.value(3)).value_or(-1), -1, 32767));
            gNetState.netLoginAnswer = gNetState.netLoginAnswer.section(netFieldSeparator, 4, 4);
            return LoginEnd::Welcomed;
        }
        // Any other answer: the next wait for the used-up wait ends the attempt.
    }
}

} // namespace

bool netConnect(const QString& address, int32_t port, const QString& userName, const QString& password, bool silent)
{
    gDatabase.recLocks.clear();
    gDatabase.recLockCount = 0;
    if (gDbClosed == 0 && !pvCloseDatabase())
        return false;
    gDatabase.netServerAddr = address;
    gNetState.netServerPort = port;
    gNetState.netServerClosing = false;
    gClientFolderViews.clear();
    // An empty address is this computer.
    const QString host = address.isEmpty() ? QStringLiteral("127.0.0.1") : address;

    // TLS when the settings ask for it or name the certificates to trust.
    const QString trusted = ParGet(gProgram.settingsPar, QStringLiteral("net_trust"));
    engine::ffnSetClientTls(
        ParGetNum(gProgram.settingsPar, QStringLiteral("net_tls")) != 0 || !trusted.isEmpty(), trusted);
    const int32_t wait = netWaitAdd(engine::NetEvent::ConnectionStands, QStringLiteral("lev0"), 0, connectWaitMs);
    txWriteLogLine(QStringLiteral("ffnConnect"), QStringLiteral("NET"));
    int32_t error = 0;
    engine::ffnConnect(host, netShareName(), port, error);
    txWriteLogLine(QStringLiteral("er=") + QString::number(error), QStringLiteral("NET"));
    if (error >= 1) {
        netWaitDrop(wait);
        if (!silent)
            suMsgBox(txGetText(1858, 2), MsgBoxExclamation);
        return false;
    }
    if (netWaitFor(wait) != NetWaitResult::Done) {
        if (!silent)
            suMsgBox(txGetText(1858, 3), MsgBoxExclamation);
        dropServerConnection();
        return false;
    }

    QString login = userName;
    QString typed = password;
    if (runLoginDialogue(login, typed, silent) != LoginEnd::Welcomed)
        return false;
    const QString lockedIds = gNetState.netLoginAnswer;
    if (!netReadServerDatabase()) {
        dropServerConnection();
        return false;
    }
    netApplyDbChange(-1, QStringLiteral("rec_change_begin") + netFieldSeparator + lockedIds);
    gNetState.netReconnectPar.clear();
    ParSet(gNetState.netReconnectPar, QStringLiteral("port"), QString::number(port));
    ParSet(gNetState.netReconnectPar, QStringLiteral("address"), address);
    ParSet(gNetState.netReconnectPar, QStringLiteral("login"), login);
    ParSet(gNetState.netReconnectPar, QStringLiteral("pass"), typed);
    netTakeUpInterruptedEdits();
    return true;
}

bool netReadServerDatabase()
{
    gNetMode = 2;
    const int32_t user = gCurUser;
    if (!neLoadHead(gDbHead) || !neLoadAllFR(false, true)) {
        tellHeadUnreadable();
        return false;
    }
    // The head brought the server's users; the welcome named this client's among them.
    gCurUser = user;
    UserDef* self
        = user >= 0 && size_t(user) < gDatabase.users.size() ? &gDatabase.users[size_t(user)] : nullptr;
    if (!self) {
        tellHeadUnreadable();
        return false;
    }
    self->LoggedIn = -1;
    gDatabase.curGroup = self->GroupIndex;
    neLoadAbilities();
    // The caches a local open builds after its forms: without the field cache every element of
    // a kind would land on the form's first control of that kind.
    ieRebuildFieldCache();
    txWriteLogLine(QStringLiteral("Checking icons..."));
    ensureServerIcons();
    neLoadGlobalVars();
    neLoadStaticVars();
    sessionLink().prepareWorkMode();
    netRefreshModeUI();
    neRunOpenTimers();
    return true;
}

bool netDisconnect()
{
    if (!recordViewLink().leaveShownRecord(false))
        return false;
    suShowProgress(20, txGetText(1857, 4));
    runEventsFor(500);
    leavingOnPurpose = true;
    const int32_t wait = netWaitAdd(engine::NetEvent::ConnectionEnded, QString(), 0, connectWaitMs);
    int32_t error = 0;
    engine::ffnDisConnect(error);
    if (error == 0)
        netWaitFor(wait);
    else
        netWaitDrop(wait);
    QElapsedTimer passed;
    passed.start();
    while (passed.elapsed() < 1500) {
        runEventsFor(100);
        suShowProgress(20 + 40 * double(passed.elapsed()) / 1000.0, txGetText(1857, 4));
    }
    leavingOnPurpose = false;
    suShowProgress(200);
    gNetMode = 0;
    netRefreshModeUI();
    return true;
}

bool netConnectionGone() { return connectionGone; }

void netOnConnectionEnded()
{
    if (gNetMode != 2)
        return;
    if (gDatabase.closeDepth != 0) {
        gNetMode = 0;
        netWindowsLink().unloadWindows();
        return;
    }
    // What the user was typing is kept, to be taken up again after the next connect.
    if (!leavingOnPurpose)
        netKeepInterruptedEdits();
    // Still a client while it closes: the database is the server's, nothing of it is saved here
    // (there is no file to save to).
    {
        QScopedValueRollback gone(connectionGone, true);
        (void)neCloseDb(); // a client's close saves nothing here, so nothing can refuse it
    }
    gNetMode = 0;
    sessionLink().showNoDatabaseState();
    if (gNetState.netServerClosing)
        suMsgBox(txGetText(1851, 3), MsgBoxExclamation);
    else if (!leavingOnPurpose)
        netWindowsLink().offerReconnect();
    netWindowsLink().unloadWindows();
}

} // namespace korva
