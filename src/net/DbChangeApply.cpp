#include "net/DbChangeApply.h"

#include "actions/ScriptVars.h"
#include "base/Log.h"
#include "common/ParamString.h"
#include "net/DbChangeSend.h"
#include "net/DoneApply.h"
#include "net/InterruptedEdits.h"
#include "net/NetState.h"
#include "net/NetUserMessage.h"
#include "net/RecordLockChanges.h"
#include "net/ShareProtocol.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/ElementKinds.h"
#include "store/FileElements.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/NetMode.h"
#include "store/PasswordVerifier.h"
#include "store/UsersGroups.h"

#include <QStringList>

namespace korva {

namespace {

constexpr QChar changeFieldSeparator = QChar(8);

// What a change needs to know of where it came from: on a server the sending client and its
// logged-in user, on a client nothing (a client only hears from its server).
struct ChangeOrigin {
    bool onServer = false;
    int32_t clientId = -1;
    int16_t userIndex = -1; // index in gUsers of the sender's user; server only
};

void logIgnoredChange(const ChangeOrigin& from, const QString& change, const QString& why)
{
    const QString user = from.userIndex >= 0 && size_t(from.userIndex) < gDatabase.users.size()
        ? gDatabase.users[size_t(from.userIndex)].Name
        : QString();
    txLogEvent(QStringLiteral("Change \"%1\" of client %2 (%3) ignored: %4")
                   .arg(change, QString::number(from.clientId), user, why),
        QStringLiteral("net"));
}

QString changeField(const QStringList& fields, qsizetype index) { return index < fields.size() ? fields[index] : QString(); }

// A static script variable: set directly, without sending it again.
void applyStaticVariable(const ChangeOrigin& from, const QString& payload, const QStringList& fields)
{
    const QString name = changeField(fields, 1).trimmed().toLower();
    // The value is the rest of the message: it may hold Chr(8) itself.
    const QString value = fields.mid(2).join(QChar(8));
    if (name.isEmpty())
        return;
    if (from.onServer) {
        // Only a variable the database declares static may be set everywhere and kept in the head.
        const QStringList declared = gDatabase.head.StaticVarNames.split(QStringLiteral("\r\n"));
        if (!declared.contains(name, Qt::CaseInsensitive)) {
            logIgnoredChange(from, QStringLiteral("stat"), QStringLiteral("\"%1\" is not a static variable").arg(name));
            return;
        }
        pvSetVar(gDatabase.staticVars, name, value, true);
        ParSetAnyText(gDbHead.Params, QStringLiteral("svar_") + name, value);
        netSendToOthers(from.clientId, QStringLiteral("DBCH"), payload);
        return;
    }
    pvSetVar(gDatabase.staticVars, name, value, true);
}

// A user's new password verifier, accepted only for the sender's own user.
void applyNewPassword(const ChangeOrigin& from, const QStringList& fields)
{
    if (!from.onServer)
        return;
    bool number = false;
    const int32_t index = changeField(fields, 1).toInt(&number);
    const QString verifier = changeField(fields, 2);
    if (!number || index != from.userIndex) {
        logIgnoredChange(from, QStringLiteral("new_pass"), QStringLiteral("another user's password"));
        return;
    }
    if (!verifier.isEmpty() && !isPasswordVerifier(verifier)) {
        logIgnoredChange(from, QStringLiteral("new_pass"), QStringLiteral("no password verifier"));
        return;
    }
    // Stored with the head the next time the server saves it.
    gDatabase.users[size_t(index)].Password = upgradedPasswordVerifier(verifier);
}

void applyFileChanged(const ChangeOrigin& from, const QStringList& fields)
{
    if (from.onServer)
        return;
    const int32_t id = changeField(fields, 1).toInt();
    if (id > 0)
        neFileElementChanged(id, QString());
}

// A folder's name, colour, icon and settings.
void applyFolderChange(const ChangeOrigin& from, const QString& payload, const QStringList& fields)
{
    const int32_t folderId = changeField(fields, 1).toInt();
    if (folderId < mainFolderId || fields.size() < 6)
        return;
    if (!from.onServer) {
        netApplyFolderChange(folderId, QStringLiteral("root_changed"), payload);
        return;
    }
    // A folder's settings hold its access rules and its scripts: only full rights change them.
    if (!neElementIs(folderId, folderTag)) {
        logIgnoredChange(from, QStringLiteral("root_changed"), QStringLiteral("%1 is no folder").arg(folderId));
        return;
    }
    if (qeFolderAccess(folderId, from.userIndex, 0) < accessFull) {
        logIgnoredChange(from, QStringLiteral("root_changed"), QStringLiteral("no full rights on folder %1").arg(folderId));
        return;
    }
    FolderInfo loaded;
    // Past the folder cache; the shown folder is loaded into gCurFolder itself.
    neLoadRoot(folderId, loaded, true);
    FolderInfo& folder = folderId == gDatabase.curFolder.Id ? gDatabase.curFolder : loaded;
    netChangeFolder(folder, QStringLiteral("root_changed"), payload);
    // The server answers no box while it serves: a change it cannot store is logged and not
    // passed on, so no other client takes a change the database does not hold.
    if (!neSaveRoot(folderId, folder, true)) {
        logIgnoredChange(from, QStringLiteral("root_changed"),
            QStringLiteral("folder %1 could not be stored: %2").arg(QString::number(folderId), engine::lastError()));
        return;
    }
    netSendToOthers(from.clientId, QStringLiteral("DBCH"), payload);
}

} // namespace

void netApplyDbChange(int32_t senderClientId, const QString& payload)
{
    ChangeOrigin from;
    from.onServer = gNetMode == 1;
    from.clientId = senderClientId;
    if (from.onServer) {
        const int16_t client = netClientIndex(senderClientId);
        from.userIndex = client >= 0 ? gNetState.netClients[size_t(client)].userIndex : int16_t(-1);
        // Only a logged-in client changes anything.
        if (from.userIndex < 0 || size_t(from.userIndex) >= gDatabase.users.size())
            return;
    }
    const int32_t sender = from.onServer ? senderClientId : -1;
    const QString change = payload.left(payload.indexOf(changeFieldSeparator));
    // A changed record travels whole and may be large: it is taken by position, never split.
    if (change == u"rec_changed" || change == u"rec_free") {
        netApplyEditEnd(sender, from.userIndex, payload);
        return;
    }
    if (from.onServer && payload.count(changeFieldSeparator) > netMaxMessageIds)
        return;
    const QStringList fields = payload.split(changeFieldSeparator);
    if (change == u"stat")
        applyStaticVariable(from, payload, fields);
    else if (change == u"new_pass")
        applyNewPassword(from, fields);
    else if (change == u"msg")
        netApplyUserMessage(sender, from.userIndex, payload);
    else if (change == u"file_changed")
        applyFileChanged(from, fields);
    else if (change == u"root_changed")
        applyFolderChange(from, payload, fields);
    else if (change == u"rec_change_begin")
        netApplyEditBegin(sender, from.userIndex, changeField(fields, 1));
    else if (change == u"rec_refused" && !from.onServer)
        netTellRefusedSave(changeField(fields, 1).toInt(), changeField(fields, 2));
}

} // namespace korva
