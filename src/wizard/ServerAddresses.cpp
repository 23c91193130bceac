/*
 * Keeps the connect page's server memory: a connection line is parsed or built as text, and recent
 * addresses are reordered in place in gProgram.
 */
#include "wizard/ServerAddresses.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/SafeVal.h"
#include "net/ShareProtocol.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace korva {

std::optional<ConnectionLine> readConnectionLine(const QString& line)
{
    const QStringList parts = line.split(u'|');
    if (parts.size() < 3)
        return std::nullopt;
    // Clamping to the int32_t range keeps the later cast defined. A value that rounds to 0, such
    // as 0.4, gives netDefaultPort.
    const double port = std::round(std::clamp(mathSafeVal(parts[2], true), -2147483648.0, 2147483647.0));
    return ConnectionLine { parts[1], QString::number(port == 0 ? netDefaultPort : int32_t(port)) };
}

QString connectionLineText(const QString& address, int32_t port)
{
    return QStringLiteral("network|") + address + u'|' + QString::number(port);
}

void pushRecentServerAddress(const QString& address)
{
    const int count = std::clamp<int>(gProgram.netServerCount, 0, netServerSlots);
    // The entries before an older copy, or all of them, move one place down.
    int older = count;
    for (int i = 0; i < count; ++i)
        if (gProgram.netServers[size_t(i)] == address) {
            older = i;
            break;
        }
    // Runs from the back so that no entry is overwritten before it is copied. With A, B, C and
    // address C, older is 2 and the list becomes C, A, B.
    for (int i = std::min(older, netServerSlots - 1); i > 0; --i)
        gProgram.netServers[size_t(i)] = gProgram.netServers[size_t(i - 1)];
    gProgram.netServers[0] = address;
    if (older == count)
        gProgram.netServerCount = std::min(count + 1, netServerSlots);
}

} // namespace korva
