/*
 * Applies a parser definition to a text. ieParseText chooses the folder and cuts the text into
 * parts, PartRecord provides the record for each part, and ieParseFields finds the values between
 * their boundaries, formats them and puts them into script variables and record fields. The
 * variables are shared by all parts, so a value set by one part is still there for the next unless
 * it is overwritten. In a test the values and the reasons for misses go to gParserTestResults,
 * while the record and the action line are left alone.
 */
#include "parser/ParseText.h"

#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/CurrentUser.h"
#include "base/EditionHooks.h"
#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "parser/Boundaries.h"
#include "parser/ParsedFolderStyle.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/FormatValue.h"
#include "store/NewRecord.h"
#include "store/Parsers.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/ValueNormalize.h"
#include "store/ValueType.h"

#include <QElapsedTimer>

namespace korva {

// A parameter string: "2" holds the value of the third definition, and "e2" the reason why it was
// not found.
QString gParserTestResults;

namespace {

// Builds the numbered parameter names, such as "field_id2" for the third definition.
QString key(const char* family, int32_t index) { return QLatin1String(family) + QString::number(index); }

// A found value as the test results can hold it: parameter strings keep no Chr(7).
QString resultText(const QString& value)
{
    QString text = value;
    text.remove(QChar(7));
    if (text.startsWith(QChar(6)))
        text.remove(0, 1);
    return text;
}

// False when the record refused the value (told).
bool storeValue(RecordData& record, const QString& parser, int32_t definition, int32_t fieldId, QString value)
{
    // Normalizes this function's own copy; the script variable keeps the value as ieParseFields
    // formatted it.
    qeNormalizeValue(frFormIndex(ParGetNum(parser, QStringLiteral("form_id"))), fieldId, value);
    // When several definitions name the same field, the first replaces its content and the later
    // ones append without a separator: "AB" and then "CD" leave "ABCD". The check reads the
    // definitions, not what they found.
    bool named = false;
    for (int32_t earlier = 0; earlier < definition && !named; ++earlier)
        named = ParGetNum(parser, key("field_id", earlier)) == fieldId;
    if (named)
        return qeSetData(record, fieldId, qeGetData(record, fieldId) + value, false, QString());
    return qeSetData(record, fieldId, value, false, QStringLiteral("parser"));
}

// The record one part is parsed into: the caller's, or with "new_rec" 1 a new record of the
// parser's form in the folder, which the main window then shows. A new record the main window
// does not take as its current one is filled here and committed when the part is done.
class PartRecord {
public:
    PartRecord(RecordData& given, bool makeNew, int32_t folderId, int32_t formId)
        : m_record(&given)
    {
        if (!makeNew)
            return;
        const RecordData made = qeNewRecord(folderId, formId, gCurUser, false, false, QString(), false);
        if (made.Id <= 0) {
            m_record = nullptr;
        } else if (gDatabase.curRecord.Id == made.Id) {
            // Values go straight into the main window's current record, and the destructor leaves
            // committing it alone.
            m_record = &gDatabase.curRecord;
        } else {
            (void)neLoadQeRec(made.Id, m_own, false, true); // the record was just made: it reads back
            m_record = &m_own;
            m_commit = true;
        }
    }
    // Runs at the end of each part, also when ieParseFields stopped early at a refused value, so
    // the values accepted before it are still committed.
    ~PartRecord()
    {
        if (m_commit && m_own.Changed)
            (void)neCommitRecord(m_own, false, false); // a refusal was told to the user by the commit
    }
    // A copy's m_record could still point into the original's m_own, and both destructors would
    // commit.
    PartRecord(const PartRecord&) = delete;
    PartRecord& operator=(const PartRecord&) = delete;

