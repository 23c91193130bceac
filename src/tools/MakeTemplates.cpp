// Writes the templates database through the store's own routines: korva_maketemplates <file>.
// The program folder (icons, pictures, texts) comes from KORVA_HOME.
#include "tools/DatabaseWriter.h"
#include "tools/TemplateDatabase.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    using namespace korva::tools;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korva_maketemplates <file>\n");
        return 2;
    }
    if (!prepareProgram("korva_maketemplates"))
        return 1;
    return writeTemplates(QDir::cleanPath(QString::fromLocal8Bit(argv[1]))) ? 0 : 1;
}
