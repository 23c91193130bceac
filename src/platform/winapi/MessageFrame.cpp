/*
 * Turns window messages and their results into bytes and back. The sending side uses encodeMessage
 * and decodeAnswer, the receiving side MessageReader and encodeAnswer. The reader buffers stream
 * bytes until a whole request is there, so next() is called repeatedly until it gives nullopt.
 */
#include "platform/winapi/MessageFrame.h"

#include <QtEndian>

namespace korva::winapi {

namespace {

constexpr char requestMagic[] = "KVM1";
constexpr char answerMagic[] = "KVR1";
// Magic 4, four numbers 16, flag 1, length 4: 25 bytes, with the flag at offset 20 and the length
// at 21.
constexpr qsizetype headerSize = 4 + 4 * 4 + 1 + 4;

void appendU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

quint32 readU32(const QByteArray& in, qsizetype at) { return qFromLittleEndian<quint32>(in.constData() + at); }

} // namespace

QByteArray encodeMessage(const WindowMessage& message)
{
    QByteArray out(requestMagic, 4);
    appendU32(out, message.message);
    appendU32(out, static_cast<quint32>(message.wParam));
    appendU32(out, static_cast<quint32>(message.lParam));
    appendU32(out, static_cast<quint32>(message.dwData));
    out.append(message.hasData ? '\1' : '\0');
    const QByteArray data = message.hasData ? message.data : QByteArray();
    appendU32(out, static_cast<quint32>(data.size()));
    out += data;
    return out;
}

QByteArray encodeAnswer(qint32 result)
{
    QByteArray out(answerMagic, 4);
    appendU32(out, static_cast<quint32>(result));
    return out;
}

std::optional<WindowMessage> MessageReader::next()
{
    if (m_broken || m_buffer.size() < headerSize)
        return std::nullopt;
    if (!m_buffer.startsWith(requestMagic)) {
        m_broken = true;
        return std::nullopt;
    }
    const quint32 length = readU32(m_buffer, 21);
    // Checked before waiting for the data, so an oversized length breaks the stream at once
    // instead of letting the buffer grow towards it.
    if (length > maxMessageData) {
        m_broken = true;
        return std::nullopt;
    }
    // Nothing is consumed yet: a request with 10 data bytes stays buffered until 35 bytes are
    // there.
    if (m_buffer.size() < headerSize + qsizetype(length))
        return std::nullopt;
    WindowMessage message;
    message.message = readU32(m_buffer, 4);
    // The cast restores the sign: 0xFFFFFFFF becomes -1.
    message.wParam = static_cast<qint32>(readU32(m_buffer, 8));
    message.lParam = static_cast<qint32>(readU32(m_buffer, 12));
    message.dwData = static_cast<qint32>(readU32(m_buffer, 16));
    message.hasData = m_buffer.at(20) != '\0';
    message.data = m_buffer.mid(headerSize, length);
    // What remains is the start of the next request.
    m_buffer.remove(0, headerSize + length);
    return message;
}

std::optional<qint32> decodeAnswer(const QByteArray& bytes)
{
    if (bytes.size() < answerSize || !bytes.startsWith(answerMagic))
        return std::nullopt;
    return static_cast<qint32>(readU32(bytes, 4));
}

} // namespace korva::winapi