    // Null when no record could be made: the store has told the user why.
    RecordData* get() const { return m_record; }

private:
    // Points to the caller's record, the current record or m_own, and is null when no record was
    // made.
    RecordData* m_record;
    RecordData m_own;
    bool m_commit = false;
};

} // namespace

// Lets a separator kept on one line contain line breaks: "[br]--[BR]" becomes CR LF, "--", CR LF.
QString ieBrToCrLf(const QString& text)
{
    QString out = text;
    return out.replace(QStringLiteral("[BR]"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
}

void ieParseFields(const QString& text, RecordData& record, QString& parser, VarStore& vars, bool test)
{
    // With "new_rec" 2 no field is written, yet variables are still set and the action line still
    // runs.
    const bool writeFields = !test && ParGetNum(parser, QStringLiteral("new_rec")) != 2;
    const bool dependent = ParGetNum(parser, QStringLiteral("parse_depend")) == 1;
    const int32_t definitions = parserFieldCount(parser);
    qsizetype start = 0;
    for (int32_t i = 0; i < definitions; ++i) {
        const QString number = QString::number(i);
        // Cleared before the search, so a miss does not leave the value of an earlier run.
        ParSet(gParserTestResults, number, QString());
        const BoundaryMatch match = findBetweenBoundaries(
            text, ParGet(parser, key("field_bl", i)), ParGet(parser, key("field_br", i)), start);
        if (!match.leftFound || !match.rightFound) {
            if (test) {
                const QString reason = match.leftFound ? glFillPlaceholder(txGetText(2064, 1), match.right)
                                                       : glFillPlaceholder(txGetText(2064, 0), match.left);
                ParSet(gParserTestResults, QStringLiteral("e") + number, resultText(reason));
            }
            // A miss leaves start where it was, so the next dependent definition searches from the
            // same place.
            continue;
        }
        QString value = match.value;
        const QString format = ParGet(parser, key("field_format", i));
        if (!format.isEmpty())
            value = pvFormatValue(value, format);
        if (test) {
            ParSet(gParserTestResults, number, resultText(value));
            ParSet(gParserTestResults, QStringLiteral("e") + number, QString());
        }
        // Variables are set in a test too, with the formatted value.
        const QString variable = ParGet(parser, key("field_var", i)).trimmed();
        if (!variable.isEmpty())
            pvSetVar(vars, variable, value);
        const int32_t fieldId = ParGetNum(parser, key("field_id", i));
        // A record that refused one value refuses the rest: the user is told once.
        if (writeFields && fieldId != 0 && !storeValue(record, parser, i, fieldId, value))
            return;
        // Dependent definitions search on from where this match ended; otherwise start stays 0 and
        // each one searches the whole text, in whatever order the values stand.
        if (dependent)
            start = match.next;
    }
    // Runs once for each part, after its last definition, when the variables are filled. A refused
    // value returns above and so skips it.
    if (!test && ParGetNum(parser, QStringLiteral("act_use")) == 1)
        pvRunActionLine(ParGet(parser, QStringLiteral("act_value")), record, mainWindowLink().window(), vars, false, false);
}

// Gives a test the text without its skipped first part. With ";" as separator "head;A;B" becomes
// "A;B": the later parts stay joined. A text without the separator comes back whole.
QString ieTestedText(const QString& text, const QString& parser)
{
    if (ParGetNum(parser, QStringLiteral("sep")) <= 0 || ParGetNum(parser, QStringLiteral("skip_first")) == 0)
        return text;
    const QString separator = ieBrToCrLf(ParGet(parser, QStringLiteral("sep_text")));
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    return at < 0 ? text : text.mid(at + separator.size());
}

// Answers false only for an empty text; true does not promise that a value was found or a record
// made.
bool ieParseText(QString& text, RecordData& record, const QString& parser, VarStore& vars)
{
    if (text.isEmpty())
        return false;
    QString definition = parser;
    const int32_t formId = ParGetNum(parser, QStringLiteral("form_id"));
    const bool newRecords = ParGetNum(parser, QStringLiteral("new_rec")) == 1;
    const int32_t rootId = ParGetNum(parser, QStringLiteral("root_id"));
    // The parser's own folder is used only if it is set and is a folder; otherwise the current
    // one.
    const int32_t folderId = ParGetNum(parser, QStringLiteral("root_set")) == 1 && neIsFolder(rootId)
        ? rootId
        : gDatabase.curFolder.Id;
    const QString separator = ieBrToCrLf(ParGet(parser, QStringLiteral("sep_text")));

    FolderInfo target;
    if (newRecords)
        neLoadRoot(folderId, target, false);
    // Must be read before the parts are parsed, since their new records would make the folder look
    // filled.
    const bool targetWasEmpty = newRecords && target.RecordCount == 0;

    // An empty separator must not reach split, which would cut between the characters. A text
    // without the separator is parsed whole below, where "skip_first" has no effect.
    if (ParGetNum(parser, QStringLiteral("sep")) > 0 && !separator.isEmpty() && text.contains(separator)) {
        const QStringList parts = text.split(separator);
        QElapsedTimer clock;
        clock.start();
        for (qsizetype i = ParGetNum(parser, QStringLiteral("skip_first")) != 0 ? 1 : 0; i < parts.size(); ++i) {
            // Built anew in each pass, so one part's record is finished before the next is made.
            // Without new records, all parts write to the caller's record.
            const PartRecord target(record, newRecords, folderId, formId);
            // A record the store refused to make takes no values, nor does any other record.
            if (!target.get())
                break;
            ieParseFields(parts[i], *target.get(), definition, vars, false);
            // Progress appears only after half a second; at i = 3 of 10 parts it shows 28, from
            // 285 / 10 in whole numbers.
            if (clock.elapsed() > 500)
                suShowProgress(double(i * 95 / parts.size()), txGetText(2082, 0));
        }
    } else {
        const PartRecord target(record, newRecords, folderId, formId);
        if (target.get())
            ieParseFields(text, *target.get(), definition, vars, false);
    }
    if (targetWasEmpty)
        ieShowParsedFields(folderId, formId, parser);
    // Raised once for the whole text, not for each part.
    if (newRecords)
        akOnEvent(QStringLiteral("just_parse"), QString());
    suShowProgress(200, QString());
    return true;
}

} // namespace korva
