/*
 * Keeps the head's list of parser strings and edits the numbered field keys inside a single one.
 * Adding a parser works directly on the open database's head, while the field functions change
 * just the string they are given. Both leave saving to the caller.
 */
#include "store/Parsers.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "store/Database.h"

#include <algorithm>

namespace korva {

namespace {

// The five keys of a field definition, followed by its number.
constexpr std::array<const char*, 5> fieldKeys { "field_id", "field_bl", "field_br", "field_var", "field_format" };

QString fieldKey(const char* family, int32_t index)
{
    return QLatin1String(family) + QString::number(index);
}

} // namespace

int32_t ieParserFind(int32_t parserId)
{
    for (int32_t i = 0; i < gDatabase.head.ParserCount && i < maxParsers; ++i)
        if (ParGetNum(gDatabase.head.Parsers[size_t(i)], QStringLiteral("id")) == parserId)
            return i;
    return -1;
}

bool ieParserAdd(int32_t formId, QString& parser)
{
    // The highest index handed out is maxParsers - 1, which leaves the entry after the last within
    // the array for saving.
    if (gDatabase.head.ParserCount < 0 || gDatabase.head.ParserCount >= maxParsers) {
        suMsgBox(glFillPlaceholder(txGetText(3755, 3), maxParsers), MsgBoxExclamation);
        return false;
    }
    ++gDatabase.head.ParserLastId;
    QString& entry = gDatabase.head.Parsers[size_t(gDatabase.head.ParserCount)];
    entry = parser;
    if (entry.isEmpty())
        ieParserDefaults(entry, formId);
    // The id is set after the defaults, since ieParserDefaults clears the string first.
    ParSet(entry, QStringLiteral("id"), QString::number(gDatabase.head.ParserLastId));
    ++gDatabase.head.ParserCount;
    parser = entry;
    return true;
}

void ieParserDefaults(QString& parser, int32_t formId)
{
    parser.clear();
    ParSet(parser, QStringLiteral("form_id"), QString::number(formId));
    ParSet(parser, QStringLiteral("sep_text"), QStringLiteral("[BR]"));
    ParSet(parser, QStringLiteral("name"), txGetText(12, 0));
}

int32_t parserFieldCount(const QString& parser)
{
    QStringList keys;
    QStringList values;
    int32_t entries = 0;
    ParSplit(parser, keys, values, entries);
    // A "field_n" of 500 in a string of 12 entries gives 12, and -3 gives 0, so loops over the
    // definitions stay bounded.
    return std::clamp(ParGetNum(parser, QStringLiteral("field_n")), 0, entries);
}

void ieParserAddField(QString& parser, int32_t fieldId, const QString& left, const QString& right)
{
    // Numbering starts at 0, so the old count is the new definition's number: with 2 definitions
    // the keys end in 2 and "field_n" becomes 3.
    const int32_t n = parserFieldCount(parser);
    ParSet(parser, fieldKey("field_id", n), QString::number(fieldId));
    ParSet(parser, fieldKey("field_bl", n), left);
    ParSet(parser, fieldKey("field_br", n), right);
    // Set although empty: a removal leaves the last definition's keys in the string, and their old
    // values would otherwise return here.
    ParSet(parser, fieldKey("field_var", n), QString());
    ParSet(parser, fieldKey("field_format", n), QString());
    ParSet(parser, QStringLiteral("field_n"), QString::number(n + 1));
}

void ieParserRemoveField(QString& parser, int32_t index)
{
    const int32_t n = parserFieldCount(parser);
    if (index < 0 || index >= n)
        return;
    // Removing 1 of 4 copies definition 2 to 1 and 3 to 2. The keys ending in 3 stay, but the new
    // count of 3 no longer reaches them.
    for (int32_t i = index; i <= n - 2; ++i)
        for (const char* family : fieldKeys)
            ParSet(parser, fieldKey(family, i), ParGet(parser, fieldKey(family, i + 1)));
    ParSet(parser, QStringLiteral("field_n"), QString::number(n - 1));
}

} // namespace korva
