// What the sharing server allows a client that speaks the protocol itself: stored files only as
// the user's rights allow, no record of a folder the user may not read, no key that logs anybody
// in, one user per login name, slowed repeated wrong passwords, and no number of a message taken
// beyond its width.
#include "RawShareClient.h"
#include "store/RecordsFixture.h"

#include "net/NetQueue.h"
#include "net/NetState.h"
#include "net/ShareProtocol.h"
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
#include "store/RecordFiles.h"
#include "store/RecordLocks.h"
#include "store/RecordPacking.h"
#include "store/RecordSetData.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace korva;
using namespace korva::testing;

namespace {

// The port the server shares on: the first of 21350..21369 that no other program holds.
quint16 checksPort = 0;
using Raw = RawShareClient;

// Runs the sharing server inside the test process and talks to it over loopback with
// RawShareClient, then checks both the replies and the server's own tables. SetUp prepares the
// users and starts the server on the port kept in checksPort; loggedIn connects there and goes
// through the whole login; the tests then send requests or text messages. The server works while a
// client waits in pumpUntil, so between those waits a test can change gDatabase or take a record
// lock directly, and must pump before it looks for the effect of something sent.
class ServerChecks : public RecordsFixture {
protected:
    // The users must stand before a client connects, and the base fixture must run first because
    // it fills the tables changed here. The loop returns at the first port that opens, so the
    // failure after it is reached when the whole range was tried.
    void SetUp() override
    {
        RecordsFixture::SetUp();
        // Stored as "Pass1" while the tests log in with "pass1". RawShareClient derives its key
        // from the lower-cased password, so a verifier made with the capital kept would refuse the
        // clerk's logins.
        gDatabase.users[size_t(standardIndex)].Password = userPasswordVerifier(QStringLiteral("Pass1"));
        // A second user of full rights: the server's own user does not log in on a client.
        addUser(50, QStringLiteral("Deputy"), gDatabase.users[size_t(adminIndex)].GroupId,
            userPasswordVerifier(QStringLiteral("dep")));
        netInit();
        for (checksPort = 21350; checksPort < 21370; ++checksPort)
            if (netShareStart(checksPort))
                return;
        FAIL() << "no port of 21350..21369 is free";
    }

    // The two limits belong to the engine and not to one server, so they are set back here for the
    // tests that lower them. The queue is cleared after the server has stopped and the callback is
    // gone, so that events raised by the stop do not wait there for the next test.
    void TearDown() override
    {
        engine::ffnSetLoginLimits({});
        engine::ffnSetUnattachedLimits({});
        netShareStop();
        engine::ffnSetCallBack({});
        netClearQueue();
        RecordsFixture::TearDown();
    }

    static QString clerk() { return gDatabase.users[size_t(standardIndex)].Name; }

    // A fresh connection, logged in as the user.
    static std::unique_ptr<Raw> loggedIn(const QString& name, const QString& password)
    {
        // The caller owns the connection, and dropping the pointer closes it, which some tests use
        // as a login followed at once by a disconnect. The checks below are EXPECTs, so a client
        // is returned even when its login failed, and the requests made on it then fail in their
        // turn.
        auto client = std::make_unique<Raw>(checksPort);
        EXPECT_TRUE(client->welcomed());
        const QStringList end = client->logIn(name, password);
        EXPECT_EQ(end.value(0), QStringLiteral("welcome")) << name.toStdString() << ": " << end.join(u'|').toStdString();
        return client;
    }

    // Created under the administrator's index, so a record can also be put into a folder that is
    // hidden from the clerk. The id alone is returned; tests fetch the content with storedRecord
    // when they need it.
    static int32_t newRecordIn(int32_t folderId)
    {
        return qeNewRecord(folderId, formAt(0).Id, adminIndex, true, true, QString(), false).Id;
    }

