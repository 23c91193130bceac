// Parsing a dropped or pasted text into records with the parser whose keywords match it.
#pragma once

#include <QStringList>

namespace korva {

struct RecordData;

// Until the text parsers exist, the texts handed over are kept here in arrival order.
extern QStringList gKeywordParseTexts;

void ieParseByKeywords(const QString& text, RecordData& record);

} // namespace korva
