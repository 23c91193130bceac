// Reading the study documents, their scroll range, the paths of their views and the wrapping of
// their descriptions.
#include "shell/StudyDocs.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace korva;
using korva::testing::tempPath;

namespace {

// Makes the parent folders first, because opening a file for writing does not create them. A
// failure of either step comes back as false, so callers wrap it in ASSERT_TRUE.
bool writeDocFile(const QString& path, const QByteArray& content)
{
    return QDir().mkpath(QFileInfo(path).absolutePath()) && korva::testing::writeTestFile(path, content);
}

} // namespace

TEST(StudyDocs, ReadsTitleKindsDescriptionAndViews)
{
    const QString docs = tempPath(QStringLiteral("docs/"));
    // The layout the reader has to follow: title, kind words, a line that is skipped, description
    // lines up to an empty line, then one view per line up to the next empty line. The name
    // after.txt stands behind that second empty line and must not become a third kind of view.
    ASSERT_TRUE(writeDocFile(docs + "a/info.txt",
        "Stock basics\r\nPDF  Video\r\nignored\r\nFirst line of the text\r\n  second line  \r\n\r\n"
        "guide.pdf\r\nclip.mp4, video\r\nnotes.html, html, Read the notes\r\n\r\nafter.txt\r\n"));
    // This file has bare line feeds and ends inside its description, so neither CRLF nor a closing
    // empty line may be required.
    ASSERT_TRUE(writeDocFile(docs + "b/info.txt", "Only a title\nhtml\n\nWords\n"));
    ASSERT_TRUE(writeDocFile(docs + "c/readme.txt", "a folder without its description file is no document"));
    ASSERT_TRUE(writeDocFile(docs + "loose.txt", "a file beside the documents is no document"));

    const std::vector<DocEntry> list = readStudyDocs(docs);
    ASSERT_EQ(list.size(), 2u);
    const DocEntry& a = list[0];
    EXPECT_EQ(a.folder, "a");
    EXPECT_EQ(a.title, "Stock basics");
    ASSERT_EQ(a.kindCount, 2);
    EXPECT_EQ(a.kindWords[0], "pdf");
    EXPECT_EQ(a.kindWords[1], "video");
    // Each description line loses its trailing blanks, keeps its leading ones and gets one blank
    // behind it. The three blanks in the middle are that one plus the two that lead the second
    // line.
    EXPECT_EQ(a.description, "First line of the text   second line ");
    ASSERT_EQ(a.viewCount, 3) << "the views end at the empty line";
    // The kind and the caption are optional fields after the file name, so the rows run through
    // one, two and three fields.
    const struct {
        int view;
        const char* file;
        const char* kind;
        const char* caption;
    } views[] = {
        {0, "guide.pdf", "pdf", "guide.pdf"},     // one field: kind from the extension
        {1, "clip.mp4", "video", "clip.mp4"},     // two fields: the caption is the file name
        {2, "notes.html", "html", "Read the notes"},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        EXPECT_EQ(a.viewFiles[size_t(v.view)], v.file);
        EXPECT_EQ(a.viewKinds[size_t(v.view)], v.kind);
        EXPECT_EQ(a.viewCaptions[size_t(v.view)], v.caption);
    }
    // A file that ends within its description has that description and no views.
    EXPECT_EQ(list[1].description, "Words ");
    EXPECT_EQ(list[1].viewCount, 0);
}

TEST(StudyDocs, AMissingFolderOrTooManyViewsAndKindsStayInTheirLimits)
{
    EXPECT_TRUE(readStudyDocs(tempPath(QStringLiteral("nowhere/"))).empty());

    const QString docs = tempPath(QStringLiteral("docs/"));
    // Eight kind words and twenty views are meant to exceed both limits. The counts must then stop
    // exactly at the limits, which holds only while studyDocKindLimit is at most 8 and
    // studyDocViewLimit at most 20.
    QByteArray info = "Many\na b c d e f g h\n\nText\n\n";
    for (int i = 0; i < 20; ++i)
        info += "view" + QByteArray::number(i) + ".html\n";
    ASSERT_TRUE(writeDocFile(docs + "many/info.txt", info));
    const std::vector<DocEntry> list = readStudyDocs(docs);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kindCount, studyDocKindLimit);
    EXPECT_EQ(list[0].viewCount, studyDocViewLimit);
}

