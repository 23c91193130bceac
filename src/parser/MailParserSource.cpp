#include "parser/MailParserSource.h"

namespace korva {

// Stand-in: mail sources are not read yet; there is no mail to parse.
QString ieOutlookParserSource(RecordData&, VarStore&, const QString&, bool) { return {}; }

} // namespace korva
