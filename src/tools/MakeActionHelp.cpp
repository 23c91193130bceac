// Writes a help page for every help topic of the action catalogue, from the catalogue's own
// entries: korva_makeactionhelp <catalogue file> <help folder>. An entry's page names the action,
// what it answers and each parameter with the value an empty one stands for; entries that share
// a topic share its page.
#include "actions/ActionCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstdio>

namespace {

using korva::ActionCommandDef;

// The display text without its category prefix ("SOF  ") and its result mark ("*").
QString actionTitle(const ActionCommandDef& def)
{
    QString text = def.DisplayText;
    if (text.startsWith(QLatin1Char('*')))
        text.remove(0, 1);
    return text.mid(5).trimmed();
}

// A choice list's items: "asy  Play*sto  Stop" gives "Play, Stop".
QString choiceNames(const QString& choices)
{
    QStringList names;
    for (const QString& item : choices.split(QLatin1Char('*'), Qt::SkipEmptyParts))
        names << item.mid(5).trimmed();
    return names.join(QStringLiteral(", "));
}

QString actionSection(const ActionCommandDef& def)
{
    QString html = QStringLiteral("<h2>%1</h2>\n<p>Action <code>%2</code>%3.</p>\n")
                       .arg(actionTitle(def).toHtmlEscaped(), def.Code.toHtmlEscaped(),
                           def.NeedsRecord > 0 ? QStringLiteral(", run on the current record") : QString());
    if (def.HasResult) {
        QString result = def.ResultText;
        if (result.startsWith(QLatin1Char('!')))
            result.remove(0, 1);
        html += QStringLiteral("<p>It answers: %1.</p>\n").arg(result.toHtmlEscaped());
    }
    if (def.ParamCount == 0)
        return html + QStringLiteral("<p>It takes no parameters.</p>\n");
    html += QStringLiteral("<ul>\n");
    for (int16_t i = 0; i < def.ParamCount; ++i) {
        QString item = def.ParamLabel[size_t(i)].toHtmlEscaped();
        if (def.ParamType[size_t(i)] == korva::DT_CHOICE)
            item += QStringLiteral(": one of ") + choiceNames(def.ParamChoices[size_t(i)]).toHtmlEscaped();
        if (!def.ParamEmptyText[size_t(i)].isEmpty())
            item += QStringLiteral(" (left empty: %1)").arg(def.ParamEmptyText[size_t(i)].toHtmlEscaped());
        html += QStringLiteral("<li>%1</li>\n").arg(item);
    }
    return html + QStringLiteral("</ul>\n");
}

bool writePage(const QDir& folder, const QString& topic, const QString& body)
{
    QSaveFile out(folder.filePath(topic + QStringLiteral(".htm")));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QStringLiteral("<html>\n<head><meta charset=\"utf-8\"><title>Actions</title></head>\n<body>\n%1"
                             "<p>Parameters in square brackets take the value of a variable or a field when the "
                             "action runs. <a href=\"scripts.htm\">Scripts</a> &middot; <a href=\"index.htm\">Contents</a></p>\n"
                             "</body>\n</html>\n")
                  .arg(body)
                  .toUtf8());
    return out.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: korva_makeactionhelp <catalogue file> <help folder>\n");
        return 2;
    }
    std::vector<ActionCommandDef> entries;
    const korva::CatalogueReadResult read = korva::readActionCatalogue(QString::fromLocal8Bit(argv[1]), entries);
    if (!read.ok) {
        std::fprintf(stderr, "korva_makeactionhelp: %s\n", qPrintable(read.error));
        return 1;
    }
    QMap<QString, QString> pages; // topic -> sections, in catalogue order within a page
    for (const ActionCommandDef& def : entries) {
        if (def.Separator || def.Note.isEmpty())
            continue;
        // A topic is a file name in the help folder: letters, digits and underscores only.
        if (!QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(def.Note).hasMatch()) {
            std::fprintf(stderr, "korva_makeactionhelp: the topic \"%s\" is no page name\n", qPrintable(def.Note));
            return 1;
        }
        pages[def.Note] += actionSection(def);
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "korva_makeactionhelp: cannot make %s\n", argv[2]);
        return 1;
    }
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        if (!writePage(folder, page.key(), page.value())) {
            std::fprintf(stderr, "korva_makeactionhelp: cannot write %s\n", qPrintable(page.key()));
            return 1;
        }
    }
    return 0;
}
