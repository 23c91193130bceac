#include "parser/ParseText.h"

namespace korva {

QString gParserTestResults;

// Stand-in: nothing is parsed yet; a text that is not empty counts as parsed and no field changes.
bool ieParseText(QString& text, RecordData&, const QString&, VarStore&) { return !text.isEmpty(); }

// Stand-in: no field definition is applied yet.
void ieParseFields(const QString&, RecordData&, QString&, VarStore&, bool) { }

QString ieBrToCrLf(const QString& text)
{
    QString out = text;
    return out.replace(QStringLiteral("[BR]"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
}

} // namespace korva
