// Outside sources for the tests: an empty SQLite file, the SQLite ODBC driver reached by a
// connect string without a DSN, and a PostgreSQL server of the test's own on loopback.
#pragma once

#include "support/Patience.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include <memory>

namespace korva::testing {

// An empty file is an empty SQLite database.
inline void makeSqliteFile(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.close();
}

inline QString odbcSqliteDriver()
{
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so"})
        if (QFileInfo::exists(QString::fromLatin1(path)))
            return QString::fromLatin1(path);
    return {};
}

inline QString odbcSqliteConnect(const QString& file)
{
    return QStringLiteral("DRIVER=%1;DATABASE=%2").arg(odbcSqliteDriver(), file);
}

// A PostgreSQL server in a temporary folder, on 127.0.0.1 at a port of 22200..22299, started
// with trust for the user "korva" (or, given a password, asking "korva" for it) and stopped
// (immediately) when the object goes. Run as root, the server runs as the system's "postgres" user.
class PostgresServer {
public:
    ~PostgresServer() { stop(); }

    bool start(const QString&, const QString& password = {})
    {
        const QString bin = QStringLiteral("/usr/lib/postgresql/15/bin/");
        if (!QFileInfo::exists(bin + QStringLiteral("initdb"))) {
            m_whyNot = QStringLiteral("PostgreSQL's server programs are not installed (") + bin + QStringLiteral(")");
            return false;
        }
        m_root = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/korva-pg-XXXXXX"));
        const QString data = m_root->filePath(QStringLiteral("data"));
        m_asRoot = geteuid() == 0;
        if (m_asRoot && (!run(QStringLiteral("chown"), {QStringLiteral("postgres"), m_root->path()}, false))) {
            m_whyNot = QStringLiteral("the folder cannot be given to the postgres user");
            return false;
        }
        QStringList initdb {QStringLiteral("-D"), data, QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-U"),
            QStringLiteral("korva"), QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-sync")};
        if (!password.isEmpty()) {
            const QString passwordFile = m_root->filePath(QStringLiteral("password"));
            QFile file(passwordFile);
            if (!file.open(QIODevice::WriteOnly) || file.write(password.toUtf8()) < 0) {
                m_whyNot = QStringLiteral("the password file cannot be written");
                return false;
            }
            file.close();
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
            initdb[3] = QStringLiteral("scram-sha-256");
            initdb << QStringLiteral("--pwfile=") + passwordFile;
        }
        if (!run(bin + QStringLiteral("initdb"), initdb, true)) {
            m_whyNot = QStringLiteral("initdb failed: ") + m_output;
            return false;
        }
        m_port = 22200 + int(getpid() % 100);
        const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -F").arg(m_port).arg(m_root->path());
        if (!run(bin + QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), data, QStringLiteral("-o"), options, QStringLiteral("-l"), m_root->filePath(QStringLiteral("log")),
                    QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("30"), QStringLiteral("start")},
                true)) {
            m_whyNot = QStringLiteral("the server did not start: ") + m_output;
            return false;
        }
        m_data = data;
        return true;
    }

    void stop()
    {
        if (m_data.isEmpty())
            return;
        run(QStringLiteral("/usr/lib/postgresql/15/bin/pg_ctl"),
            {QStringLiteral("-D"), m_data, QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("-t"),
                QStringLiteral("30"), QStringLiteral("stop")},
            true);
        m_data.clear();
    }

    QString connectString() const
    {
        return QStringLiteral("pgsql;host=127.0.0.1;port=%1;dbname=postgres;user=korva").arg(m_port);
    }
    const QString& whyNot() const { return m_whyNot; }

private:
    // Runs the program (as the postgres user when the test runs as root and asked), at most a minute.
    bool run(const QString& program, QStringList arguments, bool asServerUser)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (asServerUser && m_asRoot) {
            arguments.prepend(program);
            arguments.prepend(QStringLiteral("--"));
            arguments.prepend(QStringLiteral("postgres"));
            arguments.prepend(QStringLiteral("-u"));
            process.start(QStringLiteral("runuser"), arguments);
        } else {
            process.start(program, arguments);
        }
        if (!process.waitForFinished(eventWaitMs)) {
            process.kill();
            process.waitForFinished(5000);
            m_output = QStringLiteral("timed out");
            return false;
        }
        m_output = QString::fromLocal8Bit(process.readAll());
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_data;
    QString m_output;
    QString m_whyNot;
    int m_port = 0;
    bool m_asRoot = false;
};

} // namespace korva::testing
