#include "parser/ParserSource.h"

namespace korva {

// Stand-in: parser sources are not read yet; every source reads as empty.
QString ieParserSourceText(const QString&, RecordData&, VarStore&) { return {}; }

// Stand-in: the text is answered as given.
QString ieNormalizeLineBreaks(const QString& text) { return text; }

} // namespace korva
