// A fetched web page parsed into fields the way the parser editor tests a parser. The input's
// first five lines are the left and right boundaries and the format of the first field and the
// boundaries of a second, which searches on from the first; the rest is the page, whose bytes
// are decoded as a page's are (its own charset declaration, else UTF-8).
#include "FuzzTargets.h"

#include "actions/ScriptVars.h"
#include "common/ParamString.h"
#include "parser/ParseText.h"
#include "store/RecordData.h"

#include <QStringDecoder>

namespace korva::fuzz {

void parseWebPage(const uint8_t* data, size_t size)
{
    prepareProgram();
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines;
    for (int i = 0; i < 5; ++i) {
        const qsizetype end = bytes.indexOf('\n');
        lines << QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
        bytes = end < 0 ? QByteArray() : bytes.mid(end + 1);
    }
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    QString page = decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromUtf8(bytes);
    page = ieBrToCrLf(page);

    QString parser;
    ParSet(parser, QStringLiteral("parse_depend"), QStringLiteral("1"));
    ParSet(parser, QStringLiteral("field_n"), QStringLiteral("2"));
    ParSet(parser, QStringLiteral("field_bl0"), lines[0]);
    ParSet(parser, QStringLiteral("field_br0"), lines[1]);
    ParSet(parser, QStringLiteral("field_format0"), lines[2]);
    ParSet(parser, QStringLiteral("field_bl1"), lines[3]);
    ParSet(parser, QStringLiteral("field_br1"), lines[4]);
    RecordData record;
    VarStore vars;
    ieParseFields(page, record, parser, vars, true);
}

} // namespace korva::fuzz
