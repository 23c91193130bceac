/*
 * Moves text into and out of word-processor documents. For writing, ieWordWriteText walks through
 * a text with simple tags, types the stretches between them and turns each tag into a change of
 * the document's font, a picture, a paragraph or a page break. For reading, the first bytes of a
 * file decide between an archive, a refused binary format and plain or rich text. The readers
 * return an error text instead of showing it, and ieReadWordDocumentText alone tells the user.
 */
#include "textout/WordDocument.h"

#include "actions/ZipArchive.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "common/SafeVal.h"
#include "platform/richtext/RtfReader.h"
#include "platform/ui/Application.h"
#include "textout/DocxDocument.h"
#include "textout/DocxReader.h"
#include "textout/FileMarkers.h"
#include "textout/OdtReader.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextDocument>

#include <array>

namespace korva {

namespace {

// The values index wordTags, so both lists must keep the same order. tagCount stays last, as it
// gives the array its size.
enum WordTag {
    FileTag,
    BoldOn,
    ItalicOn,
    BoldOff,
    ItalicOff,
    UnderlineOn,
    UnderlineOff,
    SizeTag,
    SizeEnd,
    StrikeOn,
    StrikeOff,
    FontTag,
    FontEnd,
    PageBreakTag,
    ParagraphTag,
    ParagraphEnd,
    PageBreakEnd,
    tagCount
};

// In this order: where two tags start at one place, the earlier one wins.
const std::array<QString, tagCount> wordTags { QStringLiteral("<FILE="), QStringLiteral("<B>"),
    QStringLiteral("<I>"), QStringLiteral("</B>"), QStringLiteral("</I>"), QStringLiteral("<U>"),
    QStringLiteral("</U>"), QStringLiteral("<SIZE="), QStringLiteral("</SIZE>"), QStringLiteral("<STRIKE>"),
    QStringLiteral("</STRIKE>"), QStringLiteral("<FONT="), QStringLiteral("</FONT>"),
    QStringLiteral("<PAGEBREAK>"), QStringLiteral("<P>"), QStringLiteral("</P>"),
    QStringLiteral("</PAGEBREAK>") };

// These tags are stored without their closing bracket; the value runs from the equals sign to the
// next ">".
bool takesValue(int tag)
{
    return tag == FileTag || tag == SizeTag || tag == FontTag;
}

// Font sizes a document can hold (points); another size leaves the size as it was.
constexpr double minFontSize = 1;
constexpr double maxFontSize = 1638;
constexpr qint64 maxDocumentBytes = qint64(256) * 1024 * 1024;

// The number at the start of a text: digits with one optional point; 0 without one.
double leadingNumber(const QString& text)
{
    qsizetype end = 0;
    bool point = false;
    // A second point ends the number: "12.5.3pt" reads as 12.5.
    while (end < text.size() && (text[end].isDigit() || (text[end] == u'.' && !point))) {
        point = point || text[end] == u'.';
        ++end;
    }
    return mathSafeVal(text.left(end), false);
}

const QByteArray zipMagic("PK\x03\x04");
const QByteArray compoundMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");

// Success is judged by Error, since an empty document also has an empty Text.
struct ReadResult {
    QString Text;
    QString Error; // "" when read
};

ReadResult readArchive(const QString& path)
{
    ZipReader zip(path);
    if (!zip.isOpen())
        return { {}, zip.error() };
    QString text;
    QString error;
    // The entry names tell the formats apart. Once an entry is found, a failure to read it is
    // final and the other format is not tried.
    if (zip.has(QStringLiteral("word/document.xml"))) {
        const std::optional<QByteArray> xml = zip.read(QStringLiteral("word/document.xml"));
        if (!xml)
            return { {}, zip.error() };
        if (!docxBodyText(*xml, text, error))
            return { {}, error };
        return { text, {} };
    }
    if (zip.has(QStringLiteral("content.xml"))) {
        const std::optional<QByteArray> xml = zip.read(QStringLiteral("content.xml"));
        if (!xml)
            return { {}, zip.error() };
        if (!odtBodyText(*xml, text, error))
            return { {}, error };
        return { text, {} };
    }
    return { {}, QStringLiteral("The archive holds no word-processor document.") };
}

ReadResult readPlainText(const QByteArray& bytes)
{
    // A zero byte marks the file as binary. This also turns away UTF-16 text with Latin letters,
    // where every second byte of such a letter is zero.
    if (bytes.contains('\0'))
        return { {}, QStringLiteral("The file is no document this program can read.") };
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Latin-1 gives each byte a character, so this second attempt cannot fail.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // A rich-text document gives its text, not its markup.
    if (richtext::looksLikeRtf(text)) {
        // Done before the line ends are unified, because toPlainText separates paragraphs with a
        // bare LF.
        QTextDocument document;
        richtext::readRtf(text, document);
        text = document.toPlainText();
    }
    // Every line end becomes CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // No CR may be left at this point, or CR LF would grow into CR CR LF. Mixed line ends such as
    // a CR LF b CR c have become a LF b LF c by now.
    text.replace(u'\n', QStringLiteral("\r\n"));
    return { text, {} };
}

ReadResult readDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return { {}, file.errorString() };
    // Peeking leaves the position at the start, so readAll below still gets the whole file. A
    // shorter file gives a shorter head, which simply fails to match.
    const QByteArray head = file.peek(compoundMagic.size());
    if (head.startsWith(zipMagic)) {
        // ZipReader opens the file itself from its path.
        file.close();
        return readArchive(path);
    }
    if (head == compoundMagic)
        return { {},
            QStringLiteral(
                "Documents of the older binary format cannot be read; save it as .docx or .odt.") };
    // Read whole, as the text of an archive's part is, and under the same bound.
    if (file.size() > maxDocumentBytes)
        return { {}, QStringLiteral("The document is larger than %1 MiB.").arg(maxDocumentBytes >> 20) };
    return readPlainText(file.readAll());
}

} // namespace

