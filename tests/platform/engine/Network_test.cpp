// The engine's network layer: connections, messages and events; reads of the server's file by a
// client as its user; writes refused on a client; stored files sent with progress.
#include "NetworkFixture.h"

#include "common/CompiledRules.h"
#include "platform/engine/Statement.h"

#include <QFile>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace korva::engine::testing {
namespace {

// Ports of this test program: 21100..21199.
constexpr int32_t portEvents = 21101;
constexpr int32_t portReads = 21102;
constexpr int32_t portWrites = 21103;
constexpr int32_t portFiles = 21104;
constexpr int32_t portSpeed = 21105;
constexpr int32_t portReadAhead = 21106;
constexpr int32_t portLargeQuery = 21107;
constexpr int32_t portFolders = 21108;
constexpr int32_t portFailingFilter = 21109;
constexpr int32_t portSlow = 21110;
constexpr int32_t portNextBatch = 21111;

TEST_F(NetworkTest, MessagesArriveWholeAndInOrderAndEveryEndIsReported)
{
    ASSERT_EQ(share(portEvents), 0);
    EXPECT_EQ(events.at(0).code, NetEvent::SharingStarted);
    const int32_t id = connectClient(portEvents);
    ASSERT_GT(id, 0);
    EXPECT_EQ(first(NetEvent::ConnectionStands).text, QStringLiteral("lev0"));
    EXPECT_EQ(first(NetEvent::ConnectionStands).clientId, 0);
    ffnSetAccessLevel(id, 1, 0, 0); // before level 1 only short login frames are taken

    const QStringList sent{QStringLiteral("CINF\x08" "basic"), QString(), QStringLiteral("Ünïcødé \x05 text"),
                           QString(70000, u'x')};
    int32_t error = -1;
    for (const QString& text : sent) {
        ffnToServer(text, error);
        ASSERT_EQ(error, 0);
    }
    ffnToClient(id, QStringLiteral("DONE"), error);
    ASSERT_EQ(error, 0);
    ffnToClient(id + 100, QStringLiteral("lost"), error);
    EXPECT_EQ(error, 1) << "no such client";
    ffnToServer(QString(int(maxFrameBytes / 2), u'\u00e9'), error);
    EXPECT_EQ(error, 2) << "too long for a frame: refused, not sent to be cut off";

    auto messages = [&](int32_t clientId) {
        QStringList out;
        for (const auto& e : events)
            if (e.code == NetEvent::Message && e.clientId == clientId)
                out << e.text;
        return out;
    };
    ASSERT_TRUE(waitUntil([&] { return messages(id).size() == sent.size() && messages(0).size() == 1; }));
    EXPECT_EQ(messages(id), sent);
    EXPECT_EQ(messages(0), QStringList{QStringLiteral("DONE")});

    ffnDisConnect(error);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(seen(NetEvent::ConnectionEnded));
    ASSERT_TRUE(waitUntil([&] { return seen(NetEvent::ClientDisconnected); }));
    EXPECT_EQ(first(NetEvent::ClientDisconnected).clientId, id);
    ffnToServer(QStringLiteral("after"), error);
    EXPECT_EQ(error, 1);
    ffnDisConnect(error);
    EXPECT_EQ(error, 1) << "nothing left to end";
}

TEST_F(NetworkTest, SharingStoppedEndsEveryClientsConnection)
{
    ASSERT_EQ(share(portEvents), 0);
    int32_t error = -1;
    ffnShare(QStringLiteral("korva_v6"), portEvents, error);
    EXPECT_EQ(error, 1) << "already sharing";
    ASSERT_GT(connectClient(portEvents), 0);
    ffnDisShare(error);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(seen(NetEvent::ClientDisconnected));
    EXPECT_TRUE(waitUntil([&] { return seen(NetEvent::ConnectionEnded); }));
}

TEST_F(NetworkTest, AConnectionRefusedEndsWithAnErrorAndTheEnd)
{
    client.makeCurrent();
    int32_t error = -1;
    ffnConnect(QStringLiteral("127.0.0.1"), QStringLiteral("korva_v6"), portEvents + 50, error);
    ASSERT_EQ(error, 0) << "the failure comes later, as events";
    ASSERT_TRUE(waitUntil([&] { return seen(NetEvent::ConnectionEnded); }));
    EXPECT_EQ(codes(), (std::vector<int32_t>{NetEvent::NetworkError, NetEvent::ConnectionEnded}));
}

// The served file: head bytes, a plain element, records of two users and a stored picture.
struct ServedFile {
    int32_t element = 0, open = 0, restricted = 0, owned = 0, folder = 0, picture = 0;
};

ServedFile fillServedFile()
{
    ServedFile f;
    ffWriteHeadBytes(7, 8, 9, 10);
    f.element = createElement(QByteArray("\x01\x00\x00\x40" "plain element", 17));
    f.folder = createElement(QByteArray("\x02\x00\x00\x40", 4));
    f.open = createRecord(5, f.folder, {{10, "banana"}});
    // Own levels: group 2 may not read it; user 9 owns the next one.
    f.restricted = createRecord(5, f.folder, {{-100002, "0"}, {-201, "1"}, {10, "apple"}});
    f.owned = createRecord(5, f.folder, {{-100002, "0"}, {-201, "1"}, {-200, "9"}, {10, "cherry"}});
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString picture = korva::testing::tempPath(QStringLiteral("red.png"));
    image.save(picture);
    ffOutFile(f.picture, picture);
    return f;
}

TEST_F(NetworkTest, AClientReadsTheServersFileAsItsUserOnceItHasLevelOne)
{
    const ServedFile f = fillServedFile();
    int32_t serverN = 0;
    ffProGetElN(serverN);
    // The server's own code is in the middle of a read while clients are answered.
    int32_t ok = 0;
    ffReadElBegin(f.element, ok);
    ASSERT_EQ(ok, 1);
    int32_t kind = 0;
    ffIn4(kind);

    ASSERT_EQ(share(portReads), 0);
    ffnSetReadFilter([&](int32_t, int32_t id, int32_t, QByteArray* bytes) {
        if (bytes && id == f.open)
            bytes->replace("banana", "BANANA"); // what the program shows clients
        return id != f.folder;
    });
    const int32_t id = connectClient(portReads);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(isFileOpen());
    EXPECT_EQ(currentFilePath(), QStringLiteral("127.0.0.1::") + QString::number(portReads));

    int32_t result = -1;
    ffReadElBegin(f.element, result);
    EXPECT_EQ(result, 0) << "level 0 reads nothing";
    int32_t n = 0;
    ffProGetElN(n);
    EXPECT_EQ(n, 1);

    ffnSetAccessLevel(id, 1, 2, 9);
    EXPECT_EQ(readElement(f.element), QByteArray("\x01\x00\x00\x40" "plain element", 17));
    int32_t b0, b1, b2, b3;
    ffReadHeadBytes(b0, b1, b2, b3);
    EXPECT_EQ((std::array<int32_t, 4>{b0, b1, b2, b3}), (std::array<int32_t, 4>{7, 8, 9, 10}));
    ffProGetElN(n);
    EXPECT_EQ(n, serverN);
    ffProGetElType(f.picture, kind);
    EXPECT_EQ(kind, storedFileKind);
    ffProGetElType(f.folder, kind);
    EXPECT_EQ(kind, 0) << "the filter hides the folder";
    ffReadElBegin(f.folder, result);
    EXPECT_EQ(result, 0);

    const struct {
        const char* what;
        int32_t record;
        int32_t expected;
        int32_t folder;
    } records[] = {
        {"open to everyone", f.open, RecordRead::Readable, f.folder},
        {"closed to group 2", f.restricted, RecordRead::Refused, -1},
        {"owned by user 9", f.owned, RecordRead::Readable, f.folder},
        {"not a record", f.element, RecordRead::Missing, 0},
        {"no element", 9999, RecordRead::Missing, 0},
    };
    const auto readEach = [&] {
        for (const auto& r : records) {
            SCOPED_TRACE(r.what);
            // The group and user a client names are not the ones the server applies.
            ffReadRecBegin(r.record, result, 0, 0);
            EXPECT_EQ(result, r.expected);
            (void)ffReadElEnd(); // ends the read; what it read is not the question here
            int32_t folder = -2;
            ffProGetRecInfo(r.record, 0, 0, folder);
            EXPECT_EQ(folder, r.folder);
        }
    };
    readEach();
    // Read ahead in one batch, each record is answered as when read alone.
    std::vector<int32_t> planned;
    for (const auto& r : records)
        planned.push_back(r.record);
    ffReadAhead(planned.data(), int32_t(planned.size()));
    readEach();
    ffReadElBegin(f.restricted, result);
    EXPECT_EQ(result, 0) << "a record read as an element keeps its rules";
    ffReadRecBegin(f.open, result, 0, 0);
    QByteArray bytes(32, '\0'); // the record: 18 bytes of head, field 10 and its end, 6 of text
    xffInS(bytes.data(), int32_t(bytes.size()));
    EXPECT_EQ(ffReadElEnd(), korva::engine::StreamError::None);
    EXPECT_TRUE(bytes.endsWith("BANANA")) << "the filter may change what a client gets";

    CompiledRuleSet everything;
    everything.Groups.resize(1);
    RecordQuery q;
    q.candidates = {f.owned, f.restricted, f.element, f.open, 5000000};
    q.formId = 5;
    q.rules = &everything;
    std::vector<int32_t> hits;
    ASSERT_TRUE(ffQuery(q, hits)) << lastError().toStdString();
    EXPECT_EQ(hits, (std::vector<int32_t>{f.owned, f.open}));

    const int32_t ids[] = {f.owned, f.restricted, f.open};
    int32_t count = 3;
    int32_t order[3] = {};
    ffSortRecs(QStringLiteral("5;1;10;2;0;"), ids, count, order);
    EXPECT_EQ((std::vector<int32_t>(order, order + 3)), (std::vector<int32_t>{1, 2, 0}))
        << "what the user may not read sorts as a record of another form, BANANA before cherry";

    const QString copy = korva::testing::tempPath(QStringLiteral("copy.png"));
    ASSERT_TRUE(ffInFile(f.picture, copy)) << lastError().toStdString();
    EXPECT_EQ(QImage(copy).pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(loadElementImage(f.picture).size(), QSize(3, 2));
    EXPECT_FALSE(ffInFile(f.restricted, copy)) << "no record the user may not read leaves as a file";

    // The server's begun read goes on where it stood.
    server.makeCurrent();
    QByteArray rest(13, '\0');
    xffInS(rest.data(), 13);
    EXPECT_EQ(rest, QByteArray("plain element"));
    EXPECT_EQ(ffReadElEnd(), StreamError::None);
}

TEST_F(NetworkTest, RecordsReadAheadComeInOneRequestAndAMessageMakesThemReadAgain)
{
    const ServedFile f = fillServedFile();
    const int32_t later = createRecord(5, f.folder, {{10, "kiwi"}});
    ASSERT_EQ(share(portReadAhead), 0);
    std::vector<int32_t> filtered;
    ffnSetReadFilter([&](int32_t, int32_t id, int32_t, QByteArray*) {
        filtered.push_back(id);
        return true;
    });
    const int32_t id = connectClient(portReadAhead);
    ASSERT_GT(id, 0);
    ffnSetAccessLevel(id, 1, 2, 9);
    const auto readText = [&](int32_t record) {
        int32_t result = 0;
        ffReadRecBegin(record, result, 0, 0);
        QByteArray bytes(32, '\0'); // of f.open: 18 bytes of head, field 10 and its end, 6 of text
        xffInS(bytes.data(), int32_t(bytes.size()));
        EXPECT_EQ(ffReadElEnd(), korva::engine::StreamError::None);
        return result == RecordRead::Readable ? bytes.right(6) : QByteArray();
    };

    // The walk passes over the first planned record.
    const int32_t planned[] = {f.restricted, f.owned, f.open, later};
    ffReadAhead(planned, 4);
    int32_t result = 0;
    ffReadRecBegin(f.owned, result, 0, 0);
    EXPECT_EQ(ffReadElEnd(), korva::engine::StreamError::None);
    EXPECT_EQ(result, RecordRead::Readable);
    std::sort(filtered.begin(), filtered.end());
    EXPECT_EQ(filtered, (std::vector<int32_t>{f.open, f.owned, later})) << "the rest read by the server at the first read";

    // The server changes the second record and tells its clients.
    server.makeCurrent();
    updateElement(f.open, recordBytes(f.open, 5, f.folder, {{10, "melons"}}));
    int32_t error = 0;
    ffnToClient(id, QStringLiteral("changed"), error);
    client.makeCurrent();
    ASSERT_TRUE(waitUntil([&] { return seen(NetEvent::Message); }));
    filtered.clear();
    EXPECT_EQ(readText(f.open), QByteArray("melons"));
    // A pass that gets a message for each record it reads would fetch the rest of the plan again
    // each time: after a message the next batch is the record alone, and they double from there.
    EXPECT_EQ(filtered, (std::vector<int32_t>{f.open}));
}

// While a pass reads one batch, the next is asked for: the server reads it before the pass comes
// to it, and the pass gets those records with no request of its own, unless a message came
// between, after which they are read again as they stand now.
TEST_F(NetworkTest, APassGetsItsNextBatchAheadAndAMessageDropsIt)
{
    const int32_t folder = createElement(QByteArray("\x02\x00\x00\x40", 4));
    std::vector<int32_t> planned;
    {
        Batch batch;
        for (int32_t i = 0; i < readAheadBatch + 3; ++i)
            planned.push_back(createRecord(5, folder, {{10, "plum"}}));
        ASSERT_TRUE(batch.commit());
    }
    ASSERT_EQ(share(portNextBatch), 0);
    std::vector<int32_t> filtered;
    ffnSetReadFilter([&](int32_t, int32_t id, int32_t, QByteArray* bytes) {
        if (bytes)
            filtered.push_back(id);
        return true;
    });
    const int32_t id = connectClient(portNextBatch);
    ASSERT_GT(id, 0);
    ffnSetAccessLevel(id, 1, 0, 0);
    const auto read = [](int32_t record) {
        int32_t result = 0;
        ffReadRecBegin(record, result, 0, 0);
        QByteArray bytes(30, '\0'); // 18 bytes of head, field 10 and its end, 4 of text
        xffInS(bytes.data(), int32_t(bytes.size()));
        EXPECT_EQ(ffReadElEnd(), korva::engine::StreamError::None);
        return result == RecordRead::Readable ? bytes.right(4) : QByteArray();
    };
    const int32_t second = readAheadBatch; // where the second batch begins
    const auto serverRead = [&](size_t count) { return waitUntil([&] { return filtered.size() == count; }); };

    ffReadAhead(planned.data(), int32_t(planned.size()));
    EXPECT_EQ(read(planned[0]), QByteArray("plum"));
    ASSERT_TRUE(serverRead(planned.size())) << "the second batch is asked for while the first is read";
    EXPECT_EQ(filtered, planned);
    filtered.clear();
    for (int32_t i = 1; i < second; ++i)
        ASSERT_EQ(read(planned[size_t(i)]), QByteArray("plum"));
    // The pass goes on with a plan that begins with the batch asked for.
    ffReadAhead(planned.data() + second, 3);
    EXPECT_EQ(read(planned[size_t(second)]), QByteArray("plum"));
    EXPECT_EQ(read(planned[size_t(second) + 1]), QByteArray("plum"));
    EXPECT_TRUE(filtered.empty()) << "the second batch came with no request of the pass";

    // The same pass again: the second batch, read by the server before its change, is dropped by
    // the message that tells of the change.
    ffReadAhead(planned.data(), int32_t(planned.size()));
    EXPECT_EQ(read(planned[0]), QByteArray("plum"));
    ASSERT_TRUE(serverRead(planned.size()));
    server.makeCurrent();
    updateElement(planned.back(), recordBytes(planned.back(), 5, folder, {{10, "pear"}}));
    int32_t error = 0;
    ffnToClient(id, QStringLiteral("changed"), error);
    client.makeCurrent();
    ASSERT_TRUE(waitUntil([&] { return seen(NetEvent::Message); }));
    filtered.clear();
    EXPECT_EQ(read(planned.back()), QByteArray("pear"));
    EXPECT_EQ(filtered, std::vector<int32_t>{planned.back()});
}

// Records more than one reply can carry come in several, each one in its place: the client's
// query and sort see what the server's own do.
TEST_F(NetworkTest, ReadsOfMoreThanOneReplyHoldsGetEveryRecordInTheAskedOrder)
{
    const int32_t folder = createElement(QByteArray("\x02\x00\x00\x40", 4));
    std::vector<int32_t> ids;
    for (int i = 0; i < 6; ++i) // 3 MiB each: a reply holds about 8
        ids.push_back(createRecord(5, folder, {{10, QByteArray(3 << 20, char('a' + i))}}));
    for (int i = 0; i < 4; ++i)
        ids.push_back(createRecord(5, folder, {{10, QByteArray(1, char('z' - i))}}));
    const int32_t closed = createRecord(5, folder, {{-100002, "0"}, {-201, "1"}, {10, "m"}});
    const int32_t gone = createRecord(5, folder, {{10, "m"}});
    ASSERT_TRUE(ffDeleteEl(gone));
    int32_t file = 0; // stored apart from its element, in chunks
    const QString source = korva::testing::tempPath(QStringLiteral("f.txt"));
    ASSERT_TRUE(korva::testing::writeTestFile(source, "stored"));
    ffOutFile(file, source);
    ASSERT_GT(file, 0);
    CompiledRuleSet everything;
    everything.Groups.resize(1);
    // Asked in the order of the ids and in another one, with one asked twice; with no record
    // under one id and a stored file under another.
    RecordQuery inOrder;
    inOrder.candidates = ids;
    inOrder.candidates.insert(inOrder.candidates.end(), {closed, gone, file});
    RecordQuery q;
    q.candidates = {ids[9], ids[0], closed, ids[5], file, ids[0], 999999, ids[3],
                    ids[1], ids[8], ids[2], ids[4], ids[7], ids[6], gone};
    for (RecordQuery* query : {&inOrder, &q}) {
        query->formId = 5;
        query->rules = &everything;
        query->groupId = 2;
    }
    std::vector<int32_t> localInOrder, local;
    ASSERT_TRUE(ffQuery(inOrder, localInOrder));
    ASSERT_EQ(localInOrder, ids);
    ASSERT_TRUE(ffQuery(q, local));
    ASSERT_EQ(local.size(), q.candidates.size() - 4);
    const int32_t sortIds[] = {ids[0], ids[9], ids[5], ids[1], ids[6]};
    int32_t count = 5;
    std::vector<int32_t> localOrder(5);
    ffSortRecs(QStringLiteral("5;1;10;2;0;"), sortIds, count, localOrder.data());

    ASSERT_EQ(share(portLargeQuery), 0);
    const int32_t id = connectClient(portLargeQuery);
    ASSERT_GT(id, 0);
    ffnSetAccessLevel(id, 1, 2, 0);
    std::vector<int32_t> remote;
    ASSERT_TRUE(ffQuery(inOrder, remote)) << lastError().toStdString();
    EXPECT_EQ(remote, localInOrder);
    ASSERT_TRUE(ffQuery(q, remote)) << lastError().toStdString();
    EXPECT_EQ(remote, local);
    std::vector<int32_t> remoteOrder(5);
    ffSortRecs(QStringLiteral("5;1;10;2;0;"), sortIds, count, remoteOrder.data());
    EXPECT_EQ(remoteOrder, localOrder);
    EXPECT_EQ(remoteOrder, (std::vector<int32_t>{0, 3, 2, 1, 4}));
}

// The ids that are records of form 5 the current session may read, by a query with no rules.
std::vector<int32_t> recordsOfFormFive(const std::vector<int32_t>& ids)
{
    CompiledRuleSet everything;
    everything.Groups.resize(1);
    RecordQuery q;
    q.candidates = ids;
    q.formId = 5;
    q.rules = &everything;
    std::vector<int32_t> hits;
    EXPECT_TRUE(ffQuery(q, hits)) << lastError().toStdString();
    return hits;
}

// The engine's failure inside the program's read filter, met in the middle of a batch, fails that
// request only: the client reads nothing of it, the server goes on serving.
TEST_F(NetworkTest, AReadFilterThatFailsFailsItsRequestAndNothingElse)
{
    const int32_t folder = createElement(QByteArray("\x02\x00\x00\x40", 4));
    std::vector<int32_t> ids;
    for (int i = 0; i < 5; ++i)
        ids.push_back(createRecord(5, folder, {{10, "r"}}));
    ASSERT_EQ(share(portFailingFilter), 0);
    bool failing = true;
    ffnSetReadFilter([&](int32_t, int32_t id, int32_t, QByteArray*) {
        if (failing && id == ids[2])
            throw EngineError{0, QStringLiteral("the filter failed")};
        return true;
    });
    const int32_t id = connectClient(portFailingFilter);
    ASSERT_GT(id, 0);
    ffnSetAccessLevel(id, 1, 0, 0);
    EXPECT_TRUE(recordsOfFormFive(ids).empty());
    failing = false;
    EXPECT_EQ(recordsOfFormFive(ids), ids);
}

TEST_F(NetworkTest, RecordsOfAFolderTheCheckRefusesAreMissingForTheClient)
{
    const int32_t open = createElement(QByteArray("\x02\x00\x00\x40", 4));
    const int32_t closed = createElement(QByteArray("\x02\x00\x00\x40", 4));
    std::vector<int32_t> ids, openIds;
    for (int i = 0; i < 6; ++i) {
        ids.push_back(createRecord(5, i % 2 ? closed : open, {{10, "r"}}));
        if (i % 2 == 0)
            openIds.push_back(ids.back());
    }
    ASSERT_EQ(share(portFolders), 0);
    std::vector<int32_t> asked;
    ffnSetFolderCheck([&](int32_t, int32_t folder) {
        asked.push_back(folder);
        return folder != closed;
    });
    const int32_t id = connectClient(portFolders);
    ASSERT_GT(id, 0);
    ffnSetAccessLevel(id, 1, 0, 0);

    EXPECT_EQ(recordsOfFormFive(ids), openIds);
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<int32_t>{open, closed})) << "once a folder for the whole batch";
    int32_t result = 0;
    ffReadRecBegin(ids[1], result, 0, 0);
    (void)ffReadElEnd(); // a missing record opens no read: only the answer counts
    EXPECT_EQ(result, RecordRead::Missing);
    int32_t folder = 0;
    ffProGetRecInfo(ids[1], 0, 0, folder);
    EXPECT_EQ(folder, -1);
    ffProGetRecInfo(ids[0], 0, 0, folder);
    EXPECT_EQ(folder, open);
}

