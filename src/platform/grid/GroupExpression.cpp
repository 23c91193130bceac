/*
 * Turns the text of a group header or footer into a list of pieces once, when it is constructed,
 * and joins those pieces for each group later. A text that fails to parse keeps no pieces, and
 * evaluating it returns the text itself.
 */
#include "platform/grid/GroupExpression.h"

namespace korva::grid {

GroupExpression::GroupExpression(const QString& text) : m_text(text)
{
    m_valid = parse(text);
    // parse appends pieces as it goes, so a failure halfway, as in 'a' & oops, leaves some behind
    // that must be dropped.
    if (!m_valid)
        m_pieces.clear();
}

bool GroupExpression::parse(const QString& text)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    const auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    // Terms and "&" must alternate, and this flag says which of them comes next; two terms in a
    // row or two "&" in a row fail.
    bool expectTerm = true;
    for (skipBlanks(); i < n; skipBlanks()) {
        if (!expectTerm) {
            if (text[i] != u'&')
                return false;
            ++i;
            expectTerm = true;
            continue;
        }
        if (text[i] == u'\'') {
            // A quote inside a literal is written twice.
            QString literal;
            for (++i;; ++i) {
                if (i >= n)
                    return false;
                if (text[i] == u'\'') {
                    // Inside 'it''s' the doubled quote adds one quote and the scan goes on; a lone
                    // quote ends the literal.
                    if (i + 1 < n && text[i + 1] == u'\'') {
                        literal += u'\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal += text[i];
            }
            m_pieces.push_back({PieceKind::Literal, literal});
        } else {
            const int start = i;
            while (i < n && text[i].isLetter())
                ++i;
            const QString word = text.mid(start, i - start);
            if (word.compare(u"GroupColCaption", Qt::CaseInsensitive) == 0) {
                m_pieces.push_back({PieceKind::Caption, {}});
            } else if (word.compare(u"GroupingValue", Qt::CaseInsensitive) == 0) {
                m_pieces.push_back({PieceKind::Value, {}});
            } else if (word.compare(u"GroupCalc", Qt::CaseInsensitive) == 0) {
                skipBlanks();
                if (i >= n || text[i] != u'(')
                    return false;
                const int close = static_cast<int>(text.indexOf(u')', i));
                bool ok = false;
                // A missing ")" leaves ok false, so it fails like a non-number; "( 2 )" gives 2.
                const int number = close < 0 ? 0 : text.mid(i + 1, close - i - 1).trimmed().toInt(&ok);
                if (!ok)
                    return false;
                m_pieces.push_back({PieceKind::Calc, {}, number});
                i = close + 1;
            } else {
                return false;
            }
        }
        expectTerm = false;
    }
    // A trailing "&" still expects a term and fails, while an empty text has no pieces and is
    // valid, giving "".
    return !expectTerm || m_pieces.empty();
}

QString GroupExpression::evaluate(const QString& caption, const QString& value, const QStringList& calcs) const
{
    if (!m_valid)
        return m_text;
    QString out;
    for (const Piece& p : m_pieces) {
        switch (p.kind) {
        case PieceKind::Literal:
            out += p.literal;
            break;
        case PieceKind::Caption:
            out += caption;
            break;
        case PieceKind::Value:
            out += value;
            break;
        case PieceKind::Calc:
            if (p.calc >= 1 && p.calc <= calcs.size())
                out += calcs[p.calc - 1];
            break;
        }
    }
    return out;
}

} // namespace korva::grid
