// Commands of the sharing peer for the office tests (tests/net/office): folders and their
// rights, and the state of the session.
//
//   closed                                 1 when no database is open, else 0
//   unshare                                Stop Sharing answered Yes while clients are connected
//   activity                               the activity log's lines, " | " between them
//   watchlog                               from now on keeps the log window's rows, as the
//                                          monitor window does
//   logged <kind>                          the texts of the kept rows of the kind, " | " between
//                                          them, their line breaks as blanks
//   problems                               how many of the kept events the main window would
//                                          have notified
//   folders <folder id>                    the folder's sub-folder ids, blank-separated
//   visible <folder id>                    those of them this copy's folder tree lists: as it
//                                          holds them, and seen by the user's group
//   newfolder <parent id> <content type> <name...>   a folder of the content type (0 records,
//                                          4 chart ...) under the parent; its id
//   movefolder <folder id> <target id>     moves the folder as the folder menu does
//   moverecord <record id> <from id> <to id>  moves the record as its Delete or a drag does
//   action <field|field|...>               sends the server an action as given, "|" between
//                                          its fields
//   enter <folder id>                      makes the folder the one the main window shows
#include "PeerCommands.h"

#include "base/CurrentUser.h"
#include "base/Log.h"
#include "base/LogLink.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "net/DbAction.h"
#include "net/ShareServer.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderMoves.h"
#include "store/NewFolder.h"
#include "store/RecordMoves.h"
#include "store/UserRights.h"

namespace korva::peer {

namespace {

QString closed(const QStringList&) { return peerOk(gDbClosed != 0 ? QStringLiteral("1") : QStringLiteral("0")); }

QString unshare(const QStringList&)
{
    netShareStop();
    return peerOk();
}

QString activity(const QStringList&)
{
    return peerOk(ParGet(gDbHead.Params, QStringLiteral("alog")).trimmed().replace(QStringLiteral("\r\n"), QStringLiteral(" | ")));
}

// The log window's rows as the monitor keeps them.
class KeptLog final : public LogLink {
public:
    void eventLogged(const QString& text, const QString& kind) override { addLogWindowRow(kind, text); }
    void problemLogged(const QString&) override { ++problems; }
    int problems = 0;
};

KeptLog& keptLog()
{
    static KeptLog link;
    return link;
}

QString watchLog(const QStringList&)
{
    setLogLink(&keptLog());
    return peerOk();
}

QString problems(const QStringList&) { return peerOk(QString::number(keptLog().problems)); }

QString logged(const QStringList& args)
{
    QStringList texts;
    for (const LogRow& row : logWindowRows())
        if (row.kind == args.value(0))
            texts << QString(row.text).replace(u'\r', u' ').replace(u'\n', u' ');
    return peerOk(texts.join(QStringLiteral(" | ")));
}

QString folders(const QStringList& args)
{
    FolderInfo folder;
    neLoadRoot(peerNumber(args, 0), folder, true);
    QStringList list;
    for (int32_t i = 0; i < folder.SubFolderCount && size_t(i) < folder.SubFolderIds.size(); ++i)
        list << QString::number(folder.SubFolderIds[size_t(i)]);
    return peerOk(list.join(u' '));
}

QString visible(const QStringList& args)
{
    FolderInfo folder;
    neLoadRoot(peerNumber(args, 0), folder, false);
    QStringList list;
    for (int32_t i = 0; i < folder.SubFolderCount && size_t(i) < folder.SubFolderIds.size(); ++i) {
        FolderInfo sub;
        neLoadRoot(folder.SubFolderIds[size_t(i)], sub, false);
        if (sub.Id == folder.SubFolderIds[size_t(i)] && neRootVisible(sub))
            list << QString::number(sub.Id);
    }
    return peerOk(list.join(u' '));
}

QString newFolder(const QStringList& args)
{
    QString name = peerRest(args, 2);
    const int32_t id = qeNewFolder(peerNumber(args, 0), gCurUser, 0, name, true, QStringLiteral("<ico>root"));
    if (id <= 0)
        return peerError(QStringLiteral("no folder made"));
    FolderInfo folder;
    neLoadRoot(id, folder, true);
    ParSet(folder.Params, QStringLiteral("root_content_type"), args.value(1));
    return neSaveRoot(id, folder, false) ? peerOk(QString::number(id)) : peerError(QStringLiteral("not stored"));
}

QString moveFolder(const QStringList& args)
{
    return qeMoveFolder(peerNumber(args, 0), peerNumber(args, 1), -1, gCurUser) ? peerOk()
                                                                              : peerError(QStringLiteral("not moved"));
}

QString moveRecord(const QStringList& args)
{
    const int32_t id = peerNumber(args, 0);
    return qeMoveRecords(&id, 1, peerNumber(args, 2), gCurUser, peerNumber(args, 1)) ? peerOk()
                                                                                     : peerError(QStringLiteral("not moved"));
}

QString action(const QStringList& args)
{
    return netSendDbAction(peerRest(args, 0).replace(u'|', QChar(8))) ? peerOk() : peerError(QStringLiteral("refused"));
}

QString enter(const QStringList& args)
{
    const int32_t id = peerNumber(args, 0);
    neLoadRoot(id, gDatabase.curFolder, false);
    return gDatabase.curFolder.Id == id ? peerOk() : peerError(QStringLiteral("no such folder"));
}

[[maybe_unused]] const bool folderCommandsAdded = addPeerCommands({
    { "closed", &closed, "" },
    { "unshare", &unshare, "" },
    { "activity", &activity, "" },
    { "watchlog", &watchLog, "" },
    { "logged", &logged, "<kind>" },
    { "problems", &problems, "" },
    { "folders", &folders, "<folder id>" },
    { "visible", &visible, "<folder id>" },
    { "newfolder", &newFolder, "<parent id> <content type> <name...>" },
    { "movefolder", &moveFolder, "<folder id> <target id>" },
    { "moverecord", &moveRecord, "<record id> <from id> <to id>" },
    { "action", &action, "<field|field|...>" },
    { "enter", &enter, "<folder id>" },
});

} // namespace

} // namespace korva::peer
