// What the sharing server allows a client that speaks the protocol itself: stored files only as
// the user's rights allow, no record of a folder the user may not read, no key that logs anybody
// in, one user per login name, slowed repeated wrong passwords, and no number of a message taken
// beyond its width.
#include "RawShareClient.h"
#include "store/RecordsFixture.h"

#include "net/NetQueue.h"
#include "net/ShareServer.h"
#include "netwindows/MonitorWindow.h"
#include "netwindows/NetForm.h"
#include "platform/engine/Network.h"
#include "platform/grid/Grid.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/FormDef.h"
#include "store/NewRecord.h"
#include "store/PasswordVerifier.h"
#include "store/RecordLocks.h"
#include "store/RecordSetData.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <memory>

using namespace korva;
using namespace korva::testing;

namespace {

constexpr quint16 checksPort = 21350;
using Raw = RawShareClient;

class ServerChecks : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        gDatabase.users[size_t(standardIndex)].Password = userPasswordVerifier(QStringLiteral("Pass1"));
        // A second user of full rights: the server's own user does not log in on a client.
        addUser(50, QStringLiteral("Deputy"), gDatabase.users[size_t(adminIndex)].GroupId,
            userPasswordVerifier(QStringLiteral("dep")));
        netInit();
        ASSERT_TRUE(netShareStart(checksPort));
    }

    void TearDown() override
    {
        netShareStop();
        engine::ffnSetCallBack({});
        netClearQueue();
        RecordsFixture::TearDown();
    }

    static QString clerk() { return gDatabase.users[size_t(standardIndex)].Name; }

    // A fresh connection, logged in as the user.
    static std::unique_ptr<Raw> loggedIn(const QString& name, const QString& password)
    {
        auto client = std::make_unique<Raw>(checksPort);
        EXPECT_TRUE(client->welcomed());
        const QStringList end = client->logIn(name, password);
        EXPECT_EQ(end.value(0), QStringLiteral("welcome")) << name.toStdString() << ": " << end.join(u'|').toStdString();
        return client;
    }

    static int32_t newRecordIn(int32_t folderId)
    {
        return qeNewRecord(folderId, formAt(0).Id, adminIndex, true, true, QString(), false).Id;
    }
};

TEST_F(ServerChecks, StoredFilesAreReplacedOrDeletedOnlyWithTheRightToChangeWhatTheyBelongTo)
{
    const int32_t library = storeFile("library picture");
    const int32_t attached = storeFile("attached");
    const int32_t fileField = addElement(ElText, QString());
    const int32_t record = newRecordIn(firstFolder);
    RecordData data = storedRecord(record);
    const QByteArray attachedId = QByteArray::number(attached);
    ASSERT_TRUE(qeSetData(data, fileField, params({ { "file_addedfrom", "x.txt" }, { "file_id", attachedId.constData() } }),
        true, QString()));
    ASSERT_TRUE(neCommitRecord(data, false, true));

    std::unique_ptr<Raw> clerkClient = loggedIn(clerk(), QStringLiteral("pass1"));
    EXPECT_EQ(clerkClient->request(Raw::DeleteFile, library).status, Raw::Refused);
    EXPECT_EQ(clerkClient->request(Raw::StoreBegin, Raw::le16(2) + Raw::le32(uint32_t(library)) + Raw::le64(4)).status,
        Raw::Refused);
    EXPECT_EQ(clerkClient->request(Raw::DeleteFile, attached).status, Raw::Refused)
        << "a record's file while the user does not hold the record";
    EXPECT_EQ(clerkClient->request(Raw::FileOpen, firstFolder).status, Raw::Refused) << "a folder is no stored file";
    EXPECT_EQ(fileBytes(library), QByteArrayLiteral("library picture"));

    // The file of a record the user holds locked and may change.
    ASSERT_TRUE(neLockRecord(gDatabase.users[size_t(standardIndex)].Id, record));
    EXPECT_EQ(clerkClient->request(Raw::DeleteFile, attached).status, Raw::Done);
    EXPECT_FALSE(elementExists(attached));

    // A file the connection added itself.
    ASSERT_EQ(clerkClient->request(Raw::StoreBegin, Raw::le16(1) + Raw::le32(0) + Raw::le64(5)).status, Raw::Done);
    ASSERT_EQ(clerkClient->request(Raw::StoreChunk, QByteArrayLiteral("hello")).status, Raw::Done);
    const Raw::Answer added = clerkClient->request(Raw::StoreEnd, QByteArray());
    ASSERT_EQ(added.status, Raw::Done);
    int32_t own = 0;
    std::memcpy(&own, added.bytes.constData(), 4);
    EXPECT_EQ(fileBytes(own), QByteArrayLiteral("hello"));
    EXPECT_EQ(clerkClient->request(Raw::DeleteFile, own).status, Raw::Done);

    // Full rights change any stored file.
    std::unique_ptr<Raw> deputy = loggedIn(QStringLiteral("Deputy"), QStringLiteral("dep"));
    EXPECT_EQ(deputy->request(Raw::DeleteFile, library).status, Raw::Done);
    EXPECT_FALSE(elementExists(library));
}