    // Record locks are held under the user's id, while gDatabase.users and the rights functions go
    // by index. The two numbers must not be swapped.
    static int32_t clerkId() { return gDatabase.users[size_t(standardIndex)].Id; }

    // The record with its file value naming the stored file, as a client sends it (the server's
    // own edit of the record is not begun).
    static RecordData namingFile(RecordData record, int32_t fileField, int32_t fileId)
    {
        // The record was taken by value, so the caller's copy keeps its old file value. The result
        // has to be sent or saved before the stored record names the file.
        const QByteArray id = QByteArray::number(fileId);
        int16_t position = -2;
        qePutData(record, fileField, params({ { "file_addedfrom", "x.txt" }, { "file_id", id.constData() } }), position);
        return record;
    }

    // Adds a stored file as a client does; answers the reply's status and the new file's id.
    static std::pair<int, int32_t> addFile(Raw& client, const QByteArray& bytes)
    {
        // The begin carries the mode (1 adds, 2 replaces), the id of the file to replace (0 when
        // adding) and the full size, so "12345" is announced as 1, 0, 5 in 2 + 4 + 8 bytes.
        // Because the size comes before the content, a limit can refuse here, and then no chunk is
        // sent.
        const int begun = client.request(Raw::StoreBegin, Raw::le16(1) + Raw::le32(0) + Raw::le64(bytes.size())).status;
        if (begun != Raw::Done)
            return { begun, 0 };
        EXPECT_EQ(client.request(Raw::StoreChunk, bytes).status, Raw::Done);
        const Raw::Answer end = client.request(Raw::StoreEnd, QByteArray());
        int32_t id = 0;
        // The new file's id is the first four bytes of the closing reply. With a shorter reply the
        // id stays 0, which is why callers check that it is above 0.
        if (end.bytes.size() >= 4)
            std::memcpy(&id, end.bytes.constData(), 4);
        return { end.status, id };
    }

    // The client sends its changed record, which it holds locked; answers when the server has
    // taken it (the lock is free).
    static bool sendChanged(Raw& client, const RecordData& record)
    {
        // The wait needs the lock to be held before the call: on an unlocked record the holder is
        // -1 from the start and the function would return before the server has read the message.
        // The lock is also freed when the change is refused, so true does not mean that the record
        // was saved. Callers compare the stored record afterwards, and lock again before a second
        // change.
        client.send(QStringLiteral("DBCH"),
            { QStringLiteral("rec_changed"), QString::number(record.Id), QStringLiteral("False"), netPackRecordText(record) });
        return pumpUntil([&] { return neRecordLockHolder(record.Id) == -1; });
    }
};

// Walks through the grounds for changing a stored file: none, a held record that names it, having
// added it on this connection, and full rights. The refused requests come first, and the file's
// bytes are compared after them to show that a refusal left the content alone.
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
    // The same request was refused a few lines above, and the lock is the one thing that changed.
    // The clerk goes on holding the record, which the next step relies on: adding a file is
    // refused to a user who has no record under change.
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
    // No record names this file, so neither the lock nor a folder's rights speak for it. That this
    // connection added it is what lets the clerk delete it.
    EXPECT_EQ(clerkClient->request(Raw::DeleteFile, own).status, Raw::Done);

    // Full rights change any stored file.
    std::unique_ptr<Raw> deputy = loggedIn(QStringLiteral("Deputy"), QStringLiteral("dep"));
    EXPECT_EQ(deputy->request(Raw::DeleteFile, library).status, Raw::Done);
    EXPECT_FALSE(elementExists(library));
}

