/*
 * Keeps the peer's commands in one table by name, filled by registrations at load time and
 * searched for each command, with helpers that read arguments and form answers.
 */
#include "PeerCommands.h"

#include <map>

namespace korva::peer {

namespace {

std::map<QString, PeerCommand>& table()
{
    // Built on first use, because registrations in other files may run before this file's own
    // statics are initialised.
    static std::map<QString, PeerCommand> commands;
    return commands;
}

} // namespace

bool addPeerCommands(std::initializer_list<PeerCommand> commands)
{
    for (const PeerCommand& command : commands)
        table()[QString::fromLatin1(command.name)] = command;
    return true;
}

const PeerCommand* findPeerCommand(const QString& name)
{
    const auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second;
}

QString peerOk(const QString& result) { return result.isEmpty() ? QStringLiteral("ok") : QStringLiteral("ok ") + result; }
// Line breaks become blanks, as an answer must stay one line.
QString peerError(const QString& why) { return QStringLiteral("error ") + QString(why).replace(u'\n', u' '); }
int32_t peerNumber(const QStringList& args, int index) { return args.value(index).toInt(); }
QString peerRest(const QStringList& args, int from) { return args.mid(from).join(u' '); }

} // namespace korva::peer
