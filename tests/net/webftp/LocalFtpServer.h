// An FTP server on the loopback address for the FTP tests (pyftpdlib in a child process),
// serving a temporary folder to the user "user" with the password "S3cr3t-pw", optionally with
// TLS under a certificate of its own that nobody vouches for.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace korva::testing {

class LocalFtpServer {
public:
    enum class Security { Plain, SelfSignedTls };
    explicit LocalFtpServer(Security security = Security::Plain);
    ~LocalFtpServer();
    bool started() const { return m_port != 0; }
    QString location(const QString& folder) const; // "ftp://127.0.0.1:<port>/" + folder
    QString root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
    QTemporaryDir m_keys;
    QProcess m_process;
    int m_port = 0;
};

} // namespace korva::testing
