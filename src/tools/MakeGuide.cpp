// Writes the printable guide of the edition from the study documents' pages: the HTML page of
// each documents folder, in folder order, one after the other in one PDF file:
// korva_makeguide <documents folder> <target file>.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: korva_makeguide <documents folder> <target file>\n");
        return 2;
    }
    const QDir documents(QString::fromLocal8Bit(argv[1]));
    QString body;
    const QStringList folders = documents.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        const QDir pages(documents.filePath(folder));
        for (const QString& page : pages.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
            QFile file(pages.filePath(page));
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "korva_makeguide: cannot read %s\n", qPrintable(file.fileName()));
                return 1;
            }
            QTextDocument part;
            part.setHtml(QString::fromUtf8(file.readAll()));
            body += part.toHtml();
        }
    }
    if (body.isEmpty()) {
        std::fprintf(stderr, "korva_makeguide: no pages in %s\n", argv[1]);
        return 1;
    }
    // Written whole beside the target, then put in its place.
    const QString target = QString::fromLocal8Bit(argv[2]);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "korva_makeguide: cannot write %s\n", argv[2]);
        return 1;
    }
    {
        QPdfWriter pdf(&out);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setTitle(QStringLiteral("Quorvane Inventory: first steps"));
        QTextDocument guide;
        guide.setHtml(body);
        guide.print(&pdf);
    }
    return out.commit() ? 0 : 1;
}
