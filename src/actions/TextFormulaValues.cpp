/*
 * Turns one placeholder into its text in two steps: tfParsePlaceholder reads the bracketed text
 * into a Placeholder, and tfPlaceholderValue computes the value from it and the ExpansionSettings.
 * Parsing needs the form index alone; record, variables and folders enter in the second step. The
 * expander in TextFormula.cpp calls both once inner placeholders are filled in, and escapes and
 * filters the result afterwards. A value that cannot be made is mostly empty, but a formula's
 * error comes back as visible text.
 */
#include "actions/TextFormulaValues.h"

#include "actions/BuiltinVars.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaFields.h"
#include "platform/engine/Engine.h"
#include "store/ElementKinds.h"
#include "store/FieldText.h"
#include "store/FileNames.h"
#include "store/FormFields.h"
#include "store/FormLookups.h"
#include "store/FormatValue.h"
#include "store/RecordData.h"
#include "store/RecordValues.h"
#include "store/ValueType.h"

#include <QDir>

#include <cmath>
#include <limits>
#include <optional>

namespace korva {

namespace {

// A number made whole as stored formulas expect (halves to even); none when it does not fit.
template <class Int>
std::optional<Int> wholeNumber(double value)
{
    const double whole = roundHalfEven(value);
    // Tested after rounding and before the cast, since converting a double outside the integer's
    // range is undefined.
    if (!std::isfinite(whole) || whole < double(std::numeric_limits<Int>::min())
        || whole > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(whole);
}

QString trimmedStart(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

// "[id#label]", "[id#label#format]", "[F#formula]", "[V#name]", "[S#name]".
Placeholder idForm(const QString& content, qsizetype hash, int16_t formIndex)
{
    Placeholder p;
    const QString idText = content.left(hash).trimmed();
    // For "12#Price#0.00" the id text is 12, the label Price and the format 0.00. With a numeric
    // id the label is not used, so renaming a field does not break the placeholder.
    QString rest = content.mid(hash + 1);
    const qsizetype second = rest.indexOf(QLatin1Char('#'));
    if (second >= 0) {
        p.format = rest.mid(second + 1).trimmed();
        rest.truncate(second);
    }
    const QString letter = idText.toUpper();
    if (letter == QLatin1String("F") || letter == QLatin1String("V") || letter == QLatin1String("S")) {
        p.kind = letter == QLatin1String("F") ? tfKindFormula
            : letter == QLatin1String("V")    ? tfKindVariable
                                              : tfKindSystemVariable;
        p.text = rest;
        return p;
    }
    // An id that does not fit 32 bits marks the placeholder unreadable, and tfPlaceholderValue
    // then gives an empty value.
    const std::optional<int32_t> id = wholeNumber<int32_t>(mathSafeVal(idText, true));
    if (!id) {
        p.unreadable = true;
        return p;
    }
    p.fieldId = formIndex >= 0 ? *id : -1;
    p.kind = qeValueType(formIndex, p.fieldId, true);
    // A formula field named by its id shows its computed value, as when it is named by name.
    if (p.kind == vtFormula)
        p.kind = vtNumber;
    return p;
}

// "[name]", "[name^format]", "[$var]", "[%formula]", "[&group.item]".
Placeholder nameForm(const QString& content, int16_t formIndex)
{
    Placeholder p;
    QString name = trimmedStart(content);
    // The first caret starts the format even inside a formula: [%2^3] is the formula 2 with format
    // 3, while [F#2^3] keeps the caret in the formula.
    const qsizetype caret = name.indexOf(QLatin1Char('^'));
    if (caret >= 0) {
        p.format = trimmedStart(name.mid(caret + 1));
        name.truncate(caret);
    }
    name = name.trimmed();
    // An empty name yields a null character, which matches none of the three signs and falls
    // through to the field lookup.
    const QChar first = name.isEmpty() ? QChar() : name[0];
    if (first == QLatin1Char('$') || first == QLatin1Char('%') || first == QLatin1Char('&')) {
        p.kind = first == QLatin1Char('$') ? tfKindVariable
            : first == QLatin1Char('%')    ? tfKindFormula
                                           : tfKindLanguageText;
        p.text = name.mid(1).trimmed();
        return p;
    }
    p.fieldId = formIndex >= 0 ? suFieldIdByName(formIndex, name) : -1;
    p.kind = qeValueType(formIndex, p.fieldId, true);
    if (p.kind == vtFormula)
        p.kind = vtNumber;
    return p;
}

QString formatted(const QString& value, const QString& format)
{
    return format.isEmpty() ? value : pvFormatValue(value, format);
}

QString formulaValue(const Placeholder& p, const ExpansionSettings& s)
{
    CompiledFormula formula;
    const FormulaCheckResult check = mathCheckFormula(p.text, formula);
    // -1 is the code for no error. The error text takes the value's place in the output, without
    // the format.
    if (check.ErrCode != -1)
        return QStringLiteral("Formula Incorrect (") + check.ErrText + QLatin1Char(')');
    // Test mode compiles the formula but does not calculate it.
    if (s.testMode)
        return QStringLiteral("Formula OK");
    return formatted(mathCalcFieldWithVars(s.record, -1, formula, s.vars), p.format);
}

QString languageText(const Placeholder& p)
{
    const qsizetype point = p.text.indexOf(QLatin1Char('.'));
    // The number is rounded down and then negated, so "12.10" asks for group -12.
    const std::optional<int16_t> group = wholeNumber<int16_t>(-std::floor(mathSafeVal(p.text, true)));
    // Read from the characters behind the point, since 12.1 and 12.10 are equal as numbers but
    // mean items 1 and 10. Without a point the item is 0.
    const std::optional<int16_t> item
        = wholeNumber<int16_t>(point < 0 ? 0.0 : mathSafeVal(p.text.mid(point + 1), true));
    return group && item ? txGetText(*group, *item) : QString();
}

// Only letters and digits make the extension of an exported file's name.
QString safeExtension(const QString& extension)
{
    // Dropping dots, slashes and non-ASCII letters keeps the stored name from adding path parts to
    // the exported file's name.
    QString safe;
    for (const QChar c : extension) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            safe += c;
    }
    return safe;
}

// Yields display text, the file marker or a link to an exported copy, in that order of checks. The
// placeholder's format applies to the display text alone.
PlaceholderValue fileValue(const Placeholder& p, const ExpansionSettings& s)
{
    if (s.fileFieldsAsText || s.record.Id == -1)
        return {formatted(qeFieldText(s.record, p.fieldId, false, true, {}), p.format)};
    const QString stored = qeGetData(s.record, p.fieldId);
    if (stored.isEmpty())
        return {};
    const int32_t fileId = ParGetNum(stored, QStringLiteral("file_id"));
    if (!neIsFileElement(fileId))
        return {};
    // The true flags this marker as the engine's own. The expander records its place by that flag
    // and so does not defuse it like a "<FILE=" found in a value.
    if (!s.exportFiles)
        return {QStringLiteral("<FILE=") + stored + QLatin1Char('>'), true};
    if (!QDir().mkpath(s.exportFolder))
        return {};
    // Named by file id, so several placeholders for one file share one exported copy: id 17 with
    // extension pdf becomes f17.pdf.
    QString name = QLatin1Char('f') + QString::number(fileId);
    const QString extension = safeExtension(qeFileExt(glFileName(ParGet(stored, QStringLiteral("file_addedfrom")))));
    if (!extension.isEmpty())
        name += QLatin1Char('.') + extension;
    // The link is made only after the file has been written; a failed export gives an empty value
    // instead of a dead link.
    if (!engine::ffInFile(fileId, QDir(s.exportFolder).filePath(name)))
        return {};
    return {s.linkFolder + QLatin1Char('/') + name};
}

// Kinds without a case, file fields among them, return an empty text, for which tfPlaceholderValue
// shows the element's name.
QString sample(const Placeholder& p, const ExpansionSettings& s)
{
    switch (p.kind) {
    case vtText: return QStringLiteral("Test Text");
    case vtDate: return builtinVarValue(QStringLiteral("date"), false);
    case vtTime: return builtinVarValue(QStringLiteral("time"), false);
    case vtNumber: return QString::number(s.record.Id);
    case tfKindFormula: return formulaValue(p, s);
    case tfKindVariable: return p.text;
    case tfKindSystemVariable: return QStringLiteral("Test");
    // A language text needs no record: the sample is the text itself.
    case tfKindLanguageText: return languageText(p);
    default: return {};
    }
}

} // namespace

Placeholder tfParsePlaceholder(const QString& text, qsizetype open, qsizetype close, int16_t formIndex)
{
    // Only the placeholder itself is searched: a "#" or "^" after its closing bracket cannot
    // make it an ID form.
    const QStringView placeholder = QStringView(text).mid(open, close - open);
    const qsizetype hash = placeholder.indexOf(QLatin1Char('#'));
    const qsizetype caret = placeholder.indexOf(QLatin1Char('^'));
    const QString content = text.mid(open + 1, close - open - 1);
    // A "#" before any "^" selects the id form, so [Price^#0] is still a name with the format #0.
    // The position is counted from the bracket, but the content starts behind it, hence hash - 1:
    // in [12#Price] it is 3 here and 2 there.
    if (hash > 0 && (caret < 0 || caret > hash))
        return idForm(content, hash - 1, formIndex);
    return nameForm(content, formIndex);
}

PlaceholderValue tfPlaceholderValue(const Placeholder& p, const ExpansionSettings& s)
{
    if (p.unreadable)
        return {};
    if (s.testMode) {
        const QString value = sample(p, s);
        if (!value.isEmpty())
            return {formatted(value, p.format)};
        return {frElementName(p.fieldId, s.record.FormId)};
    }
    // Formulas, variables and language texts are answered before the check for a record below, so
    // they work with Id -1 as well.
    switch (p.kind) {
    case vtFile: return fileValue(p, s);
    case tfKindFormula: return {formulaValue(p, s)};
    case tfKindVariable: return {formatted(pvGetVarValue(s.vars, p.text), p.format)};
    case tfKindSystemVariable:
        // Built-in names carry an underscore and are in lower case: [S#Date] reads "_date".
        return {formatted(pvGetVarValue(s.vars, QLatin1Char('_') + p.text.toLower()), p.format)};
    case tfKindLanguageText: return {languageText(p)};
    default: break;
    }
    if (s.record.Id == -1)
        return {};
    // The fourth argument of qeFieldText is true when a format follows and false when the text is
    // shown as it is; fileValue passes true for its formatted text too.
    if (!p.format.isEmpty())
        return {pvFormatValue(qeFieldText(s.record, p.fieldId, false, true, {}), p.format)};
    return {qeFieldText(s.record, p.fieldId, false, false, {})};
}

} // namespace korva
