// The plain text of a .docx document's main part (word/document.xml).
#pragma once

#include <QByteArray>
#include <QString>

namespace korva {

// Every paragraph ends in CR LF and so does a line break; a page break gives a form feed, a
// tab a tab. Deleted text of tracked changes is left out. False with the reason when the XML
// is not well formed.
bool docxBodyText(const QByteArray& documentXml, QString& text, QString& error);

} // namespace korva
