#include "textout/WordDocument.h"

namespace korva {

// Stand-in: documents are not read yet; every document reads as empty.
QString ieReadWordDocumentText(const QString&) { return {}; }

} // namespace korva
