/*
 * Checks how the f2 functions store fields in elements of the engine file and what they keep in
 * gDatabase along the way. One serializer function serves both ways: f2SetDirection chooses
 * writing (0) or reading (-1), and the fixture pairs each way with raw engine calls so that the
 * bytes themselves are compared. Further tests follow the open and closed state, the maps and the
 * list that must forget an element, file extensions, and cached copies of stored files.
 */
#include "base/ProgramFolders.h"
#include "common/IntMap.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/EngineStream.h"
#include "store/FileNames.h"
#include "store/IdMaps.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace korva {
namespace {

// Each test gets a new, open engine file, so element IDs start at 1 in it.
class EngineStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = testing::tempPath(QStringLiteral("stream.korva"));
        engine::ffCreate(path);
        ASSERT_TRUE(engine::isFileOpen());
    }
    void TearDown() override
    {
        engine::ffClose();
    }

    // Writes one element through a serializer and answers its bytes.
    template <class F>
    QByteArray written(F&& serialize)
    {
        // The direction is shared state and must be set before the serializer runs. The element
        // gets its ID only at f2CreateElEnd; with that ID it is then read back raw, at its full
        // stored size.
        engine::ffCreateElBegin();
        f2SetDirection(0);
        serialize();
        int32_t id = 0;
        f2CreateElEnd(id);
        int32_t ok = 0;
        engine::ffReadElBegin(id, ok);
        int64_t size = 0;
        int32_t a, b, c, d;
        engine::ffProGetLayoutEl(id, size, a, b, c, d);
        QByteArray bytes(qsizetype(size), '\0');
        engine::xffInS(bytes.data(), int32_t(size));
        EXPECT_EQ(engine::ffReadElEnd(), korva::engine::StreamError::None);
        return bytes;
    }

    // Reads an element made of the bytes through a serializer.
    template <class F>
    engine::StreamError read(const QByteArray& bytes, F&& serialize)
    {
        // The bytes go in raw, without a serializer, so a reading error cannot be hidden by a
        // matching writing error. Reading past the element's end is reported by ffReadElEnd, whose
        // answer is passed on.
        engine::ffCreateElBegin();
        engine::xffOutS(bytes.constData(), int32_t(bytes.size()));
        int32_t id = 0;
        engine::ffCreateElEnd(id);
        int32_t ok = 0;
        engine::ffReadElBegin(id, ok);
        f2SetDirection(-1);
        serialize();
        return engine::ffReadElEnd();
    }

    QString path;
};

