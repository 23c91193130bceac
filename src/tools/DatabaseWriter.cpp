#include "DatabaseWriter.h"

#include "platform/engine/Engine.h"
#include "shell/LanguageTexts.h"
#include "shell/ProgramFolders.h"
#include "shell/ProgramGlobals.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace korva::tools {

namespace {

// Nobody answers messages in a build: each one is printed and closed.
class MessageDismisser {
public:
    explicit MessageDismisser(const char* toolName)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, toolName] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            m_seen = true;
            if (const auto* box = qobject_cast<QMessageBox*>(modal))
                std::fprintf(stderr, "%s: %s\n", toolName, qPrintable(box->text()));
            modal->close();
        });
        m_timer.start(50);
    }
    bool seen() const { return m_seen; }

private:
    QTimer m_timer;
    bool m_seen = false;
};

} // namespace

bool prepareProgram(const char* toolName)
{
    // The per-user folder (recent files, settings) of a build run is a throwaway one.
    static const auto userHome = std::make_unique<QTemporaryDir>();
    setUserDataHome(userHome->path());
    suInitGlobals();
    if (!txLoadTextFile(gAppPath + QStringLiteral("Texts/main_eng.txt"), false)) {
        std::fprintf(stderr, "%s: no language texts under %s\n", toolName, qPrintable(gAppPath));
        return false;
    }
    return true;
}

bool writeDatabase(const char* toolName, const QString& target, const std::function<bool()>& fill)
{
    const MessageDismisser dismisser(toolName);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    neCreateDatabase(part);
    const bool filled = gDbClosed == 0 && fill();
    neCloseDb();
    if (!filled || dismisser.seen()) {
        QFile::remove(part);
        std::fprintf(stderr, "%s: %s could not be written (%s)\n", toolName, qPrintable(target), qPrintable(engine::lastError()));
        return false;
    }
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        std::fprintf(stderr, "%s: cannot write %s\n", toolName, qPrintable(target));
        return false;
    }
    return true;
}

} // namespace korva::tools
