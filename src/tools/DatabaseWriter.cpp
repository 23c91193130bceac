#include "tools/DatabaseWriter.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "platform/engine/Engine.h"
#include "shell/UnattendedMessages.h"
#include "shell/WindowLinks.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace korva::tools {

bool prepareProgram(const char* toolName)
{
    // The per-user folder (recent files, settings) of a build run is a throwaway one.
    static const auto userHome = std::make_unique<QTemporaryDir>();
    setUserDataHome(userHome->path());
    // The store reaches the windows and the action language through the links, as in the program.
    installWindowLinks();
    suInitGlobals();
    if (!txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false)) {
        std::fprintf(stderr, "%s: no language texts under %s\n", toolName, qPrintable(gProgram.appPath));
        return false;
    }
    return true;
}

bool writeDatabase(const char* toolName, const QString& target, const std::function<bool()>& fill)
{
    // Nobody answers messages in a build: each one is printed, and fails the write.
    const UnattendedMessages messages([toolName](const QString& text) { std::fprintf(stderr, "%s: %s\n", toolName, qPrintable(text)); });
    QDir().mkpath(QFileInfo(target).absolutePath());
    QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    neCreateDatabase(part);
    const bool filled = gDbClosed == 0 && fill();
    (void)neCloseDb(); // a refused save is a message, which fails the write below
    if (!filled || !messages.texts().isEmpty()) {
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
