// The korva program: starts the application and shows the main window.
#include "shell/Product.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(korva::productShortName());
    QMainWindow window;
    window.setWindowTitle(korva::productName());
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}
