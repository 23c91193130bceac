/*
 * Builds outgoing frames and cuts received bytes back into them. A FrameWriter puts a header with
 * an empty length first, which take() fills in at the end. On the receiving side readFrom()
 * appends to a buffer and next() removes one frame per call, so it is repeated until it answers
 * false.
 */
#include "platform/engine/NetworkFrames.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <utility>

namespace korva::engine {

static_assert(maxFrameBytes < INT32_MAX, "a frame's length must fit its 32-bit prefix and a QByteArray");

namespace {

constexpr qsizetype headerBytes = 5; // the length and the channel

} // namespace

QByteArray frame(Channel channel, const QByteArray& payload)
{
    FrameWriter out(channel);
    out.reserve(payload.size());
    out.bytes(payload);
    return out.take();
}

void FrameReader::readFrom(QIODevice& device)
{
    const qint64 available = device.bytesAvailable();
    if (available <= 0)
        return;
    const qsizetype had = m_buffer.size();
    m_buffer.resize(had + qsizetype(available));
    const qint64 read = device.read(m_buffer.data() + had, available);
    // A failed read answers -1 and counts as 0, so the buffer keeps no bytes that were never
    // filled.
    m_buffer.resize(had + qsizetype(std::max<qint64>(read, 0)));
}

bool FrameReader::next(Channel& channel, QByteArray& payload, bool& ok)
{
    ok = true;
    if (m_buffer.size() < 4)
        return false;
    uint32_t length = 0;
    std::memcpy(&length, m_buffer.constData(), 4);
    // Judged on the first four bytes, so an oversized frame is refused without waiting for the
    // rest.
    if (length < 1 || int64_t(length) > m_limit) {
        ok = false;
        return false;
    }
    if (m_buffer.size() >= 5 && uint8_t(m_buffer[4]) > uint8_t(Channel::Reply)) {
        ok = false; // known before the rest arrives: no need to buffer a bad frame
        return false;
    }
    const qsizetype whole = qsizetype(4 + int64_t(length));
    if (m_buffer.size() < whole)
        return false;
    channel = Channel(uint8_t(m_buffer[4]));
    if (m_buffer.size() == whole) {
        // The usual case: the buffer is this one frame, handed over without a copy (dropping
        // the header from the front moves no bytes).
        payload = std::move(m_buffer);
        m_buffer = QByteArray();
        payload.remove(0, headerBytes);
    } else {
        payload = m_buffer.mid(headerBytes, whole - headerBytes);
        m_buffer.remove(0, whole);
    }
    return true;
}

char* PayloadWriter::extend(qsizetype n)
{
    const qsizetype at = m_out.size();
    m_out.resize(at + n);
    return m_out.data() + at;
}

FrameWriter::FrameWriter(Channel channel)
{
    i32(0);
    i8(uint8_t(channel));
}

QByteArray FrameWriter::take()
{
    // The prefix does not count itself: a 10-byte payload makes 15 bytes in m_out and a length of
    // 11.
    const uint32_t length = uint32_t(m_out.size() - 4);
    std::memcpy(m_out.data(), &length, 4);
    return std::exchange(m_out, QByteArray());
}

void PayloadReader::sized(QByteArray& out)
{
    const int32_t n = i32();
    const char* bytes = view(n);
    // A negative length or one past the payload's end makes view() answer nullptr: out becomes
    // empty and ok() false.
    out.resize(bytes ? n : 0);
    if (bytes)
        std::memcpy(out.data(), bytes, size_t(n));
}

QByteArray PayloadReader::rest()
{
    // Does not look at ok(): after a failed read it still gives the bytes from where the last good
    // read ended.
    QByteArray out = m_in.mid(m_pos);
    m_pos = m_in.size();
    return out;
}

} // namespace korva::engine