TEST_F(NetworkTest, AClientsEngineWritesNothing)
{
    const ServedFile f = fillServedFile();
    int32_t before = 0;
    ffProGetElN(before);
    ASSERT_EQ(share(portWrites), 0);
    const int32_t id = connectClient(portWrites);
    ASSERT_GT(id, 0);
    ffnSetAccessLevel(id, 1, 0, 0);

    int32_t created = -1;
    ffCreateElBegin();
    ffOut4(0x40000001);
    ffCreateElEnd(created);
    EXPECT_EQ(created, 0);
    EXPECT_FALSE(updateElement(f.element, QByteArray("\x01\x00\x00\x40", 4)));
    EXPECT_FALSE(ffDeleteEl(f.open));
    int32_t clone = -1;
    ffCloneEl(f.open, clone);
    EXPECT_EQ(clone, 0);
    ffWriteHeadBytes(1, 1, 1, 1);
    int32_t stored = -1;
    ffOutFile(stored, path);
    EXPECT_EQ(stored, 0);
    EXPECT_FALSE(lastError().isEmpty());
    EXPECT_EQ(readElement(f.element), QByteArray("\x01\x00\x00\x40" "plain element", 17))
        << "reads still work after the refusals";

    server.makeCurrent();
    int32_t after = 0;
    ffProGetElN(after);
    EXPECT_EQ(after, before);
    int32_t b0, b1, b2, b3;
    ffReadHeadBytes(b0, b1, b2, b3);
    EXPECT_EQ(b0, 7);
    EXPECT_EQ(readElement(f.element).size(), 17);
}

