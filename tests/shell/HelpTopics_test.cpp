// Every help topic the program asks for has its page in the help folder: the topics
// the code names, with their anchors, and those of the action catalogue.
#include "actions/ActionCatalogue.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Topic literals such as "net.htm" or "charts.htm#p1" in the program's sources.
QSet<QString> topicsNamedInTheCode()
{
    QSet<QString> topics;
    const QRegularExpression literal(QStringLiteral(R"re("([a-z0-9_]+\.htm(?:#\w+)?)")re"));
    QDirIterator files(QStringLiteral(KORVA_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
        QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = literal.globalMatch(text); match.hasNext();)
            topics.insert(match.next().captured(1));
    }
    return topics;
}

} // namespace

TEST(HelpTopics, EveryTopicTheProgramAsksForHasItsPage)
{
    const QDir help(QStringLiteral(KORVA_BUILD_PROGRAM_DIR "/KORVA/help"));
    QSet<QString> topics = topicsNamedInTheCode();
    // The scan itself works: topics asked for by a window, by a computed choice and with an anchor.
    for (const char* known : {"net.htm", "format_date.htm", "charts.htm#p1"})
        EXPECT_TRUE(topics.contains(QString::fromLatin1(known))) << known;

    std::vector<ActionCommandDef> actions;
    ASSERT_TRUE(readActionCatalogue(QStringLiteral(KORVA_BUILD_PROGRAM_DIR "/data/ubact.dat"), actions).ok);
    for (const ActionCommandDef& action : actions)
        if (!action.Separator && !action.Note.isEmpty())
            topics.insert(action.Note + QStringLiteral(".htm"));

    for (const QString& topic : topics) {
        SCOPED_TRACE(topic.toStdString());
        const QString page = topic.section(QLatin1Char('#'), 0, 0);
        const QString anchor = topic.section(QLatin1Char('#'), 1);
        QFile file(help.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no page " << page.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("<h1>")) || html.contains(QStringLiteral("<h2>")));
        if (!anchor.isEmpty()) {
            EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(anchor))) << "no anchor " << anchor.toStdString();
        }
    }
}

// Each written page says how to do what its window offers: at least one numbered list of
// steps, and links only to pages that are there.
TEST(HelpTopics, EveryWrittenPageGivesNumberedStepsAndLinksToPagesThatExist)
{
    const QDir help(QStringLiteral(KORVA_SOURCE_DIR "/program/KORVA/help"));
    const QStringList pages = help.entryList({ QStringLiteral("*.htm") }, QDir::Files);
    ASSERT_TRUE(pages.contains(QStringLiteral("scripts.htm")));
    const QRegularExpression steps(QStringLiteral(R"re(<ol>\s*<li>(?:\s|<[^>]*>)*[^<\s])re"));
    const QRegularExpression link(QStringLiteral(R"re(href="([a-z0-9_]+\.htm)(?:#\w+)?")re"));
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        QFile file(help.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(steps.match(html).hasMatch()) << "no numbered steps";
        for (auto match = link.globalMatch(html); match.hasNext();) {
            const QString target = match.next().captured(1);
            EXPECT_TRUE(help.exists(target)) << "link to a missing page " << target.toStdString();
        }
    }
}
