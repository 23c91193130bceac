// Stands in for the desktop's launcher (xdg-open) while it lives: a script first on the search
// path that notes the target it was given and ends with the exit code asked for, as the real one
// does when it finds no program for the target (3) or no such file (2).
#pragma once

#include <QFile>
#include <QTemporaryDir>

namespace korva::testing {

class FakeLauncher {
public:
    explicit FakeLauncher(int exitCode)
        : m_path(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        if (script.open(QIODevice::WriteOnly)) {
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                             .arg(targetFile())
                             .arg(exitCode)
                             .toUtf8());
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", m_dir.path().toUtf8() + ':' + m_path);
    }
    ~FakeLauncher() { qputenv("PATH", m_path); }
    FakeLauncher(const FakeLauncher&) = delete;
    FakeLauncher& operator=(const FakeLauncher&) = delete;

    // The target of the last run, "" before the first.
    QString target() const
    {
        QFile file(targetFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QString targetFile() const { return m_dir.filePath(QStringLiteral("target")); }

    QTemporaryDir m_dir;
    QByteArray m_path;
};

} // namespace korva::testing
