// Word-processor documents: writing a text output's parts into a document and reading one's text.
#pragma once

#include <QString>

namespace korva {

// The text of the document at the path; "" after a failure that was reported.
QString ieReadWordDocumentText(const QString& path);

} // namespace korva
