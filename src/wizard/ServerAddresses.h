// The connect page's memory of servers: the recent server addresses (gNetServers, newest
// first) and the connection line of a connection file ("network|address|port").
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace korva {

struct ConnectionLine {
    QString address;
    QString port; // decimal text; "6420" when the line's port reads as 0
};

// The address and port of a connection line; none with fewer than three parts.
std::optional<ConnectionLine> readConnectionLine(const QString& line);
// The line a connection file holds, without its line end.
QString connectionLineText(const QString& address, int32_t port);

// Puts the address at the top of the recent addresses: an older copy (same text, letter case
// included) leaves its place; without one the list grows, and past its slots the oldest entry
// falls off.
void pushRecentServerAddress(const QString& address);

} // namespace korva
