#include "net/NetSend.h"

#include "base/Log.h"
#include "platform/engine/Network.h"

#include <QStringList>

namespace korva {

namespace {

NetTransmitHook& netTransmitHookSlot()
{
    static NetTransmitHook hook;
    return hook;
}

// The fields of a payload that may be logged: a login ("basic" with the build label, the
// protocol and the login; "login" with the login) and a password change (the user index) keep
// what precedes the password; a login of another kind keeps only its kind.
qsizetype loggableFieldCount(const QString& command, const QStringList& fields)
{
    if (command == QLatin1String("CINF")) {
        if (fields.value(0) == QLatin1String("basic"))
            return 4;
        if (fields.value(0) == QLatin1String("login"))
            return 2;
        return 1;
    }
    if (command == QLatin1String("DBCH") && fields.value(0) == QLatin1String("new_pass"))
        return 2;
    return fields.size();
}

} // namespace

int32_t netTransmit(int32_t destination, const QString& text)
{
    if (netTransmitHookSlot())
        return netTransmitHookSlot()(destination, text);
    int32_t error = 0;
    if (destination == netServerDestination)
        engine::ffnToServer(text, error);
    else
        engine::ffnToClient(destination, text, error);
    return error;
}

void netSetTransmitHook(NetTransmitHook hook) { netTransmitHookSlot() = std::move(hook); }

int32_t netSendToClient(int32_t clientId, const QString& command, const QString& payload)
{
    txLogEvent(QStringLiteral("NetToClient ") + command + QLatin1Char(' ') + netLoggableMessage(command, payload).mid(4),
        QStringLiteral("debug"));
    txWriteLogLine(QStringLiteral("NetToClient: %1, Size:%2").arg(command).arg(payload.size()), QStringLiteral("NET"));
    if (clientId < 1) // 0 and -1 never name a client
        return 1;
    return netTransmit(clientId, command + payload);
}

QString netLoggableMessage(const QString& command, const QString& payload)
{
    const QStringList fields = payload.split(QChar(8));
    const qsizetype kept = loggableFieldCount(command, fields);
    if (kept >= fields.size())
        return command + payload;
    return command + fields.mid(0, kept).join(QChar(8));
}

} // namespace korva