TEST_F(ServerChecks, AStoredFileIsReadOnlyWhereTheUserMayReadTheLibraryOrRecordHoldingIt)
{
    const QByteArray staffLevel = QByteArray::number(gDatabase.users[size_t(standardIndex)].GroupId) + "!g";
    const int32_t hidden = addFolder(params({ { "!c", "1" }, { staffLevel.constData(), "0" } }));
    const int32_t fileField = addElement(ElText, QString());
    const auto recordWithFile = [&](int32_t folderId, const QByteArray& bytes) {
        const int32_t file = storeFile(bytes);
        RecordData data = storedRecord(newRecordIn(folderId));
        const QByteArray id = QByteArray::number(file);
        EXPECT_TRUE(qeSetData(data, fileField, params({ { "file_addedfrom", "x.txt" }, { "file_id", id.constData() } }),
            true, QString()));
        EXPECT_TRUE(neCommitRecord(data, false, true));
        return file;
    };
    const int32_t picture = storeFile("library picture");
    gDbHead.PictureIds[0] = picture;
    gDbHead.PictureCount = 1;
    const int32_t shown = recordWithFile(firstFolder, "shown");
    const int32_t secret = recordWithFile(hidden, "secret");
    const int32_t loose = storeFile("no record names it");

    std::unique_ptr<Raw> client = loggedIn(clerk(), QStringLiteral("pass1"));
    const auto opens = [&](Raw& who, int32_t id) { return who.request(Raw::FileOpen, id).status; };
    EXPECT_EQ(opens(*client, picture), Raw::Done);
    EXPECT_EQ(opens(*client, shown), Raw::Done);
    const Raw::Answer chunk = client->request(Raw::FileChunk, Raw::le64(0));
    EXPECT_EQ(chunk.bytes, QByteArrayLiteral("shown"));
    EXPECT_EQ(opens(*client, secret), Raw::Refused) << "the file of a record in a folder hidden from the user";
    EXPECT_EQ(client->request(Raw::FileChunk, Raw::le64(0)).status, Raw::Refused) << "nothing stays open after a refusal";
    EXPECT_EQ(opens(*client, loose), Raw::Refused);

    // A record saved after the first look names its file from then on; the hidden record's file
    // stays refused, and a user of the hidden folder reads it.
    const int32_t later = recordWithFile(firstFolder, "later");
    EXPECT_EQ(opens(*client, later), Raw::Done);
    EXPECT_EQ(opens(*client, secret), Raw::Refused);
    std::unique_ptr<Raw> deputy = loggedIn(QStringLiteral("Deputy"), QStringLiteral("dep"));
    EXPECT_EQ(opens(*deputy, secret), Raw::Done);

    // Another record naming the same file, one the user may read, gives it.
    RecordData holder = storedRecord(newRecordIn(firstFolder));
    const QByteArray sharedId = QByteArray::number(secret);
    ASSERT_TRUE(qeSetData(holder, fileField, params({ { "file_addedfrom", "x.txt" }, { "file_id", sharedId.constData() } }),
        true, QString()));
    ASSERT_TRUE(neCommitRecord(holder, false, true));
    EXPECT_EQ(opens(*client, secret), Raw::Done);
}

