#include "platform/engine/NetworkFrames.h"

#include <cstring>

namespace korva::engine {

static_assert(maxFrameBytes < INT32_MAX, "a frame's length must fit its 32-bit prefix and a QByteArray");

QByteArray frame(Channel channel, const QByteArray& payload)
{
    QByteArray out;
    const uint32_t length = uint32_t(payload.size() + 1);
    out.reserve(qsizetype(5 + payload.size()));
    out.append(reinterpret_cast<const char*>(&length), 4);
    out.append(char(channel));
    out.append(payload);
    return out;
}

bool FrameReader::next(Channel& channel, QByteArray& payload, bool& ok)
{
    ok = true;
    if (m_buffer.size() < 4)
        return false;
    uint32_t length = 0;
    std::memcpy(&length, m_buffer.constData(), 4);
    if (length < 1 || int64_t(length) > m_limit) {
        ok = false;
        return false;
    }
    if (m_buffer.size() >= 5 && uint8_t(m_buffer[4]) > uint8_t(Channel::Reply)) {
        ok = false; // known before the rest arrives: no need to buffer a bad frame
        return false;
    }
    if (m_buffer.size() < qsizetype(4 + int64_t(length)))
        return false;
    channel = Channel(uint8_t(m_buffer[4]));
    payload = m_buffer.mid(5, qsizetype(length) - 1);
    m_buffer.remove(0, qsizetype(4 + int64_t(length)));
    return true;
}

PayloadWriter& PayloadWriter::i8(uint8_t v)
{
    m_out.append(char(v));
    return *this;
}

PayloadWriter& PayloadWriter::i16(int16_t v)
{
    m_out.append(reinterpret_cast<const char*>(&v), 2);
    return *this;
}

PayloadWriter& PayloadWriter::i32(int32_t v)
{
    m_out.append(reinterpret_cast<const char*>(&v), 4);
    return *this;
}

PayloadWriter& PayloadWriter::i64(int64_t v)
{
    m_out.append(reinterpret_cast<const char*>(&v), 8);
    return *this;
}

bool PayloadReader::take(void* out, qsizetype n)
{
    if (!m_ok || remaining() < n) {
        m_ok = false;
        std::memset(out, 0, size_t(n));
        return false;
    }
    std::memcpy(out, m_in.constData() + m_pos, size_t(n));
    m_pos += n;
    return true;
}

QByteArray PayloadReader::sized()
{
    const int32_t n = i32();
    if (!m_ok || n < 0 || n > remaining()) {
        m_ok = false;
        return {};
    }
    QByteArray out = m_in.mid(m_pos, n);
    m_pos += n;
    return out;
}

QByteArray PayloadReader::rest()
{
    QByteArray out = m_in.mid(m_pos);
    m_pos = m_in.size();
    return out;
}

} // namespace korva::engine
