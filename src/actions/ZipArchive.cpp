/*
 * Writes and reads zip archives through libzip. The writer is one pass: it opens the target, hands
 * over each entry and lets the closing call do the actual writing, with the archive discarded on
 * each failure after opening. The reader keeps one archive handle from constructor to destructor;
 * its lookups test that handle first, so a failed open shows up as missing entries, with the
 * reason kept in m_error.
 */
#include "actions/ZipArchive.h"

#include "store/OpenDatabaseFile.h"

#include <QFile>

#include <zip.h>

namespace korva {

namespace {

// An entry that unpacks to more than this is refused: a document's parts are far smaller, and
// a damaged or hostile archive must not make the program allocate without bound.
constexpr zip_uint64_t maxEntryBytes = zip_uint64_t(256) * 1024 * 1024;

QString openErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

} // namespace

bool writeZipArchive(const QString& path, const std::vector<ZipEntry>& entries, QString& error)
{
    // Writing ends by replacing the file at path, so the open database is refused before libzip
    // touches it.
    if (neIsOpenDatabaseFile(path)) {
        error = QStringLiteral("\"%1\" is the open database").arg(path);
        return false;
    }
    int code = 0;
    // ZIP_TRUNCATE ignores what an existing file holds, so old entries never mix with the new
    // ones.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        error = openErrorText(code);
        return false;
    }
    for (const ZipEntry& entry : entries) {
        // The buffers stay alive in entries until zip_close has written them.
        zip_source_t* source
            = zip_source_buffer(archive, entry.Data.constData(), zip_uint64_t(entry.Data.size()), 0);
        const zip_int64_t index
            = source ? zip_file_add(archive, entry.Name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        // A successful zip_file_add passes ownership of the source to the archive, so it is freed
        // here only when the add failed. A failed compression change must leave it to zip_discard.
        if (index < 0 || (entry.Stored && zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) < 0)) {
            if (source && index < 0)
                zip_source_free(source);
            error = QString::fromUtf8(zip_strerror(archive));
            zip_discard(archive);
            return false;
        }
    }
    // A failed zip_close leaves the handle allocated, so it still has to be discarded.
    if (zip_close(archive) < 0) {
        error = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        return false;
    }
    return true;
}

ZipReader::ZipReader(const QString& path)
{
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!m_zip)
        m_error = openErrorText(code);
}

ZipReader::~ZipReader()
{
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipReader::has(const QString& name) const
{
    return m_zip && zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0;
}

std::optional<QByteArray> ZipReader::read(const QString& name)
{
    if (!m_zip)
        return std::nullopt;
    const QByteArray entryName = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(m_zip, entryName.constData(), 0, &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        m_error = QStringLiteral("The archive has no entry \"%1\".").arg(name);
        return std::nullopt;
    }
    // The declared size is tested before the buffer is allocated; exactly 268435456 bytes still
    // passes.
    if (stat.size > maxEntryBytes) {
        m_error = QStringLiteral("The entry \"%1\" is too large.").arg(name);
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(m_zip, entryName.constData(), 0);
    if (!file) {
        m_error = QString::fromUtf8(zip_strerror(m_zip));
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
    // A damaged entry fails its checksum at the end of the read or on closing.
    const bool closed = zip_fclose(file) == 0;
    // A short read and a failed close are both treated as damage, so no partial entry is returned.
    if (got != zip_int64_t(stat.size) || !closed) {
        m_error = QStringLiteral("The entry \"%1\" is damaged.").arg(name);
        return std::nullopt;
    }
    return bytes;
}

} // namespace korva
