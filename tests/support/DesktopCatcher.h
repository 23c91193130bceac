// Stands in for the desktop's programs in a test: every local file handed to QDesktopServices
// while it lives is noted instead of opened.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace korva::testing {

class DesktopCatcher : public QObject {
    Q_OBJECT
public:
    DesktopCatcher();
    ~DesktopCatcher() override;
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url);
};

} // namespace korva::testing
