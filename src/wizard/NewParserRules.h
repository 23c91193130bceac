// The rules of the new-parser page, apart from its controls: the data separator guessed from a
// test text, the columns of its first line with their fields, and the keys of the parser built.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

// The five ways of using a parser's text.
enum class NewParserWay : int16_t {
    SeveralRecords = 0, // break the text into several records
    OneRecord = 1,      // create one record
    FillRecord = 2,     // fill a specified record
    OneVariable = 3,    // copy all the text into one variable and run a script
    Variables = 4,      // break the text into variables and run a script
};

inline constexpr int16_t mailSourceType = 4;

// The data separators offered, in this order: ",", ";", "." and Tab.
const QStringList& newParserDataSeparators();

// The entry of the list that occurs most often in the text (hits may overlap); the earlier entry
// on a tie, the first when none occurs, ";" for an empty list.
QString detectDataSeparator(const QString& text, const QStringList& candidates);

// The columns: the first line of the text (up to the line separator) for way 0, else the whole
// text, cut at every data separator; an empty data separator leaves one column. Both separators
// are given expanded.
QStringList newParserColumns(const QString& text, NewParserWay way, const QString& lineSeparator,
    const QString& dataSeparator);

// A row of the association list: the column, and " -> " with the field's name when it has one
// ("???" is the name of no field).
QString newParserRow(const QString& column, const QString& fieldName);

// Sets "src_ask", "src_url" and "src_type" of the parser.
void writeNewParserSourceKeys(QString& parser, bool askEachTime, const QString& source, int16_t sourceType);

struct NewParserChoice {
    int16_t SourceType = 0;
    bool AskEachTime = true;
    QString Source;
    QString Name;
    QString TestText;
    NewParserWay Way = NewParserWay::SeveralRecords;
    QString LineSeparator; // as typed ("[BR]")
    QString DataSeparator; // as typed
    QList<int32_t> ColumnFields; // one per row of the association list; 0 for no field
};

// Writes the keys of the choice into a parser just appended with its defaults ("form_id",
// "sep_text", "name", "id"): the source keys, the name and the test text, the keys of the way,
// and the rules: for a mail source the fifteen rules that put the mail's parts into variables of
// their names; for way 0 the columns one after the other into their fields, when any column has
// a field.
void writeNewParserKeys(QString& parser, const NewParserChoice& choice);

} // namespace korva
