#include "store/MenuImages.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionsState.h"
#include "store/MenuIcons.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace korva;

// A stored icon marks its transparent points with magenta; the tree and the menus show them
// transparent, and every other colour as it is.
TEST(MenuImages, TheKeyColourOfStoredIconsShowsTransparent)
{
    QImage icon(2, 1, QImage::Format_RGB32);
    icon.setPixel(0, 0, qRgb(255, 0, 255));
    icon.setPixel(1, 0, qRgb(254, 0, 255));
    addMenuImage(QStringLiteral("test_key_colour"), icon);
    const QImage shown = menuImage(QStringLiteral("test_key_colour"));
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(shown.pixel(1, 0), qRgb(254, 0, 255));
}

namespace {

// The image keys the sources hand the image list as plain texts: the last argument of each call
// that asks for a picture, a literal or a text constant of the same file. Keys of the database's
// own icons ("<ico>...") and key prefixes ("ext:") are not the program's.
struct AskedKey {
    QString key;
    QString file;
    bool fileDrawsItsOwn = false; // the asking file adds pictures of its own to the list
};

QString lastArgument(const QString& text, qsizetype open)
{
    int depth = 0;
    qsizetype start = open + 1;
    bool quoted = false;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' && text[i - 1] != u'\\')
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth == 0)
            return text.mid(start, i - start).trimmed();
        else if (c == u',' && depth == 1)
            start = i + 1;
    }
    return {};
}

std::vector<AskedKey> keysAskedInSources()
{
    static const QRegularExpression call(QStringLiteral(
        "\\b(suAddListItem|suEnsureMenuIcon|menuImage|menuImageExists|glSetButtonIcon|tsAddIconListRow)\\("));
    static const QRegularExpression literal(
        QStringLiteral("^(?:QStringLiteral|QLatin1String|QString::fromLatin1)\\(\"([^\"]*)\"\\)$"));
    static const QRegularExpression constant(
        QStringLiteral("const QString (\\w+)\\s*=\\s*QStringLiteral\\(\"([^\"]*)\"\\)"));
    std::vector<AskedKey> asked;
    QDirIterator files(QStringLiteral(KORVA_SOURCE_DIR "/src"), { QStringLiteral("*.cpp") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        QHash<QString, QString> constants;
        for (const QRegularExpressionMatch& m : constant.globalMatch(text))
            constants.insert(m.captured(1), m.captured(2));
        const bool drawsItsOwn = text.contains(QStringLiteral("addMenuImage("));
        for (const QRegularExpressionMatch& m : call.globalMatch(text)) {
            const QString argument = lastArgument(text, m.capturedEnd() - 1);
            const QRegularExpressionMatch l = literal.match(argument);
            const QString key = l.hasMatch() ? l.captured(1) : constants.value(argument);
            if (key.isEmpty() || key.startsWith(u'<') || key.endsWith(u':'))
                continue;
            asked.push_back(
                { key, QDir(QStringLiteral(KORVA_SOURCE_DIR)).relativeFilePath(path), drawsItsOwn });
        }
    }
    return asked;
}

} // namespace

// Issue 80: the command chooser's group pictures, the pickers' bullet and the field lists' showed
// the placeholder picture, for the list held none of them. Every key the code asks for has a
// picture from the start, unless the window asking draws its own.
TEST(MenuImages, EveryKeyTheProgramAsksForHasAPicture)
{
    resetMenuIconCache();
    const std::vector<AskedKey> asked = keysAskedInSources();
    ASSERT_GT(asked.size(), 20u) << "the sources were read";
    for (const AskedKey& a : asked) {
        if (!a.fileDrawsItsOwn) {
            EXPECT_TRUE(menuImageExists(a.key))
                << a.key.toStdString() << " asked for in " << a.file.toStdString();
        }
    }

    pvLoadActionCommands();
    ASSERT_FALSE(gActionsState.actionCommands.empty());
    for (const ActionCommandDef& command : gActionsState.actionCommands) {
        const QString key = pvGetActionCategoryIcon(command.DisplayText);
        if (!command.Separator) {
            EXPECT_TRUE(!key.isEmpty() && menuImageExists(key))
                << "the group of " << command.DisplayText.toStdString() << ": " << key.toStdString();
        }
    }
    setActionCommands({});

    // The pictures are drawn, not blank.
    for (const QString& key :
        { QStringLiteral("dbnext"), QStringLiteral("cycle"), QStringLiteral("act_field") }) {
        const QImage image = menuImage(key);
        ASSERT_EQ(image.size(), QSize(16, 16)) << key.toStdString();
        int painted = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        EXPECT_GT(painted, 20) << key.toStdString();
    }
}
