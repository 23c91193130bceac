/*
 * Turns formula text into a list of codes and a table of numbers, and refuses text that breaks the
 * rules. mathCheckFormula runs the steps in a fixed order: strip blanks, test the characters,
 * apply the syntax rules, write a 0 before unary minuses, compile, then run the compiled codes in
 * check mode. A step that fails ends the chain with its error in the result. Function names are
 * looked up in gFormulaState, so the table there must be filled before compiling. mathConstantText
 * reads a compiled formula back as a plain number.
 */
#include "formula/FormulaCompiler.h"

#include "base/LanguageTexts.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "formula/FormulaChars.h"
#include "formula/FormulaEvaluator.h"
#include "formula/FormulaState.h"
#include "formula/MathCatalogue.h"

#include <vector>

namespace korva {

namespace {

// Longer texts cannot compile within the code table anyway.
constexpr qsizetype maxFormulaText = 32767;

const QString& allowedChars()
{
    static const QString chars
        = QStringLiteral("qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM1234567890+-*/().,%");
    return chars;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; }

// The syntax rules over the cleaned text: 0 when they hold, else the error number.
int16_t syntaxError(const QString& t)
{
    // One pass looks at a character and its two neighbours, and the first rule that is broken
    // decides the error number. A missing neighbour is a null QChar, so a test such as next !=
    // u'(' also holds at the end of the text.
    int depth = 0;
    bool pointInRun = false;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        const QChar next = i + 1 < n ? t[i + 1] : QChar();
        const QChar prev = i > 0 ? t[i - 1] : QChar();
        const bool hasNext = i + 1 < n;
        const bool hasPrev = i > 0;
        const bool nextName = hasNext && isFormulaNameChar(next);
        const bool prevName = hasPrev && isFormulaNameChar(prev);
        const bool cOp = isFormulaArithChar(c);
        const bool prevOp = hasPrev && isFormulaArithChar(prev);
        const bool nextOp = hasNext && isFormulaArithChar(next);
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        // Tested at every character because a final count is not enough: ")1+1(" ends at depth 0
        // and would look balanced.
        if (depth < 0)
            return 2;
        // A name has to run up to a "(", so "ab" alone and "a1(2)" both fail here.
        if (isFormulaNameChar(c) && next != u'(' && !nextName)
            return 3;
        if ((isFormulaDigit(c) || c == u'.') && next == u'(')
            return 4;
        // Operators: none first but "-", none last, never two in a row, and (so that every
        // accepted formula can be computed) none but "-" right after a comma.
        if (((c == u'+' || c == u'/' || c == u'*' || c == u'%') && !hasPrev)
            || ((c == u'/' || c == u'*' || c == u'%') && prev == u',') || (cOp && !hasNext) || (cOp && prevOp))
            return 5;
        // A minus right behind "(" passes, since mathCheckFormula later puts a 0 in front of it.
        if ((c == u')' && prevOp) || (c == u'(' && nextOp && next != u'-') || (c == u',' && prevOp))
            return 6;
        if (c == u')' && hasNext && (isFormulaDigit(next) || nextName))
            return 7;
        // Empty brackets are accepted only behind a name, as a call without arguments.
        if ((c == u'(' && next == u')' && !prevName) || (c == u')' && next == u'('))
            return 8;
        if (c == u'.' && !(hasPrev && isFormulaDigit(prev) && hasNext && isFormulaDigit(next)))
            return 9;
        if (isFormulaDigit(c) || c == u'.') {
            if (c == u'.') {
                // "1.2.3" fails at its second point, while in "1.2+3.4" the plus resets the flag
                // and both numbers pass.
                if (pointInRun)
                    return 10;
                pointInRun = true;
            }
        } else {
            pointInRun = false;
        }
    }
    return depth != 0 ? 11 : 0;
}

void setError(FormulaCheckResult& result, const QString& text)
{
    result.ErrCode = 1;
    result.ErrText = text;
}

} // namespace

