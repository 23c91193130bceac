// Writes the blank database that new databases are copied from, through the store's own
// creation routine: korva_makeempty <target file>. The program folder (icons, picture, texts)
// comes from KORVA_HOME. Nobody answers messages in a build, so any message box is dismissed
// and the run fails.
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

int main(int argc, char* argv[])
{
    using namespace korva;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korva_makeempty <target file>\n");
        return 2;
    }
    const QString target = QDir::cleanPath(QString::fromLocal8Bit(argv[1]));

    // The per-user folder (recent files, settings) of a build run is a throwaway one.
    const QTemporaryDir userHome;
    setUserDataHome(userHome.path());
    suInitGlobals();
    if (!txLoadTextFile(gAppPath + QStringLiteral("Texts/main_eng.txt"), false)) {
        std::fprintf(stderr, "korva_makeempty: no language texts under %s\n", qPrintable(gAppPath));
        return 1;
    }

    bool messageShown = false;
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, &app, [&messageShown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        messageShown = true;
        if (const auto* box = qobject_cast<QMessageBox*>(modal))
            std::fprintf(stderr, "korva_makeempty: %s\n", qPrintable(box->text()));
        modal->close();
    });
    dismiss.start(50);

    QDir().mkpath(QFileInfo(target).absolutePath());
    QString part = target + QStringLiteral(".part");
    neCreateDatabase(part);
    const bool created = gDbClosed == 0;
    neCloseDb();
    if (!created || messageShown) {
        QFile::remove(part);
        std::fprintf(stderr, "korva_makeempty: the database could not be created (%s)\n",
            qPrintable(engine::lastError()));
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        std::fprintf(stderr, "korva_makeempty: cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