TEST_F(ServerChecks, AStoredFileIsReadOnlyWhereTheUserMayReadTheLibraryOrRecordHoldingIt)
{
    // A folder's rights for a group sit under the group's id followed by "!g", so group 3 would
    // give "3!g". The value 0 used below leaves the clerk's group without access.
    const QByteArray staffLevel = QByteArray::number(gDatabase.users[size_t(standardIndex)].GroupId) + "!g";
    const int32_t hidden = addFolder(params({ { "!c", "1" }, { staffLevel.constData(), "0" } }));
    const int32_t fileField = addElement(ElText, QString());
    // Stores the bytes, makes a record in the folder that names them, and returns the id of the
    // file, not of the record. The commit matters, because rights to a file are judged by the
    // records that name it.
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
    // Listing the file in the head is what makes it a library picture. Without these two lines it
    // would be in the position of the loose file below, which is refused.
    gDbHead.PictureIds[0] = picture;
    gDbHead.PictureCount = 1;
    const int32_t shown = recordWithFile(firstFolder, "shown");
    const int32_t secret = recordWithFile(hidden, "secret");
    const int32_t loose = storeFile("no record names it");

    std::unique_ptr<Raw> client = loggedIn(clerk(), QStringLiteral("pass1"));
    const auto opens = [&](Raw& who, int32_t id) { return who.request(Raw::FileOpen, id).status; };
    EXPECT_EQ(opens(*client, picture), Raw::Done);
    EXPECT_EQ(opens(*client, shown), Raw::Done);
    // A chunk request carries an offset and no file id, so it reads from the file the connection
    // opened last. That is "shown" here, although the picture was opened before it.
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
    // The hidden record goes on naming the file, so one readable record among several is enough.
    // The link is made on the server's side, since a client's own change naming a file it may not
    // read is refused, as a later test shows.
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
    // Guards the set-up: if the folder were readable, the checks below would fail for a reason
    // that has nothing to do with the read requests.
    ASSERT_EQ(qeFolderAccess(hidden, standardIndex, 0), accessNone);
    const int32_t secret = newRecordIn(hidden);
    const int32_t open = newRecordIn(firstFolder);
    ASSERT_GT(secret, 0);
    ASSERT_GT(open, 0);

    std::unique_ptr<Raw> client = loggedIn(clerk(), QStringLiteral("pass1"));
    // An id that no record has gives the pattern for the comparisons below. A hidden record must
    // answer with the same bytes, so that a client cannot tell a record it may not read from one
    // that does not exist.
    const Raw::Answer missing = client->request(Raw::ReadRecord, 999999);
    const Raw::Answer readable = client->request(Raw::ReadRecord, open);
    ASSERT_EQ(missing.status, Raw::Done);
    // The first four bytes have to differ between a readable and a missing record, or the later
    // comparisons of those bytes would prove nothing.
    ASSERT_NE(readable.bytes.left(4), missing.bytes.left(4));
    EXPECT_EQ(client->request(Raw::ReadRecord, secret).bytes, missing.bytes);
    EXPECT_EQ(client->request(Raw::ReadElement, secret).status, Raw::Refused);
    EXPECT_EQ(client->request(Raw::RecordFolder, secret).status, Raw::Refused);
    EXPECT_EQ(client->request(Raw::ElementKind, secret).bytes, Raw::le32(0));
    EXPECT_EQ(client->request(Raw::Layout, secret).bytes, client->request(Raw::Layout, 999999).bytes);
    // Asks for two records at once, the hidden one first. The reply opens with a four-byte row
    // count, so the first row starts at byte 4, and the length of its content stands at byte 12.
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
    // The hidden folder holds a single record, so its record list is one four-byte id at the end
    // of the element. The clerk's reply must be shorter by exactly those four bytes.
    EXPECT_TRUE(whole.bytes.endsWith(Raw::le32(uint32_t(secret))));
    EXPECT_EQ(shown.bytes.size(), whole.bytes.size() - 4);
    EXPECT_TRUE(shown.bytes.contains(storedFolder(hidden).Name.toUtf8()));
    // The deputy reads the same record, so the clerk's answers came from rights and not from a
    // record that could not be read at all.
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
        // An entry is split at the dollar signs into its form, its iteration count, the salt and
        // the keys. The first two are alike for many users and tell nothing, so the search starts
        // at part 2.
        for (qsizetype i = 2; i < parts.size(); ++i) {
            SCOPED_TRACE(user.Name.toStdString());
            EXPECT_FALSE(head.bytes.contains(parts[i].toLatin1()));
            ++checked;
        }
    }
    // Keeps the test from passing with nothing compared: a salt and two keys for the clerk and the
    // same for the deputy make 6.
    EXPECT_GE(checked, 6) << "the clerk's own entry among them";
}

