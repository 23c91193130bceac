// The office's folders between its copies: every kind of folder the server makes reaches the
// clients that may read it, and a user who may not delete records puts none into the Recycle
// Bin, however the records would go there.
#include "OfficeFixture.h"

#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace korva::testing {
namespace {

class OfficeFolders : public OfficeFixture { };

QStringList answerWords(const QString& answer) { return answer.split(u' ').mid(1); }

TEST_F(OfficeFolders, EveryKindOfFolderTheServerMakesReachesTheClientsThatMayReadIt)
{
    PeerProcess& eddie = client(QStringLiteral("Eddie"), QStringLiteral("eddie"));
    // Records, an HTML page, a saved query, a calendar and a chart.
    QStringList made;
    for (int kind = 0; kind <= 4; ++kind) {
        const QString answer = server->ask(QStringLiteral("newfolder %1 %2 Kind %2").arg(mainFolderId).arg(kind));
        ASSERT_TRUE(answer.startsWith(QStringLiteral("ok "))) << answer.toStdString() << server->errors().toStdString();
        made << answer.mid(3);
    }
    const QString all = server->ask(QStringLiteral("folders %1").arg(mainFolderId));
    for (const QString& id : made)
        EXPECT_TRUE(answerWords(all).contains(id)) << id.toStdString();
    EXPECT_EQ(askUntil(eddie, QStringLiteral("visible %1").arg(mainFolderId), all), all) << "a client connected before";
    PeerProcess& rita = client(QStringLiteral("Rita"), QStringLiteral("rita"));
    EXPECT_EQ(rita.ask(QStringLiteral("visible %1").arg(mainFolderId)), all) << "a client connected after";
}

// Folder > Delete the Folder moves the folder with its records into the Recycle Bin; an action
// sent by hand asks the server the same.
TEST_F(OfficeFolders, AUserWhoMayNotDeleteRecordsPutsNoneIntoTheRecycleBin)
{
    PeerProcess& eddie = client(QStringLiteral("Eddie"), QStringLiteral("eddie"));
    const QString records = server->ask(QStringLiteral("ids %1").arg(stock));
    const QString topFolders = server->ask(QStringLiteral("folders %1").arg(mainFolderId));
    const QString inBin = server->ask(QStringLiteral("folders %1").arg(bin));
    const QString binRecords = server->ask(QStringLiteral("ids %1").arg(bin));

    eddie.ask(QStringLiteral("movefolder %1 %2").arg(stock).arg(bin));
    const struct {
        const char* way;
        QString action;
    } forged[] = {
        { "the folder", QStringLiteral("move_root|%1|%2|-1").arg(stock).arg(bin) },
        { "its records", QStringLiteral("move_recs|2|%1|%2|%3|%4").arg(stock).arg(bin).arg(record).arg(other) },
    };
    for (const auto& f : forged) {
        SCOPED_TRACE(f.way);
        EXPECT_TRUE(eddie.ask(QStringLiteral("action ") + f.action).startsWith(QStringLiteral("error")));
    }
    EXPECT_EQ(server->ask(QStringLiteral("ids %1").arg(stock)), records);
    EXPECT_EQ(server->ask(QStringLiteral("folders %1").arg(mainFolderId)), topFolders);
    EXPECT_EQ(server->ask(QStringLiteral("folders %1").arg(bin)), inBin);
    EXPECT_EQ(server->ask(QStringLiteral("ids %1").arg(bin)), binRecords);
    // Read after the later answers: the message may reach the standard error after its answer.
    const QString said = eddie.errors();
    EXPECT_EQ(said.count(QStringLiteral("message: ") + txGetText(3960, 1)), 1) << said;

    // A folder without records is no deletion of records; the administrator may delete both.
    const QString empty = server->ask(QStringLiteral("newfolder %1 0 Empty").arg(mainFolderId)).mid(3);
    eddie.ask(QStringLiteral("movefolder %1 %2").arg(empty).arg(bin));
    EXPECT_TRUE(eventuallyLists(*server, QStringLiteral("folders %1").arg(bin), empty));
    EXPECT_EQ(server->ask(QStringLiteral("movefolder %1 %2").arg(stock).arg(bin)), QStringLiteral("ok"));
    EXPECT_TRUE(eventuallyLists(*server, QStringLiteral("folders %1").arg(bin), QString::number(stock)));
}

// A reader who deletes a record or a folder hears of the folder it is in, not of the Recycle Bin.
TEST_F(OfficeFolders, ARefusedDeletionNamesTheUsersFolder)
{
    PeerProcess& rita = client(QStringLiteral("Rita"), QStringLiteral("rita"));
    rita.ask(QStringLiteral("moverecord %1 %2 %3").arg(record).arg(stock).arg(bin));
    rita.ask(QStringLiteral("movefolder %1 %2").arg(stock).arg(bin));
    EXPECT_EQ(server->ask(QStringLiteral("ids %1").arg(stock)), QStringLiteral("ok %1 %2").arg(record).arg(other));
    const QString said = rita.errors();
    EXPECT_EQ(said.count(QStringLiteral("message: ") + glFillPlaceholder(txGetText(2530, 1), QStringLiteral("Stock"))), 2)
        << said;
    EXPECT_FALSE(said.contains(QStringLiteral("Recycle Bin"))) << said;
}

// A reader's new folder beside the folder shown, at the top level, is refused naming that folder:
// the main folder it would go into has no node in the tree.
TEST_F(OfficeFolders, ARefusedNewFolderNamesTheFolderTheUserStandsIn)
{
    PeerProcess& rita = client(QStringLiteral("Rita"), QStringLiteral("rita"));
    ASSERT_EQ(rita.ask(QStringLiteral("enter %1").arg(stock)), QStringLiteral("ok"));
    for (const int32_t parent : { mainFolderId, stock })
        EXPECT_TRUE(rita.ask(QStringLiteral("newfolder %1 0 Tools").arg(parent)).startsWith(u"error"));
    const QString said = rita.errors();
    EXPECT_EQ(said.count(QStringLiteral("message: ") + glFillPlaceholder(txGetText(2530, 1), QStringLiteral("Stock"))), 2)
        << said;
    EXPECT_FALSE(said.contains(QStringLiteral("Root"))) << said;
}

} // namespace
} // namespace korva::testing
