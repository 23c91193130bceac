/*
 * Builds the stored text of a formula value and gets the compiled formula back out of it. Packed
 * bytes can look like the mark, so the reader accepts a mark only when the length after it matches
 * the counts found there. A plain value goes through the installed formula link instead, compiled
 * from its normalized number text.
 */
#include "store/FormulaValues.h"

#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "store/FormulaLink.h"
#include "store/FormulaPacking.h"
#include "store/TypedValues.h"

namespace korva {

namespace {

const QString& formulaValueMark()
{
    static const QString mark = QChar(8) + QStringLiteral("*math:");
    return mark;
}

const QString& optMark()
{
    static const QString mark = QStringLiteral("*opt:");
    return mark;
}

// Where the packed part begins: the first "*opt:" after which exactly one packed formula
// follows (the display text, or the packed bytes themselves, may hold the mark too).
qsizetype packedStart(const QString& value)
{
    for (qsizetype at = value.indexOf(optMark(), formulaValueMark().size()); at >= 0;
         at = value.indexOf(optMark(), at + 1)) {
        const qsizetype start = at + optMark().size();
        if (value.size() - start < 4)
            continue;
        // Counts of 2 codes and 1 value call for exactly 4 + 4 + 8 = 16 characters; at any other
        // length the search moves on to the next mark.
        const int codes = value[start].unicode() | (value[start + 1].unicode() << 8);
        const int values = value[start + 2].unicode() | (value[start + 3].unicode() << 8);
        if (value.size() - start == 4 + qsizetype(codes) * 2 + qsizetype(values) * 8)
            return start;
    }
    return -1;
}

QString plainNumberText(const QString& value)
{
    QString text = cstr(mathSafeVal(value, false));
    return glNormalizeNumTextInPlace(text);
}

} // namespace

QString neMakeFormulaValue(const QString& formulaText, const CompiledFormula& formula)
{
    return formulaValueMark() + formulaText + optMark() + mathPackFormula(formula);
}

CompiledFormula neParseFormulaValue(const QString& value)
{
    if (neIsFormulaValue(value)) {
        const qsizetype start = packedStart(value);
        return start < 0 ? CompiledFormula{} : mathUnpackFormula(value.mid(start));
    }
    // Starts out empty, and stays so when the link compiles nothing.
    CompiledFormula formula;
    formulaLink().compileFormula(plainNumberText(value), formula);
    return formula;
}

} // namespace korva
