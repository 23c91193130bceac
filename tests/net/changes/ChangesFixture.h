// A database shared by this program, as its server or as one of its clients: a folder tree,
// users of three levels and a fourth with full rights, and the helpers that build the change
// messages peers send.
#pragma once

#include "net/NetState.h"
#include "store/NetMode.h"
#include "store/RecordLocks.h"
#include "store/RecordPacking.h"
#include "support/DatabaseFixture.h"
#include "support/SentMessages.h"

#include <QStringList>

#include <optional>

namespace korva::testing {

class ChangesFixture : public DatabaseFixture {
protected:
    ChangesFixture()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    // Users by index; each but the administrator is logged in on the client with the same id.
    static constexpr int16_t admin = 0; // user id 1, the server's own user
    static constexpr int16_t ann = 1;   // user id 2, may change
    static constexpr int16_t cid = 2;   // user id 3, may read
    static constexpr int16_t boss = 3;  // user id 4, full rights
    static constexpr int32_t annClient = 12;
    static constexpr int32_t cidClient = 13;
    static constexpr int32_t bossClient = 14;

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        loginAdministrator({{5, "Staff", 2, {}, {}}, {7, "Guests", 1, {}, {}}},
            {{2, "Ann", 5}, {3, "Cid", 7}, {4, "Boss", 1}});
        folder = addFolder(mainFolderId, QStringLiteral("Shared"));
    }

    void TearDown() override
    {
        gNetState.netClients.clear();
        gNetMode = 0;
        DatabaseFixture::TearDown();
    }

    // This program serves the database; Ann, Cid and Boss are logged in on their clients.
    static void serve()
    {
        gNetMode = 1;
        gNetState.netClients = { { annClient, {}, 0, {}, ann }, { cidClient, {}, 0, {}, cid },
            { bossClient, {}, 0, {}, boss } };
    }

    // This program is a client logged in as the user; the server's own user is the administrator.
    static void connectAs(int16_t userIndex)
    {
        gNetMode = 2;
        gNetState.netServerUser = admin;
        loginAs(userIndex);
    }

    static RecordData storedRecord(int32_t recordId)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(recordId, record, true, true));
        return record;
    }
    static FolderInfo storedFolder(int32_t folderId)
    {
        FolderInfo stored;
        neLoadRoot(folderId, stored, true);
        return stored;
    }

    static QString message(std::initializer_list<QString> fields) { return QStringList(fields).join(QChar(8)); }

    static QString recordChanged(const RecordData& record)
    {
        return message({QStringLiteral("rec_changed"), QString::number(record.Id), QStringLiteral("False"),
            netPackRecordText(record)});
    }
    static QString recordFree(int32_t recordId)
    {
        return message({QStringLiteral("rec_free"), QString::number(recordId), QStringLiteral("False")});
    }

    // What the server passed on: the messages each client but the sender got, the same for
    // each; clients that got different ones, or a sender that got one of them back, give
    // "uneven". (The sender gets only its answers.)
    QStringList passedOn(int32_t sender) const
    {
        std::optional<QStringList> common;
        for (const NetClient& client : gNetState.netClients) {
            if (client.id == sender)
                continue;
            const QStringList got = netSent.textsTo(client.id);
            if (common && *common != got)
                return {QStringLiteral("uneven")};
            common = got;
        }
        const QStringList passed = common.value_or(QStringList());
        for (const QString& text : netSent.textsTo(sender))
            if (passed.contains(text))
                return {QStringLiteral("uneven")};
        return passed;
    }

    int32_t folder = 0;
    SentMessages netSent; // what goes to the peers
};

} // namespace korva::testing