TEST_F(EngineStreamTest, FieldsAreStoredInTheirDocumentedBytes)
{
    // A text is a 4-byte length, low byte first, then UTF-8 without a closing zero. The length
    // counts bytes, not characters: one character of 2 bytes and one of 3 give 5.
    const struct {
        const char* name;
        std::function<void()> write;
        // Sizes are given because the bytes hold zeros, at which a plain C string would end. "abc"
        // stands in a literal of its own, as \x00 would take its letters as further hex digits.
        QByteArray bytes;
    } cases[] = {
        {"empty text", [] { QString t; f2IoStr(t); }, QByteArray(4, '\0')},
        {"abc", [] { QString t = QStringLiteral("abc"); f2IoStr(t); }, QByteArray("\x03\x00\x00\x00" "abc", 7)},
        {"text beyond Latin-1 as UTF-8", [] { QString t = QStringLiteral("\u00e9\u4e2d"); f2IoStr(t); },
         QByteArray("\x05\x00\x00\x00\xc3\xa9\xe4\xb8\xad", 9)},
        {"True", [] { int16_t f = -1; f2IoBool(f); }, QByteArray("\xff\xff", 2)},
        {"False", [] { int16_t f = 0; f2IoBool(f); }, QByteArray(2, '\0')},
        {"i16", [] { int16_t v = -2; f2Io2(v); }, QByteArray("\xfe\xff", 2)},
        {"i32", [] { int32_t v = 0x01020304; f2Io4(v); }, QByteArray("\x04\x03\x02\x01", 4)},
        {"array", [] { int32_t v[2] = {1, 2}; f2IoArr(v, 8); }, QByteArray("\x01\x00\x00\x00\x02\x00\x00\x00", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(c.write), c.bytes);
    }
}

TEST_F(EngineStreamTest, ReadingGivesBackWhatWasWritten)
{
    int16_t flag = 0, small = 0;
    int32_t number = 0, block[3] = {};
    QString text, empty = QStringLiteral("stale"), bits;
    // 2 + 2 + 4 bytes for the flag and the numbers, 4 + 2 for "hi", 4 for the empty text and 12
    // for the block make 30.
    const QByteArray bytes("\x00\x01" "\xfe\xff" "\x2a\x00\x00\x00" "\x02\x00\x00\x00" "hi" "\x00\x00\x00\x00"
                           "\x07\x00\x00\x00\x08\x00\x00\x00\x09\x00\x00\x00",
                           30);
    EXPECT_EQ(read(bytes,
                   [&] {
                       f2IoBool(flag);
                       f2Io2(small);
                       f2Io4(number);
                       f2IoStr(text);
                       f2IoStr(empty);
                       f2IoArr(block, 12);
                   }),
              engine::StreamError::None);
    EXPECT_EQ(flag, -1) << "00 01 reads as True";
    EXPECT_EQ(small, -2);
    EXPECT_EQ(number, 42);
    EXPECT_EQ(text, QStringLiteral("hi"));
    EXPECT_EQ(empty, QString());
    EXPECT_EQ(std::vector<int32_t>(block, block + 3), (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(written([&] { f2IoBool(flag); }), QByteArray("\xff\xff", 2)) << "and is written back as FF FF";
}

TEST_F(EngineStreamTest, ImpossibleTextLengthsReadAsEmptyAfterAMessageAndConsumeOnlyTheLength)
{
    // Answers every message box as it appears and keeps its text.
    QStringList shown;
    // The message box holds up f2IoStr in an event loop of its own. The timer fires within that
    // loop and closes the box; without it the test would hang.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->done(QMessageBox::Ok);
        }
    });
    closer.start(5);
    // 64,000,000 is the largest length accepted; one more, or a negative one, is refused.
    const struct {
        int32_t length;
        bool refused;
    } cases[] = {{-1, true}, {64000001, true}, {64000000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        shown.clear();
        // The element has 8 bytes: the length and a 4-byte 5. After a refusal the 5 shows where
        // reading goes on; after an accepted length those bytes belong to the text.
        QByteArray bytes(reinterpret_cast<const char*>(&c.length), 4);
        bytes.append("\x05\x00\x00\x00", 4);
        QString text = QStringLiteral("stale");
        int32_t next = 0;
        const engine::StreamError error = read(bytes, [&] {
            f2IoStr(text);
            if (c.refused)
                f2Io4(next);
        });
        if (c.refused) {
            EXPECT_EQ(text, QString());
            EXPECT_EQ(next, 5) << "the next field starts right after the length";
            EXPECT_EQ(error, engine::StreamError::None);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Too large string: %1 bytes").arg(c.length)));
        } else {
            EXPECT_EQ(error, engine::StreamError::PastEnd) << "a legal length is read, here past the end";
            EXPECT_LE(text.size(), 4) << "no text is made up beyond the element's end";
            EXPECT_TRUE(shown.isEmpty());
        }
    }
}

TEST_F(EngineStreamTest, CloseDbClosesOnlyWhatOpenDbOpened)
{
    engine::ffClose();
    QString p = path;
    f2Open(p);
    EXPECT_EQ(gDatabase.engineOpenStatus, engine::OpenStatus::Opened);
    f2CloseDb();
    EXPECT_TRUE(engine::isFileOpen()) << "after f2Open alone the engine file stays open";
    f2OpenDb(p);
    EXPECT_EQ(gDatabase.engineFileOpen, -1);
    f2CloseDb();
    EXPECT_FALSE(engine::isFileOpen());
    EXPECT_EQ(gDatabase.engineFileOpen, 0);
    // The state set by f2OpenDb survives a direct ffClose, so the first f2CloseDb closes the file
    // the engine has open by then, other.korva; the second finds nothing left to close.
    f2OpenDb(p);
    engine::ffClose();
    QString other = testing::tempPath(QStringLiteral("other.korva"));
    engine::ffCreate(other);
    f2CloseDb();
    f2CloseDb();
    EXPECT_FALSE(engine::isFileOpen()) << "the first close ends it";
}

TEST_F(EngineStreamTest, DeletingAndCreatingElementsForgetTheirMapEntries)
{
    written([] { int32_t v = 1; f2Io4(v); }); // element 1
    // The entries go straight into the maps; no element 17 is stored. After the deletion each map
    // answers its value for an unknown ID: -1, -1 and 0.
    gDatabase.cacheSlotMap.set(17, 4);
    txIntMapSet(gDatabase.elementKindMap, 17, 0x30000003);
    txIntMapSet(gDatabase.recVisibleMap, 17, 1);
    f2DeleteEl(17);
    EXPECT_EQ(gDatabase.cacheSlotMap.slotOf(17), -1);
    EXPECT_EQ(txIntMapGet(gDatabase.elementKindMap, 17, false), -1);
    EXPECT_EQ(txIntMapGet(gDatabase.recVisibleMap, 17, false), 0);

    // These entries for ID 2 exist before the element does. The new element takes that ID, and if
    // they were left it would be looked up with a slot and kind that are not its own.
    gDatabase.cacheSlotMap.set(2, 9);
    txIntMapSet(gDatabase.elementKindMap, 2, 0x40000002);
    engine::ffCreateElBegin();
    int32_t created = 0;
    f2CreateElEnd(created);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(gDatabase.cacheSlotMap.slotOf(2), -1);
    EXPECT_EQ(txIntMapGet(gDatabase.elementKindMap, 2, false), -1);
}

TEST_F(EngineStreamTest, ForgettingAnOpenedFileMovesTheLaterOnesDown)
{
    // Gives 7 (f0), 9 (f1), 7 (f2). Forgetting 7 removes only the first match, so f1 and f2 move
    // to places 0 and 1, and openedFileNext goes from 3 to 2.
    for (const int32_t id : {7, 9, 7}) {
        gDatabase.openedFiles[size_t(gDatabase.openedFileCount)].ElementId = id;
        gDatabase.openedFiles[size_t(gDatabase.openedFileCount)].Path
            = QStringLiteral("f%1").arg(gDatabase.openedFileCount);
        ++gDatabase.openedFileCount;
    }
    gDatabase.openedFileNext = 3;
    f2ForgetOpenedFile(7);
    EXPECT_EQ(gDatabase.openedFileCount, 2);
    EXPECT_EQ(gDatabase.openedFileNext, 2);
    EXPECT_EQ(gDatabase.openedFiles[0].ElementId, 9);
    EXPECT_EQ(gDatabase.openedFiles[1].ElementId, 7);
    EXPECT_EQ(gDatabase.openedFiles[1].Path, QStringLiteral("f2"));
    f2ForgetOpenedFile(42);
    EXPECT_EQ(gDatabase.openedFileCount, 2) << "no match changes nothing";
    // At 0 the position must not fall to -1 when an entry is removed.
    gDatabase.openedFileNext = 0;
    f2ForgetOpenedFile(9);
    EXPECT_EQ(gDatabase.openedFileNext, 0);
    EXPECT_EQ(gDatabase.openedFileCount, 1);
}

TEST(FileNames, ExtensionIsTheTextAfterTheLastDotOfTheName)
{
    // A dot before the last slash or backslash belongs to a folder, so "dir.d/file" has no
    // extension; of "a.tar.gz" only "gz" counts.
    const struct {
        const char* name;
        const char* ext;
    } cases[] = {{"a.txt", "txt"}, {"a.tar.gz", "gz"}, {"noext", ""}, {"dir.d/file", ""},
                 {"dir.d\\file", ""}, {"end.", ""}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qeFileExt(QString::fromUtf8(c.name)), QString::fromUtf8(c.ext));
    }
}

} // namespace
} // namespace korva

TEST(EngineStream, CachedFileCopyFollowsTheStoredFile)
{
    const QDir temp(korva::f2FileCopyFolder());
    ASSERT_TRUE(temp.path().startsWith(QDir(korva::suGetTempFolder()).path())) << "inside the run's temporary folder";
    const QString source = korva::testing::tempPath(QStringLiteral("photo.jpg"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg bytes");
    }
    // A copy is named by f, the ID and the source's extension. One with another extension is not
    // overwritten by f42.jpg, so it has to be removed separately.
    QFile stale(temp.filePath(QStringLiteral("f42.png")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    korva::f2CacheFileCopy(42, source);
    EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("f42.png"))));
    EXPECT_TRUE(QFile::exists(temp.filePath(QStringLiteral("f42.jpg"))));

    korva::f2CacheFileCopy(42, QString());
    EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("f42.jpg"))));
    korva::f2CacheFileCopy(42, korva::testing::tempPath(QStringLiteral("missing.txt")));  // nothing to copy, no failure
    EXPECT_TRUE(temp.entryList({QStringLiteral("f42.*")}, QDir::Files).isEmpty());
}
