// Stands in for the desktop's programs in a test: every address of the scheme (local files unless
// told otherwise, "mailto" for the mail program) handed to QDesktopServices while it lives is
// noted instead of opened.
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

} // namespace korva::testing