TEST_F(ServerChecks, NoReadAnswersARecordOfAFolderTheUserMayNotRead)
{
    const QByteArray staffLevel = QByteArray::number(gDatabase.users[size_t(standardIndex)].GroupId) + "!g";
    const int32_t hidden = addFolder(params({ { "!c", "1" }, { staffLevel.constData(), "0" } }));
    ASSERT_EQ(qeFolderAccess(hidden, standardIndex, 0), accessNone);
    const int32_t secret = newRecordIn(hidden);
    const int32_t open = newRecordIn(firstFolder);
    ASSERT_GT(secret, 0);
    ASSERT_GT(open, 0);

    std::unique_ptr<Raw> client = loggedIn(clerk(), QStringLiteral("pass1"));
    const Raw::Answer missing = client->request(Raw::ReadRecord, 999999);
    const Raw::Answer readable = client->request(Raw::ReadRecord, open);
    ASSERT_EQ(missing.status, Raw::Done);
    ASSERT_NE(readable.bytes.left(4), missing.bytes.left(4));
    EXPECT_EQ(client->request(Raw::ReadRecord, secret).bytes, missing.bytes);
    EXPECT_EQ(client->request(Raw::ReadElement, secret).status, Raw::Refused);
    EXPECT_EQ(client->request(Raw::RecordFolder, secret).status, Raw::Refused);
    EXPECT_EQ(client->request(Raw::ElementKind, secret).bytes, Raw::le32(0));
    EXPECT_EQ(client->request(Raw::Layout, secret).bytes, client->request(Raw::Layout, 999999).bytes);
    const Raw::Answer rows = client->request(Raw::ReadRecords, Raw::le32(2) + Raw::le32(uint32_t(secret)) + Raw::le32(uint32_t(open)));
    ASSERT_EQ(rows.status, Raw::Done);
    EXPECT_EQ(rows.bytes.mid(4, 4), missing.bytes.left(4)) << "the hidden record's row";
    EXPECT_EQ(rows.bytes.mid(12, 4), Raw::le32(0)) << "and no bytes of it";

    // The folder itself shows as a folder the user may not read shows locally: its name and
    // settings without its record list.
    std::unique_ptr<Raw> deputy = loggedIn(QStringLiteral("Deputy"), QStringLiteral("dep"));
    const Raw::Answer whole = deputy->request(Raw::ReadElement, hidden);
    const Raw::Answer shown = client->request(Raw::ReadElement, hidden);
    ASSERT_EQ(whole.status, Raw::Done);
    ASSERT_EQ(shown.status, Raw::Done);
    EXPECT_TRUE(whole.bytes.endsWith(Raw::le32(uint32_t(secret))));
    EXPECT_EQ(shown.bytes.size(), whole.bytes.size() - 4);
    EXPECT_TRUE(shown.bytes.contains(storedFolder(hidden).Name.toUtf8()));
    EXPECT_EQ(deputy->request(Raw::ReadRecord, secret).bytes.left(4), readable.bytes.left(4));
}

TEST_F(ServerChecks, TheHeadAClientReadsHoldsNoUsersSaltOrKeys)
{
    std::unique_ptr<Raw> client = loggedIn(clerk(), QStringLiteral("pass1"));
    const Raw::Answer head = client->request(Raw::ReadElement, 1);
    ASSERT_EQ(head.status, Raw::Done);
    int checked = 0;
    for (const UserDef& user : gDatabase.users) {
        const QStringList parts = user.Password.split(u'$');
        for (qsizetype i = 2; i < parts.size(); ++i) {
            SCOPED_TRACE(user.Name.toStdString());
            EXPECT_FALSE(head.bytes.contains(parts[i].toLatin1()));
            ++checked;
        }
    }
    EXPECT_GE(checked, 6) << "the clerk's own entry among them";
}

TEST_F(ServerChecks, AKeyTakenFromTheFileLogsNobodyInAndAnEarlierEntryIsReplacedAtLogin)
{
    // Neither key the file keeps in the current form proves a login in place of the password.
    VerifierParts kept;
    ASSERT_TRUE(readPasswordVerifier(gDatabase.users[size_t(standardIndex)].Password, kept));
    for (const QByteArray& key : {kept.storedKey, kept.serverKey}) {
        Raw thief(checksPort);
        ASSERT_TRUE(thief.welcomed());
        EXPECT_EQ(thief.logIn(clerk(), QString(), key).value(0), QStringLiteral("login_info"));
        EXPECT_EQ(gDatabase.users[size_t(standardIndex)].LoggedIn, 0);
    }

    const QByteArray salt = QByteArrayLiteral("0123456789abcdef");
    const QByteArray salted = derivePasswordKey(QStringLiteral("pass1"), salt, 1000);
    gDatabase.users[size_t(standardIndex)].Password = QStringLiteral("pbkdf2-sha256$1000$")
        + QString::fromLatin1(salt.toBase64()) + u'$' + QString::fromLatin1(salted.toBase64());

    loggedIn(clerk(), QStringLiteral("PASS1"));
    const QString upgraded = gDatabase.users[size_t(standardIndex)].Password;
    EXPECT_TRUE(upgraded.startsWith(QLatin1String("scram-sha256$1000$"))) << upgraded.toStdString();
    EXPECT_FALSE(upgraded.contains(QString::fromLatin1(salted.toBase64())));
    EXPECT_TRUE(verifyPassword(upgraded, QStringLiteral("pass1")));
}

