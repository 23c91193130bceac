// The fixed facts of the sharing protocol that both sides of a connection use, and the pause
// that lets window events (the sharing events among them) through.
#pragma once

#include <QChar>
#include <QString>

namespace korva {

// Fields of a message are separated by Chr(8).
inline constexpr QChar netFieldSeparator{8};
inline constexpr int netProtocolNumber = 201;
inline constexpr int netDefaultPort = 6420;
QString netShareName(); // "korva_v6"

} // namespace korva
