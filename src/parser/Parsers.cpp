#include "parser/Parsers.h"

#include "common/ParamString.h"
#include "shell/WindowNotAvailable.h"
#include "store/UserRights.h"

namespace korva {

// Stand-in: the store does not load the database's parsers yet, so the list stays empty.
QStringList gParsers;
int32_t gParserCount = 0;
int32_t gParserNextId = 0;

// Stand-in: the parser chooser is not built yet; the user is told so and nothing is chosen.
int32_t ieParserChoose(int16_t, int16_t, const QString&)
{
    tellWindowNotAvailable(QStringLiteral("Parsers"));
    return 0;
}

int32_t ieParserFind(int32_t parserId)
{
    for (int32_t i = 0; i < gParserCount && i < gParsers.size(); ++i)
        if (ParGetNum(gParsers[i], QStringLiteral("id")) == parserId)
            return i;
    return -1;
}

// Stand-in: running parsers is not built yet; the user is told so and no record changes.
void ieParserRun(int32_t, RecordData&) { tellWindowNotAvailable(QStringLiteral("Parser run")); }

// Stand-in: appends the given text under a new id; the defaults of the form are not made yet.
void ieParserAdd(int32_t, QString& parser)
{
    ++gParserNextId;
    ParSet(parser, QStringLiteral("id"), QString::number(gParserNextId));
    gParsers.append(parser);
    gParserCount = int32_t(gParsers.size());
}

// Stand-in: the defaults hold the form only.
void ieParserDefaults(QString& parser, int32_t formId)
{
    parser.clear();
    ParSet(parser, QStringLiteral("form_id"), QString::number(formId));
}

// Stand-in: field definitions are not kept yet.
void ieParserAddField(QString&, int32_t, const QString&, const QString&) { }

// Stand-in: field definitions are not kept yet.
void ieParserRemoveField(QString&, int32_t) { }

} // namespace korva
