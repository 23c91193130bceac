// Word-processor documents: the formatting tags written into a .docx whose XML is checked, the
// package a word processor needs, and reading .docx, .odt and text files back (damaged ones
// with a message and no text).
#include "actions/ZipArchive.h"
#include "base/LanguageTexts.h"
#include "store/RecordData.h"
#include "textout/DocxDocument.h"
#include "textout/WordDocument.h"

#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

using namespace korva;
using korva::testing::tempPath;

namespace {

// Elements and attributes are matched by this namespace, not by the "w:" prefix, so drawing
// elements that share a local name such as "p" are not counted as paragraphs or text.
const QString wordNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// One text run of a document as a word processor shows it.
struct ShownRun {
    QString text;
    bool bold = false, italic = false, underline = false, strike = false;
    // Size and font hold what the run itself states and stay empty when it states nothing; the
    // styles part is not consulted.
    QString size; // half points
    QString font;
    // Counts the paragraphs opened so far, so the first is 1; 0 would mean a run found before any
    // paragraph.
    int paragraph = 0;
};

// A missing entry and an empty one both come back as an empty array, so it is the caller's check
// of the content that fails.
QByteArray entryOf(const QString& path, const QString& name)
{
    ZipReader zip(path);
    return zip.read(name).value_or(QByteArray());
}

// Walks the XML once, collecting format elements in one pending run and storing a copy at each
// text element. This relies on the run's properties standing before its text, as the format
// requires. A run that holds just a break yields no entry, and one with two text elements yields
// two entries of the same format.
std::vector<ShownRun> runsOf(const QByteArray& documentXml)
{
    std::vector<ShownRun> runs;
    QXmlStreamReader xml(documentXml);
    // Starting each run element from a fresh value keeps the previous run's format, and any
    // properties of a paragraph mark, from leaking into the next text.
    ShownRun run;
    int paragraph = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.namespaceUri() != wordNs)
            continue;
        const QString name = xml.name().toString();
        const auto attr
            = [&xml](const char* a) { return xml.attributes().value(wordNs, QLatin1String(a)).toString(); };
        if (name == u"p")
            ++paragraph;
        else if (name == u"r")
            run = ShownRun { {}, false, false, false, false, {}, {}, paragraph };
        else if (name == u"b")
            run.bold = true;
        else if (name == u"i")
            run.italic = true;
        else if (name == u"u")
            run.underline = attr("val") == u"single";
        else if (name == u"strike")
            run.strike = true;
        else if (name == u"sz")
            run.size = attr("val");
        else if (name == u"rFonts")
            run.font = attr("ascii");
        else if (name == u"t") {
            // Moves the reader on to the closing tag of the text element, so the loop continues
            // behind it. Spaces at the ends are kept, which is why the tests can look for "plain "
            // or " after ".
            run.text = xml.readElementText();
            runs.push_back(run);
        }
    }
    // The loop also ends at malformed XML, so without this check a broken document would look like
    // one with fewer runs.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return runs;
}

// Writes the text with an empty record, saves it and reads the runs back from the file. The save
// is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<ShownRun> written(const QString& text, const QString& name = QStringLiteral("tags.docx"))
{
    DocxDocument document;
    ieWordWriteText(document, text, RecordData {});
    QString error;
    const QString path = tempPath(name);
    EXPECT_TRUE(document.saveAs(path, error)) << error.toStdString();
    return runsOf(entryOf(path, QStringLiteral("word/document.xml")));
}

// Finds the first run whose whole text is equal, so text split or merged differently gives null.
// The pointer refers into the vector and is valid only while that vector lives unchanged.
const ShownRun* runWith(const std::vector<ShownRun>& runs, const QString& text)
{
    for (const ShownRun& run : runs)
        if (run.text == text)
            return &run;
    return nullptr;
}

} // namespace

TEST(WordDocuments, TheTagsSetTheFormatOfTheTextThatFollowsThem)
{
    // Mixed case as in <b>bold</B> shows that tags ignore case. The closing </P> adds no break, so
    // "arial", "still" and "end", which share one format, are expected as a single run.
    const std::vector<ShownRun> runs = written(QStringLiteral(
        "plain <b>bold</B> <I>it</i> <U>under</U> <STRIKE>gone</STRIKE> <SIZE=18>big</SIZE> after "
        "<FONT=Arial><FONT=Courier New>mono</FONT>arial</FONT>still</P>end"));
    // Sizes are compared as the file stores them, in half points: <SIZE=18> becomes "36", and the
    // default "24" is 12 points.
    const struct {
        const char* text;
        bool bold, italic, underline, strike;
        const char* size;
        const char* font;
    } cases[] = {
        { "plain ", false, false, false, false, "24", "Times New Roman" },
        { "bold", true, false, false, false, "24", "Times New Roman" },
        { "it", false, true, false, false, "24", "Times New Roman" },
        { "under", false, false, true, false, "24", "Times New Roman" },
        { "gone", false, false, false, true, "24", "Times New Roman" },
        { "big", false, false, false, false, "36", "Times New Roman" },
        { " after ", false, false, false, false, "24", "Times New Roman" },
        { "mono", false, false, false, false, "24", "Courier New" },
        // Only one font is remembered: both closing tags go back to the first font named.
        { "arialstillend", false, false, false, false, "24", "Arial" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ShownRun* run = runWith(runs, QString::fromLatin1(c.text));
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->bold, c.bold);
        EXPECT_EQ(run->italic, c.italic);
        EXPECT_EQ(run->underline, c.underline);
        EXPECT_EQ(run->strike, c.strike);
        EXPECT_EQ(run->size, QString::fromLatin1(c.size));
        EXPECT_EQ(run->font, QString::fromLatin1(c.font));
    }
}

