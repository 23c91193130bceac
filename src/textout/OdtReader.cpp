#include "textout/OdtReader.h"

#include "common/SafeVal.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace korva {

namespace {

const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString officeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString lineEnd = QStringLiteral("\r\n");
// A run of spaces (text:s) longer than this is damaged data; it is cut to this length.
constexpr int maxSpaceRun = 1000;

bool isParagraph(QStringView name)
{
    return name == u"p" || name == u"h";
}

// Character data with each run of white space made one space, its ends kept.
QString collapsed(QStringView chars)
{
    QString out;
    out.reserve(chars.size());
    bool space = false;
    for (const QChar c : chars) {
        if (c.isSpace()) {
            if (!space)
                out += u' ';
            space = true;
        } else {
            out += c;
            space = false;
        }
    }
    return out;
}

} // namespace

bool odtBodyText(const QByteArray& contentXml, QString& text, QString& error)
{
    text.clear();
    QXmlStreamReader xml(contentXml);
    bool inBody = false;
    int paragraphs = 0; // depth of open paragraphs and headings: only their characters are text
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (xml.namespaceUri() == textNs && isParagraph(xml.name()) && inBody) {
                --paragraphs;
                text += lineEnd;
            } else if (xml.namespaceUri() == officeNs && xml.name() == u"text") {
                inBody = false;
            }
            continue;
        }
        if (token == QXmlStreamReader::Characters) {
            // Spaces, tabs and line ends in the XML count as one space; the document writes
            // its own spaces, tabs and breaks as elements.
            if (inBody && paragraphs > 0)
                text += collapsed(xml.text());
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (xml.namespaceUri() == officeNs) {
            if (name == u"text")
                inBody = true;
            else if (name == u"annotation")
                xml.skipCurrentElement();
            continue;
        }
        if (xml.namespaceUri() != textNs || !inBody)
            continue;
        if (isParagraph(name)) {
            ++paragraphs;
        } else if (name == u"line-break") {
            text += lineEnd;
        } else if (name == u"tab") {
            text += u'\t';
        } else if (name == u"s") {
            const QStringView count = xml.attributes().value(textNs, QStringLiteral("c"));
            const double spaces = count.isEmpty() ? 1 : mathSafeVal(count.toString(), true);
            text += QString(int(std::clamp(spaces, 1.0, double(maxSpaceRun))), u' ');
        } else if (name == u"note" || name == u"tracked-changes") {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError()) {
        error = xml.errorString();
        return false;
    }
    return true;
}

} // namespace korva
