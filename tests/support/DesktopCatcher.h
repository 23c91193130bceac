// Stands in for the desktop's programs in a test: while it lives, every target of its scheme is
// noted instead of opened. Local files (the default) and web and mail addresses reach the
// desktop's launcher through the shell-open layer; "mailto" alone also catches the addresses the
// mail route hands QDesktopServices.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace korva::testing {

class DesktopCatcher : public QObject {
    Q_OBJECT
public:
    explicit DesktopCatcher(const QString& scheme = QStringLiteral("file"));
    ~DesktopCatcher() override;
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url);

private:
    QString m_scheme;
};

// The address a target handed to the shell-open layer stands for: a local path as a file URL.
QUrl desktopTargetUrl(const QString& target);

} // namespace korva::testing
