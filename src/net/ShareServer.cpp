#include "net/ShareServer.h"

#include "actions/RecordDelete.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/LogLink.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Product.h"
#include "base/Program.h"
#include "common/EventWait.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "net/DbChangeSend.h"
#include "net/LoginThrottle.h"
#include "net/NetQueue.h"
#include "net/NetSend.h"
#include "net/NetState.h"
#include "net/NetWindowsLink.h"
#include "net/ShareAccess.h"
#include "net/ShareLogin.h"
#include "net/ShareProtocol.h"
#include "net/StoredFileOwners.h"
#include "platform/engine/Network.h"
#include "store/AccessRefused.h"
#include "store/ActivityLog.h"
#include "store/CloneRecords.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FileElements.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderMoves.h"
#include "store/NetMode.h"
#include "store/NewFolder.h"
#include "store/NewRecord.h"
#include "store/PasswordVerifier.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordLocks.h"
#include "store/RecordMoves.h"
#include "store/RecordViewLink.h"
#include "store/SessionLink.h"
#include "store/UserLookup.h"
#include "store/UserRights.h"
#include "store/UsersGroups.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace korva {

namespace {

QString serverClockText() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); }

void syncClientCount() { gDatabase.netClientCount = int16_t(gNetState.netClients.size()); }

// A number field of an action; the fields were checked by actionNumbersValid first.
int32_t actionNumberField(const QStringList& fields, qsizetype index)
{
    return index < fields.size() ? netIntField(fields[index]).value_or(0) : 0;
}

// Every field after the action's name is a whole 32-bit number, but the texts of the actions
// that carry one (a new record's initial values, a clone's quiet flag, a new folder's name).
bool actionNumbersValid(const QStringList& fields)
{
    const QString& action = fields[0];
    const auto isText = [&action](qsizetype index) {
        if (action == QLatin1String("new_record"))
            return index >= 3;
        if (action == QLatin1String("clone_recs") || action == QLatin1String("new_root"))
            return index == 3;
        return false;
    };
    for (qsizetype i = 1; i < fields.size(); ++i)
        if (!isText(i) && !netIntField(fields[i]))
            return false;
    return true;
}

// The ids from the field at first on, at most count of them, each once.
std::vector<int32_t> actionIdFields(const QStringList& fields, qsizetype first, int32_t count)
{
    std::vector<int32_t> ids;
    std::unordered_set<int32_t> seen;
    for (qsizetype i = first; i < fields.size() && int32_t(ids.size()) < count; ++i)
        if (const int32_t id = actionNumberField(fields, i); seen.insert(id).second)
            ids.push_back(id);
    return ids;
}

void answerLoginStep(int32_t clientId, const QString& payload)
{
    netSendToClient(clientId, QStringLiteral("CCRE"), payload);
}

void answerLoginError(int32_t clientId, const QString& text)
{
    answerLoginStep(clientId, QStringLiteral("error") + netFieldSeparator + text);
}

// The names a client may choose from at its login: the users that are active, not logged in
// and not the server's own. A peer that has not logged in learns them only where the database
// shows the list ("login_hide_list" set to 0 in its login settings): by default it learns none.
QString loginInfoPayload()
{
    QString names;
    if (ParGet(gDbHead.Params, QStringLiteral("login_hide_list")) == u"0")
        for (int32_t i = 0; const UserDef* user = userAtIndex(i); ++i)
            if (user->Active == 1 && !user->LoggedIn && i != gCurUser)
                names += user->Name + QStringLiteral("\r\n");
    return QStringLiteral("login_info") + netFieldSeparator + ParGet(gDbHead.Params, QStringLiteral("login_greeting"))
        + netFieldSeparator + names;
}

QString lockedRecordIds()
{
    QStringList ids;
    for (int32_t i = 0; i < gDatabase.recLockCount && size_t(i) < gDatabase.recLocks.size(); ++i)
        ids << QString::number(gDatabase.recLocks[size_t(i)].RecordId);
    return ids.join(u' ');
}

