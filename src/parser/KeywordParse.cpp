#include "parser/KeywordParse.h"

namespace korva {

QStringList gKeywordParseTexts;

void ieParseByKeywords(const QString& text, RecordData&) { gKeywordParseTexts << text; }

} // namespace korva
