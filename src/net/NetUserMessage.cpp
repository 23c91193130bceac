#include "net/NetUserMessage.h"

#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MainWindowLink.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "net/DbChangeSend.h"
#include "net/NetState.h"
#include "net/NetWindowsLink.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/RecordData.h"
#include "store/UserLookup.h"
#include "store/UsersGroups.h"

#include <QStringList>

namespace korva {

namespace {

// Fields of "msg": the change name, the text, the options, the recipients, and (added by the
// server to what it forwards) the sending user's name.
enum MessageField { MsgText = 1, MsgOptions = 2, MsgRecipients = 3, MsgFrom = 4 };

QString messageField(const QStringList& fields, qsizetype index) { return index < fields.size() ? fields[index] : QString(); }

QString userName(int32_t userIndex)
{
    const UserDef* user = userAtIndex(userIndex);
    return user ? user->Name : QString();
}

bool isBlockOption(const QString& options)
{
    const QString mode = options.left(3);
    return mode == u"blc" || mode == u"ubl";
}

bool hasFullRights(int32_t userIndex)
{
    const UserDef* user = userAtIndex(userIndex);
    const GroupDef* group = user ? groupAtIndex(user->GroupIndex) : nullptr;
    return group && group->Level == accessFull;
}

// The database's message script may cancel the message; otherwise it is shown and its options
// take effect.
void showMessageHere(const QString& text, const QString& options, const QString& from)
{
    VarStore vars;
    pvSetVar(vars, QStringLiteral("text"), text, true);
    pvSetVar(vars, QStringLiteral("from"), from, true);
    pvSetVar(vars, QStringLiteral("cancel"), QStringLiteral("0"), true);
    const QString script = ParGet(gDbHead.Params, QStringLiteral("netmsg_script"));
    if (!script.isEmpty())
        pvRunActionLine(script, gDatabase.curRecord, mainWindowLink().window(), vars, false, false);
    if (pvGetVarValue(vars, QStringLiteral("cancel"), false, false, true) == u"1")
        return;
    if (!text.isEmpty())
        netWindowsLink().userMessage(text);
    const QString mode = options.left(3);
    if (mode == u"blc") {
        // The main window's timer keeps the wait display moving while the block lasts.
        gProgram.serverBlocked = true;
        suShowProgress(50, txGetText(2830, 1));
    } else if (mode == u"ubl") {
        gProgram.serverBlocked = false;
        suShowProgress(200);
    }
}

} // namespace

bool netMessageAddressedHere(const QString& recipients)
{
    if (recipients.trimmed().isEmpty())
        return true;
    const QString me = userName(gCurUser).trimmed();
    if (me.isEmpty())
        return false;
    const QStringList names = recipients.split(QLatin1Char(','));
    for (const QString& name : names)
        if (name.trimmed().compare(me, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void netApplyUserMessage(int32_t senderClientId, int16_t senderUser, const QString& payload)
{
    const QStringList fields = payload.split(QChar(8));
    const QString text = messageField(fields, MsgText);
    QString options = messageField(fields, MsgOptions);
    const QString recipients = messageField(fields, MsgRecipients);
    QString from;
    if (senderClientId > 0) {
        // The server names the sender itself; whatever the client put there does not count.
        from = userName(senderUser);
        if (isBlockOption(options) && !hasFullRights(senderUser)) {
            txLogEvent(QStringLiteral("Message of client %1 (%2): only an administrator may block or unblock; sent "
                                      "without that option")
                           .arg(senderClientId)
                           .arg(from),
                QStringLiteral("net"));
            options.clear();
        }
        const QChar sep(8);
        netSendToOthers(senderClientId, QStringLiteral("DBCH"),
            QStringLiteral("msg") + sep + text + sep + options + sep + recipients + sep + from);
    } else {
        // A client hears only from its server: a message without a sender's name is the server's own.
        from = fields.size() > MsgFrom ? fields[MsgFrom] : userName(gNetState.netServerUser);
    }
    if (netMessageAddressedHere(recipients))
        showMessageHere(text, options, from);
}

} // namespace korva
