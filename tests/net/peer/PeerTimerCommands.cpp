// Commands of the sharing peer for the tests of the periodic timers:
//
//   show <record id>                       makes the record the one the main window shows
//   tick <yyyy-mm-dd> <hh:mm:ss>           one tick of the timers at that time, the main
//                                          window active
#include "PeerCommands.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionsState.h"
#include "mainwindow/UserTimers.h"
#include "store/Database.h"
#include "store/RecordElement.h"

#include <QDateTime>

namespace korva::peer {

namespace {

QString show(const QStringList& args)
{
    return neLoadQeRec(peerNumber(args, 0), gDatabase.curRecord, false, true)
        ? peerOk()
        : peerError(QStringLiteral("no such record"));
}

QString tick(const QStringList& args)
{
    const QDateTime at = QDateTime::fromString(peerRest(args, 0), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!at.isValid())
        return peerError(QStringLiteral("tick <yyyy-mm-dd> <hh:mm:ss>"));
    // The catalogue the program loads at start-up: an action it does not list does not run.
    if (gActionsState.actionCommands.empty())
        pvLoadActionCommands();
    userTimersTick(at, true);
    return peerOk();
}

[[maybe_unused]] const bool timerCommandsAdded = addPeerCommands({
    { "show", &show, "<record id>" },
    { "tick", &tick, "<yyyy-mm-dd> <hh:mm:ss>" },
});

} // namespace

} // namespace korva::peer