// Runs one file operation to its end; the negative results met on the way go to progress.
int32_t runFileOperation(int16_t operation, const QString& file, int32_t& elementId, std::vector<int32_t>* progress = nullptr)
{
    int32_t result = 0;
    for (int calls = 0; calls < 1000; ++calls) {
        ffnFileOperation(operation, file, elementId, result);
        if (result >= 0)
            return result;
        if (progress)
            progress->push_back(result);
    }
    return result;
}

TEST_F(NetworkTest, StoredFilesAreAddedReplacedAndDeletedThroughTheServer)
{
    const ServedFile f = fillServedFile();
    ASSERT_EQ(share(portFiles), 0);
    std::vector<std::tuple<int32_t, int32_t, int32_t>> checks; // client, operation, element
    bool allow = true;
    ffnSetFileCheck([&](int32_t clientId, int32_t operation, int32_t elementId) {
        checks.emplace_back(clientId, operation, elementId);
        return allow;
    });
    const int32_t id = connectClient(portFiles);
    ASSERT_GT(id, 0);

    QByteArray content(int(2.5 * 1024 * 1024), '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7 + i / 1000);
    const QString big = korva::testing::tempPath(QStringLiteral("big.bin"));
    ASSERT_TRUE(korva::testing::writeTestFile(big, content));
    int32_t element = 0;
    EXPECT_EQ(runFileOperation(1, big, element), 0) << "level 0 stores nothing";
    EXPECT_TRUE(checks.empty());

    ffnSetAccessLevel(id, 1, 0, 0);
    std::vector<int32_t> progress;
    const int32_t added = runFileOperation(1, big, element, &progress);
    ASSERT_GT(added, 0) << lastError().toStdString();
    EXPECT_EQ(element, added);
    EXPECT_EQ(progress, (std::vector<int32_t>{-40, -80})) << "minus the percent sent, one piece a call";
    ASSERT_TRUE(seen(NetEvent::FileAdded));
    EXPECT_EQ(first(NetEvent::FileAdded).text, QString::number(added));
    EXPECT_EQ(first(NetEvent::FileAdded).clientId, id);
    const QString back = korva::testing::tempPath(QStringLiteral("back.bin"));
    ASSERT_TRUE(ffInFile(added, back));
    QFile read(back);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_TRUE(read.readAll() == content);

    const QString small = korva::testing::tempPath(QStringLiteral("small.txt"));
    ASSERT_TRUE(korva::testing::writeTestFile(small, "replaced"));
    element = added;
    EXPECT_EQ(runFileOperation(2, small, element), added);
    EXPECT_EQ(first(NetEvent::FileReplaced).text, QString::number(added));
    EXPECT_EQ(readElement(added), QByteArray("replaced"));

    const QString empty = korva::testing::tempPath(QStringLiteral("empty.txt"));
    ASSERT_TRUE(korva::testing::writeTestFile(empty, {}));
    int32_t none = 0;
    EXPECT_GT(runFileOperation(1, empty, none), 0) << "an empty file is a file too";

    const struct {
        const char* what;
        int16_t operation;
        int32_t target;
    } refused[] = {
        {"replacing a record", 2, f.open},
        {"replacing the head", 2, 1},
        {"deleting a folder", 3, f.folder},
        {"replacing no element", 2, 99999},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        int32_t target = r.target;
        EXPECT_EQ(runFileOperation(r.operation, small, target), 0);
    }
    allow = false;
    int32_t picture = f.picture;
    EXPECT_EQ(runFileOperation(3, QString(), picture), 0) << "the program's check refuses";
    EXPECT_EQ(std::get<0>(checks.back()), id);
    EXPECT_EQ(std::get<1>(checks.back()), 3);
    EXPECT_EQ(std::get<2>(checks.back()), f.picture);
    const size_t asked = checks.size();
    element = added;
    EXPECT_EQ(runFileOperation(3, QString(), element), added) << "a file its connection added is its own to delete";
    EXPECT_EQ(checks.size(), asked) << "without asking the program";
    allow = true;

    server.makeCurrent();
    int32_t kind = -1;
    ffProGetElType(added, kind);
    EXPECT_EQ(kind, 0) << "deleted";
    EXPECT_EQ(readElement(f.open).size(), recordBytes(f.open, 5, f.folder, {{10, "banana"}}).size())
        << "the refused operations left the record alone";
}

TEST_F(NetworkTest, AClientWaitingForAnAnswerRaisesTheMessagesThatCameFirstInOrder)
{
    const ServedFile f = fillServedFile();
    ASSERT_EQ(share(portSpeed), 0);
    const int32_t id = connectClient(portSpeed);
    ASSERT_GT(id, 0);
    ffnSetAccessLevel(id, 1, 0, 0);
    int32_t error = -1;
    ffnToClient(id, QStringLiteral("first"), error);
    ffnToClient(id, QStringLiteral("second"), error);
    events.clear();
    EXPECT_EQ(readElement(f.element).size(), 17);
    ASSERT_EQ(events.size(), 2u) << "raised while the read waited, not handled there";
    EXPECT_EQ(events[0].text, QStringLiteral("first"));
    EXPECT_EQ(events[1].text, QStringLiteral("second"));
}

// A server that welcomes its client and then never answers: the client's read waits with the
// program's events running, tells the program once it has waited long, and ends when the user
// cancels it, the connection standing.
TEST_F(NetworkTest, AReadWaitingForASlowServerRunsEventsAndCanBeCancelled)
{
    QTcpServer slow;
    ASSERT_TRUE(slow.listen(QHostAddress::LocalHost, portSlow));
    QObject::connect(&slow, &QTcpServer::newConnection, &slow, [&slow] {
        const QByteArray welcome("lev0");
        const uint32_t length = uint32_t(welcome.size() + 1);
        slow.nextPendingConnection()->write(QByteArray(reinterpret_cast<const char*>(&length), 4) + char(0) + welcome);
    });
    client.makeCurrent();
    int32_t error = -1;
    ffnConnect(QStringLiteral("127.0.0.1"), QStringLiteral("korva_v6"), portSlow, error);
    ASSERT_TRUE(waitUntil([&] { return seen(NetEvent::ConnectionStands); }));

    bool ticked = false;
    QTimer::singleShot(10, &slow, [&ticked] { ticked = true; });
    std::vector<bool> told;
    ffnSetRequestWaitNotice([&told](bool waiting) {
        told.push_back(waiting);
        if (waiting)
            ffnCancelRequest(); // the user's Cancel
    });
    int32_t found = -1;
    ffReadElBegin(1, found);
    EXPECT_EQ(found, 0);
    (void)ffReadElEnd(); // the read was given up: nothing was read
    ffnSetRequestWaitNotice({});
    EXPECT_TRUE(ticked) << "a timer ran while the read waited";
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ffnRequestWaiting());
    EXPECT_FALSE(seen(NetEvent::ConnectionEnded)) << "giving the read up keeps the connection";
    ffnToServer(QStringLiteral("still here"), error);
    EXPECT_EQ(error, 0);
}

} // namespace
} // namespace korva::engine::testing
