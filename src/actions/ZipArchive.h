// Zip archives as word-processor documents use them: writing a new archive from entries in
// memory, and reading single entries of an existing one.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct zip;

namespace korva {

struct ZipEntry {
    QString Name; // the path inside the archive, with "/"
    QByteArray Data;
    bool Stored = false; // kept uncompressed (an OpenDocument "mimetype" entry must be)
};

// Writes the archive at path with the entries, in their order. libzip writes a temporary file
// beside the target and renames it when complete, so a failure leaves no half archive. False
// with the reason in error.
bool writeZipArchive(const QString& path, const std::vector<ZipEntry>& entries, QString& error);

// One archive opened for reading.
class ZipReader {
public:
    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    // Why the archive or the last entry could not be read.
    const QString& error() const { return m_error; }
    bool has(const QString& name) const;
    // The entry's bytes; nothing (with the reason in error()) when it is missing, damaged or
    // larger than an entry may be.
    std::optional<QByteArray> read(const QString& name);

private:
    zip* m_zip = nullptr;
    QString m_error;
};

} // namespace korva
