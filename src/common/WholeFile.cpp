/*
 * Writes a file in the order open, write, commit and remembers the first failure, after which
 * write and commit return false without trying again. writeWholeFile runs the three steps in a row
 * and hands on the error text.
 */
#include "common/WholeFile.h"

namespace korva {

WholeFile::WholeFile(const QString& path)
    : m_file(path)
{
}

bool WholeFile::open()
{
    // Unbuffered, so that a failing write shows up in write itself and not later.
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    m_error = m_file.errorString();
    m_failed = true;
    return false;
}

bool WholeFile::write(const char* data, qint64 size)
{
    if (m_failed)
        return false;
    const qint64 written = m_file.write(data, size);
    if (written == size)
        return true;
    // A write the disk took only in part reports no error of its own.
    m_error = written < 0 ? m_file.errorString()
                          : QStringLiteral("only %1 of %2 bytes could be written").arg(written).arg(size);
    m_failed = true;
    // Part of the data is missing, so the pending file is given up and must not be committed.
    m_file.cancelWriting();
    return false;
}

bool WholeFile::commit()
{
    if (m_failed)
        return false;
    if (m_file.commit())
        return true;
    m_error = m_file.errorString();
    m_failed = true;
    return false;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    WholeFile file(path);
    const bool written = file.open() && file.write(bytes) && file.commit();
    if (!written && error)
        *error = file.error();
    return written;
}

} // namespace korva
