// The computer's network addresses, as the sharing page shows them to users who connect.
#include "platform/engine/Engine.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace korva::engine {

QString ffGetComputerIPs()
{
    // The caller's buffer held 5,000 characters; a longer list is cut at the last whole address.
    constexpr qsizetype bufferChars = 5000;
    QStringList addresses, loopback;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        (address.isLoopback() ? loopback : addresses).append(address.toString());
    }
    if (addresses.isEmpty())
        addresses = loopback;
    QString text;
    for (const QString& a : addresses) {
        const QString next = text.isEmpty() ? a : text + u'|' + a;
        if (next.size() > bufferChars)
            break;
        text = next;
    }
    return text;
}

} // namespace korva::engine
