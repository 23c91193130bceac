/*
 * Works out separators and columns from a test text and turns the wizard's choices into the keys
 * of a parser. Nothing is kept between calls except the fixed list of offered separators; the
 * writing functions change the parser string they are given. For the preview, the guessed
 * separator goes into the cutting of the columns, and each column is then joined with its field's
 * name. At the end one call writes source, name, text, way and rules, in that order.
 */
#include "wizard/NewParserRules.h"

#include "common/ParamString.h"
#include "dialogs/TextServices.h"
#include "parser/MailTaggedText.h"

#include <algorithm>

namespace korva {

namespace {

void set(QString& parser, const QString& key, const QString& value) { ParSet(parser, key, value); }

// Rules are numbered from 0 by a suffix on the key, so "field_bl" with index 3 becomes
// "field_bl3".
void setRule(QString& parser, const char* key, qsizetype index, const QString& value)
{
    ParSet(parser, QLatin1String(key) + QString::number(index), value);
}

} // namespace

const QStringList& newParserDataSeparators()
{
    // Built on the first call and then kept, so the returned reference stays valid. The order
    // decides ties in detectDataSeparator.
    static const QStringList separators { QStringLiteral(","), QStringLiteral(";"), QStringLiteral("."),
        QStringLiteral("\t") };
    return separators;
}

QString detectDataSeparator(const QString& text, const QStringList& candidates)
{
    QString best = QStringLiteral(";");
    // Starting below zero lets the first candidate win even with no hits. In "a;b;c,d" the comma
    // counts 1, ";" then takes over with 2, and "." and Tab with 0 change nothing.
    int bestCount = -1;
    for (const QString& candidate : candidates) {
        const int count = suCountOccurrences(text, candidate);
        if (count > bestCount) {
            best = candidate;
            bestCount = count;
        }
    }
    return best;
}

// Empty parts are kept: "a;;b" gives three columns, so later ones hold their numbers. If the line
// separator does not occur, the whole text counts as the first line.
QStringList newParserColumns(const QString& text, NewParserWay way, const QString& lineSeparator,
    const QString& dataSeparator)
{
    QString line = text;
    if (way == NewParserWay::SeveralRecords && !lineSeparator.isEmpty()) {
        const qsizetype end = text.indexOf(lineSeparator);
        if (end >= 0)
            line = text.left(end);
    }
    // Splitting at an empty string would cut between all the characters.
    if (dataSeparator.isEmpty())
        return { line };
    return line.split(dataSeparator);
}

QString newParserRow(const QString& column, const QString& fieldName)
{
    return fieldName == QLatin1String("???") ? column : column + QStringLiteral(" -> ") + fieldName;
}

// Used by the test import and by the finish alike, so both describe the source in the same keys.
void writeNewParserSourceKeys(QString& parser, bool askEachTime, const QString& source, int16_t sourceType)
{
    set(parser, QStringLiteral("src_ask"), askEachTime ? QStringLiteral("1") : QStringLiteral("0"));
    set(parser, QStringLiteral("src_url"), source);
    set(parser, QStringLiteral("src_type"), QString::number(sourceType));
}

void writeNewParserKeys(QString& parser, const NewParserChoice& choice)
{
    writeNewParserSourceKeys(parser, choice.AskEachTime, choice.Source, choice.SourceType);
    set(parser, QStringLiteral("name"), choice.Name);
    set(parser, QStringLiteral("text"), choice.TestText);
    switch (choice.Way) {
    case NewParserWay::SeveralRecords:
        set(parser, QStringLiteral("new_rec"), QStringLiteral("1"));
        set(parser, QStringLiteral("sep"), QStringLiteral("1"));
        break;
    case NewParserWay::OneRecord:
        set(parser, QStringLiteral("new_rec"), QStringLiteral("1"));
        break;
    case NewParserWay::FillRecord:
        set(parser, QStringLiteral("new_rec"), QStringLiteral("0"));
        break;
    // A single rule from "[BEGIN]" to "[END]" takes the whole text into the variable "txt".
    case NewParserWay::OneVariable:
        set(parser, QStringLiteral("new_rec"), QStringLiteral("2"));
        set(parser, QStringLiteral("field_n"), QStringLiteral("1"));
        set(parser, QStringLiteral("field_bl0"), QStringLiteral("[BEGIN]"));
        set(parser, QStringLiteral("field_br0"), QStringLiteral("[END]"));
        set(parser, QStringLiteral("field_var0"), QStringLiteral("txt"));
        break;
    case NewParserWay::Variables:
        set(parser, QStringLiteral("new_rec"), QStringLiteral("2"));
        break;
    }

    if (choice.SourceType == mailSourceType) {
        // The mail's parts go into variables of their names, each from its marker to the line's end.
        const QStringList& names = mailFieldNames();
        set(parser, QStringLiteral("out_subject"), QStringLiteral("*"));
        set(parser, QStringLiteral("field_n"), QString::number(names.size()));
        for (qsizetype i = 0; i < names.size(); ++i) {
            setRule(parser, "field_bl", i, mailFieldMarker(i, MailMarkers::Current));
            // Only the last part runs to the end of the text, so it may span several lines; the
            // others stop at their line break.
            setRule(parser, "field_br", i, i + 1 == names.size() ? QStringLiteral("[END]") : QStringLiteral("[BR]"));
            setRule(parser, "field_var", i, names[i]);
        }
        return;
    }
    if (choice.Way != NewParserWay::SeveralRecords)
        return;
    set(parser, QStringLiteral("sep_text"), choice.LineSeparator);
    set(parser, QStringLiteral("parse_depend"), QStringLiteral("1"));
    // Without any assigned field no rules are written, but the separator keys above are already
    // set.
    const bool anyField = std::any_of(choice.ColumnFields.begin(), choice.ColumnFields.end(), [](int32_t id) { return id > 0; });
    if (!anyField)
        return;
    const qsizetype rows = choice.ColumnFields.size();
    set(parser, QStringLiteral("field_n"), QString::number(rows));
    for (qsizetype i = 0; i < rows; ++i) {
        setRule(parser, "field_bl", i, QString());
        // With three columns and ";" the first two rules end at ";" and the last has an empty end.
        // Columns without a field get a rule too, with id 0, so the ones after them keep their
        // place.
        setRule(parser, "field_br", i, i + 1 == rows ? QString() : choice.DataSeparator);
        setRule(parser, "field_id", i, QString::number(choice.ColumnFields[i]));
    }
}

} // namespace korva
