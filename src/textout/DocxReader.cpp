/*
 * Walks the XML once as a stream of tokens and builds the text as it goes. Start tags add
 * characters, breaks and tabs; end tags close paragraphs. A depth counter shared by both branches
 * silences whatever lies inside deleted passages.
 */
#include "textout/DocxReader.h"

#include <QXmlStreamReader>

namespace korva {

namespace {

const QString wordNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString lineEnd = QStringLiteral("\r\n");

} // namespace

bool docxBodyText(const QByteArray& documentXml, QString& text, QString& error)
{
    text.clear();
    QXmlStreamReader xml(documentXml);
    int deleted = 0; // depth inside <w:del>: its text is not part of the document
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (xml.namespaceUri() != wordNs)
                continue;
            const QStringView name = xml.name();
            // The line end is added at the closing tag, so an empty paragraph still gives one CR
            // LF.
            if (name == u"p" && deleted == 0)
                text += lineEnd;
            else if (name == u"del")
                --deleted;
            continue;
        }
        if (token != QXmlStreamReader::StartElement || xml.namespaceUri() != wordNs)
            continue;
        const QStringView name = xml.name();
        if (name == u"del") {
            ++deleted;
        } else if (deleted > 0) {
            continue;
        } else if (name == u"t") {
            // Reads up to and including the closing tag, so the loop never meets the end of this
            // element.
            text += xml.readElementText();
        } else if (name == u"br") {
            // A break without a type, or with one other than "page", counts as a line end.
            const QStringView type = xml.attributes().value(wordNs, QStringLiteral("type"));
            text += type == u"page" ? QStringLiteral("\f") : lineEnd;
        } else if (name == u"cr") {
            text += lineEnd;
        } else if (name == u"tab" && xml.attributes().value(wordNs, QStringLiteral("val")).isEmpty()) {
            // A tab in a run (a tab stop definition carries a w:val).
            text += u'\t';
        } else if (name == u"noBreakHyphen") {
            text += u'-';
        }
    }
    // Malformed XML also ends the loop; text gathered before the error stays in the caller's
    // string.
    if (xml.hasError()) {
        error = xml.errorString();
        return false;
    }
    return true;
}

} // namespace korva