TEST(WordDocuments, ParagraphsPageBreaksAndUnclosedTagsComeOutAsAWordProcessorShowsThem)
{
    DocxDocument document;
    ieWordWriteText(document, QStringLiteral("one<P>two<PAGEBREAK></PAGEBREAK>three"), RecordData {});
    // A new call starts plain again; a tag without its ">" is text.
    ieWordWriteText(document, QStringLiteral("<B>four<SIZE=20 five"), RecordData {});
    // The leading line break ends the paragraph left open by the earlier calls, while the vertical
    // tab breaks the line inside the new one.
    ieWordWriteText(document, QStringLiteral("\r\nsix\vseven\tend"), RecordData {});
    QString error;
    const QString path = tempPath(QStringLiteral("breaks.docx"));
    ASSERT_TRUE(document.saveAs(path, error)) << error.toStdString();

    const QByteArray xml = entryOf(path, QStringLiteral("word/document.xml"));
    EXPECT_TRUE(xml.contains("<w:br w:type=\"page\"/>"));
    const std::vector<ShownRun> runs = runsOf(xml);
    ASSERT_NE(runWith(runs, QStringLiteral("four<SIZE=20 five")), nullptr);
    EXPECT_TRUE(runWith(runs, QStringLiteral("four<SIZE=20 five"))->bold);
    // The page break does not open a paragraph: "one" is in 1, "two", "three" and "four" share 2,
    // and "six" is therefore in 3.
    EXPECT_EQ(runWith(runs, QStringLiteral("one"))->paragraph, 1);
    EXPECT_EQ(runWith(runs, QStringLiteral("two"))->paragraph, 2);
    EXPECT_EQ(runWith(runs, QStringLiteral("six"))->paragraph, 3);

    // Reading back turns the page break into a form feed, and both paragraph ends and the line
    // break into CR LF. The last paragraph gets its CR LF too.
    EXPECT_EQ(ieReadWordDocumentText(path),
        QStringLiteral("one\r\ntwo\fthreefour<SIZE=20 five\r\nsix\r\nseven\tend\r\n"));
}

TEST(WordDocuments, TheArchiveHoldsThePartsAWordProcessorNeedsAndThePictures)
{
    // The size feeds the extent checked below: an inch is 914400 EMU, so a pixel at 96 dpi is
    // 9525, giving 40 * 9525 = 381000 and 20 * 9525 = 190500.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString picture = tempPath(QStringLiteral("red.png"));
    ASSERT_TRUE(image.save(picture));
    const QString notAPicture = tempPath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(korva::testing::writeTestFile(notAPicture, "just text"));

    DocxDocument document;
    document.typeText(QStringLiteral("Logo: "));
    ASSERT_TRUE(document.addPicture(picture));
    // A refused file must leave the document usable: it is saved afterwards with just the first
    // picture.
    EXPECT_FALSE(document.addPicture(notAPicture));
    QString error;
    const QString path = tempPath(QStringLiteral("picture.docx"));
    ASSERT_TRUE(document.saveAs(path, error)) << error.toStdString();

    ZipReader zip(path);
    for (const char* part : { "[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/styles.xml",
             "word/_rels/document.xml.rels", "word/media/image1.png" })
        EXPECT_TRUE(zip.has(QString::fromLatin1(part))) << part;
    const QByteArray types = entryOf(path, QStringLiteral("[Content_Types].xml"));
    EXPECT_TRUE(types.contains("Extension=\"png\" ContentType=\"image/png\""));
    EXPECT_TRUE(types.contains("PartName=\"/word/document.xml\""));
    const QByteArray rels = entryOf(path, QStringLiteral("word/_rels/document.xml.rels"));
    // The picture shows only if this relationship id equals the one embedded in the document body,
    // so both sides are checked for rId2. The target is relative to the word folder.
    EXPECT_TRUE(rels.contains("Id=\"rId2\"") && rels.contains("Target=\"media/image1.png\""));
    const QByteArray xml = entryOf(path, QStringLiteral("word/document.xml"));
    EXPECT_TRUE(xml.contains("r:embed=\"rId2\""));
    // 40 by 20 pixels at 96 dpi, in EMU.
    EXPECT_TRUE(xml.contains("cx=\"381000\" cy=\"190500\""));
    // Decoding the stored bytes shows that the entry holds the picture itself and not merely its
    // name.
    EXPECT_EQ(QImage::fromData(entryOf(path, QStringLiteral("word/media/image1.png"))).size(), QSize(40, 20));
}

