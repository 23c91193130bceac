// Word-processor documents: writing a text output's parts into a document, with the program's
// formatting tags, and reading the text of a document.
#pragma once

#include <QString>

namespace korva {

class DocxDocument;
struct RecordData;

// The extension of the documents the text outputs write.
inline constexpr QLatin1String documentExtension("docx");

// Appends the text to the document. The tags <B>, <I>, <U>, <STRIKE> and their closing tags,
// <SIZE=n> and <FONT=name> (each closed once by </SIZE> or </FONT>, which restore the one
// value remembered), <P>, <PAGEBREAK> and <FILE=stored file value> (the picture of a file the
// record holds) are matched in any letter case and applied; </P> and </PAGEBREAK> are dropped.
// Each call starts in Times New Roman 12, plain.
void ieWordWriteText(DocxDocument& document, const QString& text, const RecordData& owner);

// The text of the document at the path (.docx, .odt, .rtf, or a plain text file): each paragraph and
// line break ends in CR LF. "" after a failure, which is shown to the user.
QString ieReadWordDocumentText(const QString& path);

} // namespace korva
