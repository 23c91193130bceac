/*
 * Rewrites the text a user sees in a formula into plain formula code, and stores the compiled
 * result. convertFormulaText calls formulaTextToCode for the code, then has it checked and builds
 * the stored value. The rewriting in convert goes in a fixed order: square brackets first, then
 * the check of the arguments, then the names between bars. Results and errors travel in the
 * FormulaConversion, and the switch decides whether ids are mapped and whether a message box
 * appears.
 */
#include "formula/FormulaDisplayText.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/NumberChecks.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "formula/FormulaCallAnalysis.h"
#include "formula/FormulaCompiler.h"
#include "formula/FormulaHostLink.h"
#include "formula/MathCatalogue.h"
#include "store/FormFields.h"
#include "store/FormulaValues.h"

#include <algorithm>
#include <vector>

namespace korva {

namespace {

// The positions where calls are analysed: the first "(", then each next "(" or ",".
template <typename Visit>
void visitCallPositions(const QString& text, Visit visit)
{
    // The text is searched again after each visit, so a visitor may change it behind p. A visitor
    // that returns false ends the walk.
    qsizetype p = text.indexOf(u'(');
    while (p >= 0) {
        if (!visit(int32_t(p)))
            return;
        const qsizetype open = text.indexOf(u'(', p + 1);
        const qsizetype comma = text.indexOf(u',', p + 1);
        // A search that finds nothing gives -1, which std::min would wrongly prefer, so the two
        // misses are sorted out first. The walk ends when neither character is left.
        p = open < 0 ? comma : (comma < 0 ? open : std::min(open, comma));
    }
}

void remapImportedIds(QString& text, int16_t formIndex)
{
    visitCallPositions(text, [&](int32_t p) {
        FormulaCall call = analyseFormulaCall(text, p + 1);
        // Call codes of -2 and above are passed over; the codes below are the ones looked up as
        // functions.
        if (call.CallCode >= -2)
            return true;
        for (int k = 0; k < call.ArgCount; ++k) {
            const int kind = formulaArgKind(call, k);
            const QString t = call.ArgText[size_t(k)].trimmed();
            // Only an argument written as a plain number is mapped. An empty one, a name or a
            // nested expression stays as written.
            if ((kind != ArgForm && kind != ArgFolder && kind != ArgRecord) || t.isEmpty() || !mathIsNumberText(t, false))
                continue;
            const auto id = static_cast<int32_t>(mathClampLong(mathSafeVal(formulaArgValue(call, k, formIndex), false)));
            const int32_t mapped = formulaHostLink().importedId(kind, id);
            // An id without a counterpart comes back as -1 and is kept.
            if (mapped == -1)
                continue;
            text.replace(call.ArgStart[size_t(k)], call.ArgLen[size_t(k)], QString::number(mapped));
            // The new id may be longer or shorter than the old one, which moves the arguments
            // behind it. Mapping 7 to 1234 shifts them by three, so their positions have to be
            // read again.
            call = analyseFormulaCall(text, p + 1);
        }
        return true;
    });
}

// A reference in square brackets replaced in the working text: where, and its lengths before
// and after. Each lies after the ones before it, since no replacement holds a "[".
struct BracketReplacement {
    qsizetype at;
    qsizetype written;
    qsizetype replaced;
};

// The position in the display text of a position in the working text; one inside a replacement
// is its start.
qsizetype displayedPosition(const std::vector<BracketReplacement>& replacements, qsizetype position)
{
    // Adds up the length differences of the replacements that end at or before the position. If
    // "[$ab]+g(x)" became "V(|ab|)+g(x)", the x at 10 maps to 10 + (5 - 7) = 8, while position 3,
    // inside the replacement, maps to 0.
    qsizetype shift = 0;
    for (const BracketReplacement& r : replacements) {
        if (position >= r.at + r.written)
            shift += r.replaced - r.written;
        else
            return std::min(position, r.at) + shift;
    }
    return position + shift;
}

// Step by step as the user wrote it; "" when every step passed, else the error text. An argument
// that fails its check is given back as a range of the display text.
QString convert(QString& work, int16_t formIndex, bool userAtWork, FormulaConversion& conversion)
{
    std::vector<BracketReplacement> replacements;
    // Field and variable references in square brackets.
    for (qsizetype open = work.indexOf(u'['); open >= 0; open = work.indexOf(u'[')) {
        const qsizetype close = work.indexOf(u']', open);
        if (close < 0)
            return txGetText(1158, 0);
        const QString reference = work.mid(open, close - open + 1).trimmed();
        QString replacement;
        if (reference.startsWith(QStringLiteral("[$"))) {
            // The name goes between bars, so the bar step further down treats it like an argument
            // typed by name.
            replacement = QStringLiteral("V(|") + reference.mid(2, reference.size() - 3).trimmed() + QStringLiteral("|)");
        } else {
            // Without a form there are no fields to look the name up in.
            if (formIndex == -1)
                return txGetText(1150, 2);
            const int32_t id = suFieldIdByName(formIndex, reference);
            if (id <= 0)
                return txGetText(1150, 0) + QLatin1Char(' ') + reference;
            replacement = QStringLiteral("f(") + QString::number(id) + QLatin1Char(')');
        }
        work.replace(open, close - open + 1, replacement);
        replacements.push_back({open, replacement.size(), close - open + 1});
    }
    // Every call's arguments must fit their kinds.
    QString error;
    // This check has to come before the bar step: replacements holds the square brackets alone, so
    // positions moved by the bar step could not be mapped back to the display text.
    visitCallPositions(work, [&](int32_t p) {
        const FormulaCall call = analyseFormulaCall(work, p + 1);
        if (call.CallCode >= -2)
            return true;
        const MathFuncDef& def = formulaFunctionDef(call.CallCode);
        // A function that needs a record is refused without a form only while the user is at work;
        // a conversion with a switch lets it pass.
        if (userAtWork && def.NeedsRecord == -1 && formIndex == -1) {
            error = glFillPlaceholder(txGetText(1150, 3), def.Name);
            return false;
        }
        for (int k = 0; k < call.ArgCount; ++k) {
            if (!formulaArgAcceptable(call, k, formIndex)) {
                error = glFillPlaceholder(txGetText(1150, 1), QString(def.Name + QStringLiteral(" N") + QString::number(k + 1)));
                const qsizetype start = call.ArgStart[size_t(k)];
                conversion.ErrArgStart = int32_t(displayedPosition(replacements, start));
                // The end is mapped separately, not the length. An argument "f(12)" that stands
                // for "[Name]" has five characters here but marks six in the display text.
                conversion.ErrArgLength = int32_t(
                    displayedPosition(replacements, start + call.ArgLen[size_t(k)]) - conversion.ErrArgStart);
                return false;
            }
        }
        return true;
    });
    if (!error.isEmpty())
        return error;
    // Arguments by name between bars become their values. Bars whose argument has no
    // conversion stay, and the check refuses them.
    qsizetype from = 0;
    for (qsizetype first = work.indexOf(u'|', from); first >= 0; first = work.indexOf(u'|', from)) {
        const qsizetype second = work.indexOf(u'|', first + 1);
        if (second < 0)
            return txGetText(1158, 1);
        const FormulaCall call = analyseFormulaCall(work, int32_t(first));
        const QString value = call.ArgINow >= 0 ? formulaArgValue(call, call.ArgINow, formIndex) : QString();
        // A value that holds a bar itself is not put in, since the loop would take that bar for
        // the start of another name.
        if (value.isEmpty() || value.contains(u'|')) {
            from = second + 1;
            continue;
        }
        work.replace(first, second - first + 1, value);
        // The value holds no bar, so searching from its start finds the next pair. A pair is
        // either removed or stepped over, which is why the loop ends.
        from = first;
    }
    return {};
}

} // namespace

QString formulaTextToCode(FormulaConversion& conversion, const QString& conversionSwitch)
{
    // The mapping changes Text itself, so the new ids also reach the stored value. It must come
    // before the copy into work.
    if (conversionSwitch == QStringView(importSwitch))
        remapImportedIds(conversion.Text, conversion.FormINow);
    conversion.preCompileErrSS.clear();
    conversion.ErrArgStart = -1;
    conversion.ErrArgLength = 0;
    // The steps work on a copy, so Text keeps its brackets and names for display.
    QString work = conversion.Text;
    const QString error = convert(work, conversion.FormINow, conversionSwitch.isEmpty(), conversion);
    if (error.isEmpty())
        return work;
    conversion.preCompileErrSS = error;
    if (conversionSwitch.isEmpty())
        suMsgBox(error, MsgBoxInformation);
    // "@" is not among the characters the compiler accepts, so it cannot be mistaken for code that
    // passes the check.
    return QStringLiteral("@");
}

void convertFormulaText(FormulaConversion& conversion, const QString& conversionSwitch)
{
    conversion.ConvertCodeErr.clear();
    conversion.lastCodeSS = formulaTextToCode(conversion, conversionSwitch);
    if (conversion.lastCodeSS == u"@") {
        conversion.ConvertCodeErr = conversion.preCompileErrSS;
        return;
    }
    CompiledFormula formula;
    const FormulaCheckResult check = mathCheckFormula(conversion.lastCodeSS, formula);
    // Set before the outcome is looked at, so a refused code can be read here too. A failed
    // conversion returns earlier and leaves the former one.
    conversion.preCompiledSS = conversion.lastCodeSS;
    // Tag changes only on success. After an error it still holds the old formula, so callers must
    // look at ConvertCodeErr.
    if (check.ErrCode == -1)
        conversion.Tag = neMakeFormulaValue(conversion.Text, formula);
    else
        conversion.ConvertCodeErr = check.ErrText;
}

} // namespace korva
