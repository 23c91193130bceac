// Files written whole or not at all: a write that fails, the disk full included, leaves the file
// as it was and is reported.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace korva {

// Writes a file through a temporary one beside it that replaces it only when every byte was
// written. The writes go to the disk unbuffered, so a write the disk refuses (or takes only in
// part) fails there and then; a buffered write failed only in the flush at commit, which QSaveFile
// does not report, and an empty file replaced the target.
class WholeFile {
public:
    explicit WholeFile(const QString& path);
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // False when the file cannot be written (error() says why).
    bool open();
    // Appends bytes; false when they were not all written, and the file stays as it was.
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Puts the written file in place of the old one; false when a write failed or it cannot.
    bool commit();
    // Gives up: the file stays as it was.
    void cancel() { m_file.cancelWriting(); }

    // The temporary file, for permissions to be set before anything is written.
    QSaveFile& file() { return m_file; }
    qint64 size() const { return m_file.size(); }
    // Why the last step failed; "" while none did.
    const QString& error() const { return m_error; }

private:
    QSaveFile m_file;
    QString m_error;
    bool m_failed = false;
};

// Writes bytes as the whole content of path. False when they were not all written: path keeps
// what it held, and error, when given, says why.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace korva
