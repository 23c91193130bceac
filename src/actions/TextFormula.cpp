#include "actions/TextFormula.h"

#include "actions/HtmlEscape.h"
#include "actions/ScriptVars.h"
#include "actions/TextFormulaValues.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "store/Database.h"
#include "store/FormatValue.h"
#include "store/RecordData.h"
#include "store/ValueType.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace korva {

namespace {

// Expansions running now, program-wide: the engine is re-entered for inner placeholders and
// from the formats, formulas and variables it computes; all of them are one expansion whose
// inner values are escaped and whose finished text is unescaped once, at level 1.
int nestingLevel = 0;

struct NestingGuard {
    NestingGuard() { ++nestingLevel; }
    ~NestingGuard() { --nestingLevel; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

struct Expansion {
    ExpansionSettings settings;
    int16_t formIndex = -1;
    bool htmlEscape = false;
    bool brReturn = false;
    QString brText;
    const TextFormulaValueFilter* filter = nullptr;
};

const QString fileMarkerStart = QStringLiteral("<FILE=");

// Every "<FILE=" that a value made (alone or with the text beside it) loses its meaning; the
// engine's own markers and those the formula's author wrote stay.
void defuseForgedMarkers(QString& text, const std::vector<std::pair<qsizetype, qsizetype>>& values,
    const std::vector<qsizetype>& ownMarkers)
{
    std::vector<qsizetype> forged;
    for (qsizetype at = text.indexOf(fileMarkerStart, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(fileMarkerStart, at + 1, Qt::CaseInsensitive)) {
        if (std::find(ownMarkers.begin(), ownMarkers.end(), at) != ownMarkers.end())
            continue;
        const qsizetype end = at + fileMarkerStart.size();
        for (const auto& [start, length] : values) {
            if (start < end && at < start + length) {
                forged.push_back(at);
                break;
            }
        }
    }
    for (auto it = forged.rbegin(); it != forged.rend(); ++it)
        text.insert(*it + 1, QLatin1Char(' '));
}

// The closing bracket of the placeholder opened at open, searched up to end; -1 when the
// brackets do not balance before it. inner tells whether placeholders stand inside it.
qsizetype closingBracket(const QString& text, qsizetype open, qsizetype end, bool& inner)
{
    int depth = 1;
    inner = false;
    for (qsizetype i = open + 1; i < end; ++i) {
        if (text[i] == QLatin1Char('[')) {
            ++depth;
            inner = true;
        } else if (text[i] == QLatin1Char(']') && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// Set when an expansion met brackets nested past the limit; the top-level expansion then gives
// the refusal in place of its text.
bool nestedTooDeeply = false;

// Where the top-level expansion put its values, for the file markers' check.
struct ValueSpans {
    std::vector<std::pair<qsizetype, qsizetype>> values; // start, length of each value
    std::vector<qsizetype> ownMarkers;
};

// Appends the expansion of text[from, end) to out. The text is read in place: an inner
// placeholder's content is expanded into the text of the placeholder around it, never copied
// out first, so each level costs the length of its own placeholder.
void expandInto(const QString& text, qsizetype from, qsizetype end, const Expansion& x, QString& out, ValueSpans* spans)
{
    const NestingGuard guard;
    if (nestingLevel > textFormulaMaxNesting) {
        nestedTooDeeply = true;
        return;
    }
    const bool top = nestingLevel == 1;
    qsizetype scan = from;
    while (scan < end && !nestedTooDeeply) {
        const qsizetype open = text.indexOf(QLatin1Char('['), scan);
        bool inner = false;
        const qsizetype close = open < 0 || open >= end ? -1 : closingBracket(text, open, end, inner);
        if (close < 0)
            break;
        out += QStringView(text).mid(scan, open - scan);
        scan = close + 1;
        PlaceholderValue made;
        if (inner) {
            QString placeholder(QLatin1Char('['));
            expandInto(text, open + 1, close, x, placeholder, nullptr);
            placeholder += QLatin1Char(']');
            made = tfPlaceholderValue(
                tfParsePlaceholder(placeholder, 0, placeholder.size() - 1, x.formIndex), x.settings);
        } else {
            made = tfPlaceholderValue(tfParsePlaceholder(text, open, close, x.formIndex), x.settings);
        }
        QString value = made.text;
        if (!x.settings.testMode) {
            if (x.htmlEscape)
                ieHtmlEscapeText(value);
            if (x.brReturn)
                value.replace(QLatin1String("\r\n"), x.brText, Qt::CaseInsensitive);
        }
        if (x.filter && *x.filter)
            value = (*x.filter)(value);
        if (!top)
            pvEscapeFormat(value, true);
        if (spans) {
            spans->values.emplace_back(out.size(), value.size());
            if (made.fileMarker && value == made.text)
                spans->ownMarkers.push_back(out.size());
        }
        out += value;
    }
    out += QStringView(text).mid(scan, end - scan);
}

QString expand(QString text, const Expansion& x)
{
    const bool top = nestingLevel == 0;
    if (top)
        nestedTooDeeply = false;
    glReplaceNoCase(text, QStringLiteral("[BR]"), QStringLiteral("\r\n"), false);
    QString out;
    out.reserve(text.size());
    ValueSpans spans;
    expandInto(text, 0, text.size(), x, out, top ? &spans : nullptr);
    if (!top)
        return out;
    if (nestedTooDeeply) {
        const QString refusal = glFillPlaceholder(txGetText(6761, 0), textFormulaMaxNesting);
        txLogEvent(refusal + QStringLiteral(": ") + text.left(200), QStringLiteral("warning"));
        return refusal;
    }
    defuseForgedMarkers(out, spans.values, spans.ownMarkers);
    pvEscapeFormat(out, false);
    return out;
}

} // namespace

QString ieExpandTextFormula(const QString& text, const RecordData& record, const QString& linkFolder,
    const QString& exportFolder, const QString& outputSettings, bool testMode, bool exportFiles,
    const VarStore& vars, bool fileFieldsAsText, const TextFormulaValueFilter& filter)
{
    Expansion x {{record, vars, linkFolder, exportFolder, testMode, exportFiles, fileFieldsAsText}};
    x.htmlEscape = ParGet(outputSettings, QStringLiteral("htmlrep")) == QLatin1String("1");
    x.brReturn = ParGet(outputSettings, QStringLiteral("brreturn")) == QLatin1String("1");
    x.brText = ParGet(outputSettings, QStringLiteral("brtext"));
    x.formIndex = frFormIndex(record.FormId);
    x.filter = &filter;
    return expand(text, x);
}

QString ieExpandTextFormula(const QString& text, const RecordData& record)
{
    static const VarStore noVariables;
    return ieExpandTextFormula(text, record, {}, {}, {}, false, false, noVariables, true);
}

QString ieExpandForCurrentRecord(const QString& text)
{
    return ieExpandTextFormula(text, gDatabase.curRecord);
}

int textFormulaNestingLevel() { return nestingLevel; }

} // namespace korva