TEST_F(ServerChecks, AKeyTakenFromTheFileLogsNobodyInAndAnEarlierEntryIsReplacedAtLogin)
{
    // Neither key the file keeps in the current form proves a login in place of the password.
    VerifierParts kept;
    ASSERT_TRUE(readPasswordVerifier(gDatabase.users[size_t(standardIndex)].Password, kept));
    // The key is handed to logIn in place of the salted password, so no password is used. It fails
    // because the client key must be made from the salted password, and the stored key is a hash
    // from which that cannot be worked back. Two failures also stay below the fourth, which would
    // make the login further down wait.
    for (const QByteArray& key : {kept.storedKey, kept.serverKey}) {
        Raw thief(checksPort);
        ASSERT_TRUE(thief.welcomed());
        EXPECT_EQ(thief.logIn(clerk(), QString(), key).value(0), QStringLiteral("login_info"));
        EXPECT_EQ(gDatabase.users[size_t(standardIndex)].LoggedIn, 0);
    }

    const QByteArray salt = QByteArrayLiteral("0123456789abcdef");
    // The earlier form keeps the salted key itself behind the salt and the count, where the
    // current form keeps two keys derived from it.
    const QByteArray salted = derivePasswordKey(QStringLiteral("pass1"), salt, 1000);
    gDatabase.users[size_t(standardIndex)].Password = QStringLiteral("pbkdf2-sha256$1000$")
        + QString::fromLatin1(salt.toBase64()) + u'$' + QString::fromLatin1(salted.toBase64());

    // The connection is dropped at once, since the login alone has to replace the entry. The
    // client proves the password without sending it, so the server has just the old salted key to
    // build from, and the count stays at 1000 in the new entry.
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
    // This user has no password. If the name were matched without regard to case, "gast" could
    // land on this entry, and the blank login below might then get in.
    addUser(61, QStringLiteral("GAST"), gDatabase.users[size_t(standardIndex)].GroupId);
    // Two users were added last, so the first of them stands second from the end. The welcome
    // names the user by this index and not by the id 60.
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
    // The password is right this time, so the refusal can come from nothing but the wait. It has
    // to follow the fourth failure closely, as the first wait lasts 1000 ms.
    const QStringList refused = guesser.logIn(clerk(), QStringLiteral("pass1"));
    ASSERT_EQ(refused.value(0), QStringLiteral("error"));
    EXPECT_TRUE(refused.value(1).startsWith(QLatin1String("Too many wrong passwords"))) << refused.value(1).toStdString();
    EXPECT_EQ(gDatabase.users[size_t(standardIndex)].LoggedIn, 0);

    // A second connection from the guesser's own address. The upper-cased name has to meet the
    // same wait, or a change of case would give fresh tries, while the deputy's login on this
    // connection shows that the address as a whole is not held up.
    Raw other(checksPort);
    ASSERT_TRUE(other.welcomed());
    EXPECT_EQ(other.logIn(clerk().toUpper(), QStringLiteral("pass1")).value(0), QStringLiteral("error"))
        << "the name waits on every connection";
    EXPECT_EQ(other.logIn(QStringLiteral("Deputy"), QStringLiteral("dep")).value(0), QStringLiteral("welcome"));

    bool said = false;
    // Positions count from 1, and a position may give row 0, which is skipped before its cell is
    // read.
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
    // The sequence has 33 digits and fits no integer the server could send back, so the message
    // must be dropped without a reply and without a new record.
    client->send(QStringLiteral("DBAC"),
        { QStringLiteral("123456789012345678901234567890123"), QStringLiteral("new_record"),
            QString::number(firstFolder), QString::number(formAt(0).Id), QStringLiteral("True"), QString() });
    // 4294967300 is 2^32 + 4, so cutting it to 32 bits would turn it into folder 4. The sequence 5
    // is valid, and therefore this message does get an answer, with 0 as the id of the new record.
    client->send(QStringLiteral("DBAC"),
        { QStringLiteral("5"), QStringLiteral("new_record"), QStringLiteral("4294967300"),
            QString::number(formAt(0).Id), QStringLiteral("True"), QString() });
    const std::optional<QStringList> answer = client->message(QStringLiteral("ACTR"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->value(0), QStringLiteral("5")) << "the message with the long sequence got no answer";
    EXPECT_EQ(answer->value(1), QStringLiteral("0"));
    // Runs events for a further 300 ms, so a late answer to the first message would still be
    // noticed.
    EXPECT_TRUE(client->arrived(QStringLiteral("ACTR")).isEmpty());
    EXPECT_EQ(storedFolder(firstFolder).RecordCount, before);
}

TEST_F(ServerChecks, AChangedRecordNamesOnlyFilesItNamedOrItsConnectionAddedOrTheUserMayRead)
{
    const QByteArray staffLevel = QByteArray::number(gDatabase.users[size_t(standardIndex)].GroupId) + "!g";
    const int32_t hidden = addFolder(params({ { "!c", "1" }, { staffLevel.constData(), "0" } }));
    const int32_t fileField = addElement(ElText, QString());
    const int32_t secret = storeFile("secret");
    RecordData holder = namingFile(storedRecord(newRecordIn(hidden)), fileField, secret);
    // Saved directly on the server, so the check on a client's changes does not apply and the
    // hidden record really names the file.
    ASSERT_TRUE(neSaveQeRec(holder, -1));
    ASSERT_EQ(recordFileIds(storedRecord(holder.Id)), std::vector<int32_t> { secret });
    const int32_t own = newRecordIn(firstFolder);

    std::unique_ptr<Raw> client = loggedIn(clerk(), QStringLiteral("pass1"));
    ASSERT_TRUE(neLockRecord(clerkId(), own));
    ASSERT_TRUE(sendChanged(*client, namingFile(storedRecord(own), fileField, secret)));
    EXPECT_TRUE(recordFileIds(storedRecord(own)).empty()) << "the change naming a hidden record's file is refused";
    // Had the change been saved, the clerk's own readable record would name the file and this open
    // would pass. The refused change is what keeps the file closed.
    EXPECT_EQ(client->request(Raw::FileOpen, secret).status, Raw::Refused);
    EXPECT_EQ(fileBytes(secret), QByteArrayLiteral("secret"));

    // A file the connection added is taken; it belongs to the record from then on, and stays when
    // the connection ends.
    ASSERT_TRUE(neLockRecord(clerkId(), own));
    const auto [status, added] = addFile(*client, "mine");
    ASSERT_EQ(status, Raw::Done);
    ASSERT_TRUE(sendChanged(*client, namingFile(storedRecord(own), fileField, added)));
    EXPECT_EQ(recordFileIds(storedRecord(own)), std::vector<int32_t> { added });
    // Closing the client is not enough by itself: the server drops a connection's unattached files
    // when it handles the disconnect, so events run until its client list is empty. The file must
    // outlast that, because a record names it now.
    client.reset();
    pumpUntil([] { return gNetState.netClients.empty(); });
    EXPECT_EQ(fileBytes(added), QByteArrayLiteral("mine"));
}

TEST_F(ServerChecks, AddingAStoredFileNeedsARecordTheUserChangesAndUnattachedFilesAreBoundedAndGoWithTheConnection)
{
    const int32_t readers = 7;
    gDatabase.groups.push_back(GroupDef { readers, QStringLiteral("Readers"), 1, {}, {} });
    // The count is kept apart from the vector and has to follow it, or the new group could be
    // passed over.
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    addUser(70, QStringLiteral("Reader"), readers, userPasswordVerifier(QStringLiteral("rd")));
    const int32_t record = newRecordIn(firstFolder);
    const int32_t other = newRecordIn(firstFolder);

    std::unique_ptr<Raw> reader = loggedIn(QStringLiteral("Reader"), QStringLiteral("rd"));
    std::unique_ptr<Raw> client = loggedIn(clerk(), QStringLiteral("pass1"));
    EXPECT_EQ(addFile(*client, "x").first, Raw::Refused) << "no record being changed";
    ASSERT_TRUE(neLockRecord(70, other));
    EXPECT_EQ(addFile(*reader, "x").first, Raw::Refused) << "a record held but read only";

    ASSERT_TRUE(neLockRecord(clerkId(), record));
    // From here on a connection may hold two unattached files with ten bytes between them. The
    // sizes below meet one bound at a time: 5 + 6 = 11 is too many bytes, 5 + 4 = 9 fits, and one
    // more byte would make just 10 but be a third file.
    engine::ffnSetUnattachedLimits({ 2, 10 });
    const int32_t first = addFile(*client, "12345").second;
    EXPECT_EQ(addFile(*client, "123456").first, Raw::Refused) << "beyond the bytes";
    const int32_t second = addFile(*client, "1234").second;
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(addFile(*client, "1").first, Raw::Refused) << "beyond the count";
    // A deleted one makes room again.
    EXPECT_EQ(client->request(Raw::DeleteFile, second).status, Raw::Done);
    // With the 4-byte file deleted, one file of 5 bytes is left, so this one fits both bounds
    // again.
    const int32_t third = addFile(*client, "1").second;
    ASSERT_GT(third, 0);

    client.reset();
    ASSERT_TRUE(pumpUntil([&] { return !elementExists(first) && !elementExists(third); }))
        << "the files no record names go with the connection";
}

TEST_F(ServerChecks, SilentConnectionsMakeRoomForALogin)
{
    engine::ffnSetLoginLimits({ 4, 16, 60000, 3 });
    std::vector<std::unique_ptr<Raw>> silent;
    for (int i = 0; i < 6; ++i)
        silent.push_back(std::make_unique<Raw>(checksPort, QHostAddress(i % 2 ? QStringLiteral("127.0.0.2") : QStringLiteral("127.0.0.1"))));
    // The condition cannot come true, so this simply runs events for 300 ms and gives the server
    // time to take the connections.
    pumpUntil([] { return false; }, 300);
    // One that is in the middle of its login is kept while others come.
    Raw stepping(checksPort);
    ASSERT_TRUE(stepping.welcomed());
    // Sends the first half of a login and waits for the challenge, but leaves out the proof, so
    // the connection stays in the middle of its login.
    stepping.send(QStringLiteral("CINF"), { QStringLiteral("basic"), productBuildLabel(), QStringLiteral("201"), clerk(), QStringLiteral("n") });
    ASSERT_TRUE(stepping.message(QStringLiteral("CCRE")));
    for (int i = 0; i < 6; ++i)
        silent.push_back(std::make_unique<Raw>(checksPort));
    pumpUntil([] { return false; }, 300);
    EXPECT_FALSE(stepping.cutOff());

    loggedIn(QStringLiteral("Deputy"), QStringLiteral("dep"));
    int32_t waiting = 0;
    // Twelve silent connections were opened, so at most three left means that at least nine were
    // closed. cutOff reads what has arrived before it looks at the socket's state.
    for (const std::unique_ptr<Raw>& connection : silent)
        waiting += connection->cutOff() ? 0 : 1;
    EXPECT_LE(waiting, 3) << "the bound holds: the stepping one and the ones idle longest made room";
}

TEST_F(ServerChecks, WrongPasswordsFromOneAddressDoNotMakeTheUserWaitElsewhere)
{
    Raw guesser(checksPort, QHostAddress(QStringLiteral("127.0.0.2")));
    ASSERT_TRUE(guesser.welcomed());
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(guesser.logIn(clerk(), QStringLiteral("guess")).value(0), QStringLiteral("login_info")) << i;
    EXPECT_EQ(guesser.logIn(clerk(), QStringLiteral("pass1")).value(0), QStringLiteral("error"));
    loggedIn(clerk(), QStringLiteral("pass1"));
}

TEST_F(ServerChecks, AFailedLoginNamesNoUsersUnlessTheDatabaseShowsTheList)
{
    Raw client(checksPort);
    ASSERT_TRUE(client.welcomed());
    EXPECT_EQ(client.logIn(clerk(), QStringLiteral("wrong")).value(2), QString());
    // The setting is changed while the server runs and the connection is open, and the next failed
    // login on it must already list the names in its third field.
    ParSet(gDbHead.Params, QStringLiteral("login_hide_list"), QStringLiteral("0"));
    EXPECT_TRUE(client.logIn(clerk(), QStringLiteral("wrong")).value(2).contains(clerk()));
}

TEST_F(ServerChecks, AMessageNamesEachRecordOnceAndABoundedNumberOfThem)
{
    const int32_t first = newRecordIn(firstFolder);
    const int32_t second = newRecordIn(firstFolder);
    std::unique_ptr<Raw> client = loggedIn(clerk(), QStringLiteral("pass1"));
    std::unique_ptr<Raw> other = loggedIn(QStringLiteral("Deputy"), QStringLiteral("dep"));
    const QString a = QString::number(first);
    const QString b = QString::number(second);

    // The ids end with a negative number that marks the request, and the answer carries it without
    // its sign: -1 comes back as DRES1 and -2 as DRES2. The repeats of the first record must be
    // gone when the begin is passed on to the other client.
    client->send(QStringLiteral("DBCH"), { QStringLiteral("rec_change_begin"), a + u' ' + b + u' ' + a + u' ' + a + QStringLiteral(" -1") });
    ASSERT_TRUE(client->message(QStringLiteral("DRES1")));
    const std::optional<QStringList> forwarded = other->message(QStringLiteral("DBCH"));
    ASSERT_TRUE(forwarded);
    EXPECT_EQ(forwarded->value(1), a + u' ' + b);
    // The begin locked both records. They are freed here so that the check for no holder at the
    // end of the next step speaks of the refused begin alone.
    ASSERT_TRUE(neUnlockRecord(first) && neUnlockRecord(second));

    QString many;
    // Runs one past the bound with the same id throughout, so the bound counts ids as they are
    // written, before repeats are dropped.
    for (qsizetype i = 0; i <= netMaxMessageIds; ++i)
        many += b + u' ';
    client->send(QStringLiteral("DBCH"), { QStringLiteral("rec_change_begin"), many + QStringLiteral("-2") });
    const std::optional<QStringList> refused = client->message(QStringLiteral("DRES2"));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->value(0).trimmed().isEmpty()) << "a begin of too many records is refused";
    EXPECT_EQ(neRecordLockHolder(second), -1);

    // A read of more records than one request names is answered in part.
    QByteArray ids = Raw::le32(uint32_t(engine::idsPerRequest + 10));
    // The count sent ahead is ten above what one request may name, and the same number of ids
    // follows. They are alike, yet the reply must still hold idsPerRequest rows, so repeats are
    // answered here and not merged.
    for (int32_t i = 0; i < engine::idsPerRequest + 10; ++i)
        ids += Raw::le32(uint32_t(first));
    const Raw::Answer rows = client->request(Raw::ReadRecords, ids);
    ASSERT_EQ(rows.status, Raw::Done);
    EXPECT_EQ(rows.bytes.left(4), Raw::le32(uint32_t(engine::idsPerRequest)));
}

} // namespace