void welcomeClient(int16_t clientIndex, int32_t userIndex, const QString& signature)
{
    NetClient& client = gNetState.netClients[size_t(clientIndex)];
    UserDef& user = gDatabase.users[size_t(userIndex)];
    int32_t groupId = -1;
    int32_t userId = -1;
    engineIdentityOf(userIndex, groupId, userId);
    engine::ffnSetAccessLevel(client.id, 1, groupId, userId);
    client.userIndex = int16_t(userIndex);
    user.LoggedIn = -1;
    user.Password = upgradedPasswordVerifier(user.Password);
    const QStringList fields { QStringLiteral("welcome"), QString::number(userIndex), QString::number(client.id),
        QString::number(gCurUser), lockedRecordIds(), QString::number(QTime::currentTime().msecsSinceStartOfDay() / 1000),
        signature };
    answerLoginStep(client.id, fields.join(netFieldSeparator));
    netWindowsLink().clientsChanged();
    neLogActivity(userIndex, txGetText(6220, 2));
}

// Wrong passwords of this share, per connection and per login name from one peer address: a
// guesser elsewhere does not make the user wait.
LoginThrottle& loginThrottle()
{
    static LoginThrottle throttle;
    return throttle;
}

int64_t throttleNowMs() { return int64_t(netMonotonicSeconds() * 1000.0); }

QString connectionKey(int32_t clientId) { return QStringLiteral("client ") + QString::number(clientId); }
QString nameKey(int32_t clientId, const QString& login)
{
    return QStringLiteral("name ") + engine::ffnClientAddress(clientId) + u' ' + login.toLower();
}

// Refuses the login with the wait when the connection or the name must still wait.
bool loginMustWait(int32_t clientId, const QString& login)
{
    const int64_t now = throttleNowMs();
    const int64_t wait
        = std::max(loginThrottle().waitMs(connectionKey(clientId), now), loginThrottle().waitMs(nameKey(clientId, login), now));
    if (wait <= 0)
        return false;
    answerLoginError(clientId, glFillPlaceholder(txGetText(1861, 5), qlonglong((wait + 999) / 1000)));
    return true;
}

// Counts a wrong password against the connection and the name, and says so in the monitor
// window once logins have to wait.
void noteWrongPassword(int32_t clientId, const QString& login)
{
    const int64_t now = throttleNowMs();
    const int64_t wait = std::max(
        loginThrottle().noteFailure(connectionKey(clientId), now), loginThrottle().noteFailure(nameKey(clientId, login), now));
    if (wait <= 0)
        return;
    const QString line = QStringLiteral("Repeated wrong passwords from client %1 for \"%2\": its logins wait %3 s")
                             .arg(clientId)
                             .arg(login.left(64))
                             .arg((wait + 999) / 1000);
    txWriteLogLine(line, QStringLiteral("NET"));
    logLink().eventLogged(line, QStringLiteral("error"));
}

// A refused login goes into the activity log with the name and the address (the log line has the
// time), and into the monitor's network log marked as an error.
void logRefusedLogin(int16_t clientIndex, const QString& login)
{
    // The name is the client's: it cannot break the log into lines of its own.
    QString name = login.left(64);
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    const QString line = glFillPlaceholder(txGetText(6220, 4), name) + u' '
        + gNetState.netClients[size_t(clientIndex)].address;
    neLogActivity(-1, line);
    logLink().eventLogged(line, QStringLiteral("error"));
}

void answerChallenge(int32_t clientId, const QString& login, const QString& clientNonce)
{
    if (loginMustWait(clientId, login))
        return;
    answerLoginStep(clientId, netLoginChallenge(clientId, login, clientNonce));
    engine::ffnNoteLoginStep(clientId);
}

// "first_free_user" stands for the first user, from the second on, who is not logged in.
QString resolvedLogin(const QString& login)
{
    if (login != QLatin1String("first_free_user"))
        return login;
    for (int32_t i = 1; const UserDef* user = userAtIndex(i); ++i)
        if (!user->LoggedIn)
            return user->Name;
    return login;
}

