// Writes the databases the program folder's set-up copies for a new user, through the store's
// own routines: korva_makeexamples <folder> writes example.korva and demo.korva there. The program folder (icons, picture, texts) comes from KORVA_HOME.
#include "tools/DatabaseWriter.h"
#include "tools/ExampleDatabases.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    using namespace korva::tools;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korva_makeexamples <folder>\n");
        return 2;
    }
    if (!prepareProgram("korva_makeexamples"))
        return 1;
    const QDir folder(QDir::cleanPath(QString::fromLocal8Bit(argv[1])));
    const bool written = writeExampleDatabase(folder.filePath(QStringLiteral("example.korva")))
        && writeDemoDatabase(folder.filePath(QStringLiteral("demo.korva")));
    return written ? 0 : 1;
}
