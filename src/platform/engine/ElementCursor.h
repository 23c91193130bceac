// The bytes of one element being read or written, moved a field at a time.
#pragma once

#include "platform/engine/Engine.h"

#include <QByteArray>

#include <cstdint>

namespace korva::engine {

class ElementCursor {
public:
    enum class Mode { Read, Write };

    void beginRead() { start(Mode::Read); }
    void beginWrite() { start(Mode::Write); }
    Mode mode() const { return m_mode; }
    QByteArray& bytes() { return m_bytes; }
    StreamError error() const { return m_error; }
    void fail(StreamError error)
    {
        if (m_error == StreamError::None)
            m_error = error;
    }

    // The bytes from the position to the end of the element.
    int64_t left() const { return m_bytes.size() > m_pos ? m_bytes.size() - m_pos : 0; }
    // Copies n bytes at the position into out; what lies past the end reads as zeros.
    void read(void* out, int64_t n);
    void skip(int64_t n);
    // The n bytes at the position, read in place (valid while the element is being read); past
    // the end nullptr, and the read is marked.
    const char* view(int64_t n);
    void write(const void* data, int64_t n);
    // Adds n zero bytes at the end and answers where they start (valid until the next write).
    char* extend(int64_t n);

private:
    void start(Mode mode);

    Mode m_mode = Mode::Read;
    QByteArray m_bytes; // keeps its capacity from one element to the next
    int64_t m_pos = 0;
    StreamError m_error = StreamError::None;
};

} // namespace korva::engine