// The user's level on every record of the list is full (as a deletion needs); false marks a
// refusal by level.
bool mayDeleteAll(const std::vector<int32_t>& ids, int32_t userIndex)
{
    return std::all_of(ids.begin(), ids.end(),
        [userIndex](int32_t id) { return qeRecordAccessById(id, false, userIndex) == 3; });
}

// Performs one action for the acting user: true with the result value in value, or false
// with the failure text in failure.
bool performAction(const QStringList& fields, int32_t userIndex, QString& value, QString& failure)
{
    const QString& action = fields[0];
    if (!actionNumbersValid(fields)) {
        failure = txGetText(1853, 5);
        txWriteLogLine(QStringLiteral("Net action refused: a number out of range in ") + action, QStringLiteral("NET"));
        return false;
    }
    if (action == QLatin1String("new_record")) {
        const RecordData made = qeNewRecord(actionNumberField(fields, 1), actionNumberField(fields, 2), userIndex, true, false,
            fields.value(4), false);
        value = QString::number(made.Id);
        failure = txGetText(1853, 1);
        return made.Id > 0;
    }
    if (action == QLatin1String("move_root")) {
        const int32_t position = std::clamp(actionNumberField(fields, 3), -32768, 32767);
        failure = txGetText(1853, 2);
        return qeMoveFolder(actionNumberField(fields, 1), actionNumberField(fields, 2), int16_t(position), userIndex);
    }
    if (action == QLatin1String("move_recs")) {
        const std::vector<int32_t> ids = actionIdFields(fields, 4, actionNumberField(fields, 1));
        failure = txGetText(1853, 0);
        return qeMoveRecords(ids.data(), int32_t(ids.size()), actionNumberField(fields, 3), userIndex, -1);
    }
    if (action == QLatin1String("del_recs")) {
        // Refused or not done at all, the client hears of it: it would otherwise take records
        // for deleted that are still there.
        const std::vector<int32_t> ids = actionIdFields(fields, 3, actionNumberField(fields, 2));
        failure = txGetText(1853, 7);
        if (!mayDeleteAll(ids, userIndex)) {
            gDatabase.accessRefused = -1;
            return false;
        }
        FolderInfo folder;
        neLoadRoot(actionNumberField(fields, 1), folder, false);
        return pvDeleteRecords(gDatabase.curRecord, mainWindowLink().window(), folder, int32_t(ids.size()),
            ids, true, false, false);
    }
    if (action == QLatin1String("clone_recs")) {
        const std::vector<int32_t> ids = actionIdFields(fields, 4, actionNumberField(fields, 1));
        failure = txGetText(1853, 3);
        if (!qeCloneRecords(int32_t(ids.size()), ids, actionNumberField(fields, 2), userIndex,
                fields.value(3) == QLatin1String("True")))
            return false;
        value = QString::number(gDatabase.lastCloneId);
        return true;
    }
    if (action == QLatin1String("new_root")) {
        QString name = fields.value(3);
        failure = txGetText(1853, 4);
        return qeNewFolder(actionNumberField(fields, 1), userIndex, actionNumberField(fields, 2), name, true,
                   QStringLiteral("<ico>root"))
            > 0;
    }
    // Unknown actions do nothing and answer success with no value, as they always have.
    return true;
}

} // namespace

