// Mails as a parser's source: each mail of the chosen mail folder parsed in turn.
#pragma once

#include <QString>

namespace korva {

struct RecordData;
struct VarStore;

// With justText the tagged text of the first mail; otherwise parses the mails one by one and
// answers "".
QString ieOutlookParserSource(RecordData& record, VarStore& vars, const QString& parser, bool justText);

} // namespace korva
