/*
 * Expands "[$name]" references in one left-to-right pass, copying the text between them unchanged
 * and passing each looked-up value through the caller's function.
 */
#include "textout/TextFormulaVars.h"

#include "actions/ScriptVars.h"

namespace korva {

QString ieExpandTextFormula(const QString& text, const RecordData& record, const VarStore& vars)
{
    return expandTextFormulaWith(text, record, vars, [](const QString& value) { return value; });
}

// Values are inserted as they stand: a value holding "[$" is not expanded again.
QString expandTextFormulaWith(const QString& text, const RecordData&, const VarStore& vars,
    const std::function<QString(const QString&)>& insert)
{
    static const QString opening = QStringLiteral("[$");
    qsizetype at = text.indexOf(opening);
    if (at < 0)
        return text;
    QString out;
    qsizetype from = 0;
    while (at >= 0) {
        // In "a[$b]c" the reference opens at 1 and closes at 4, so the name is the one character
        // from 3. An unclosed "[$" ends the loop and stays as text.
        const qsizetype close = text.indexOf(QLatin1Char(']'), at + opening.size());
        if (close < 0)
            break;
        out += text.mid(from, at - from);
        out += insert(pvGetVarValue(vars, text.mid(at + opening.size(), close - at - opening.size())));
        from = close + 1;
        at = text.indexOf(opening, from);
    }
    out += text.mid(from);
    return out;
}

} // namespace korva
