// Commands of the sharing peer for the tests of change messages and record locks:
//
//   hold <record id>                       begins an edit of the record and keeps it
//   holder <record id>                     the user id holding the record's lock; -1 when free
//   cached <record id> <field id>          a field's value as this copy holds it (its caches)
//   cachedids <folder id>                  the folder's record ids as this copy holds them
//   forge <record id> <field id> <value...>  sends the record changed without beginning an edit
//   big <record id> <field id> <megabytes> [ms]  changes a field to a value of that size; with
//                                          ms, the process kills itself that long after the save
//                                          was handed on, while the record is still on its way
//   flood <record id> <field id> <count>   changes the field to 1, 2 .. count, each a whole edit;
//                                          answers the edits that were stored and the milliseconds
//   type <field id> <value...>             changes a field of the shown record (see "show") as
//                                          typing does, without leaving it
//   reconnect                              connects again as the reconnect window does
#include "PeerCommands.h"

#include "actions/RecordEditBegin.h"
#include "common/ParamString.h"
#include "net/NetState.h"
#include "net/ShareClient.h"
#include "net/ShareRequests.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLocks.h"
#include "store/RecordPacking.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"

#include <QElapsedTimer>
#include <QTimer>

#include <csignal>

namespace korva::peer {

namespace {

// The text of a refused edit's answer begins after "DRES", the sequence number and blanks.
constexpr qsizetype refusalStart = 12;

QString hold(const QStringList& args)
{
    if (pvBeginRecordEdit(QString::number(peerNumber(args, 0))))
        return peerOk();
    return peerError(gNetState.netLastAnswer.mid(refusalStart));
}

QString holder(const QStringList& args) { return peerOk(QString::number(neRecordLockHolder(peerNumber(args, 0)))); }

QString cached(const QStringList& args)
{
    RecordData record;
    if (!neLoadQeRec(peerNumber(args, 0), record, false, true))
        return peerError(QStringLiteral("no such record"));
    return peerOk(qeGetData(record, peerNumber(args, 1)));
}

QString cachedIds(const QStringList& args)
{
    FolderInfo folder;
    neLoadRoot(peerNumber(args, 0), folder, false);
    QStringList list;
    for (int32_t i = 0; i < folder.RecordCount && size_t(i) < folder.RecordIds.size(); ++i)
        list << QString::number(folder.RecordIds[size_t(i)]);
    return peerOk(list.join(u' '));
}

QString forge(const QStringList& args)
{
    RecordData record;
    if (!neLoadQeRec(peerNumber(args, 0), record, true, true))
        return peerError(QStringLiteral("no such record"));
    int16_t position = -2;
    qePutData(record, peerNumber(args, 1), peerRest(args, 2), position);
    const QChar sep(8);
    netSendToServer(QStringLiteral("DBCH"), QStringLiteral("rec_changed") + sep + QString::number(record.Id) + sep
            + QStringLiteral("False") + sep + netPackRecordText(record));
    return peerOk();
}

// One whole edit: begin, change, save (sent to the server without waiting).
bool editField(int32_t recordId, int32_t fieldId, const QString& value)
{
    RecordData record;
    return neLoadQeRec(recordId, record, false, true) && qeSetData(record, fieldId, value, true, QString())
        && neCommitRecord(record, false, true);
}

QString big(const QStringList& args)
{
    const QString value(peerNumber(args, 2) * 1024 * 1024, u'x');
    if (!editField(peerNumber(args, 0), peerNumber(args, 1), value))
        return peerError(QStringLiteral("not stored"));
    if (args.size() > 3)
        QTimer::singleShot(peerNumber(args, 3), [] { ::raise(SIGKILL); });
    return peerOk();
}

QString flood(const QStringList& args)
{
    QElapsedTimer clock;
    clock.start();
    int32_t stored = 0;
    for (int32_t n = 1; n <= peerNumber(args, 2); ++n)
        stored += editField(peerNumber(args, 0), peerNumber(args, 1), QString::number(n)) ? 1 : 0;
    return peerOk(QString::number(stored) + u' ' + QString::number(clock.elapsed()));
}

QString type(const QStringList& args)
{
    return qeSetData(gDatabase.curRecord, peerNumber(args, 0), peerRest(args, 1), true, QString())
        ? peerOk()
        : peerError(QStringLiteral("refused"));
}

QString reconnect(const QStringList&)
{
    const QString& par = gNetState.netReconnectPar;
    const bool connected = netConnect(ParGet(par, QStringLiteral("address")), ParGetNum(par, QStringLiteral("port")),
        ParGet(par, QStringLiteral("login")), ParGet(par, QStringLiteral("pass")), true);
    return connected ? peerOk() : peerError(QStringLiteral("not connected"));
}

[[maybe_unused]] const bool changeCommandsAdded = addPeerCommands({
    {"hold", &hold, "<record id>"},
    {"holder", &holder, "<record id>"},
    {"cached", &cached, "<record id> <field id>"},
    {"cachedids", &cachedIds, "<folder id>"},
    {"forge", &forge, "<record id> <field id> <value...>"},
    {"big", &big, "<record id> <field id> <megabytes> [ms]"},
    {"flood", &flood, "<record id> <field id> <count>"},
    {"type", &type, "<field id> <value...>"},
    {"reconnect", &reconnect, ""},
});

} // namespace

} // namespace korva::peer
