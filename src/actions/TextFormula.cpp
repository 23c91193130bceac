#include "actions/TextFormula.h"

#include "actions/HtmlEscape.h"
#include "actions/ScriptVars.h"
#include "actions/TextFormulaValues.h"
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

// The placeholder's content from open + 1 up to its closing bracket; -1 when the brackets do
// not balance before the end. inner tells whether placeholders stand inside it.
qsizetype closingBracket(const QString& text, qsizetype open, bool& inner)
{
    int depth = 1;
    inner = false;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('[')) {
            ++depth;
            inner = true;
        } else if (text[i] == QLatin1Char(']') && --depth == 0) {
            return i;
        }
    }
    return -1;
}

QString expand(QString text, const Expansion& x)
{
    const NestingGuard guard;
    const bool top = nestingLevel == 1;
    glReplaceNoCase(text, QStringLiteral("[BR]"), QStringLiteral("\r\n"), false);
    std::vector<std::pair<qsizetype, qsizetype>> values; // start, length of each value (level 1)
    std::vector<qsizetype> ownMarkers;
    qsizetype scan = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1Char('['), scan);
        if (open < 0)
            break;
        bool inner = false;
        qsizetype close = closingBracket(text, open, inner);
        if (close < 0)
            break;
        if (inner) {
            // Only this placeholder's content is replaced: the same text elsewhere, values
            // inserted before among it, is left alone.
            const qsizetype length = close - open - 1;
            const QString expanded = expand(text.mid(open + 1, length), x);
            text.replace(open + 1, length, expanded);
            close = open + 1 + expanded.size();
        }
        const PlaceholderValue made
            = tfPlaceholderValue(tfParsePlaceholder(text, open, close, x.formIndex), x.settings);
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
        text.replace(open, close - open + 1, value);
        if (top) {
            values.emplace_back(open, value.size());
            if (made.fileMarker && value == made.text)
                ownMarkers.push_back(open);
        }
        scan = open + value.size();
    }
    if (top) {
        defuseForgedMarkers(text, values, ownMarkers);
        pvEscapeFormat(text, false);
    }
    return text;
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
