// Writes the blank database that new databases are copied from, through the store's own
// creation routine: korva_makeempty <target file>. The program folder (icons, picture, texts)
// comes from KORVA_HOME.
#include "tools/DatabaseWriter.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korva_makeempty <target file>\n");
        return 2;
    }
    if (!korva::tools::prepareProgram("korva_makeempty"))
        return 1;
    const QString target = QDir::cleanPath(QString::fromLocal8Bit(argv[1]));
    return korva::tools::writeDatabase("korva_makeempty", target, [] { return true; }) ? 0 : 1;
}
