/*
 * Chooses a parser for a text by the keywords stored with it and runs it on a record. The list of
 * fitting parsers decides the path: none ends the attempt, one is used without a question, several
 * are offered to the user. The outer entry point adds the offer to create a parser.
 */
#include "parser/KeywordParse.h"

#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "dialogs/PickList.h"
#include "dialogs/WizardLaunch.h"
#include "parser/ParseText.h"
#include "store/Database.h"
#include "store/Parsers.h"
#include "store/UserRights.h"

namespace korva {

namespace {

// Every keyword line of the list, trimmed, with its line breaks; blank lines are no keywords.
QStringList keywordLines(const QString& list)
{
    // Lines are split and trimmed before "[BR]" is converted, so one keyword may span lines or
    // begin and end with a line break.
    QStringList lines;
    for (const QString& line : list.split(QStringLiteral("\r\n"))) {
        const QString keyword = ieBrToCrLf(line.trimmed());
        if (!keyword.isEmpty())
            lines << keyword;
    }
    return lines;
}

} // namespace

// A parser without any keywords fits every text.
bool parserKeywordsFit(const QString& parser, const QString& text)
{
    for (const QString& keyword : keywordLines(ParGet(parser, QStringLiteral("kw_good"))))
        if (!text.contains(keyword))
            return false;
    for (const QString& keyword : keywordLines(ParGet(parser, QStringLiteral("kw_bad"))))
        if (text.contains(keyword))
            return false;
    return true;
}

bool ieParseWithMatchingParser(QString& text, RecordData& record)
{
    PickList candidates(gDatabase.head.ParserCount);
    for (int32_t i = 0; i < gDatabase.head.ParserCount && i < maxParsers; ++i) {
        const QString& parser = gDatabase.head.Parsers[size_t(i)];
        if (ParGetNum(parser, QStringLiteral("src_type")) == 0 && parserKeywordsFit(parser, text))
            candidates.add(QString::number(i), ParGet(parser, QStringLiteral("name")));
    }
    if (candidates.count == 0)
        return false;
    QString chosen = candidates.keys[0];
    // A cancelled choice returns true so that ieParseByKeywords stops there and does not offer a
    // new parser.
    if (candidates.count > 1) {
        chosen = candidates.pick(QString(), txGetText(3795, 0), txGetText(3795, 1));
        if (chosen.isEmpty())
            return true;
    }
    // The parser's index stands behind the first four characters of the key.
    const auto index = int32_t(val(chosen.mid(4)));
    if (index < 0 || index >= gDatabase.head.ParserCount)
        return true;
    VarStore vars;
    return ieParseText(text, record, gDatabase.head.Parsers[size_t(index)], vars);
}

bool ieParseByKeywords(const QString& text, RecordData& record)
{
    if (text.trimmed().isEmpty())
        return false;
    // The parse gets a copy, since it may change its text; the untouched original serves as the
    // sample below.
    QString parsed = text;
    if (ieParseWithMatchingParser(parsed, record))
        return true;
    // Also reached when a parser fitted but its parse returned false. Others than administrators
    // are not asked.
    if (!neIsAdmin(true) || suMsgBox(txGetText(2065, 0), MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes)
        return false;
    // The new parser's sample is the text at hand.
    QString params = QStringLiteral("0");
    QString tag = text;
    if (suOpenWizardPage(wizardNewParserPage, params, tag)) {
        int32_t parserId = -1;
        ieParserEditorOpen(0, parserId);
    }
    // Stays false even after a parser was made: this text has not been parsed with it.
    return false;
}

} // namespace korva