bool netShareStart(int32_t port)
{
    if (!neIsAdmin(true))
        return false;
    gNetState.netClients.clear();
    syncClientCount();
    netLoginForgetAll();
    loginThrottle().clear();
    const int32_t shownRecord = gDatabase.curRecord.Id;
    if (!neSaveAll())
        return false;
    // Saving everything made the main window leave its record, which it still shows: it becomes
    // the current record again, for the timers and commands that work on the shown record.
    if (shownRecord > 0 && gDatabase.curRecord.Id == -1)
        recordViewLink().showRecord(shownRecord, true, false, true);
    // With a certificate and key in the settings the clients are served over TLS.
    int32_t error = 0;
    engine::ffnSetServerCertificate(ParGet(gProgram.settingsPar, QStringLiteral("net_cert")),
        ParGet(gProgram.settingsPar, QStringLiteral("net_key")), error);
    if (error > 0) {
        suMsgBox(txGetText(1858, 0) + QString::number(error) + QStringLiteral("\r\n")
                + QStringLiteral("The certificate or its key for sharing cannot be read."),
            MsgBoxExclamation);
        return false;
    }
    engine::ffnSetReadFilter(netServerReadFilter);
    engine::ffnSetFolderCheck(netServerFolderCheck);
    engine::ffnSetFileCheck(netServerFileCheck);
    engine::ffnShare(netShareName(), port, error);
    if (error > 0) {
        suMsgBox(txGetText(1858, 0) + QString::number(error), MsgBoxExclamation);
        return false;
    }
    gNetMode = 1;
    netRefreshModeUI();
    return true;
}

void netShareStop()
{
    netSendToOthers(0, QStringLiteral("CLOS"), QStringLiteral("Closing"));
    runEventsFor(200);
    int32_t error = 0;
    engine::ffnDisShare(error);
    // Error 1 says that the engine shared nothing: there is nothing left to stop then.
    if (error > 1)
        suMsgBox(txGetText(1858, 1) + QString::number(error), MsgBoxExclamation);
    runEventsFor(500);
    // Clients whose leaving was not handled any more are logged out here.
    while (!gNetState.netClients.empty())
        netOnClientDisconnected(gNetState.netClients.back().id);
    netLoginForgetAll();
    loginThrottle().clear();
    engine::ffnSetReadFilter({});
    engine::ffnSetFolderCheck({});
    engine::ffnSetFileCheck({});
    forgetStoredFileOwners();
    syncClientCount();
    netWindowsLink().clientsChanged();
    gNetMode = 0;
    netRefreshModeUI();
}

void netOnClientConnected(int32_t clientId, const QString& address)
{
    NetClient client;
    client.id = clientId;
    client.address = address;
    client.connectTime = serverClockText();
    client.lastActivity = client.connectTime;
    gNetState.netClients.push_back(client);
    syncClientCount();
    txWriteLogLine(QStringLiteral("Client Connected ") + QString::number(clientId), QStringLiteral("NET"));
    sessionLink().setCaption();
    netWindowsLink().clientsChanged();
}

void netReleaseClientLocks(int32_t userIndex)
{
    const UserDef* user = userAtIndex(userIndex);
    if (!user)
        return;
    for (int32_t i = std::min<int32_t>(gDatabase.recLockCount, int32_t(gDatabase.recLocks.size())) - 1;
         i >= 0; --i) {
        if (gDatabase.recLocks[size_t(i)].UserId != user->Id)
            continue;
        const int32_t recordId = gDatabase.recLocks[size_t(i)].RecordId;
        netSendToOthers(0, QStringLiteral("DBCH"),
            QStringLiteral("rec_free") + netFieldSeparator + QString::number(recordId) + netFieldSeparator
                + QStringLiteral("False"));
        neUnlockRecord(recordId);
        if (gDatabase.curRecord.Id == recordId)
            recordViewLink().showRecordAccess(gDatabase.curRecord);
    }
}

void netOnClientDisconnected(int32_t clientId)
{
    txWriteLogLine(QStringLiteral("Client Disconnected ") + QString::number(clientId), QStringLiteral("NET"));
    netLoginForget(clientId);
    const int16_t index = netClientIndex(clientId);
    if (index < 0)
        return;
    const int32_t userIndex = gNetState.netClients[size_t(index)].userIndex;
    // The client leaves the table first, so that nothing more is sent to it.
    gNetState.netClients.erase(gNetState.netClients.begin() + index);
    syncClientCount();
    if (userIndex >= 0) {
        netReleaseClientLocks(userIndex);
        if (size_t(userIndex) < gDatabase.users.size())
            gDatabase.users[size_t(userIndex)].LoggedIn = 0;
        neLogActivity(userIndex, txGetText(6220, 3));
    }
    sessionLink().setCaption();
    netWindowsLink().clientsChanged();
}

