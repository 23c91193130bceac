/*
 * Creates files under names not yet taken, and builds on that to replace a file in one step. A
 * replacement is written to a fresh neighbour, forced to disk and renamed over the target; when
 * that fails, the neighbour is removed.
 */
#include "base/PrivateFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace korva {

namespace {

constexpr int maxAttempts = 1000;

// Number 2 turns "a.tar.gz" into "a.tar_2.gz"; number 0 keeps the path.
QString numbered(const QString& path, int n)
{
    if (n == 0)
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    QString base = path;
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    return base + QLatin1Char('_') + QString::number(n) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

} // namespace

PrivateFile createPrivateFile(const QString& path)
{
    for (int n = 0; n < maxAttempts; ++n) {
        const QString candidate = numbered(path, n);
        // O_EXCL joins the existence test and the creation, so no other process can slip a file in
        // between.
        const int fd = ::open(QFile::encodeName(candidate).constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        auto file = std::make_unique<QFile>(candidate);
        // The QFile owns the descriptor only once this succeeds; until then it must be closed
        // here.
        if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return {};
        }
        return {std::move(file), candidate};
    }
    return {};
}

bool replacePrivateFile(const QString& path, const QByteArray& bytes)
{
    const PrivateFile part = createPrivateFile(path + QStringLiteral(".part"));
    if (!part.file)
        return false;
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    const bool written = part.file->write(bytes) == bytes.size() && part.file->flush() && ::fsync(part.file->handle()) == 0;
    part.file->close();
    if (!written || ::rename(QFile::encodeName(part.path).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(part.path);
        return false;
    }
    return true;
}

} // namespace korva
