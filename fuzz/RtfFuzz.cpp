// Rich text read into a document.
#include "FuzzTargets.h"

#include "platform/richtext/RtfReader.h"

#include <QTextDocument>

namespace korva::fuzz {

void readRichText(const uint8_t* data, size_t size)
{
    prepareProgram();
    // Rich text is 7-bit; other bytes come in as the characters 128..255 they are.
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    richtext::looksLikeRtf(text);
    richtext::readRtf(text, document);
}

} // namespace korva::fuzz
