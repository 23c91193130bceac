/*
 * Produces the text of one field of a record, either raw for calculation or formatted for display.
 * qeFieldText checks access, finds the form element, takes a cached formula result or the stored
 * value, lets the element's kind transform it, and finishes it for the chosen mode. Relational
 * fields call back into qeFieldText for the linked record, so a stack of (record, field) pairs
 * shared through gDatabase limits the nesting and reveals loops. Negative field ids name computed
 * properties of the record instead of elements.
 */
#include "store/FieldText.h"

#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "base/TextCodec.h"
#include "common/DateRead.h"
#include "common/DateSerial.h"
#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "store/CompiledFormula.h"
#include "store/Database.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/FormatValue.h"
#include "store/FormulaLink.h"
#include "store/FormulaValues.h"
#include "store/IdList.h"
#include "store/MathDate.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"
#include "store/RelationListText.h"
#include "store/RuleEvaluation.h"
#include "store/TypedValues.h"
#include "store/UserLookup.h"
#include "store/UsersGroups.h"
#include "store/ValueType.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <optional>

namespace korva {

namespace {

// Relations and lookups nest at most this deep. Display mode stops at the first repeated pair;
// raw mode has no such check (a value may be read twice on purpose), so a chain of relational
// fields that leads back to itself ends here.
constexpr int16_t maxFieldTextDepth = 32;

constexpr double numberLimit = 1e100;

// Value fields with a button, by their "doing".
constexpr int16_t doingRelational = 3;
constexpr int16_t doingLookup = 4;
constexpr int16_t doingFolder = 6;
constexpr int16_t doingFile = 7;

// Text types of text fields ("ttype").
constexpr int16_t textPassword = 1;
constexpr int16_t textFormula = 2;
constexpr int16_t textDate = 3;
constexpr int16_t textTime = 4;

constexpr QChar richTextSeparator = QChar(8);

// Holds one (record, field) pair on the display stack for the length of a call.
class DisplayEntry {
public:
    DisplayEntry(int32_t recordId, int32_t fieldId)
    {
        // Each entry takes two integers: with 3 entries in use, the new pair goes to positions 6
        // and 7. The vector grows with slack so that nested calls rarely resize it.
        const size_t used = size_t(gDatabase.displayStackCount) * 2;
        if (gDatabase.displayStack.size() < used + 6)
            gDatabase.displayStack.resize(used + 16, 0);
        gDatabase.displayStack[used] = recordId;
        gDatabase.displayStack[used + 1] = fieldId;
        m_at = gDatabase.displayStackCount++;
    }
    ~DisplayEntry()
    {
        // The last pair fills the slot being given up. When entries end in the reverse order of
        // their making, that slot is the last one and the copy changes nothing.
        const size_t last = size_t(--gDatabase.displayStackCount) * 2;
        gDatabase.displayStack[size_t(m_at) * 2] = gDatabase.displayStack[last];
        gDatabase.displayStack[size_t(m_at) * 2 + 1] = gDatabase.displayStack[last + 1];
    }
    // A copy would lower the shared count a second time when destroyed.
    DisplayEntry(const DisplayEntry&) = delete;
    DisplayEntry& operator=(const DisplayEntry&) = delete;

private:
    int16_t m_at = 0;
};

bool onDisplayStack(int32_t recordId, int32_t fieldId)
{
    for (int16_t i = 0; i < gDatabase.displayStackCount; ++i)
        if (gDatabase.displayStack[size_t(i) * 2] == recordId
            && gDatabase.displayStack[size_t(i) * 2 + 1] == fieldId)
            return true;
    return false;
}

// "yyyy-mm-dd": 10 characters with "-" at the fifth and eighth.
bool isStoredDate(const QString& text) { return text.size() == 10 && text[4] == u'-' && text[7] == u'-'; }

QString shortDate(int year, int month, int day)
{
    // An impossible date gives "", which lets finishDisplay keep the stored text.
    const QDate date(year, month, day);
    return date.isValid() ? QLocale().toString(date, shortDateForm()) : QString();
}

QString userName(int32_t userId)
{
    const int16_t at = neUserIndex(userId);
    return at >= 0 ? gDatabase.users[size_t(at)].Name : QString();
}

// Ids are stored as text and read as a double. Clamping precedes the cast, because casting a
// double outside the int32_t range is undefined.
int32_t idOf(const QString& value) { return int32_t(std::nearbyint(mathClampLong(mathSafeVal(value, false)))); }

// The text of a field of another record given by id, when the user may read it; "".
QString linkedFieldText(int32_t recordId, int32_t fieldId, bool raw, bool noFormat, const QString& pictureText)
{
    if (!neRecordVisible(recordId))
        return {};
    RecordData linked;
    (void)neLoadQeRec(recordId, linked, false, false); // neRecordVisible checked it just before
    // This is where the nesting comes from: the linked field may itself be a relation and lead to
    // a third record.
    return qeFieldText(linked, fieldId, raw, noFormat, pictureText);
}

QString storedFileName(const QString& value)
{
    // A file value is a parameter string, from which only the name of the source file is shown;
    // other text passes unchanged.
    return neIsFileValue(value) ? glFileName(ParGet(value, QStringLiteral("file_addedfrom"))) : value;
}

QString specialFieldText(const RecordData& record, int32_t fieldId)
{
    switch (fieldId) {
    case -2:
        return recordViewLink().recordTitle(record);
    case -3: {
        const int16_t formIndex = frFormIndex(record.FormId);
        // A form that is not found and one without an icon both lead to the index "1".
        const QString key = formIndex >= 0 ? formAt(formIndex).IconKey : QString();
        if (key.isEmpty())
            return QStringLiteral("1");
        // The icon has to be in place before its index is looked up.
        suEnsureMenuIcon(key);
        return QString::number(menuImageIndex(key));
    }
    case -5:
        return folderNameOfId(qeRecFolderId(record));
    case -6:
        return ParGet(gDatabase.findNotes, QString::number(record.Id));
    case -7:
        return QString::number(record.Id);
    case -8:
        return QString::number(qeRecFolderId(record));
    case -25: {
        // The access check gets its own copy, so the caller's record stays as it is.
        RecordData copy = record;
        return txGetText(2472, qeRecordAccess(copy, false, -1, -1));
    }
    case -26:
        return userName(qeGetDataNum(record, -200));
    case -41:
        return QString::number(ParGetNum(qeGetData(record, -10), QStringLiteral("filen")));
    case -51:
        return QString::number(pvCountIdList(qeGetData(record, -20)));
    case -250:
    case -252:
        return qeGetData(record, fieldId);
    case -251:
    case -253:
        return userName(qeGetDataNum(record, fieldId));
    case -256:
        return QString::number(qeRecListPosition(record));
    default:
        return {};
    }
}

// The text passes through several steps. dateMark tells the finishing step that it has the form
// "yyyy-mm-dd", so a step that replaces the text must set the mark from the new text.
struct FieldTextState {
    QString text;
    bool dateMark = false;
};

void textFieldText(const RecordData& record, const ElementDef& element, int32_t fieldId, bool raw, FieldTextState& s)
{
    switch (element.TextType) {
    case textPassword:
        // The mask request covers one password: "abc" becomes "***" and the request is cleared, so
        // it has to be set again for the next one.
        if (gDatabase.maskNextPassword) {
            s.text = QString(s.text.size(), u'*');
            gDatabase.maskNextPassword = 0;
        }
        return;
    case textFormula:
        // A static formula belongs to the form and was parsed when the field cache was built. Its
        // result returns without a date mark.
        if (element.StaticFormula == 1) {
            s.text = formulaLink().calcField(record, fieldId, element.Formula);
            return;
        }
        // Otherwise the record's own value may hold a formula, which is parsed at each call; a
        // value that holds none is kept as it is.
        if (neIsFormulaValue(s.text))
            s.text = formulaLink().calcField(record, fieldId, neParseFormulaValue(s.text));
        s.dateMark = isStoredDate(s.text);
        return;
    case textDate:
        s.dateMark = isStoredDate(s.text);
        return;
    case textTime:
        // Raw times become hours: "08:30:00" gives 8 + 30 / 60 + 0 = 8.5. Text of another shape
        // stays unchanged and goes on to finishRaw.
        if (raw && s.text.size() == 8 && s.text[2] == u':' && s.text[5] == u':') {
            const double hours = mathSafeVal(s.text.mid(0, 2), false) + mathSafeVal(s.text.mid(3, 2), false) / 60.0
                                 + mathSafeVal(s.text.mid(6, 2), false) / 3600.0;
            s.text = cstr(hours);
        }
        return;
    default:
        return;
    }
}

void buttonFieldText(const RecordData& record, const ElementDef& element, bool raw, bool noFormat,
    const QString& pictureText, FieldTextState& s)
{
    switch (element.Doing) {
    case doingRelational:
        // The stored value is the id of the linked record, and "rel_recfield" names the field to
        // show from it.
        s.text = linkedFieldText(idOf(s.text), ParGetNum(element.Params, QStringLiteral("rel_recfield")), raw, noFormat,
            pictureText);
        return;
    case doingLookup: {
        const int32_t sourceId = ParGetNum(element.Params, QStringLiteral("rel2_rel"));
        const int32_t shownId = ParGetNum(element.Params, QStringLiteral("rel2_field"));
        // A lookup stores nothing of its own. Clearing first makes a missing source field give "".
        s.text.clear();
        // This test also guards the element index used just below, which would be negative for a
        // field that is not on the form.
        if (!neFormHasElement(record.FormId, sourceId))
            return;
        const FormDef& form = formAt(frFormIndex(record.FormId));
        const ElementDef& source = form.Elements[size_t(frElementIndex(sourceId, form))];
        // Behind a grid stand many linked records, so their values are listed; any other source
        // holds one record id that is followed directly.
        if (source.Kind == ElRelationGrid) {
            s.text = neRelationListText(record, ParGetNum(source.Params, QStringLiteral("rel_rectype")), QString(), true,
                shownId, ParGetNum(source.Params, QStringLiteral("link_id")), raw);
        } else {
            // The id is taken from the stored data, not from qeFieldText, which would return the
            // text of the linked field instead.
            s.text = linkedFieldText(idOf(qeGetData(record, sourceId)), shownId, raw, noFormat, pictureText);
        }
        return;
    }
    case doingFolder: {
        const int32_t folderId = idOf(s.text);
        // An id that is no folder shows "-" in both modes.
        if (!neIsFolder(folderId))
            s.text = QStringLiteral("-");
        else
            s.text = raw ? QString::number(folderId) : folderNameOfId(folderId);
        return;
    }
    case doingFile:
        s.text = storedFileName(s.text);
        return;
    default:
        return;
    }
}

void elementText(const RecordData& record, const ElementDef& element, int32_t fieldId, bool raw, bool noFormat,
    const QString& pictureText, FieldTextState& s)
{
    switch (element.Kind) {
    case ElImage:
        // A caller that passes pictureText gets the whole value encoded behind a marker; without
        // it only the file name is returned.
        s.text = pictureText.isEmpty() ? storedFileName(s.text) : QString(QStringLiteral("{IMAGE}") + txEncodeString(s.text));
        return;
    case ElText:
        textFieldText(record, element, fieldId, raw, s);
        return;
    case ElValueButton:
        buttonFieldText(record, element, raw, noFormat, pictureText, s);
        return;
    case ElRelationGrid: {
        // For a grid, pictureText replaces the element's own parameters as the list's settings.
        // The list is asked for with false as its last argument even in raw mode.
        const bool plain = pictureText.isEmpty();
        s.text = neRelationListText(record, ParGetNum(element.Params, QStringLiteral("rel_rectype")),
            plain ? element.Params : pictureText, plain, -1, ParGetNum(element.Params, QStringLiteral("link_id")), false);
        return;
    }
    case ElRichText: {
        // Only the part before the first separator is returned; with no separator, or one at the
        // very start, the result is "".
        const qsizetype end = s.text.indexOf(richTextSeparator);
        s.text = end > 0 ? s.text.left(end) : QString();
        return;
    }
    default:
        return;
    }
}

// A date of the system's parser that is no plain number and names its year (or another year
// than the current one) becomes its day number.
bool readsAsDatedText(const QString& text, double& serial)
{
    const auto read = readDateTime(text);
    // A plain number stays a number even where the date parser would accept it.
    if (!read || mathIsNumberText(text, false))
        return false;
    const int year = QDate::currentDate().year();
    const QString yearText = QString::number(year);
    // If the current year is 2025 and the parser reads "12.3." as a day in 2025, the text has no
    // "25" and is refused. "12.3.25" names the year and "12.3.2019" yields another one, so both
    // are accepted.
    if (!text.contains(yearText.right(2)) && !text.contains(yearText) && dateYear(*read) == year)
        return false;
    serial = *read;
    return true;
}

void finishRaw(FieldTextState& s)
{
    if (s.dateMark) {
        // The fixed positions rely on the date mark: "2024-03-15" is cut into 2024, 03 and 15.
        s.text = cstr(mathMakeDate(mathSafeVal(s.text.mid(0, 4), false), mathSafeVal(s.text.mid(5, 2), false),
            mathSafeVal(s.text.mid(8, 2), false)));
        return;
    }
    double serial = 0;
    // Tried before the number clean-up below, which rewrites the text in place.
    if (readsAsDatedText(s.text, serial)) {
        s.text = cstr(serial);
        return;
    }
    glNormalizeNumTextInPlace(s.text);
    const double value = mathSafeVal(s.text, false);
    // Only values beyond the limit are replaced, so 5e120 becomes 1e100 while smaller numbers keep
    // their normalized text.
    if (value > numberLimit)
        s.text = cstr(numberLimit);
    else if (value < -numberLimit)
        s.text = cstr(-numberLimit);
}

void finishDisplay(const ElementDef& element, FieldTextState& s)
{
    // An element's own format takes precedence over the short date. Without one, a marked date is
    // localized, except while rules are evaluated, when it stays "yyyy-mm-dd".
    if (!element.DisplayFormat.isEmpty()) {
        s.text = pvFormatValue(s.text, element.DisplayFormat);
    } else if (s.dateMark && !gInRuleEvaluation) {
        const QString date = shortDate(s.text.mid(0, 4).toInt(), s.text.mid(5, 2).toInt(), s.text.mid(8, 2).toInt());
        if (!date.isEmpty())
            s.text = date;
    }
}

} // namespace

QString qeFieldText(const RecordData& record, int32_t fieldId, bool raw, bool noFormat, const QString& pictureText)
{
    if (qeRecNoAccess(record))
        return {};
    const int16_t formIndex = frFormIndex(record.FormId);
    // Stays null for an unknown form and for ids that are not on it; the stored text is then
    // returned without the steps that depend on the element's kind.
    const ElementDef* element = nullptr;
    if (formIndex >= 0) {
        const FormDef& form = formAt(formIndex);
        const int16_t at = frElementIndex(fieldId, form);
        if (at >= 0)
            element = &form.Elements[size_t(at)];
    }

    FieldTextState s;
    std::optional<DisplayEntry> entry; // held until the text is finished
    double cachedValue = 0;
    int16_t cachedIsDate = 0;
    // A cached result needs neither the stored value nor a stack entry, since nothing is followed
    // from here.
    if (formulaLink().cachedResult(record.Id, fieldId, cachedValue, cachedIsDate)) {
        if (raw)
            s.text = cstr(cachedValue);
        else if (cachedIsDate) {
            // The time of day is cut off before the date is shown.
            const DateParts p = dateParts(mathDateOnly(cachedValue));
            s.text = shortDate(p.year, p.month, p.day);
        } else {
            s.text = formulaLink().resultText(cachedValue, 0);
        }
    } else {
        // Catches a loop such as record 5 field 9, then record 8 field 3, then record 5 field 9
        // again. It must run before the pair is pushed, or every field would find itself.
        if (!raw && onDisplayStack(record.Id, fieldId))
            return txGetText(1062, 2);
        // Holds in both modes, since the raw path has no other stop; the field at the limit gives
        // "".
        if (gDatabase.displayStackCount >= maxFieldTextDepth)
            return {};
        entry.emplace(record.Id, fieldId);
        if (fieldId < 0) {
            s.text = specialFieldText(record, fieldId);
        } else {
            s.text = qeGetData(record, fieldId);
            if (element)
                elementText(record, *element, fieldId, raw, noFormat, pictureText, s);
        }
    }

    // Raw mode ignores noFormat. Display formatting applies to real elements only, so the computed
    // properties keep the text they were given above.
    if (raw)
        finishRaw(s);
    else if (!noFormat && fieldId > 0 && element)
        finishDisplay(*element, s);
    return s.text;
}

} // namespace korva
