// The network layer's wire format: length-prefixed frames on a byte stream, and the payloads of
// the request and reply frames.
//
// A frame is a 32-bit little-endian length of what follows (1..maxFrameBytes), one channel byte
// and the channel's bytes. Numbers inside payloads are little-endian; texts are UTF-8.
#pragma once

#include "platform/engine/Network.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

class QIODevice;

namespace korva::engine {

enum class Channel : uint8_t {
    Welcome = 0, // server to client, once the connection stands: "lev0"
    Text = 1,    // a message, UTF-8, either way
    Request = 2, // client to server: u32 sequence, u8 operation, the operation's arguments
    Reply = 3,   // server to client: u32 sequence, u8 status, the operation's answer
};

// What a client may ask of the server's engine (the u8 after the sequence of a request).
enum class Operation : uint8_t {
    ReadElement = 1,  // i32 id -> i32 kind, the bytes
    ReadRecord = 2,   // i32 id -> i32 RecordRead answer, the bytes when readable
    ReadRecords = 3,  // i32 count, ids -> i32 answered, then per id: i32 RecordRead, i32 kind, i32 size, bytes
    ElementKind = 4,  // i32 id -> i32 kind (0 none)
    RecordFolder = 5, // i32 id -> i32 folder (0 missing, -1 refused)
    ElementCount = 6, // -> i32 highest id + 1
    HeadBytes = 7,    // -> 4 x i32
    FileSize = 8,     // -> i64
    FileOpen = 9,     // i32 id -> i64 size: the stored file is made ready for FileChunk
    FileChunk = 10,   // i64 offset -> up to fileChunkBytes bytes of the opened file
    StoreBegin = 11,  // i16 operation (1 add, 2 replace), i32 element id, i64 size
    StoreChunk = 12,  // the next bytes of the file being stored
    StoreEnd = 13,    // -> i32 element id
    DeleteFile = 14,  // i32 element id
    Layout = 15,      // i32 id -> i64 size, u8 live, u8 freed
};
constexpr uint8_t lastOperation = uint8_t(Operation::Layout);

enum class ReplyStatus : uint8_t {
    Done = 0,
    Refused = 1, // not at this client's level, not readable for its user, or no such element
    Failed = 2,  // the server's engine failed or the request was malformed
};

// Stored files travel in pieces of this size, each one request and its reply.
constexpr int64_t fileChunkBytes = 1 << 20;

QByteArray frame(Channel channel, const QByteArray& payload);

// Splits a stream's bytes into frames.
class FrameReader {
public:
    // Takes what the device has received, read straight into the stream's buffer.
    void readFrom(QIODevice& device);
    // The next whole frame, if any; ok turns false when the stream holds something that is no
    // frame of ours (a length out of bounds, an unknown channel): the peer is cut off then.
    bool next(Channel& channel, QByteArray& payload, bool& ok);
    // The largest frame accepted from now on (at most maxFrameBytes).
    void setLimit(int64_t bytes) { m_limit = bytes; }
    void clear() { m_buffer.clear(); }

private:
    QByteArray m_buffer;
    int64_t m_limit = maxFrameBytes;
};

// Builds a payload.
class PayloadWriter {
public:
    PayloadWriter& i8(uint8_t v) { return raw(&v, 1); }
    PayloadWriter& i16(int16_t v) { return raw(&v, 2); }
    PayloadWriter& i32(int32_t v) { return raw(&v, 4); }
    PayloadWriter& i64(int64_t v) { return raw(&v, 8); }
    PayloadWriter& bytes(const QByteArray& v) { return raw(v.constData(), v.size()); }
    PayloadWriter& bytes(const char* v, qsizetype n) { return raw(v, n); }
    // count i32 values one after another, as i32() writes each.
    PayloadWriter& numbers(const int32_t* v, int32_t count) { return raw(v, qsizetype(count) * 4); }
    const QByteArray& data() const { return m_out; }
    qsizetype size() const { return m_out.size(); }
    // Room for n more bytes, so that a payload of known size grows once.
    void reserve(qsizetype n) { m_out.reserve(m_out.size() + n); }
    // Appends n bytes to be written through the pointer (good until the next call).
    char* extend(qsizetype n);
    // Drops everything after the first n bytes.
    void truncate(qsizetype n) { m_out.truncate(n); }
    // Where position pos of what was written stands, for writing over it.
    char* at(qsizetype pos) { return m_out.data() + pos; }
    void setI8(qsizetype pos, uint8_t v) { *at(pos) = char(v); }
    void setI32(qsizetype pos, int32_t v) { std::memcpy(at(pos), &v, 4); }

protected:
    QByteArray m_out;

private:
    PayloadWriter& raw(const void* v, qsizetype n)
    {
        std::memcpy(extend(n), v, size_t(n));
        return *this;
    }
};

// A frame built in place: the header comes first and its length is set by take(), so that a
// large payload is written once and never copied into its frame.
class FrameWriter : public PayloadWriter {
public:
    explicit FrameWriter(Channel channel);
    // The whole frame; the writer is empty afterwards.
    QByteArray take();
};

// Reads a payload; a read past its end gives 0 and turns ok() false for good.
class PayloadReader {
public:
    explicit PayloadReader(const QByteArray& in) : m_in(in) {}
    uint8_t i8() { return number<uint8_t>(); }
    int16_t i16() { return number<int16_t>(); }
    int32_t i32() { return number<int32_t>(); }
    int64_t i64() { return number<int64_t>(); }
    // count i32 values into out (zeros past the payload's end).
    void numbers(int32_t* out, int32_t count)
    {
        const char* bytes = view(qsizetype(count) * 4);
        if (bytes)
            std::memcpy(out, bytes, size_t(count) * 4);
        else
            std::fill(out, out + count, 0);
    }
    // An i32 length and that many bytes, into out (whose storage is reused when it is its own).
    void sized(QByteArray& out);
    // The next n bytes where they stand in the payload; nullptr past its end.
    const char* view(qsizetype n)
    {
        if (!m_ok || n < 0 || remaining() < n) {
            m_ok = false;
            return nullptr;
        }
        m_pos += n;
        return m_in.constData() + m_pos - n;
    }
    QByteArray rest();                 // everything not read yet
    qsizetype remaining() const { return m_in.size() - m_pos; }
    bool ok() const { return m_ok; }

private:
    template <class T> T number()
    {
        T v = 0;
        if (const char* bytes = view(sizeof v))
            std::memcpy(&v, bytes, sizeof v);
        return v;
    }
    const QByteArray& m_in;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

} // namespace korva::engine
