// TLS for the sharing connections: the server's certificate and key, the client's trust.
#include "platform/engine/NetworkState.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

namespace korva::engine {

namespace {

// A failed open is told by the text put in error, since the empty bytes returned look the same as
// an empty file's.
QByteArray readAll(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString();
        return {};
    }
    return file.readAll();
}

} // namespace

// error must come in empty, as its text after each read is what tells a failure. out is written
// only after the checks pass, so a failed load leaves the caller's configuration as it was.
bool loadServerTls(const QString& certPath, const QString& keyPath, QSslConfiguration& out, QString& error)
{
    const QList<QSslCertificate> chain = QSslCertificate::fromData(readAll(certPath, error), QSsl::Pem);
    if (!error.isEmpty())
        return false;
    const QByteArray keyBytes = readAll(keyPath, error);
    if (!error.isEmpty())
        return false;
    QSslKey key(keyBytes, QSsl::Rsa, QSsl::Pem);
    // Parsing under the wrong algorithm gives a null key, so an EC key is found by this second
    // try.
    if (key.isNull())
        key = QSslKey(keyBytes, QSsl::Ec, QSsl::Pem);
    // The empty chain is tested before first(), which needs an element. An RSA certificate with an
    // EC key is refused here.
    if (chain.isEmpty() || key.isNull() || chain.first().publicKey().algorithm() != key.algorithm()) {
        error = QStringLiteral("the sharing server's certificate or key is no PEM file of a certificate or key");
        return false;
    }
    out = QSslConfiguration::defaultConfiguration();
    out.setLocalCertificateChain(chain);
    out.setPrivateKey(key);
    out.setPeerVerifyMode(QSslSocket::VerifyNone); // clients prove themselves by their login
    out.setProtocol(QSsl::TlsV1_2OrLater);
    return true;
}

QSslConfiguration clientTlsConfiguration(const QString& trustPath)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    if (!trustPath.isEmpty()) {
        QString error;
        QList<QSslCertificate> authorities = configuration.caCertificates();
        // These join the default authorities, so servers those vouch for are still accepted.
        authorities += QSslCertificate::fromData(readAll(trustPath, error), QSsl::Pem);
        configuration.setCaCertificates(authorities);
    }
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    return configuration;
}

} // namespace korva::engine
