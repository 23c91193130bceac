// The commands of the sharing peer (SharePeer): each takes the words of its line after the
// command's name and answers one line, "ok" and its result or "error" and why. Files add their
// commands with a registration at load time:
//   [[maybe_unused]] const bool added = addPeerCommands({{"name", &run, "usage"}});
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

namespace korva::peer {

using PeerCommandRun = QString (*)(const QStringList& args);

struct PeerCommand {
    const char* name;
    PeerCommandRun run;
    const char* usage;
};

bool addPeerCommands(std::initializer_list<PeerCommand> commands);
// The command of that name; nullptr when none.
const PeerCommand* findPeerCommand(const QString& name);

QString peerOk(const QString& result = {});
QString peerError(const QString& why);
// The word at the index read as a number; 0 when missing or not a number.
int32_t peerNumber(const QStringList& args, int index);
// The words from the index on joined by blanks (a value that holds blanks).
QString peerRest(const QStringList& args, int from);

} // namespace korva::peer