CompiledFormula mathCompile(const QString& code, FormulaCheckResult& result)
{
    CompiledFormula f;
    // The added brackets give the evaluator a group to reduce, and the closing one flushes a last
    // number out of the buffer. Empty code becomes "(0)".
    const QString text = QLatin1Char('(') + (code.isEmpty() ? QStringLiteral("0") : code) + QLatin1Char(')');
    QString buffer;
    bool bufferIsName = false;
    // Per open bracket: the function code before it (0 for none) and its commas so far.
    std::vector<std::pair<int16_t, int>> open;
    // Codes fill the table from slot 1, so CodeCount is also the last slot in use. When the table
    // is full the error is set and false comes back; the caller must then return at once.
    const auto push = [&](int16_t c) {
        if (f.CodeCount >= formulaMaxCodes) {
            setError(result, txGetText(1156, 2));
            return false;
        }
        f.CodeCount = int16_t(f.CodeCount + 1);
        f.Codes[size_t(f.CodeCount)] = c;
        return true;
    };
    const auto previous = [&]() -> int { return f.CodeCount > 0 ? f.Codes[size_t(f.CodeCount)] : 0x7fff; };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isFormulaNameChar(c)) {
            buffer += c;
            bufferIsName = true;
            continue;
        }
        if (isFormulaDigit(c) || c == u'.') {
            buffer += c;
            bufferIsName = false;
            continue;
        }
        if (!buffer.isEmpty()) {
            if (bufferIsName) {
                const QString lower = buffer.toLower();
                int16_t found = 0;
                // Names match without regard to case, and the first match in the table wins.
                // Entries without a name are skipped.
                for (int k = funcCodeFirst; k <= funcCodeLast && !found; ++k) {
                    const QString& name = gFormulaState.mathFuncs[size_t(k - funcCodeFirst)].Name;
                    if (!name.isEmpty() && name.toLower() == lower)
                        found = int16_t(k);
                }
                // Compiling goes on with code 0 in the place of the unknown name; the error number
                // is what makes mathCheckFormula stop afterwards.
                if (!found) {
                    result.ErrCode = 12;
                    result.ErrText = txGetText(1155, 0) + buffer;
                }
                if (!push(found))
                    return f;
            } else {
                if (!mathIsNumberLiteral(buffer)) {
                    setError(result, glFillPlaceholder(txGetText(1156, 1), buffer));
                    return f;
                }
                if (f.ValueCount >= formulaMaxValues) {
                    setError(result, txGetText(1156, 2));
                    return f;
                }
                // Numbers are stored from slot 1 but their codes count from 0: the first number
                // goes to Values[1] and gets code 0. A repeated number gets a slot of its own,
                // which matters because the evaluator overwrites operands while it computes.
                f.ValueCount = int16_t(f.ValueCount + 1);
                f.Values[size_t(f.ValueCount)] = mathSafeVal(buffer, false);
                if (!push(int16_t(f.ValueCount - 1)))
                    return f;
            }
            buffer.clear();
        }
        const int prev = previous();
        int16_t code = 0;
        switch (c.unicode()) {
        case u'+':
            code = codePlus;
            // This is where "1,+2" is refused: syntaxError lets a plus behind a comma pass, and
            // here the code before it is the comma.
            if (!mathIsValueCode(prev) && prev != codeClose)
                setError(result, txGetText(1155, 2));
            break;
        case u'-':
            code = codeMinus;
            break;
        case u'*':
            code = codeTimes;
            break;
        case u'/':
            code = codeDivide;
            break;
        case u'%':
            code = codeRemainder;
            break;
        case u'(':
            code = codeOpen;
            open.emplace_back(mathIsFuncCode(prev) ? int16_t(prev) : int16_t(0), 0);
            break;
        case u')':
        case u',': {
            code = c == u')' ? codeClose : codeComma;
            // An empty argument is refused, as in "f(1,)", "f(,1)" or "f(1,,2)".
            if ((c == u')' && prev == codeComma) || (c == u',' && (prev == codeOpen || prev == codeComma))) {
                setError(result, glFillPlaceholder(txGetText(1156, 0), mathSafeMid(text, 2, int32_t(i + 1))));
                return f;
            }
            // For "f()" the last code is the "(", so the function sits one slot before it. A
            // function that needs arguments may not be called without them.
            if (c == u')' && prev == codeOpen && f.CodeCount >= 2) {
                const int16_t before = f.Codes[size_t(f.CodeCount - 1)];
                if (before >= funcCodeFirst + 1 && before <= funcCodeLast && formulaFunctionDef(before).MinArgs > 0)
                    setError(result, txGetText(1155, 4) + formulaFunctionDef(before).Name);
            }
            // Commas are counted, not arguments: the eighth comma starts the ninth argument and
            // passes, the ninth is refused. In a plain bracket they are counted too, but the check
            // run reports those.
            if (c == u',' && !open.empty() && ++open.back().second >= formulaMaxArgs && open.back().first) {
                // The evaluator's tables hold nine arguments.
                setError(result, txGetText(1155, 4) + formulaFunctionDef(open.back().first).Name);
                return f;
            }
            if (c == u')' && !open.empty())
                open.pop_back();
            break;
        }
        default:
            // A character outside formula code: the check refuses it before compiling.
            setError(result, txGetText(1155, 1) + c);
            return f;
        }
        if (!push(code))
            return f;
    }
    return f;
}

