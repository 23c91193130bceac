/*
 * Exercises the engine's calls for elements: content is built between a begin and an end call,
 * read back through a cursor and compared byte for byte. The typed calls take no handle and act on
 * whichever read or write is open, so a read can sit inside a write. Ids have rules of their own,
 * since they can be reserved before any content exists and stay taken after a deletion. A Batch
 * undoes its writes when it leaves scope without a commit. Several cases reopen the file to see
 * what it really holds.
 */
#include "EngineFixture.h"

namespace korva::engine::testing {
namespace {

TEST_F(EngineTest, TypedFieldsRoundTripInTheirStoredByteOrder)
{
    const int32_t values[3] = {1, -2, 0x01020304};
    const char text[] = "abc";
    ffCreateElBegin();
    ffOut4(0x30000003);
    ffOut2(-1);
    ffOutArr(values, 12);
    xffOutS(text, 3);
    int32_t id = 0;
    ffCreateElEnd(id);
    ASSERT_GT(id, 0);

    // Numbers are stored lowest byte first, so 0x30000003 becomes 03 00 00 30 and -2 becomes fe ff
    // ff ff. The size is 4 + 2 + 12 + 3 = 21, given explicitly because the bytes contain zeros.
    // The text is a literal of its own, as a, b and c are hex digits and would otherwise join the
    // escape before them.
    QByteArray expected("\x03\x00\x00\x30\xff\xff\x01\x00\x00\x00\xfe\xff\xff\xff\x04\x03\x02\x01" "abc", 21);
    EXPECT_EQ(readElement(id), expected);

    int32_t ok = 0, tag = 0, back[3] = {};
    int16_t flag = 0;
    char buffer[3] = {};
    ffReadElBegin(id, ok);
    ASSERT_EQ(ok, 1);
    ffIn4(tag);
    ffIn2(flag);
    ffInArr(back, 12);
    xffInS(buffer, 3);
    EXPECT_EQ(ffReadElEnd(), StreamError::None);
    EXPECT_EQ(tag, 0x30000003);
    EXPECT_EQ(flag, -1);
    EXPECT_EQ(std::vector<int32_t>(back, back + 3), std::vector<int32_t>(values, values + 3));
    EXPECT_EQ(QByteArray(buffer, 3), QByteArray("abc"));
    int32_t kind = 0;
    ffProGetElType(id, kind);
    EXPECT_EQ(kind, 0x30000003) << "an element's kind is its first four bytes";
}

TEST_F(EngineTest, RoomLaidOutInPlaceIsWrittenBetweenTheOtherFields)
{
    int32_t ok = 0;
    const int32_t source = createElement("xyz");
    ffReadElBegin(source, ok);
    EXPECT_EQ(xffOutRoom(4), nullptr) << "no room while only reading";
    EXPECT_EQ(ffReadElEnd(), korva::engine::StreamError::None);

    ffCreateElBegin();
    xffOutS("ab", 2);
    char* room = xffOutRoom(3);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(QByteArray(room, 3), QByteArray(3, '\0')) << "zeros until filled";
    // The middle byte, room[1], is left alone, so its zero must turn up as the fourth byte of the
    // element, between c and e.
    room[0] = 'c';
    room[2] = 'e';
    xffOutS("f", 1);
    int32_t id = 0;
    ffCreateElEnd(id);
    EXPECT_EQ(readElement(id), QByteArray("abc\0ef", 6));
}

TEST_F(EngineTest, Out4DuringAReadSkipsFourBytes)
{
    const int32_t id = createElement(QByteArray("\x01\x00\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00", 12));
    int32_t ok = 0, first = 0, third = 0;
    ffReadElBegin(id, ok);
    ffIn4(first);
    // While a read is open this call only moves the read position, here from 4 to 8, so the next
    // ffIn4 gives the third number.
    ffOut4(12345);
    ffIn4(third);
    EXPECT_EQ(ffReadElEnd(), StreamError::None);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(third, 3);
    EXPECT_EQ(readElement(id).size(), 12) << "the skipped value is not written anywhere";
}

TEST_F(EngineTest, ReadsPastTheEndGiveZerosAndMarkTheRead)
{
    // Five bytes hold one whole number, 7, and the first byte of a second. Reading that second
    // number fills the three absent bytes with zeros and gives 9. The targets in the cases start
    // as -1 or 'z' where a zero is expected, so a value left untouched would show.
    const int32_t id = createElement(QByteArray("\x07\x00\x00\x00\x09", 5));
    const struct {
        const char* name;
        std::function<void()> read;
    } cases[] = {
        {"i32 over the end", [] { int32_t v = -1; ffIn4(v); ffIn4(v); EXPECT_EQ(v, 9); }},
        {"i16 after the end", [] { int32_t v; int16_t s = -1; ffIn4(v); ffIn4(v); ffIn2(s); EXPECT_EQ(s, 0); }},
        {"array over the end", [] { int32_t a[3] = {-1, -1, -1}; ffInArr(a, 12); EXPECT_EQ(a[1], 9); EXPECT_EQ(a[2], 0); }},
        {"bytes over the end", [] { char b[8]; std::fill(b, b + 8, 'z'); xffInS(b, 8); EXPECT_EQ(b[7], 0); }},
        {"skip over the end", [] { int32_t v; ffIn4(v); ffOut4(0); }},
        {"view over the end", [] { EXPECT_EQ(QByteArray(xffInView(4), 4), QByteArray("\x07\x00\x00\x00", 4));
                                   // A view is not filled up with zeros as the copying reads are:
                                   // with one byte left, asking for two gives null.
                                   EXPECT_EQ(xffInView(2), nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t ok = 0;
        ffReadElBegin(id, ok);
        c.read();
        // The error can be seen while the read is still open, and the end call reports it again.
        EXPECT_EQ(streamError(), StreamError::PastEnd);
        EXPECT_EQ(ffReadElEnd(), StreamError::PastEnd);
    }
    int32_t ok = 1, v = -1;
    // Both variables start with the opposite of what is expected, so the checks prove that the
    // failed begin and the read after it set them.
    ffReadElBegin(999, ok);
    ffIn4(v);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(ffReadElEnd(), StreamError::NoElement);
    EXPECT_EQ(ffReadElEnd(), StreamError::NoElement) << "an end without a begin is answered, not a crash";
}

TEST_F(EngineTest, UpdateReplacesTheWholeContentAndRefusesUnknownIds)
{
    const int32_t id = createElement("a long first content");
    ASSERT_TRUE(updateElement(id, "short"));
    EXPECT_EQ(readElement(id), QByteArray("short"));
    EXPECT_FALSE(updateElement(id + 1, "nothing there"));
    ASSERT_TRUE(ffUpdateElAt(id, "in two ", "pieces"));
    // The second content is shorter than the first, 9 bytes against 13, so a remainder of the old
    // content would show.
    ASSERT_TRUE(ffUpdateElAt(id, "then ", "less"));
    EXPECT_EQ(readElement(id), QByteArray("then less"));
    EXPECT_FALSE(ffUpdateElAt(id + 1, "nothing ", "there"));
    ASSERT_TRUE(ffDeleteEl(id));
    EXPECT_FALSE(updateElement(id, "back")) << "a deleted element is not brought back";
    EXPECT_FALSE(ffDeleteEl(id));
    EXPECT_TRUE(readElement(id).isEmpty());
}

TEST_F(EngineTest, AReservedIdIsGivenOnceAndWrittenLater)
{
    const int32_t reserved = ffReserveElId();
    ASSERT_GT(reserved, 0);
    EXPECT_TRUE(readElement(reserved).isEmpty()) << "a reservation writes nothing";
    const int32_t made = createElement("made meanwhile");
    int32_t copy = 0;
    // Reserving, creating and cloning draw on one rising sequence of ids, so the reserved id is
    // the lowest of the three although it is written last.
    ffCloneEl(made, copy);
    EXPECT_GT(made, reserved);
    EXPECT_GT(copy, made);
    ASSERT_TRUE(ffCreateElAt(reserved, "written ", "later")) << "given in two pieces";
    EXPECT_EQ(readElement(reserved), QByteArray("written later"));
    ASSERT_TRUE(writeAt(reserved, "again")) << "a second write replaces the first";
    EXPECT_EQ(readElement(reserved), QByteArray("again"));
    // The call reserves an id and the test writes to the one after it, which nobody has been
    // given.
    EXPECT_FALSE(writeAt(ffReserveElId() + 1, "not handed out"));
    EXPECT_FALSE(writeAt(0, "no id"));

    // Deleted, and the file reopened: the ids written stay taken.
    const int32_t last = ffReserveElId();
    ASSERT_TRUE(writeAt(last, "last"));
    ASSERT_TRUE(ffDeleteEl(last));
    ASSERT_EQ(reopen(), OpenStatus::Opened) << lastError().toStdString();
    // The element with the highest id is gone by now, so the next id cannot come from the elements
    // still present.
    EXPECT_GT(ffReserveElId(), last);
    EXPECT_GT(createElement("after"), last);
}

// Elements written together, in a batch whose count of ids moves ahead, and in groups of
// another size: all reach the file, and a group that names an id not handed out leaves none.
TEST_F(EngineTest, ElementsWrittenTogetherAllReachTheFileOrNone)
{
    const auto group = [](int count) {
        std::vector<NewElement> elements;
        for (int i = 0; i < count; ++i)
            elements.push_back({ ffReserveElId(), QByteArray("element ") + QByteArray::number(i) });
        return elements;
    };
    std::vector<NewElement> first = group(3);
    std::vector<NewElement> second = group(2);
    {
        Batch batch;
        ASSERT_TRUE(ffCreateElsAt(first)) << lastError().toStdString();
        ASSERT_TRUE(ffCreateElsAt(second)) << lastError().toStdString();
        ASSERT_TRUE(batch.commit()) << lastError().toStdString();
    }
    std::vector<NewElement> refused = group(2);
    // This reserves another id but names the one after it. The two elements before it have valid
    // ids and must still be refused with it, though no batch surrounds the call.
    refused.push_back({ ffReserveElId() + 1, "not handed out" });
    EXPECT_FALSE(ffCreateElsAt(refused));
    ASSERT_EQ(reopen(), OpenStatus::Opened) << lastError().toStdString();
    for (const std::vector<NewElement>* written : { &first, &second })
        for (const NewElement& element : *written)
            EXPECT_EQ(readElement(element.Id), element.Bytes) << element.Id;
    for (const NewElement& element : refused)
        EXPECT_TRUE(readElement(element.Id).isEmpty()) << element.Id;
    EXPECT_GT(ffReserveElId(), second.back().Id) << "the ids written stay taken";
}

// An update whose last bytes come from the caller's memory, short (copied in) and long (written
// into the row apart): the element holds them after the cursor's bytes, a batch undone takes
// the write back whole, and a missing element is refused.
TEST_F(EngineTest, AnUpdateWithItsTailApartHoldsTheWholeContent)
{
    const int32_t id = createElement("first content");
    // The sizes cover no tail at all, a short one and a long one of 204800 bytes. The pattern
    // repeats every 23 bytes, which divides no power of two, so a block of such a size put in the
    // wrong place would not match.
    for (const qsizetype tailSize : {qsizetype(0), qsizetype(100), qsizetype(200 * 1024)}) {
        QByteArray tail(tailSize, '\0');
        for (qsizetype i = 0; i < tailSize; ++i)
            tail[i] = char('a' + i % 23);
        ffUpdateElBegin();
        xffOutS("head ", 5);
        ASSERT_TRUE(ffUpdateElEndWith(id, tail.constData(), tail.size())) << lastError().toStdString();
        EXPECT_EQ(readElement(id), "head " + tail) << tailSize;
    }
    const QByteArray kept = readElement(id);
    {
        // The batch is never committed, so leaving the scope must bring back both parts of the
        // earlier content, the 5 bytes of the head and the 204800 of the tail.
        Batch batch;
        ffUpdateElBegin();
        xffOutS("undone ", 7);
        const QByteArray tail(100 * 1024, 'x');
        ASSERT_TRUE(ffUpdateElEndWith(id, tail.constData(), tail.size()));
    }
    EXPECT_EQ(readElement(id), kept);
    ASSERT_TRUE(ffDeleteEl(id));
    // Beginning an update names no element, so the missing id is noticed only at the end call,
    // after the bytes were handed over.
    ffUpdateElBegin();
    const QByteArray tail(100 * 1024, 'y');
    EXPECT_FALSE(ffUpdateElEndWith(id, tail.constData(), tail.size()));
    ASSERT_EQ(reopen(), OpenStatus::Opened) << lastError().toStdString();
    EXPECT_TRUE(readElement(id).isEmpty());
}

TEST_F(EngineTest, AReservedIdWrittenInADroppedBatchIsNotGivenAgain)
{
    int32_t reserved = 0;
    {
        Batch batch;
        reserved = ffReserveElId();
        ASSERT_TRUE(writeAt(reserved, "dropped"));
    }
    EXPECT_TRUE(readElement(reserved).isEmpty());
    // Undoing the batch removes the content but does not free the id while the file stays open.
    EXPECT_GT(createElement("next"), reserved);
}

TEST_F(EngineTest, AReservedIdNeverWrittenIsNotGivenAgainAfterAReopen)
{
    // Something may name a reserved id (a link in another record) before the id's own element is
    // written, or though it never is: the id stays taken across a reopen, whether it was reserved
    // alone or inside a batch that wrote something else.
    const int32_t existing = createElement("existing");
    const int32_t alone = ffReserveElId();
    int32_t inBatch = 0;
    {
        Batch batch;
        inBatch = ffReserveElId();
        // Writing to another element gives the batch something to commit while the reserved id
        // itself stays unwritten.
        updateElement(existing, "names the reserved id");
        ASSERT_TRUE(batch.commit());
    }
    ASSERT_EQ(reopen(), OpenStatus::Opened) << lastError().toStdString();
    const int32_t next = ffReserveElId();
    EXPECT_GT(next, alone);
    EXPECT_GT(next, inBatch);
}

TEST_F(EngineTest, ABatchOfNewElementsKeepsTheCountAtTheLastIdHandedOut)
{
    // Inside a batch the file's count runs ahead of the ids written; what it counts, read then
    // and after the commit, is the ids handed out, a part undone in between or not.
    int32_t last = 0;
    int32_t elements = 0;
    {
        Batch batch;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(writeAt(ffReserveElId(), "new"));
        {
            Batch undone;
            ASSERT_TRUE(writeAt(ffReserveElId(), "undone"));
        }
        ASSERT_TRUE(writeAt(ffReserveElId(), "after the undone part"));
        last = ffReserveElId(); // handed out, never written
        // Read before the commit, the count must already be one past the last id handed out: with
        // last at 6 it is 7.
        ffProGetElN(elements);
        ASSERT_TRUE(batch.commit());
    }
    EXPECT_EQ(elements, last + 1);
    int32_t afterCommit = 0;
    ffProGetElN(afterCommit);
    EXPECT_EQ(afterCommit, last + 1);
    ASSERT_EQ(reopen(), OpenStatus::Opened) << lastError().toStdString();
    EXPECT_EQ(ffReserveElId(), last + 1);

    // A batch undone whole leaves the count as the last commit kept it.
    {
        Batch dropped;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(writeAt(ffReserveElId(), "dropped"));
    }
    ASSERT_EQ(reopen(), OpenStatus::Opened) << lastError().toStdString();
    // The reservation after the previous reopen took last + 1 and lasts. The three ids taken in
    // the dropped batch were not kept in the file, so after this reopen the sequence continues at
    // last + 2.
    EXPECT_EQ(ffReserveElId(), last + 2);
}

TEST_F(EngineTest, CloneCopiesTheContentUnderANewId)
{
    const int32_t id = createElement("content");
    int32_t copy = 0;
    ffCloneEl(id, copy);
    EXPECT_GT(copy, id);
    EXPECT_EQ(readElement(copy), QByteArray("content"));
    updateElement(copy, "changed");
    EXPECT_EQ(readElement(id), QByteArray("content"));
    // A missing source sets the new id to 0, replacing the valid id the variable still held.
    ffCloneEl(4242, copy);
    EXPECT_EQ(copy, 0);
}

TEST_F(EngineTest, AReadInsideAWriteLeavesTheWriteIntact)
{
    const int32_t source = createElement(QByteArray("\x2a\x00\x00\x00", 4));
    ffUpdateElBegin();
    ffOut4(0x40000002);
    int32_t ok = 0, v = 0;
    // The read opens the very element being rewritten and still sees its old content, since the
    // update takes effect only at its end call. Once the read has ended, ffOut4 writes again
    // instead of skipping, and the value 0x2a lands behind the first four bytes.
    ffReadElBegin(source, ok);
    ffIn4(v);
    EXPECT_EQ(ffReadElEnd(), korva::engine::StreamError::None);
    ffOut4(v);
    ASSERT_TRUE(ffUpdateElEnd(source));
    EXPECT_EQ(readElement(source), QByteArray("\x02\x00\x00\x40\x2a\x00\x00\x00", 8));
}

TEST_F(EngineTest, AFailedElementReadNeedsNoEnd)
{
    const int32_t id = createElement(QByteArray("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
    int32_t ok = 0, first = 0, second = 0, missing = 1;
    ffReadElBegin(id, ok);
    ffIn4(first);
    ffReadElBegin(4242, missing);
    ffIn4(second);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(second, 2) << "the failed read left the open one in charge";
    EXPECT_EQ(ffReadElEnd(), StreamError::None);
    // One end closed the only read that was open, so the failed begin left nothing behind to be
    // ended.
    EXPECT_EQ(ffReadElEnd(), StreamError::NoElement);
}

TEST_F(EngineTest, BatchesKeepAllTheirWritesOrNone)
{
    const int32_t id = createElement("old");
    {
        Batch batch;
        updateElement(id, "new");
        createElement("dropped");
    }
    EXPECT_EQ(readElement(id), QByteArray("old")) << "a batch without commit keeps nothing";
    {
        Batch outer;
        updateElement(id, "outer");
        {
            // Dropping an inner batch undoes only its own update. The outer batch's earlier write
            // to the same element stands, and the final content is "outer".
            Batch inner;
            updateElement(id, "inner, dropped");
        }
        {
            Batch inner;
            createElement("inner, kept");
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(readElement(id), QByteArray("outer"));
    int32_t n = 0;
    ffProGetElN(n);
    // The count is one past the highest id, so n - 1 is the element created last, in the inner
    // batch that was committed.
    EXPECT_EQ(readElement(n - 1), QByteArray("inner, kept"));
    {
        Batch open;
        ffClose();
        EXPECT_FALSE(open.commit()) << "a batch whose file closed commits nothing";
    }
}

} // namespace
} // namespace korva::engine::testing