void netOnFileElementEvent(int32_t clientId, const QString& text)
{
    const int32_t elementId = netIntField(text).value_or(0);
    if (elementId <= 0)
        return;
    neFileElementChanged(elementId, QString());
    netSendToOthers(clientId, QStringLiteral("DBCH"), QStringLiteral("file_changed") + netFieldSeparator + QString::number(elementId));
}

void netOnClientInfo(int16_t clientIndex, const QString& payload)
{
    txWriteLogLine(QStringLiteral("Client data recieved"), QStringLiteral("NET"));
    if (clientIndex < 0 || size_t(clientIndex) >= gNetState.netClients.size())
        return;
    const QStringList fields = payload.split(netFieldSeparator);
    if (fields.size() < 2)
        return;
    const int32_t clientId = gNetState.netClients[size_t(clientIndex)].id;
    // A client logs in once: a second login would leave its first user marked as logged in.
    if (gNetState.netClients[size_t(clientIndex)].userIndex >= 0)
        return;
    const QString& kind = fields[0];
    if (kind == QLatin1String("basic")) {
        if (fields.value(1) != productBuildLabel()) {
            answerLoginError(clientId, txGetText(1861, 2));
            return;
        }
        if (fields.value(2) != QString::number(netProtocolNumber)) {
            answerLoginError(clientId, txGetText(1861, 3));
            return;
        }
        answerChallenge(clientId, resolvedLogin(fields.value(3)), fields.value(4));
    } else if (kind == QLatin1String("login")) {
        answerChallenge(clientId, resolvedLogin(fields.value(1)), fields.value(2));
    } else if (kind == QLatin1String("proof")) {
        const QString login = netLoginPendingName(clientId);
        QString signature;
        const int32_t userIndex = netLoginCheckProof(clientId, fields.value(1), fields.value(2), signature);
        if (userIndex >= 0) {
            loginThrottle().forget(connectionKey(clientId));
            loginThrottle().forget(nameKey(clientId, login));
            welcomeClient(clientIndex, userIndex, signature);
        } else {
            logRefusedLogin(clientIndex, login);
            if (!login.isEmpty())
                noteWrongPassword(clientId, login);
            answerLoginStep(clientId, loginInfoPayload());
        }
    }
}

void netServeDbAction(int32_t clientId, const QString& action, int32_t sequence)
{
    gDatabase.accessRefused = 0;
    const int16_t index = netClientIndex(clientId);
    if (index < 0)
        return;
    const int32_t userIndex = gNetState.netClients[size_t(index)].userIndex;
    QString value;
    QString failure;
    const bool done = userIndex >= 0 && action.count(netFieldSeparator) <= netMaxMessageIds
        && performAction(action.split(netFieldSeparator), userIndex, value, failure);
    if (gDatabase.accessRefused || userIndex < 0)
        failure = txGetText(1853, 5);
    const QString answer = QString::number(sequence) + netFieldSeparator
        + (done && !gDatabase.accessRefused ? QStringLiteral("1") + netFieldSeparator + value
                                   : QStringLiteral("0") + netFieldSeparator + failure);
    netSendToClient(clientId, QStringLiteral("ACTR"), answer);
}

void netAnswerSmallRequest(int32_t clientId, const QString& command)
{
    if (command == QLatin1String("TIME"))
        netSendToClient(clientId, command, serverClockText());
    else if (command == QLatin1String("DATE")) {
        const QDate today = QDate::currentDate();
        netSendToClient(clientId, command,
            QStringLiteral("-%1-%2-%3-").arg(today.year()).arg(today.month()).arg(today.day())
                + QLocale().toString(today, QLocale::ShortFormat));
    } else if (command == QLatin1String("CNAM"))
        netSendToClient(clientId, QStringLiteral("FAIL"),
            QStringLiteral("You cannot connect, because you're using previous version of the software. Update it "
                           "and try again."));
}

} // namespace korva
