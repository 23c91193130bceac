// Running a parser on its own source.
#include "store/Parsers.h"

#include "common/ParamString.h"
#include "parser/MailParserSource.h"
#include "parser/ParseText.h"
#include "parser/ParserSource.h"

namespace korva {

bool ieParserRun(VarStore& vars, RecordData& record, QString& parser)
{
    // A mail folder's mails are parsed one by one where they are read.
    if (ParGetNum(parser, QStringLiteral("src_type")) == 4) {
        ieOutlookParserSource(record, vars, parser, false);
        return false;
    }
    QString text = ieParserSourceText(parser, record, vars);
    return ieParseText(text, record, parser, vars);
}

} // namespace korva
