// Draws the program's icon for the desktop's icon theme: korva_makeicons <picture.svg> <name>
// <folder> <size>... writes <folder>/<size>x<size>/apps/<name>.png for each size, the layout of
// the hicolor theme's folders.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    // argc counts the program's own name too, so 5 is the least that holds picture, name, folder
    // and one size.
    if (argc < 5) {
        std::fprintf(stderr, "usage: korva_makeicons <picture.svg> <name> <folder> <size>...\n");
        return 2;
    }
    QSvgRenderer picture(QString::fromLocal8Bit(argv[1]));
    if (!picture.isValid()) {
        std::fprintf(stderr, "korva_makeicons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        // atoi answers 0 for text that does not begin with a number, and the range check then
        // refuses it. Icons of the sizes before a bad one are already written by then.
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "korva_makeicons: not a size: %s\n", argv[i]);
            return 2;
        }
        // One arg call fills both %2: folder "icons" and size 48 give "icons/48x48/apps".
        const QString sizeFolder = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so what the picture leaves uncovered must be cleared
        // first.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.render(&painter);
        painter.end();
        const QString path = sizeFolder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(sizeFolder) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "korva_makeicons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