void ieWordWriteText(DocxDocument& document, const QString& text, const RecordData& owner)
{
    // Formatting left over from an earlier text does not carry into this one.
    document.Font = DocumentFont {};
    // One earlier size and one earlier font name are remembered, not a stack. After sizes 10 and
    // then 20, the first end tag returns to 10 and a second one stays at 10.
    double rememberedSize = document.Font.Size;
    QString rememberedName = document.Font.Name;
    QString rest = text;
    for (;;) {
        int found = -1;
        qsizetype at = -1;
        for (int tag = 0; tag < tagCount; ++tag) {
            // Tags match in any letter case, and the one nearest to the start of the remaining
            // text is taken.
            const qsizetype where = rest.indexOf(wordTags[size_t(tag)], 0, Qt::CaseInsensitive);
            if (where >= 0 && (at < 0 || where < at)) {
                at = where;
                found = tag;
            }
        }
        if (found < 0)
            break;
        // Typed before the tag is handled, so this stretch still gets the font in force ahead of
        // it.
        document.typeText(rest.left(at));
        rest.remove(0, at);
        qsizetype length = wordTags[size_t(found)].size();
        QString value;
        if (takesValue(found)) {
            // The tag now stands at position 0. For "<SIZE=14>" the length is 6 and the bracket is
            // at 8, so the value is "14" and 9 characters are removed in the end.
            const qsizetype close = rest.indexOf(u'>');
            if (close < 0)
                break; // an unclosed tag and what follows it are typed as text
            value = rest.mid(length, close - length);
            length = close + 1;
        }
        switch (found) {
        case FileTag: {
            // An empty result means there is no file to insert, and the tag disappears without a
            // log entry here.
            const QString picture = ieMarkedFileCopy(value, owner);
            if (!picture.isEmpty() && !document.addPicture(picture))
                txLogEvent(QStringLiteral("The file %1 is no picture; it was left out of the document.")
                               .arg(picture),
                    QStringLiteral("warning"), true);
            // Waiting user-interface events are handled here, so other handlers can run while the
            // document is half written.
            ui::DoEvents();
            break;
        }
        case BoldOn:
            document.Font.Bold = true;
            break;
        case BoldOff:
            document.Font.Bold = false;
            break;
        case ItalicOn:
            document.Font.Italic = true;
            break;
        case ItalicOff:
            document.Font.Italic = false;
            break;
        case UnderlineOn:
            document.Font.Underline = true;
            break;
        case UnderlineOff:
            document.Font.Underline = false;
            break;
        case StrikeOn:
            document.Font.Strikethrough = true;
            break;
        case StrikeOff:
            document.Font.Strikethrough = false;
            break;
        case SizeTag: {
            // Remembered even if the new size is refused, so the end tag of a refused size
            // restores the size that was in force anyway.
            rememberedSize = document.Font.Size;
            const double size = leadingNumber(value);
            if (size >= minFontSize && size <= maxFontSize)
                document.Font.Size = size;
            break;
        }
        case SizeEnd:
            document.Font.Size = rememberedSize;
            break;
        case FontTag:
            rememberedName = document.Font.Name;
            document.Font.Name = value;
            break;
        case FontEnd:
            document.Font.Name = rememberedName;
            break;
        case PageBreakTag:
            document.insertPageBreak();
            break;
        case ParagraphTag:
            document.typeParagraph();
            break;
        default:
            break; // </P> and </PAGEBREAK> only disappear
        }
        // Every round takes at least the tag itself off the text, which is what brings the loop to
        // an end.
        rest.remove(0, length);
    }
    // Types what follows the last tag, or the whole text when it has none.
    document.typeText(rest);
}

QString ieReadWordDocumentText(const QString& path)
{
    // A failed read and an empty document both return ""; the difference is the message shown for
    // the failure.
    const ReadResult result = readDocument(path);
    if (result.Error.isEmpty())
        return result.Text;
    suMsgBox(txGetText(599, 0) + QStringLiteral("\r\n\r\n") + result.Error, MsgBoxExclamation);
    return {};
}

} // namespace korva
