// Sequential reading of a first-version database file (".9kq") in our own coding.
//
// Coding: every number is little-endian. The file starts with a 4-byte format marker (11, 21:
// open; 12, 22: password-protected). A protected file follows its marker with a 16-byte salt
// and a 32-byte check value; PBKDF2-HMAC-SHA256 of the password (UTF-8) over the salt, 20,000
// rounds, 64 bytes, gives the check value (bytes 0..31) and the stream key (bytes 32..63).
// Every byte after the check value is XOR-ed with the key stream: block i (32 bytes, i from 0)
// is SHA-256 of the key followed by i as an 8-byte little-endian number. Values follow one
// after the other without padding: 2-byte and 4-byte integers, texts as a 4-byte length and
// that many bytes of UTF-8. The layout of the values is described in FirstVersionFile.h.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace korva {

inline constexpr int32_t firstVersionSaltBytes = 16;
inline constexpr int32_t firstVersionCheckBytes = 32;

// What a read met instead of the value it expected: the end of the data, or a value out of
// bounds (thrown by the readers, caught by the import).
struct FirstVersionError{
    QString reason;
};

// The check value and the stream key a password gives with a salt.
struct FirstVersionKey {
    QByteArray check;
    QByteArray streamKey;
};
FirstVersionKey deriveFirstVersionKey(const QString& password, const QByteArray& salt);
// XORs the bytes with the key stream, block 0 at the first byte (coding and decoding alike).
void applyFirstVersionStream(const QByteArray& streamKey, QByteArray& bytes);

// Hands out the values of one file in order; it never seeks.
// The largest first-version file read: it is read whole, and its 16-bit counts of records and
// folders with texts of at most 100,000 characters never needed more.
inline constexpr qint64 firstVersionMaxBytes = qint64(256) << 20;

class FirstVersionReader {
public:
    // Reads the whole file; false when it cannot be read.
    bool open(const QString& path);
    void close();

    // The format marker: the first 4 bytes, before any password.
    int32_t inputMarker();
    // For a protected file, after the marker: false when the password does not give the file's
    // check value (the reader then hands out nothing more).
    bool setPassword(const QString& password);

    int16_t input2();
    int32_t input4();
    // The next n bytes (n >= 0).
    QByteArray inputBytes(int32_t n);

private:
    void need(qsizetype n) const;

    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

} // namespace korva
