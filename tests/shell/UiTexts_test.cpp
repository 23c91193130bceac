// Every text the program fetches by a literal group and item exists in the English file.
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Items per group of a language file, by the file's grammar; a group given twice is listed in
// `twice` (the reader would take one and lose the other's items).
QHash<int, int> itemCounts(const QString& path, QList<int>* twice = nullptr)
{
    QHash<int, int> counts;
    QFile file(path);
    // A file that can't be opened gives an empty result, the same as a file without groups; the
    // test's assertion on the counts catches both.
    if (!file.open(QIODevice::ReadOnly))
        return counts;
    int group = 0;
    bool inGroup = false;
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Lines of four characters or fewer, measured after the carriage return is cut off, and
        // lines starting with a bracket add no item and leave the current group as it is.
        if (line.size() <= 4 || line.startsWith(QLatin1Char('[')))
            continue;
        // A line that doesn't start with a space opens a group and is itself item 0, so the count
        // starts at 1. "2202 Text" followed by two indented lines gives 3, which makes items 0 to
        // 2 valid.
        if (!line.startsWith(QLatin1Char(' '))) {
            group = line.left(5).trimmed().toInt();
            inGroup = true;
            if (twice && counts.contains(group))
                twice->append(group);
            // For a repeated group the count starts again, so the last occurrence decides.
            counts[group] = 1;
        } else if (inGroup) {
            ++counts[group];
        }
    }
    return counts;
}

} // namespace

TEST(UiTexts, EveryLiteralTextReferenceExistsInTheEnglishFile)
{
    const QString root = QStringLiteral(KORVA_SOURCE_DIR);
    QList<int> twice;
    const QHash<int, int> counts = itemCounts(root + QStringLiteral("/program/Texts/main_eng.txt"), &twice);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_TRUE(twice.isEmpty()) << "groups given twice in main_eng.txt, first: " << twice.value(0);

    // Both arguments must be plain numbers, so a call with a variable item is not checked. The
    // optional minus sign lets a negative item be matched and then reported.
    const QRegularExpression call(QStringLiteral("txGetText\\(\\s*(-?\\d+)\\s*,\\s*(-?\\d+)\\s*\\)"));
    int references = 0;
    QStringList missing;
    QDirIterator files(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        for (auto it = call.globalMatch(source); it.hasNext();) {
            const auto match = it.next();
            const int group = match.captured(1).toInt();
            const int item = match.captured(2).toInt();
            ++references;
            // An unknown group counts 0 items, so whatever item is asked of it is missing.
            if (item < 0 || item >= counts.value(group, 0))
                missing << QStringLiteral("%1: %2/%3").arg(path.mid(root.size() + 1)).arg(group).arg(item);
        }
    }
    // Without this, a scan that matched no call would pass with an empty list.
    EXPECT_GT(references, 0);
    EXPECT_TRUE(missing.isEmpty()) << "texts missing from main_eng.txt:\n" << missing.join(QLatin1Char('\n')).toStdString();
}
