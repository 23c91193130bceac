// Sending database changes to sharing peers.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

// A client sends "DBCH" with the payload to the server; with wait it waits for the answer.
// True when the change was accepted.
bool netSendDbChange(const QString& payload, bool wait);
// A server sends the command followed by the payload to every client but the one given
// (0 sends to all).
void netSendToOthers(int32_t skipClient, const QString& command, const QString& payload);

// What was handed to the peers, oldest first, as command and payload joined (no peer layer yet).
extern QStringList& gNetSent;

} // namespace korva
