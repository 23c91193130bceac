// The fixed facts of the sharing protocol that both sides of a connection use, and the pause
// that lets window events (the sharing events among them) through.
#pragma once

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>

namespace korva {

// Fields of a message are separated by Chr(8).
inline constexpr QChar netFieldSeparator{8};
inline constexpr int netProtocolNumber = 201;
inline constexpr int netDefaultPort = 6420;
QString netShareName(); // "korva_v6"
// A client's message names at most this many records (a change begun, an action on records) and
// carries at most this many fields: the server refuses a longer one whole, before it reads the
// list, so that one message cannot keep the server busy for every client.
inline constexpr qsizetype netMaxMessageIds = 100000;

// A number field of a message read as the script language's Val reads it, when it is a whole
// number within 32 bits; nothing for a fraction, a number out of range or no number at all, so
// that no message field is ever cast to a width that cannot hold it.
std::optional<int32_t> netIntField(const QString& text);

} // namespace korva
