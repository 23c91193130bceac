/*
 * Loads language texts from a file and looks them up by group and item number. A line that does
 * not start with a space opens a group, and indented lines add items to it. Edition texts are kept
 * beside the main ones under negative group numbers.
 */
#include "shell/LanguageTexts.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace korva {

namespace {

// The least language tables: group number to its items, in file order.
QHash<int, QStringList>& texts()
{
    static QHash<int, QStringList> t;
    return t;
}

} // namespace

QString txGetText(int16_t group, int16_t item)
{
    return texts().value(group).value(item);
}

bool txLoadTextFile(const QString& path, bool edition)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // A main file replaces everything, edition texts included, so it has to be loaded first.
    if (!edition)
        texts().clear();
    QTextStream in(&file);
    int group = 0;
    bool inGroup = false;
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (line.size() <= 4 || line.startsWith(u'['))
            continue;
        line.replace(QStringLiteral("[br]"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
        // "00523  Open" opens group 523 with "Open" as item 0; the next indented line gives item
        // 1, its text again from the eighth character.
        if (line.at(0) != u' ') {
            bool ok = false;
            group = line.left(5).toInt(&ok);
            inGroup = ok;
            if (edition)
                group = -group;
            if (inGroup)
                texts()[group].clear();
        }
        if (inGroup)
            texts()[group].append(line.mid(7));
    }
    return true;
}

} // namespace korva
