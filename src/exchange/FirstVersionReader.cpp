/*
 * Loads a database file into memory and decodes its values from there in sequence. Each read first
 * passes through need, which throws before the position moves, so a caller gets a full value or a
 * FirstVersionError. The order is open, inputMarker, then setPassword for a protected file; that
 * swaps the buffer for its decoded remainder, so later reads are the same for both kinds.
 */
#include "exchange/FirstVersionReader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPasswordDigestor>

namespace korva {

namespace {

constexpr int keyRounds = 20000;
constexpr int keyBytes = 32;

} // namespace

FirstVersionKey deriveFirstVersionKey(const QString& password, const QByteArray& salt)
{
    const QByteArray derived = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), salt, keyRounds, 2 * keyBytes);
    return { derived.left(keyBytes), derived.mid(keyBytes) };
}

void applyFirstVersionStream(const QByteArray& streamKey, QByteArray& bytes)
{
    QByteArray block;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const qsizetype offset = i % keyBytes;
        // A block serves 32 bytes: byte 70 takes offset 6 of block 2, hashed when i was 64.
        if (offset == 0) {
            QByteArray counter(8, '\0');
            const auto index = quint64(i / keyBytes);
            for (int b = 0; b < 8; ++b)
                counter[b] = char((index >> (8 * b)) & 0xFF);
            block
                = QCryptographicHash::hash(QByteArray(streamKey).append(counter), QCryptographicHash::Sha256);
        }
        bytes[i] = char(bytes[i] ^ block[offset]);
    }
}

bool FirstVersionReader::open(const QString& path)
{
    close();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

void FirstVersionReader::close()
{
    m_bytes.clear();
    m_pos = 0;
}

void FirstVersionReader::need(qsizetype n) const
{
    // Compared by subtraction, since m_pos + n could overflow for a huge n.
    if (n > m_bytes.size() - m_pos)
        throw FirstVersionError{ QStringLiteral("the file ends before its last value") };
}

int32_t FirstVersionReader::inputMarker()
{
    return input4();
}

bool FirstVersionReader::setPassword(const QString& password)
{
    need(firstVersionSaltBytes + firstVersionCheckBytes);
    const QByteArray salt = m_bytes.mid(m_pos, firstVersionSaltBytes);
    const QByteArray check = m_bytes.mid(m_pos + firstVersionSaltBytes, firstVersionCheckBytes);
    const FirstVersionKey key = deriveFirstVersionKey(password, salt);
    if (key.check != check) {
        // The data is dropped, so another try needs open and inputMarker again.
        close();
        return false;
    }
    m_pos += firstVersionSaltBytes + firstVersionCheckBytes;
    // The key stream counts from the first byte after the check value, so the remainder is cut out
    // to start at index 0.
    QByteArray rest = m_bytes.mid(m_pos);
    applyFirstVersionStream(key.streamKey, rest);
    m_bytes = rest;
    m_pos = 0;
    return true;
}

int16_t FirstVersionReader::input2()
{
    need(2);
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.constData() + m_pos);
    m_pos += 2;
    // Bytes FE FF give 65534, which becomes -2.
    return int16_t(uint16_t(p[0] | (p[1] << 8)));
}

int32_t FirstVersionReader::input4()
{
    need(4);
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.constData() + m_pos);
    m_pos += 4;
    // Widened before shifting: a top byte of 0x80 or more, shifted by 24, would not fit an int.
    return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}

QByteArray FirstVersionReader::inputBytes(int32_t n)
{
    need(n);
    const QByteArray bytes = m_bytes.mid(m_pos, n);
    m_pos += n;
    return bytes;
}

} // namespace korva