TEST(WordDocuments, OpenDocumentAndPlainTextFilesReadAsLinesEndingInCrLf)
{
    const QString odt = tempPath(QStringLiteral("letter.odt"));
    QString error;
    ASSERT_TRUE(writeZipArchive(odt,
        { { QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text" },
            { QStringLiteral("content.xml"),
                "<?xml version=\"1.0\"?><office:document-content "
                "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">\n"
                "<office:body>\n  <office:text>\n"
                "    <text:h>Title</text:h>\n"
                "    <text:p>Dear<text:s text:c=\"3\"/>Ann,<text:line-break/>thanks<text:tab/>!"
                "<office:annotation><text:p>a comment</text:p></office:annotation></text:p>\n"
                "    <text:p/>\n"
                "  </office:text>\n</office:body></office:document-content>" } },
        error))
        << error.toStdString();
    // The indentation between elements is dropped, text:s with a count of 3 gives three spaces,
    // and the comment vanishes together with its nested paragraph. The empty paragraph leaves the
    // blank line at the end.
    EXPECT_EQ(ieReadWordDocumentText(odt), QStringLiteral("Title\r\nDear   Ann,\r\nthanks\t!\r\n\r\n"));

    const QString text = tempPath(QStringLiteral("plain.txt"));
    // LF, CR LF and a lone CR each have to become one CR LF. The literal is split before "e"
    // because a hex escape takes every hex digit that follows, and "e" is one.
    ASSERT_TRUE(korva::testing::writeTestFile(text,
        "a\nb\r\nc\rGr\xc3\xbc\xc3\x9f"
        "e"));
    // Unlike the document formats above, plain text gets no line end added after its last line.
    EXPECT_EQ(ieReadWordDocumentText(text), QStringLiteral("a\r\nb\r\nc\r\nGrüße"));

    const QString rtf = tempPath(QStringLiteral("letter.rtf"));
    ASSERT_TRUE(korva::testing::writeTestFile(rtf,
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\b Dear\\b0  Ann,\\par thanks \\'e4\\par}"));
    // The font table adds no text. After \b0 the first space ends the control word and the second
    // is text, and the closing \par leaves no line end behind.
    EXPECT_EQ(ieReadWordDocumentText(rtf), QStringLiteral("Dear Ann,\r\nthanks ä"));
}

TEST(WordDocuments, ADamagedOrForeignDocumentIsReportedAndReadsAsNothing)
{
    DocxDocument document;
    document.typeText(QStringLiteral("Some text long enough to be compressed, compressed, compressed."));
    QString error;
    const QString whole = tempPath(QStringLiteral("whole.docx"));
    ASSERT_TRUE(document.saveAs(whole, error));
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();

    // A zip archive keeps its directory at the end, so the first half alone has lost it.
    const QString cut = tempPath(QStringLiteral("cut.docx"));
    ASSERT_TRUE(korva::testing::writeTestFile(cut, bytes.left(bytes.size() / 2)));
    QByteArray flipped = bytes;
    // The name is first met in the entry's own header, ahead of its data. The directory at the end
    // stays intact, so the damage lies in the content and not in the list of entries.
    const qsizetype body = flipped.indexOf("word/document.xml") + 40; // inside its compressed data
    flipped[body] = char(flipped[body] ^ 0x5a);
    const QString damaged = tempPath(QStringLiteral("damaged.docx"));
    ASSERT_TRUE(korva::testing::writeTestFile(damaged, flipped));
    const QString binary = tempPath(QStringLiteral("old.doc"));
    ASSERT_TRUE(korva::testing::writeTestFile(
        binary, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(100, '\0')));
    // A sound archive without any document part must be refused as well.
    const QString otherZip = tempPath(QStringLiteral("other.zip"));
    ASSERT_TRUE(writeZipArchive(otherZip, { { QStringLiteral("readme.txt"), "hello" } }, error));
    // A plain-text document of 300 MiB (sparse: it takes no room on the disk).
    const QString huge = tempPath(QStringLiteral("huge.rtf"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 ");
        // 300 * 2^20 is 314572800 bytes, above the limit of 256 MiB (268435456) that the message
        // has to name.
        ASSERT_TRUE(file.resize(qint64(300) << 20));
    }

    for (const QString& path : { cut, damaged, binary, otherZip, huge, tempPath(QStringLiteral("missing.docx")) }) {
        SCOPED_TRACE(path.toStdString());
        QString shown;
        // The answer is set up before each read, and the text is fresh for each path, so a message
        // left from the previous file cannot satisfy the checks.
        korva::testing::answerMessage(&shown);
        EXPECT_EQ(ieReadWordDocumentText(path), QString());
        EXPECT_TRUE(shown.startsWith(txGetText(599, 0) + QStringLiteral("\r\n\r\n"))) << shown.toStdString();
        // The 4 stands for the two CR LF pairs after the heading, so a message with the heading
        // alone fails.
        EXPECT_GT(shown.size(), txGetText(599, 0).size() + 4) << "the reason is shown";
        if (path == huge) {
            EXPECT_TRUE(shown.contains(QStringLiteral("256 MiB"))) << "refused before it is read";
        }
    }
}
