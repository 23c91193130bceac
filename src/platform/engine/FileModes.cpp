/*
 * Gives one file the permission bits of another. Both entry points read the model file's bits
 * first and create a missing file with them. One raises on failure; the other returns the error
 * text, empty on success, and also takes a file already there, whose bits it only narrows.
 */
#include "platform/engine/FileModes.h"

#include "platform/engine/Statement.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korva::engine {

namespace {

QString systemError() { return QString::fromLocal8Bit(strerror(errno)); }

// The permission bits of the file at path, or the reason they cannot be read.
bool permissionsOf(const QString& path, mode_t& mode, QString& error)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        error = QStringLiteral("cannot read the permissions of %1: %2").arg(path, systemError());
        return false;
    }
    // The mask drops the file type and the setuid, setgid and sticky bits.
    mode = info.st_mode & 0777;
    return true;
}

// Creates path (which must not exist) with exactly the mode: the umask may have taken bits away.
QString createWithMode(const QString& path, mode_t mode)
{
    // O_EXCL fails on an existing path, so a file already there keeps its content and mode.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return QStringLiteral("cannot create %1: %2").arg(path, systemError());
    const bool set = ::fchmod(fd, mode) == 0;
    ::close(fd);
    return set ? QString() : QStringLiteral("cannot set the permissions of %1").arg(path);
}

} // namespace

void createEmptyLike(const QString& path, const QString& modeOf)
{
    mode_t mode = 0;
    QString error;
    if (!permissionsOf(modeOf, mode, error))
        raise(error);
    error = createWithMode(path, mode);
    if (!error.isEmpty())
        raise(error);
}

QString prepareFileLike(const QString& path, const QString& modeOf, bool* created)
{
    // Cleared first, so the early error returns report false too.
    if (created)
        *created = false;
    mode_t mode = 0;
    QString error;
    if (!permissionsOf(modeOf, mode, error))
        return error;
    if (!QFileInfo::exists(path)) {
        error = createWithMode(path, mode);
        if (created)
            *created = error.isEmpty();
        return error;
    }
    mode_t present = 0;
    if (!permissionsOf(path, present, error))
        return error;
    // Only bits beyond the model's matter: 0644 against 0600 leaves 0044, so the file becomes
    // 0600; 0600 against 0644 leaves nothing and stays as it is.
    if ((present & ~mode) == 0)
        return {};
    if (::chmod(QFile::encodeName(path).constData(), present & mode) != 0)
        return QStringLiteral("cannot set the permissions of %1: %2").arg(path, systemError());
    return {};
}

} // namespace korva::engine