FormulaCheckResult mathCheckFormula(const QString& code, CompiledFormula& formula)
{
    FormulaCheckResult result;
    if (code.size() > maxFormulaText) {
        result.ErrCode = 1;
        result.ErrText = txGetText(1156, 2);
        return result;
    }
    QString clean;
    clean.reserve(code.size());
    for (const QChar c : code) {
        if (isBlank(c))
            continue;
        if (!allowedChars().contains(c)) {
            result.ErrCode = 1;
            result.ErrText = txGetText(1155, 1) + c;
            return result;
        }
        clean += c;
    }
    if (const int16_t error = syntaxError(clean)) {
        result.ErrCode = error;
        result.ErrText = txGetText(1155, 2);
        return result;
    }
    // A minus that follows no number and no ")" is unary: 0 goes before it.
    QString unary;
    unary.reserve(clean.size() + 8);
    for (qsizetype i = 0; i < clean.size(); ++i) {
        // "-2" becomes "0-2" and "2*(-3)" becomes "2*(0-3)", so the evaluator needs no unary
        // operator. The syntax rules have already refused a minus behind another operator.
        if (clean[i] == u'-' && (i == 0 || !(isFormulaDigit(clean[i - 1]) || clean[i - 1] == u')')))
            unary += u'0';
        unary += clean[i];
    }
    // From here on the caller's formula is overwritten, even when compiling or the check run then
    // reports an error.
    formula = mathCompile(unary, result);
    if (result.ErrCode != -1)
        return result;
    FormulaContext context;
    context.CheckOnly = -1;
    // In check mode -1 means fine, so it must be set before the run; the default 0 would read as
    // an error.
    context.ErrCode = -1;
    mathEvalCopy(context, formula);
    result.ErrText = context.ErrText;
    result.ErrCode = context.ErrCode;
    return result;
}

QString mathConstantText(const CompiledFormula& f, const QString& text)
{
    // Tells the two shapes by their codes, so the formula must be as compiled, not yet evaluated.
    // "(7)" has three codes and gives 7; "-5" was compiled as "(0-5)", which has five codes with
    // the minus in slot 3, and gives 0 - 5 = -5.
    QString number;
    if (f.CodeCount == 3 && f.ValueCount >= 1)
        number = cstr(f.Values[1]);
    else if (f.CodeCount == 5 && f.Codes[3] == codeMinus && f.ValueCount >= 2)
        number = cstr(f.Values[1] - f.Values[2]);
    else
        return text;
    return glNormalizeNumTextInPlace(number);
}

} // namespace korva
