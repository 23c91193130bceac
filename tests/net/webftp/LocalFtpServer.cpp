/*
 * Runs a pyftpdlib server in a child Python process, so that tests can speak real FTP over the
 * loopback address. The constructor makes a certificate with openssl if asked, starts Python with
 * the script above as its argument and waits for the line with the port. A step that fails leaves
 * the port at 0, so a test asks started() before it uses location().
 */
#include "LocalFtpServer.h"
#include "support/Patience.h"

namespace korva::testing {

namespace {

// A free port is taken by the server itself and written on its first line.
const char* const serverScript = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer
authorizer = DummyAuthorizer()
authorizer.add_user('user', 'S3cr3t-pw', sys.argv[1], perm='elradfmwMT')
handler = FTPHandler
if len(sys.argv) > 2:
    handler = TLS_FTPHandler
    handler.certfile = sys.argv[2]
handler.authorizer = authorizer
handler.auth_failed_timeout = 0
server = FTPServer(('127.0.0.1', 0), handler)
print(server.address[1], flush=True)
server.serve_forever()
)";

constexpr int startWaitMs = eventWaitMs;

} // namespace

LocalFtpServer::LocalFtpServer(Security security)
{
    QStringList arguments = {QStringLiteral("-c"), QString::fromLatin1(serverScript), m_root.path()};
    if (security == Security::SelfSignedTls) {
        const QString pem = m_keys.filePath(QStringLiteral("server.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), pem, QStringLiteral("-out"), pem});
        if (!openssl.waitForFinished(startWaitMs) || openssl.exitCode() != 0)
            return;
        arguments << pem;
    }
    // The port is read from standard output, so what the server writes to standard error must not
    // mix with it.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!m_process.waitForStarted(startWaitMs))
        return;
    // The line may already be buffered, hence the test before each wait; a timeout or the child's
    // exit ends the loop.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(startWaitMs)) {
    }
    // An empty or non-numeric line converts to 0, which means not started.
    m_port = m_process.readLine().trimmed().toInt();
}

LocalFtpServer::~LocalFtpServer()
{
    m_process.kill();
    m_process.waitForFinished(startWaitMs);
}

QString LocalFtpServer::location(const QString& folder) const
{
    return QStringLiteral("ftp://127.0.0.1:%1/").arg(m_port) + folder;
}

} // namespace korva::testing
