// The main part of a word-processor document read as plain text.
#include "FuzzTargets.h"

#include "textout/DocxReader.h"

namespace korva::fuzz {

void readDocxBody(const uint8_t* data, size_t size)
{
    prepareProgram();
    QString text;
    QString error;
    docxBodyText(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)), text, error);
}

} // namespace korva::fuzz
