/*
 * Collects text, breaks and pictures in memory and writes them as a WordprocessingML package.
 * Content becomes runs in a list of paragraphs; each run keeps a copy of the font current when it
 * was added, and new runs go to the last paragraph. XML is generated only by saveAs, which builds
 * the parts and hands them with the picture bytes to the archive writer. A picture's index in
 * m_pictures ties the parts together: its relationship id, entry name and drawing id are derived
 * from it, so stored pictures must keep their order.
 */
#include "textout/DocxDocument.h"

#include "actions/ZipArchive.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <set>

namespace korva {

namespace {

const QString wordNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
// Besides qualifying the embed attribute, this URI is the stem of the relationship types:
// "/officeDocument", "/styles" and "/image" are appended to it.
const QString relNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString drawingNs
    = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString mainDrawingNs = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString pictureNs = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
const QString packageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString typesNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");

// A4 with margins of one inch, in twentieths of a point.
constexpr int pageWidth = 11906;
constexpr int pageHeight = 16838;
constexpr int pageMargin = 1440;
// Drawing lengths are in EMU: 914,400 an inch, 635 a twentieth of a point, 9,525 a pixel at 96 dpi.
constexpr qint64 emuPerTwip = 635;
constexpr qint64 emuPerPixel = 9525;
// (11906 - 2 * 1440) * 635 = 5,731,510 EMU, so a picture 601 pixels wide still fits and one of 602
// is shrunk.
constexpr qint64 textWidthEmu = qint64(pageWidth - 2 * pageMargin) * emuPerTwip;
// The relationship ids of the main part: the styles, then one for each picture.
constexpr int firstPictureRelationship = 2;

// Index 0 gives "rId2", since "rId1" is taken by the styles. The drawing and the relationship list
// both get the id here; if they differed, the picture could not be found.
QString pictureRelationship(int index)
{
    return QStringLiteral("rId%1").arg(index + firstPictureRelationship);
}
// Index 0 with "png" gives "image1.png". The archive entry and the relationship target must both
// use this name.
QString pictureEntry(int index, const QString& extension)
{
    return QStringLiteral("image%1.%2").arg(index + 1).arg(extension);
}

// In WordprocessingML such an element without a value means "on", so a property that is off is
// simply left out.
void writeBool(QXmlStreamWriter& xml, const QString& name, bool on)
{
    if (on)
        xml.writeEmptyElement(wordNs, name);
}

// Writes the run properties for a run as well as for the document defaults. The schema fixes the
// order of the child elements (fonts, bold, italic, strike, sizes, underline), so a new property
// must go in at its proper place. An attribute written after writeEmptyElement still belongs to
// that element.
void writeFont(QXmlStreamWriter& xml, const DocumentFont& font)
{
    xml.writeStartElement(wordNs, QStringLiteral("rPr"));
    xml.writeEmptyElement(wordNs, QStringLiteral("rFonts"));
    // A word processor chooses among these four by the script of each character; naming the font
    // in all of them keeps mixed text in one font.
    for (const char* which : { "ascii", "hAnsi", "cs", "eastAsia" })
        xml.writeAttribute(wordNs, QLatin1String(which), font.Name);
    writeBool(xml, QStringLiteral("b"), font.Bold);
    writeBool(xml, QStringLiteral("i"), font.Italic);
    writeBool(xml, QStringLiteral("strike"), font.Strikethrough);
    // Sizes are stored in half points.
    const QString halfPoints = QString::number(std::lround(font.Size * 2));
    xml.writeEmptyElement(wordNs, QStringLiteral("sz"));
    xml.writeAttribute(wordNs, QStringLiteral("val"), halfPoints);
    // Complex scripts take their size from szCs instead of sz, so both get the same value: 10.5
    // points becomes 21 in each.
    xml.writeEmptyElement(wordNs, QStringLiteral("szCs"));
    xml.writeAttribute(wordNs, QStringLiteral("val"), halfPoints);
    if (font.Underline) {
        xml.writeEmptyElement(wordNs, QStringLiteral("u"));
        xml.writeAttribute(wordNs, QStringLiteral("val"), QStringLiteral("single"));
    }
    xml.writeEndElement();
}

// Writes an inline drawing into the run the caller has opened. The size appears twice, as the
// space reserved in the line (extent) and as the size of the shape (ext), and both must use the
// same cx and cy.
void writePictureRun(QXmlStreamWriter& xml, int index, const QString& entry, QSize pixels)
{
    // A side of 0 pixels counts as 1, which keeps the lengths positive and the division below
    // valid.
    qint64 cx = qint64(std::max(1, pixels.width())) * emuPerPixel;
    qint64 cy = qint64(std::max(1, pixels.height())) * emuPerPixel;
    // A picture wider than the text area is shrunk to it, keeping its proportions.
    if (cx > textWidthEmu) {
        // The height is worked out first because it needs the unshrunk cx. For 1000 x 500 pixels,
        // cx is 9,525,000 and cy 4,762,500; cy becomes 2,865,755 and cx 5,731,510. Multiplying
        // before dividing keeps the precision, and 64 bits are needed for the product.
        cy = std::max<qint64>(1, cy * textWidthEmu / cx);
        cx = textWidthEmu;
    }
    const QString id = QString::number(index + 1);
    xml.writeStartElement(wordNs, QStringLiteral("drawing"));
    xml.writeStartElement(drawingNs, QStringLiteral("inline"));
    for (const char* side : { "distT", "distB", "distL", "distR" })
        xml.writeAttribute(QLatin1String(side), QStringLiteral("0"));
    xml.writeEmptyElement(drawingNs, QStringLiteral("extent"));
    xml.writeAttribute(QStringLiteral("cx"), QString::number(cx));
    xml.writeAttribute(QStringLiteral("cy"), QString::number(cy));
    xml.writeEmptyElement(drawingNs, QStringLiteral("docPr"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Picture ") + id);
    xml.writeStartElement(mainDrawingNs, QStringLiteral("graphic"));
    xml.writeStartElement(mainDrawingNs, QStringLiteral("graphicData"));
    xml.writeAttribute(QStringLiteral("uri"), pictureNs);
    xml.writeStartElement(pictureNs, QStringLiteral("pic"));
    xml.writeStartElement(pictureNs, QStringLiteral("nvPicPr"));
    xml.writeEmptyElement(pictureNs, QStringLiteral("cNvPr"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeAttribute(QStringLiteral("name"), entry);
    xml.writeEmptyElement(pictureNs, QStringLiteral("cNvPicPr"));
    xml.writeEndElement(); // nvPicPr
    xml.writeStartElement(pictureNs, QStringLiteral("blipFill"));
    // The drawing holds no image data, only the relationship id that relationshipsXml resolves to
    // a file under media.
    xml.writeEmptyElement(mainDrawingNs, QStringLiteral("blip"));
    xml.writeAttribute(relNs, QStringLiteral("embed"), pictureRelationship(index));
    // Stretching over an empty fillRect makes the image fill the whole shape, whatever its own
    // resolution says.
    xml.writeStartElement(mainDrawingNs, QStringLiteral("stretch"));
    xml.writeEmptyElement(mainDrawingNs, QStringLiteral("fillRect"));
    xml.writeEndElement(); // stretch
    xml.writeEndElement(); // blipFill
    xml.writeStartElement(pictureNs, QStringLiteral("spPr"));
    xml.writeStartElement(mainDrawingNs, QStringLiteral("xfrm"));
    xml.writeEmptyElement(mainDrawingNs, QStringLiteral("off"));
    xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    xml.writeEmptyElement(mainDrawingNs, QStringLiteral("ext"));
    xml.writeAttribute(QStringLiteral("cx"), QString::number(cx));
    xml.writeAttribute(QStringLiteral("cy"), QString::number(cy));
    xml.writeEndElement(); // xfrm
    xml.writeStartElement(mainDrawingNs, QStringLiteral("prstGeom"));
    xml.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    xml.writeEmptyElement(mainDrawingNs, QStringLiteral("avLst"));
    xml.writeEndElement(); // prstGeom
    xml.writeEndElement(); // spPr
    xml.writeEndElement(); // pic
    xml.writeEndElement(); // graphicData
    xml.writeEndElement(); // graphic
    xml.writeEndElement(); // inline
    xml.writeEndElement(); // drawing
}

// Builds the styles part: the default run font, the default paragraph spacing and one default
// paragraph style.
QByteArray stylesXml()
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeNamespace(wordNs, QStringLiteral("w"));
    xml.writeStartElement(wordNs, QStringLiteral("styles"));
    xml.writeStartElement(wordNs, QStringLiteral("docDefaults"));
    xml.writeStartElement(wordNs, QStringLiteral("rPrDefault"));
    writeFont(xml, DocumentFont {});
    xml.writeEndElement();
    xml.writeStartElement(wordNs, QStringLiteral("pPrDefault"));
    xml.writeStartElement(wordNs, QStringLiteral("pPr"));
    // With no space after a paragraph, lines of typed text follow each other without a gap.
    xml.writeEmptyElement(wordNs, QStringLiteral("spacing"));
    xml.writeAttribute(wordNs, QStringLiteral("after"), QStringLiteral("0"));
    xml.writeEndElement();
    xml.writeEndElement(); // pPrDefault
    xml.writeEndElement(); // docDefaults
    xml.writeStartElement(wordNs, QStringLiteral("style"));
    xml.writeAttribute(wordNs, QStringLiteral("type"), QStringLiteral("paragraph"));
    // The paragraphs of documentXml name no style, so they take the one marked as default.
    xml.writeAttribute(wordNs, QStringLiteral("default"), QStringLiteral("1"));
    xml.writeAttribute(wordNs, QStringLiteral("styleId"), QStringLiteral("Normal"));
    xml.writeEmptyElement(wordNs, QStringLiteral("name"));
    xml.writeAttribute(wordNs, QStringLiteral("val"), QStringLiteral("Normal"));
    xml.writeEndElement(); // style
    xml.writeEndElement(); // styles
    xml.writeEndDocument();
    return bytes;
}

// Builds the package's root relationships, through which a reader finds the main part. The target
// is relative to the package root, unlike those in relationshipsXml.
QByteArray packageRelationshipsXml()
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeDefaultNamespace(packageRelNs);
    xml.writeStartElement(packageRelNs, QStringLiteral("Relationships"));
    xml.writeEmptyElement(packageRelNs, QStringLiteral("Relationship"));
    xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId1"));
    xml.writeAttribute(QStringLiteral("Type"), relNs + QStringLiteral("/officeDocument"));
    xml.writeAttribute(QStringLiteral("Target"), QStringLiteral("word/document.xml"));
    // This closes Relationships; the Relationship above is an empty element and needs no end of
    // its own.
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// XML 1.0 forbids control characters below 0x20 other than tab, line feed and carriage return, as
// well as U+FFFE and U+FFFF. The three permitted ones are refused here too, because typeText turns
// them into tabs and paragraphs before it asks. U+007F is dropped although XML would accept it.
bool writableCharacter(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() != 0x7f && c.unicode() != 0xfffe && c.unicode() != 0xffff;
}

} // namespace

// One empty paragraph exists from the start, because append writes to the last paragraph without
// checking that there is one.
DocxDocument::DocxDocument()
    : m_paragraphs(1)
{
}

// Adds a run to the last paragraph in the current font. Text that follows text in an equal font is
// joined to that run, so several typeText calls can end up as one run; breaks, tabs and pictures
// always get a run of their own. The picture index matters only for RunKind::Picture.
void DocxDocument::append(RunKind kind, const QString& text, int picture)
{
    Paragraph& paragraph = m_paragraphs.back();
    if (kind == RunKind::Text && !paragraph.empty() && paragraph.back().Kind == RunKind::Text
        && paragraph.back().Font == Font) {
        paragraph.back().Text += text;
        return;
    }
    paragraph.push_back(Run { kind, Font, text, picture });
}

// Splits the text at control characters. Ordinary characters gather in pending, which must be
// flushed before each break or tab, or the text would land behind it or in the next paragraph. The
// last flush writes what follows the final control character.
void DocxDocument::typeText(const QString& text)
{
    QString pending;
    const auto flush = [&] {
        if (!pending.isEmpty())
            append(RunKind::Text, pending);
        pending.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '\r':
        case '\n':
            flush();
            typeParagraph();
            // A CR LF pair counts as one paragraph end: "a\r\nb" gives two paragraphs, while
            // "a\n\nb" gives three with an empty one in the middle.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            break;
        case '\v':
            flush();
            append(RunKind::LineBreak);
            break;
        case '\f':
            flush();
            insertPageBreak();
            break;
        case '\t':
            flush();
            append(RunKind::Tab);
            break;
        default:
            if (writableCharacter(c))
                pending += c;
            break;
        }
    }
    flush();
}

// The new paragraph may stay without runs; it is then written as an empty line.
void DocxDocument::typeParagraph()
{
    m_paragraphs.emplace_back();
}

// The break is a run inside the current paragraph, so text typed next continues that paragraph on
// the new page.
void DocxDocument::insertPageBreak()
{
    append(RunKind::PageBreak);
}

// Embeds a copy of the picture's bytes, so the file is not needed again when saving. The picture
// is stored only after reading and any conversion have succeeded; on false the document is
// unchanged.
bool DocxDocument::addPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Picture picture;
    picture.Bytes = file.readAll();
    // Reading from the buffer means the format is found from the content, not the file name: a
    // JPEG named "photo.png" is stored with the extension "jpeg".
    QBuffer buffer(&picture.Bytes);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toLower();
    picture.Pixels = reader.size();
    static const std::set<QByteArray> kept { "png", "jpeg", "gif", "bmp" };
    // Bytes in these formats are embedded unchanged. One whose size cannot be read from the header
    // is decoded below instead, since the drawing needs its pixel size.
    if (kept.count(format) && picture.Pixels.isValid()) {
        picture.Extension = QString::fromLatin1(format);
    } else {
        // Pictures of other formats are embedded as PNG, which every word processor shows.
        const QImage image = QImage::fromData(picture.Bytes);
        if (image.isNull())
            return false;
        // The decoded image holds its own pixels, so the source bytes can be replaced by the PNG.
        picture.Bytes.clear();
        QBuffer png(&picture.Bytes);
        png.open(QIODevice::WriteOnly);
        if (!image.save(&png, "PNG"))
            return false;
        picture.Extension = QStringLiteral("png");
        picture.Pixels = image.size();
    }
    // The picture goes in first, so that its index, size - 1, is valid for the run that refers to
    // it.
    m_pictures.push_back(picture);
    append(RunKind::Picture, {}, int(m_pictures.size()) - 1);
    return true;
}

// Builds the main part from the paragraphs and their runs. The namespaces are declared before the
// root element is started, which puts them all on that element instead of repeating them on each
// drawing.
QByteArray DocxDocument::documentXml() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeNamespace(wordNs, QStringLiteral("w"));
    xml.writeNamespace(relNs, QStringLiteral("r"));
    xml.writeNamespace(drawingNs, QStringLiteral("wp"));
    xml.writeNamespace(mainDrawingNs, QStringLiteral("a"));
    xml.writeNamespace(pictureNs, QStringLiteral("pic"));
    xml.writeStartElement(wordNs, QStringLiteral("document"));
    xml.writeStartElement(wordNs, QStringLiteral("body"));
    for (const Paragraph& paragraph : m_paragraphs) {
        xml.writeStartElement(wordNs, QStringLiteral("p"));
        for (const Run& run : paragraph) {
            xml.writeStartElement(wordNs, QStringLiteral("r"));
            writeFont(xml, run.Font);
            switch (run.Kind) {
            case RunKind::Text:
                xml.writeStartElement(wordNs, QStringLiteral("t"));
                // Without this attribute a word processor may drop spaces at the start or end of a
                // run, and words in neighbouring runs would join.
                xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                xml.writeCharacters(run.Text);
                xml.writeEndElement();
                break;
            case RunKind::LineBreak:
                xml.writeEmptyElement(wordNs, QStringLiteral("br"));
                break;
            case RunKind::PageBreak:
                xml.writeEmptyElement(wordNs, QStringLiteral("br"));
                xml.writeAttribute(wordNs, QStringLiteral("type"), QStringLiteral("page"));
                break;
            case RunKind::Tab:
                xml.writeEmptyElement(wordNs, QStringLiteral("tab"));
                break;
            case RunKind::Picture: {
                const Picture& picture = m_pictures[size_t(run.Picture)];
                writePictureRun(
                    xml, run.Picture, pictureEntry(run.Picture, picture.Extension), picture.Pixels);
                break;
            }
            }
            xml.writeEndElement(); // r
        }
        xml.writeEndElement(); // p
    }
    // The section properties with page size and margins must be the last child of the body, after
    // all paragraphs.
    xml.writeStartElement(wordNs, QStringLiteral("sectPr"));
    xml.writeEmptyElement(wordNs, QStringLiteral("pgSz"));
    xml.writeAttribute(wordNs, QStringLiteral("w"), QString::number(pageWidth));
    xml.writeAttribute(wordNs, QStringLiteral("h"), QString::number(pageHeight));
    xml.writeEmptyElement(wordNs, QStringLiteral("pgMar"));
    for (const char* side : { "top", "right", "bottom", "left" })
        xml.writeAttribute(wordNs, QLatin1String(side), QString::number(pageMargin));
    xml.writeEndElement(); // sectPr
    xml.writeEndElement(); // body
    xml.writeEndElement(); // document
    xml.writeEndDocument();
    return bytes;
}

// Lists what the main part refers to: the styles as "rId1", then the pictures from "rId2" on. The
// targets are relative to the word folder, so "media/image1.png" means the entry
// "word/media/image1.png" that saveAs writes.
QByteArray DocxDocument::relationshipsXml() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeDefaultNamespace(packageRelNs);
    xml.writeStartElement(packageRelNs, QStringLiteral("Relationships"));
    xml.writeEmptyElement(packageRelNs, QStringLiteral("Relationship"));
    xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId1"));
    xml.writeAttribute(QStringLiteral("Type"), relNs + QStringLiteral("/styles"));
    xml.writeAttribute(QStringLiteral("Target"), QStringLiteral("styles.xml"));
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        xml.writeEmptyElement(packageRelNs, QStringLiteral("Relationship"));
        xml.writeAttribute(QStringLiteral("Id"), pictureRelationship(int(i)));
        xml.writeAttribute(QStringLiteral("Type"), relNs + QStringLiteral("/image"));
        xml.writeAttribute(QStringLiteral("Target"),
            QStringLiteral("media/") + pictureEntry(int(i), m_pictures[i].Extension));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Declares the type of every part, by extension or by name. An override for a part name wins over
// the default for its extension, so the document and the styles are not taken for plain XML.
QByteArray DocxDocument::contentTypesXml() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeDefaultNamespace(typesNs);
    xml.writeStartElement(typesNs, QStringLiteral("Types"));
    const auto byExtension = [&xml](const QString& extension, const QString& type) {
        xml.writeEmptyElement(typesNs, QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), extension);
        xml.writeAttribute(QStringLiteral("ContentType"), type);
    };
    byExtension(
        QStringLiteral("rels"), QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    byExtension(QStringLiteral("xml"), QStringLiteral("application/xml"));
    // An extension may be declared only once, so the set drops repeats: two PNG pictures and a
    // JPEG give one entry for "jpeg" and one for "png".
    std::set<QString> extensions;
    for (const Picture& picture : m_pictures)
        extensions.insert(picture.Extension);
    for (const QString& extension : extensions)
        byExtension(extension, QStringLiteral("image/") + extension);
    const auto byPart = [&xml](const QString& part, const QString& type) {
        xml.writeEmptyElement(typesNs, QStringLiteral("Override"));
        xml.writeAttribute(QStringLiteral("PartName"), part);
        xml.writeAttribute(QStringLiteral("ContentType"), type);
    };
    byPart(QStringLiteral("/word/document.xml"),
        QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"));
    byPart(QStringLiteral("/word/styles.xml"),
        QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"));
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Builds all parts anew from the stored content and changes nothing in the document, so it can be
// saved more than once. The entry names must agree with the targets and part names written inside
// the XML. The result and the error text come from the archive writer.
bool DocxDocument::saveAs(const QString& path, QString& error) const
{
    std::vector<ZipEntry> entries {
        { QStringLiteral("[Content_Types].xml"), contentTypesXml() },
        { QStringLiteral("_rels/.rels"), packageRelationshipsXml() },
        { QStringLiteral("word/document.xml"), documentXml() },
        { QStringLiteral("word/styles.xml"), stylesXml() },
        { QStringLiteral("word/_rels/document.xml.rels"), relationshipsXml() },
    };
    for (size_t i = 0; i < m_pictures.size(); ++i)
        entries.push_back({ QStringLiteral("word/media/") + pictureEntry(int(i), m_pictures[i].Extension),
            m_pictures[i].Bytes });
    return writeZipArchive(path, entries, error);
}

} // namespace korva
