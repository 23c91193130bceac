// A small office sharing one database, each copy of the program in its own process: the
// administrator's copy serves it, and the clients are an editor whose group may not delete
// records, a reader, and a clerk kept out of one folder. The database holds a folder "Stock"
// with two records and a folder "Private" the clerk's group may not read.
#pragma once

#include "../peer/PeerProcess.h"

#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/HeadStream.h"
#include "store/PasswordVerifier.h"
#include "support/DatabaseFixture.h"
#include "support/Patience.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace korva::testing {

class OfficeFixture : public DatabaseFixture {
protected:
    static constexpr int32_t valueField = 5;

    // The test program's ports: each program has its own range.
    explicit OfficeFixture(int32_t firstPort = 21700, int32_t lastPort = 21799)
        : DatabaseFixture(Start::NewDatabase)
        , m_lastPort(lastPort)
    {
        nextPort = std::max(nextPort, firstPort);
    }

    // Adds what a test needs to the database before it is saved and served.
    virtual void furnish() { }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        QString editors;
        neEnsureGroupRights(editors);
        ParSet(editors, QStringLiteral("ability28"), QStringLiteral("0"));
        ParSet(editors, QStringLiteral("ability29"), QStringLiteral("0"));
        gDatabase.groups
            = { { 1, QStringLiteral("Admins"), 3, {}, {} }, { 2, QStringLiteral("Editors"), 2, {}, editors },
                  { 3, QStringLiteral("Readers"), 1, {}, {} }, { 4, QStringLiteral("Clerks"), 2, {}, {} } };
        gDatabase.groupCount = int32_t(gDatabase.groups.size());
        gDatabase.users.clear();
        addUser(1, QStringLiteral("Admin"), 1, makePasswordVerifier(QStringLiteral("admin")));
        addUser(2, QStringLiteral("Eddie"), 2, makePasswordVerifier(QStringLiteral("eddie")));
        addUser(3, QStringLiteral("Rita"), 3, makePasswordVerifier(QStringLiteral("rita")));
        addUser(4, QStringLiteral("Carl"), 4, makePasswordVerifier(QStringLiteral("carl")));
        loginAs(0);
        stock = addFolder(mainFolderId, QStringLiteral("Stock"));
        record = addListedRecordOfForm(stock, formAt(0).Id, { { valueField, QStringLiteral("hammer") } });
        other = addListedRecordOfForm(stock, formAt(0).Id, { { valueField, QStringLiteral("saw") } });
        // Its own levels: the editors change, the readers read, the clerks do not see it.
        QString levels;
        for (const auto& [key, value] :
            { std::pair { "!c", "1" }, { "2!g", "2" }, { "3!g", "1" }, { "4!g", "0" } })
            ParSet(levels, QLatin1String(key), QLatin1String(value));
        hidden = addFolder(mainFolderId, QStringLiteral("Private"), levels);
        // Each copy shows its messages, as a user's would (the peers answer them).
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
        bin = gDatabase.head.RecycleBinId;
        ASSERT_GT(bin, mainFolderId);
        furnish();
        ASSERT_TRUE(neSaveHead(gDbHead));
        ASSERT_TRUE(neCloseDb());
        startServer();
    }

    void TearDown() override
    {
        clients.clear();
        server.reset();
        DatabaseFixture::TearDown();
    }

    // The administrator's copy opens the file and shares it on the next free port.
    void startServer()
    {
        server = std::make_unique<PeerProcess>(QStringLiteral("server"));
        ASSERT_EQ(server->ask(QStringLiteral("open ") + path + QStringLiteral(" Admin admin")),
            QStringLiteral("ok"));
        for (port = nextPort; port <= m_lastPort; ++port)
            if (server->ask(QStringLiteral("share %1").arg(port)) == u"ok")
                break;
        nextPort = port + 1;
        ASSERT_LE(port, m_lastPort) << "no free port";
    }

    // A client's copy logged in as the user; kept until the test ends.
    PeerProcess& client(const QString& user, const QString& password)
    {
        clients.push_back(std::make_unique<PeerProcess>(user));
        PeerProcess& peer = *clients.back();
        const QString answer
            = peer.ask(QStringLiteral("connect 127.0.0.1 %1 %2 %3").arg(port).arg(user, password));
        EXPECT_TRUE(answer.startsWith(QStringLiteral("ok")))
            << answer.toStdString() << peer.errors().toStdString();
        return peer;
    }

    // Asks until the answer is the expected one or the wait ran out; answers the last answer.
    static QString askUntil(PeerProcess& peer, const QString& line, const QString& expected)
    {
        QElapsedTimer clock;
        clock.start();
        QString answer = peer.ask(line);
        while (answer != expected && clock.elapsed() < eventWaitMs) {
            QThread::msleep(20);
            answer = peer.ask(line);
        }
        return answer;
    }

    // Asks until the id is among the answer's words or the wait ran out.
    static bool eventuallyLists(PeerProcess& peer, const QString& line, const QString& id)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            if (peer.ask(line).split(u' ').mid(1).contains(id))
                return true;
            QThread::msleep(20);
        } while (clock.elapsed() < eventWaitMs);
        return false;
    }

    static inline int32_t nextPort = 0;
    int32_t m_lastPort = 0;
    int32_t port = 0;
    int32_t stock = 0;
    int32_t record = 0;
    int32_t other = 0;
    int32_t hidden = 0;
    int32_t bin = 0;
    std::unique_ptr<PeerProcess> server;
    std::vector<std::unique_ptr<PeerProcess>> clients;
};

} // namespace korva::testing