TEST_F(ServerChecks, ALoginNamePicksItsUserExactlyAmongNamesThatDifferInCase)
{
    addUser(60, QStringLiteral("gast"), gDatabase.users[size_t(standardIndex)].GroupId,
        userPasswordVerifier(QStringLiteral("gpw")));
    addUser(61, QStringLiteral("GAST"), gDatabase.users[size_t(standardIndex)].GroupId);
    const int32_t gast = int32_t(gDatabase.users.size()) - 2;

    Raw blank(checksPort);
    ASSERT_TRUE(blank.welcomed());
    EXPECT_EQ(blank.logIn(QStringLiteral("gast"), QString()).value(0), QStringLiteral("login_info"));

    Raw right(checksPort);
    ASSERT_TRUE(right.welcomed());
    const QStringList welcome = right.logIn(QStringLiteral("gast"), QStringLiteral("gpw"));
    ASSERT_EQ(welcome.value(0), QStringLiteral("welcome"));
    EXPECT_EQ(welcome.value(1), QString::number(gast));
}

TEST_F(ServerChecks, RepeatedWrongPasswordsWaitPerConnectionAndPerNameAndTheMonitorSaysSo)
{
    NetForm& monitor = netMonitor();
    Raw guesser(checksPort);
    ASSERT_TRUE(guesser.welcomed());
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(guesser.logIn(clerk(), QStringLiteral("guess")).value(0), QStringLiteral("login_info")) << i;
    // The fourth wrong password makes the next tries wait.
    ASSERT_EQ(guesser.logIn(clerk(), QStringLiteral("guess")).value(0), QStringLiteral("login_info"));
    const QStringList refused = guesser.logIn(clerk(), QStringLiteral("pass1"));
    ASSERT_EQ(refused.value(0), QStringLiteral("error"));
    EXPECT_TRUE(refused.value(1).startsWith(QLatin1String("Too many wrong passwords"))) << refused.value(1).toStdString();
    EXPECT_EQ(gDatabase.users[size_t(standardIndex)].LoggedIn, 0);

    Raw other(checksPort);
    ASSERT_TRUE(other.welcomed());
    EXPECT_EQ(other.logIn(clerk().toUpper(), QStringLiteral("pass1")).value(0), QStringLiteral("error"))
        << "the name waits on every connection";
    EXPECT_EQ(other.logIn(QStringLiteral("Deputy"), QStringLiteral("dep")).value(0), QStringLiteral("welcome"));

    bool said = false;
    for (int position = 1; position <= monitor.logList->rowCount(); ++position) {
        const int row = monitor.logList->rowAtPosition(position);
        said = said || (row && monitor.logList->cellText(row, 3).contains(QLatin1String("wrong passwords")));
    }
    EXPECT_TRUE(said);
}

TEST_F(ServerChecks, ANumberBeyondItsWidthInAnActionIsRefusedNotCast)
{
    std::unique_ptr<Raw> client = loggedIn(QStringLiteral("Deputy"), QStringLiteral("dep"));
    const int32_t before = storedFolder(firstFolder).RecordCount;
    client->send(QStringLiteral("DBAC"),
        { QStringLiteral("123456789012345678901234567890123"), QStringLiteral("new_record"),
            QString::number(firstFolder), QString::number(formAt(0).Id), QStringLiteral("True"), QString() });
    client->send(QStringLiteral("DBAC"),
        { QStringLiteral("5"), QStringLiteral("new_record"), QStringLiteral("4294967300"),
            QString::number(formAt(0).Id), QStringLiteral("True"), QString() });
    const std::optional<QStringList> answer = client->message(QStringLiteral("ACTR"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->value(0), QStringLiteral("5")) << "the message with the long sequence got no answer";
    EXPECT_EQ(answer->value(1), QStringLiteral("0"));
    EXPECT_TRUE(client->arrived(QStringLiteral("ACTR")).isEmpty());
    EXPECT_EQ(storedFolder(firstFolder).RecordCount, before);
}

} // namespace
