/*
 * Reads and skips move a position on by the full count, even past the end, while writes append to
 * the bytes and leave that position alone.
 */
#include "platform/engine/ElementCursor.h"

#include <algorithm>
#include <cstring>

namespace korva::engine {

void ElementCursor::start(Mode mode)
{
    m_mode = mode;
    m_bytes.resize(0);
    m_pos = 0;
    m_error = StreamError::None;
}

void ElementCursor::read(void* out, int64_t n)
{
    if (n <= 0)
        return;
    // With 10 bytes and the position at 8, reading 4 copies 2, zeroes 2 and ends at 12; the next
    // read then copies nothing.
    const int64_t available = std::clamp<int64_t>(m_bytes.size() - m_pos, 0, n);
    if (available > 0)
        std::memcpy(out, m_bytes.constData() + m_pos, size_t(available));
    if (available < n) {
        std::memset(static_cast<char*>(out) + available, 0, size_t(n - available));
        fail(StreamError::PastEnd);
    }
    m_pos += n;
}

void ElementCursor::skip(int64_t n)
{
    if (n <= 0)
        return;
    if (m_pos + n > m_bytes.size())
        fail(StreamError::PastEnd);
    m_pos += n;
}

const char* ElementCursor::view(int64_t n)
{
    const bool inside = n >= 0 && m_pos + n <= m_bytes.size();
    const char* at = inside ? m_bytes.constData() + m_pos : nullptr;
    // A negative count gives nullptr without moving or marking an error.
    skip(n);
    return at;
}

void ElementCursor::write(const void* data, int64_t n)
{
    if (n > 0)
        m_bytes.append(static_cast<const char*>(data), qsizetype(n));
}

char* ElementCursor::extend(int64_t n)
{
    const qsizetype at = m_bytes.size();
    m_bytes.resize(at + qsizetype(std::max<int64_t>(n, 0)), '\0');
    // Taken after the resize, which may move the buffer.
    return m_bytes.data() + at;
}

} // namespace korva::engine
