// The byte layout of window messages on a local socket.
#pragma once

#include "platform/winapi/MessageChannel.h"

#include <QByteArray>

#include <optional>

namespace korva::winapi {

// A request is "KVM1", the message number (u32), wParam, lParam, dwData (i32 each), a
// has-data byte, the data length (u32) and the data; an answer is "KVR1" and the result (i32).
// All numbers little-endian.
constexpr qsizetype maxMessageData = 16 * 1024 * 1024;

QByteArray encodeMessage(const WindowMessage& message);
QByteArray encodeAnswer(qint32 result);

// Collects the bytes of a stream and hands out whole requests.
class MessageReader {
public:
    void append(const QByteArray& bytes) { m_buffer += bytes; }
    // The next whole request, or nullopt when more bytes are needed or the stream is broken.
    std::optional<WindowMessage> next();
    // The stream holds something other than requests (or one over the size limit).
    bool broken() const { return m_broken; }

private:
    QByteArray m_buffer;
    bool m_broken = false;
};

// Reads an answer from the start of bytes; nullopt when incomplete or not an answer.
std::optional<qint32> decodeAnswer(const QByteArray& bytes);
constexpr qsizetype answerSize = 8;

} // namespace korva::winapi
