// A real SMTP server for the mail tests: the receiver smtp_sink.py on the loopback address,
// started and stopped by the test; what it received is read back from its folder.
#pragma once

#include "support/Patience.h"
#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>

#include <memory>

namespace korva::testing {

class SmtpSink {
public:
    // A port of the ports kept for these tests (21600 to 21699) that nothing listens on and no
    // other sink of this run was given.
    static quint16 freePort()
    {
        static int next = 0;
        for (int tries = 0; tries < 100; ++tries) {
            const quint16 port = quint16(21600 + next);
            next = (next + 1) % 100;
            QTcpServer probe;
            if (probe.listen(QHostAddress::LocalHost, port))
                return port;
        }
        return 0;
    }

    explicit SmtpSink(quint16 port = freePort()) : m_port(port), m_folder(tempPath(QStringLiteral("sink%1").arg(port)))
    {
        QDir().mkpath(m_folder);
    }
    ~SmtpSink() { stop(); }

    quint16 port() const { return m_port; }
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // Starts listening; accounts "user:password[,user:password]" make a login required, tls an
    // encrypted link (STARTTLS, a self-signed certificate). False when the server did not come
    // up within ten seconds.
    bool start(const QString& accounts = {}, bool tls = false)
    {
        QString python = QStringLiteral("/usr/bin/python3");
        if (!QFileInfo(python).isExecutable())
            python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::SeparateChannels);
        QStringList arguments{ QStringLiteral(KORVA_MAIL_TEST_DIR "/smtp_sink.py"), QStringLiteral("--port"),
            QString::number(m_port), QStringLiteral("--folder"), m_folder, QStringLiteral("--auth"), accounts };
        if (tls)
            arguments << QStringLiteral("--tls");
        m_process->start(python, arguments);
        const QDeadlineTimer deadline(eventWaitMs);
        while (!deadline.hasExpired()) {
            if (m_process->canReadLine() && m_process->readLine().startsWith("ready"))
                return true;
            if (!m_process->waitForReadyRead(int(deadline.remainingTime())))
                break;
        }
        return m_process->canReadLine() && m_process->readLine().startsWith("ready");
    }

    void stop()
    {
        if (!m_process)
            return;
        m_process->kill();
        m_process->waitForFinished(5000);
        m_process.reset();
    }

    // The messages received so far, in the order they arrived.
    QList<QJsonObject> mails() const
    {
        QList<QJsonObject> list;
        for (int n = 1;; ++n) {
            QFile file(m_folder + QStringLiteral("/mail-%1.json").arg(n));
            if (!file.open(QIODevice::ReadOnly))
                return list;
            list << QJsonDocument::fromJson(file.readAll()).object();
        }
    }

    // The number of connections that greeted the server.
    int connections() const { return readFile(QStringLiteral("ehlo")).trimmed().toInt(); }
    QStringList logins() const
    {
        return QString::fromUtf8(readFile(QStringLiteral("logins"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QByteArray readFile(const QString& name) const
    {
        QFile file(m_folder + QLatin1Char('/') + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    quint16 m_port;
    QString m_folder;
    std::unique_ptr<QProcess> m_process;
};

} // namespace korva::testing