TEST(StudyDocs, ScrollMaximumCountsTheRowsBeyondTheSeventh)
{
    // The maximum is the count less seven, but not below zero: 129 rows give 122, and seven rows
    // or fewer give 0.
    const struct {
        int count;
        int maximum;
    } cases[] = {{0, 0}, {7, 0}, {8, 1}, {129, 122}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(studyDocsScrollMax(c.count), c.maximum);
    }
}

TEST(StudyDocs, ViewPathsStayInsideTheDocumentsFolder)
{
    const QString docs = tempPath(QStringLiteral("docs/"));
    ASSERT_TRUE(writeDocFile(docs + "a/guide.html", "<p>guide</p>"));
    // The file really exists where both the climbing name and the link lead, so an empty path for
    // them comes from the refusal and not from a missing file.
    ASSERT_TRUE(writeDocFile(tempPath(QStringLiteral("secret.txt")), "not a document"));
    ASSERT_TRUE(QFile::link(tempPath(QStringLiteral("secret.txt")), docs + "a/link.txt"));
    DocEntry doc;
    doc.folder = QStringLiteral("a");
    // From docs/a the name ../../secret.txt reaches the folder above docs. The last name also
    // holds a climbing part but ends inside the folder, so it has to be accepted.
    const char* const files[] = {"guide.html", "../../secret.txt", "/etc/passwd", "link.txt", "", "sub/../guide.html"};
    // The count makes views 0 to 5 valid, which leaves 6 as the first index past the end.
    doc.viewCount = int16_t(std::size(files));
    for (size_t j = 0; j < std::size(files); ++j)
        doc.viewFiles[j] = QString::fromLatin1(files[j]);
    EXPECT_EQ(studyDocViewPath(docs, doc, 0), docs + "a/guide.html");
    EXPECT_EQ(studyDocViewPath(docs, doc, 1), "") << "a name that climbs out of the folder";
    EXPECT_EQ(studyDocViewPath(docs, doc, 2), "") << "an absolute name";
    EXPECT_EQ(studyDocViewPath(docs, doc, 3), "") << "a link that points out of the folder";
    EXPECT_EQ(studyDocViewPath(docs, doc, 4), "");
    // No folder named sub is made here, so the dots must be resolved in the name itself, and the
    // answer is the shortened path.
    EXPECT_EQ(studyDocViewPath(docs, doc, 5), docs + "a/guide.html");
    EXPECT_EQ(studyDocViewPath(docs, doc, 6), "") << "no such view";
}

TEST(StudyDocs, WrapBreaksAtBlanksAndSplitsAWordTooWideAlone)
{
    // Counting characters instead of measuring a font makes the expected lines the same on every
    // machine.
    const auto width = [](const QString& text) { return double(text.size()); };  // one unit a character
    // With limit 9, "the quick" fits exactly and "brown" starts the next line. With limit 4 the
    // ten letters do not fill up the line of "a" but start their own, giving "abcd" and "efgh";
    // the rest "ij" still takes "b" behind it. Runs of blanks shrink to one, and an empty text
    // gives no lines at all.
    const struct {
        const char* text;
        double limit;
        QStringList lines;
    } cases[] = {
        {"the quick brown fox ", 9, {"the quick", "brown fox"}},
        {"  spaced   out  ", 20, {"spaced out"}},
        {"a abcdefghij b ", 4, {"a", "abcd", "efgh", "ij b"}},
        {"", 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QStringList lines = wrapText(QString::fromLatin1(c.text), c.limit, width);
        EXPECT_EQ(lines, c.lines);
        for (const QString& line : lines)
            EXPECT_LE(width(line), c.limit);
    }
}
